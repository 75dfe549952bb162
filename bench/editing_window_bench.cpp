// The seven editing buttons clicked, a drop and Undo in the real sorter
// window, with source and destination lists of 1,000, 10,000 and 100,000
// rows. Run under Xvfb.
// The time is what the user waits for: the click's handler and the toolkit's
// follow-up work (painting) until it is idle; the counter handler_ms is the
// handler alone. Sort Alpha's counter ordering_ms is its ordering step alone,
// the same sort of the same entries outside the window.
#include <benchmark/benchmark.h>

#include <vector>

#include <wx/defs.h>

#include "name_sort.h"
#include "session.h"
#include "window_session.h"

namespace {

// Times one click per iteration; `prepare` runs off the clock before it.
template <typename Prepare>
void TimeClicks(benchmark::State& state, WindowSession& window, const char* button, Prepare prepare) {
    double handler = 0;
    for (auto _ : state) {
        prepare();
        Settle();
        const double click = window.Click(button);
        handler += click;
        state.SetIterationTime(click + Settle());
    }
    state.counters["handler_ms"] = benchmark::Counter(1000 * handler / static_cast<double>(state.iterations()));
}

std::int32_t Rows(const benchmark::State& state) { return static_cast<std::int32_t>(state.range(0)); }

// A tenth of the source rows, spread over the whole list.
void BM_CopySelectionClick(benchmark::State& state) {
    WindowSession window(Rows(state));
    for (long row = 0; row < window.SourceRows(); row += 10) window.SelectSource(row);
    TimeClicks(state, window, "ID_B_COPY", [&] { window.ClearDestination(); });
}

// The same tenth of the source rows dragged below the destination's rows.
void BM_DropSourceSelection(benchmark::State& state) {
    WindowSession window(Rows(state));
    for (long row = 0; row < window.SourceRows(); row += 10) window.SelectSource(row);
    double handler = 0;
    for (auto _ : state) {
        window.ClearDestination();
        Settle();
        const double drop = window.DropSourceSelection();
        handler += drop;
        state.SetIterationTime(drop + Settle());
    }
    if (window.DestinationRows() != (Rows(state) + 9) / 10) state.SkipWithError("the drop did not copy the selection");
    state.counters["handler_ms"] = benchmark::Counter(1000 * handler / static_cast<double>(state.iterations()));
}

void BM_CopyAllClick(benchmark::State& state) {
    WindowSession window(Rows(state));
    TimeClicks(state, window, "ID_B_COPYALL", [&] { window.ClearDestination(); });
}

// The buttons that work on the selected row, with the middle row selected in
// a destination list that holds every source object.
void MiddleRowClicks(benchmark::State& state, const char* button) {
    WindowSession window(Rows(state));
    window.Click("ID_B_COPYALL");
    TimeClicks(state, window, button, [&] { window.SelectDestination(window.DestinationRows() / 2); });
}

void BM_UpClick(benchmark::State& state) { MiddleRowClicks(state, "ID_B_UP"); }
void BM_DownClick(benchmark::State& state) { MiddleRowClicks(state, "ID_B_DOWN"); }
void BM_RemoveMiddleClick(benchmark::State& state) { MiddleRowClicks(state, "ID_B_REMOVE"); }
void BM_InsertBlankMiddleClick(benchmark::State& state) { MiddleRowClicks(state, "ID_B_INSERT"); }

// Sorts a list made of every source object with a blank at its middle.
void BM_SortAlphaClick(benchmark::State& state) {
    WindowSession window(Rows(state));
    double ordering = 0;
    TimeClicks(state, window, "ID_B_SORT", [&] {
        window.ClearDestination();
        window.Click("ID_B_COPYALL");
        window.SelectDestination(window.DestinationRows() / 2);
        window.Click("ID_B_INSERT");
        std::vector<std::int32_t> entries = window.State().DestinationOrder().Entries();
        const Clock::time_point start = Clock::now();
        order::SortEntriesByName(entries, window.State().SourceObjects());
        ordering += SecondsSince(start);
    });
    state.counters["ordering_ms"] = benchmark::Counter(1000 * ordering / static_cast<double>(state.iterations()));
}

// The last row dragged to the top (the list scrolls up during the drag) and
// dropped on row 0: a move across every row, one step of the history.
void BM_DropLastRowOnFirst(benchmark::State& state) {
    WindowSession window(Rows(state));
    window.Click("ID_B_COPYALL");
    window.ShowDestinationRow(0);
    double handler = 0;
    for (auto _ : state) {
        Settle();
        const double drop = window.Drop(window.DestinationRows() - 1, 0);
        handler += drop;
        state.SetIterationTime(drop + Settle());
    }
    // Each drop brought the last entry to the top.
    if (window.State().DestinationOrder().Entries().front() != Rows(state) - static_cast<std::int32_t>(state.iterations()))
        state.SkipWithError("the drops did not move the rows");
    state.counters["handler_ms"] = benchmark::Counter(1000 * handler / static_cast<double>(state.iterations()));
}

// Ctrl+Z after Sort Alpha of every source object.
void BM_UndoSortAlpha(benchmark::State& state) {
    WindowSession window(Rows(state));
    double handler = 0;
    for (auto _ : state) {
        window.ClearDestination();
        window.Click("ID_B_COPYALL");
        window.Click("ID_B_SORT");
        Settle();
        const double undo = window.Key('Z', wxMOD_CONTROL);
        handler += undo;
        state.SetIterationTime(undo + Settle());
    }
    state.counters["handler_ms"] = benchmark::Counter(1000 * handler / static_cast<double>(state.iterations()));
}

}  // namespace

#define WINDOW_BENCHMARK(name, iterations)                                                                          \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(iterations)->Unit(           \
        benchmark::kMillisecond)

WINDOW_BENCHMARK(BM_CopySelectionClick, 5);
WINDOW_BENCHMARK(BM_DropSourceSelection, 5);
WINDOW_BENCHMARK(BM_CopyAllClick, 5);
WINDOW_BENCHMARK(BM_UpClick, 20);
WINDOW_BENCHMARK(BM_DownClick, 20);
WINDOW_BENCHMARK(BM_RemoveMiddleClick, 10);
WINDOW_BENCHMARK(BM_InsertBlankMiddleClick, 10);
WINDOW_BENCHMARK(BM_SortAlphaClick, 3);
WINDOW_BENCHMARK(BM_DropLastRowOnFirst, 20);
WINDOW_BENCHMARK(BM_UndoSortAlpha, 3);

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
