// What loading the 100,000-object bank holds in memory, against the bytes of
// the objects loaded: the reader must keep one copy of each object's bytes
// and nothing more that grows with the file.
//   object_MB     the objects' record bytes (the sum of their lengths)
//   peak_MB       growth of the peak resident memory while loading
//   held_MB       heap memory still in use after loading (objects, names, array)
//   peak_ratio, held_ratio   the two above over object_MB; one copy is 1.0
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

#include "bank_files.h"
#include "object_kind.h"
#include "pc3_format.h"
#include "pc3_reader.h"

namespace {

// The peak resident size of this process, in bytes.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
    return 0;
}

// Lowers the peak to the current resident size, so that each run measures
// its own peak.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

double HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_LoadMemory(benchmark::State& state) {
    const std::string& path = BankFile(100000);
    const pc3::ObjectKind kind = state.range(0) == 0 ? pc3::ObjectKind::Programs : pc3::ObjectKind::Setups;
    double objectBytes = 0, peak = 0, held = 0;
    for (auto _ : state) {
        ::malloc_trim(0);
        ResetPeakResident();
        const double peakBefore = PeakResidentBytes();
        const double heapBefore = HeapInUse();
        auto loaded = std::make_unique<pc3::PC3ObjectArray>();
        pc3::ReadPC3File(path, pc3::TypeByte(kind), *loaded);
        peak = PeakResidentBytes() - peakBefore;
        held = HeapInUse() - heapBefore;
        objectBytes = 0;
        for (std::size_t i = 0; i < loaded->GetCount(); ++i) objectBytes += loaded->operator[](i).length;
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
    }
    const double mb = 1e6;
    state.counters["object_MB"] = objectBytes / mb;
    state.counters["peak_MB"] = peak / mb;
    state.counters["held_MB"] = held / mb;
    state.counters["peak_ratio"] = peak / objectBytes;
    state.counters["held_ratio"] = held / objectBytes;
    state.SetLabel(pc3::KindName(kind));
}

BENCHMARK(BM_LoadMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
