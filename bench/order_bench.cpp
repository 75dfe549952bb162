// The destination order's operations on long lists, without the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "bank_builder.h"
#include "destination_order.h"
#include "name_sort.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace {

// `count` Programs named as in a random bank: repeats, case variants, bytes 128-255.
pc3::PC3ObjectArray RandomSources(std::int32_t count) {
    const bank_builder::Bytes bank = bank_builder::MakeRandomBank(7, static_cast<std::size_t>(count) * 5 / 2, 24, 48);
    pc3::PC3ObjectArray programs;
    pc3::ReadPC3Bytes(bank.data(), bank.size(), pc3::ProgramObjectType, programs);
    pc3::PC3ObjectArray sources;
    for (std::int32_t i = 0; i < count; ++i) {
        const pc3::PC3Object& program = programs[static_cast<std::size_t>(i) % programs.GetCount()];
        sources.Append(program.data, static_cast<std::size_t>(program.length));
    }
    return sources;
}

order::SlotOrder FullOrder(std::int32_t rows) {
    order::SlotOrder order;
    order.CopyAll(rows, order::NoRow);
    return order;
}

// Every step costs its history a few dozen bytes, so a loop of millions of
// steps gets a fresh full order, off the clock, every 100,000 of them: a
// history far longer than any user makes would measure the allocator.
// `steps` counts them (the state counts its iterations only after the loop).
void RefillNowAndThen(benchmark::State& state, order::SlotOrder& order, std::int32_t rows, std::int64_t& steps) {
    if (++steps % 100000 != 0) return;
    state.PauseTiming();
    order = FullOrder(rows);
    state.ResumeTiming();
}

// A list of `rows` shuffled entries of RandomSources(rows), one blank in ten.
std::vector<std::int32_t> ShuffledEntries(std::int32_t rows) {
    std::vector<std::int32_t> shuffled = FullOrder(rows).Entries();
    for (std::size_t i = 0; i < shuffled.size(); i += 10) shuffled[i] = order::BlankSlot;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(11));
    return shuffled;
}

// Times Undo alone; the Redo that makes the step again runs off the clock.
void TimeUndo(benchmark::State& state, order::SlotOrder& order) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(order.Undo(order::NoRow));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(order.Redo(order::NoRow));
    }
}

void BM_CopyAll(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        order::SlotOrder order;
        benchmark::DoNotOptimize(order.CopyAll(rows, order::NoRow));
    }
}

void BM_Up(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    order::SlotOrder order = FullOrder(rows);
    std::int64_t steps = 0;
    for (auto _ : state) {
        RefillNowAndThen(state, order, rows, steps);
        benchmark::DoNotOptimize(order.Up(rows / 2));
    }
}

void BM_Down(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    order::SlotOrder order = FullOrder(rows);
    std::int64_t steps = 0;
    for (auto _ : state) {
        RefillNowAndThen(state, order, rows, steps);
        benchmark::DoNotOptimize(order.Down(rows / 2));
    }
}

// One row dropped from the top of the list below its end: every row moves.
void BM_MoveAcross(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    order::SlotOrder order = FullOrder(rows);
    std::int64_t steps = 0;
    for (auto _ : state) {
        RefillNowAndThen(state, order, rows, steps);
        benchmark::DoNotOptimize(order.Move(0, order::NoRow, 0));
    }
}

// The list shrinks by one row per removal; it is refilled, off the clock,
// long before its length differs noticeably.
void BM_RemoveMiddle(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    order::SlotOrder order = FullOrder(rows);
    for (auto _ : state) {
        if (order.Count() < rows - 1000) {
            state.PauseTiming();
            order = FullOrder(rows);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(order.Remove(order.Count() / 2));
    }
}

void BM_InsertBlankMiddle(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    order::SlotOrder order = FullOrder(rows);
    for (auto _ : state) {
        if (order.Count() > rows + 1000) {
            state.PauseTiming();
            order = FullOrder(rows);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(order.InsertBlank(order.Count() / 2));
    }
}

// The ordering step of "Sort Alpha" on a shuffled list with one blank in ten.
void BM_SortByName(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    const pc3::PC3ObjectArray sources = RandomSources(rows);
    const std::vector<std::int32_t> shuffled = ShuffledEntries(rows);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::int32_t> entries = shuffled;
        state.ResumeTiming();
        order::SortEntriesByName(entries, sources);
        benchmark::DoNotOptimize(entries.data());
    }
}

// Undo of "Sort Alpha" on the shuffled list: the order logic's part, the
// window's rewriting of every row aside.
void BM_UndoSortAlpha(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    const pc3::PC3ObjectArray sources = RandomSources(rows);
    order::SlotOrder order;
    order.Copy(ShuffledEntries(rows), order::NoRow);
    order.SortAlpha(order::NoRow, sources);
    TimeUndo(state, order);
}

// Undo of "Copy All" into an empty list.
void BM_UndoCopyAll(benchmark::State& state) {
    order::SlotOrder order = FullOrder(static_cast<std::int32_t>(state.range(0)));
    TimeUndo(state, order);
}

// What the window reads to rewrite every row after a sort.
void BM_CellsOfEveryRow(benchmark::State& state) {
    const auto rows = static_cast<std::int32_t>(state.range(0));
    const pc3::PC3ObjectArray sources = RandomSources(rows);
    const order::SlotOrder order = FullOrder(rows);
    for (auto _ : state)
        for (std::int32_t row = 0; row < rows; ++row) benchmark::DoNotOptimize(order.Cells(row, sources, 1));
}

}  // namespace

BENCHMARK(BM_CopyAll)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Up)->Arg(10000)->Arg(100000);
BENCHMARK(BM_Down)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RemoveMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertBlankMiddle)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveAcross)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoSortAlpha)->Arg(10000)->Arg(100000)->UseManualTime();
BENCHMARK(BM_UndoCopyAll)->Arg(10000)->Arg(100000)->UseManualTime();
BENCHMARK(BM_SortByName)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsOfEveryRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
