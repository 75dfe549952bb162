// Loading a bank's Programs with the reader, against two floors measured in
// the same run:
//   BM_PlainRead      a plain sequential read() of the file through a 1 MiB
//                     buffer, bytes untouched: the I/O any reader needs;
//   BM_CopyObjects    allocating a buffer for each Program record and copying
//                     its bytes there from memory: what holding one private
//                     copy of each object costs, with no I/O at all.
// The run ends with the ratios to the plain read for each bank size (the
// reader's goal: at most 1.5).
//
// BM_ReadPC3File keeps freed memory in the process (see main), so that its
// iterations measure the work of loading, not the system handing over fresh
// pages. BM_ReadPC3FileCold loads into memory the process has never touched,
// as a fresh process does: every large block comes straight from the system
// and goes back to it when freed. tools/measure-loading.sh times whole
// processes against cat and dd.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bank_files.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace {

std::int64_t FileSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    return size;
}

// Below this size blocks come from the heap and stay in the process once freed.
constexpr int WarmMmapThreshold = 1 << 30;
// Blocks from this size up are mapped fresh and unmapped when freed.
constexpr int ColdMmapThreshold = 128 << 10;

void ReadPC3File(benchmark::State& state) {
    const std::string& path = BankFile(static_cast<std::size_t>(state.range(0)));
    std::size_t objects = 0;
    for (auto _ : state) {
        auto loaded = std::make_unique<pc3::PC3ObjectArray>();
        const auto report = pc3::ReadPC3File(path, pc3::ProgramObjectType, *loaded);
        if (!report.problems.empty()) state.SkipWithError("the bank did not read cleanly");
        objects = loaded->GetCount();
        // Freeing the objects is not part of loading them.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_ReadPC3File(benchmark::State& state) { ReadPC3File(state); }

void BM_ReadPC3FileCold(benchmark::State& state) {
    ::mallopt(M_MMAP_THRESHOLD, ColdMmapThreshold);
    ReadPC3File(state);
    ::mallopt(M_MMAP_THRESHOLD, WarmMmapThreshold);
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = BankFile(static_cast<std::size_t>(state.range(0)));
    std::vector<char> buffer(std::size_t{1} << 20);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::int64_t total = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0) total += got;
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_CopyObjects(benchmark::State& state) {
    const std::string& path = BankFile(static_cast<std::size_t>(state.range(0)));
    pc3::PC3ObjectArray records;
    pc3::ReadPC3File(path, pc3::ProgramObjectType, records);
    std::vector<std::unique_ptr<std::uint8_t[]>> copies(records.GetCount());
    for (auto _ : state) {
        for (std::size_t i = 0; i < records.GetCount(); ++i) {
            const auto length = static_cast<std::size_t>(records[i].length);
            copies[i].reset(new std::uint8_t[length]);
            std::memcpy(copies[i].get(), records[i].data, length);
        }
        state.PauseTiming();
        for (auto& copy : copies) copy.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FileSize(path));
}

BENCHMARK(BM_ReadPC3File)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPC3FileCold)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Prints, after the usual table, the times over the plain read's per size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, no colours

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            times_[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [objects, byName] : times_) {
            const auto plain = byName.find("BM_PlainRead");
            if (plain == byName.end() || plain->second <= 0) continue;
            for (const char* name : {"BM_ReadPC3File", "BM_ReadPC3FileCold", "BM_CopyObjects"}) {
                const auto other = byName.find(name);
                if (other == byName.end()) continue;
                std::printf("%s / BM_PlainRead, %s objects: %.2fx\n", name, objects.c_str(),
                            other->second / plain->second);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // No freed memory goes back to the system, and no block is mapped apart.
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    ::mallopt(M_MMAP_THRESHOLD, WarmMmapThreshold);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
