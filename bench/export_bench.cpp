// Export of 10,000 and 100,000 Programs (records of 200 to 1800 bytes, about
// 100 MB at the top), and of as many Programs and as many Setups in one file,
// each against a plain write of the same number of bytes into the same
// folder. The objects are loaded from a bank, as every front end holds them.
// Both sides sync the file once before closing it, so the ratio shows what
// the export adds: the record copying, the temporary file, the read-back and
// the rename. Run it from a folder on the disk to measure (it writes
// into a scratch folder below the current one).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bank_builder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "pc3_writer.h"

namespace {

struct Destination {
    pc3::PC3ObjectArray objects;
    std::vector<std::int32_t> entries;
    std::uint64_t fileLength = 0;
};

// `count` objects of the kind: Programs, or with `setups` Setups.
const Destination& DestinationOf(std::size_t count, bool setups = false) {
    static std::map<std::pair<std::size_t, bool>, std::unique_ptr<Destination>> cache;
    auto& slot = cache[{count, setups}];
    if (slot) return *slot;
    slot = std::make_unique<Destination>();
    std::mt19937 random(setups ? 43 : 42);
    std::vector<bank_builder::Bytes> records;
    for (std::size_t i = 0; i < count; ++i) {
        bank_builder::Record record;
        record.typeWord = setups ? pc3::SetupObjectType : pc3::ProgramObjectType;
        record.number = static_cast<std::int32_t>(i);
        record.name = (setups ? "Setup " : "Program ") + std::to_string(i);
        const std::size_t total = 200 + random() % 1601;
        record.dataBytes = total - 21 - record.name.size();
        records.push_back(bank_builder::MakeRecord(record));
        slot->entries.push_back(static_cast<std::int32_t>(i));
    }
    // Loaded from a bank, so that the objects lie in memory as the program holds them.
    const bank_builder::Bytes bank = bank_builder::MakeBank(records);
    pc3::ReadPC3Bytes(bank.data(), bank.size(), setups ? pc3::SetupObjectType : pc3::ProgramObjectType, slot->objects);
    slot->fileLength = pc3::ExportFileLength(slot->entries, slot->objects);
    return *slot;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "export-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string File(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void BM_Export(benchmark::State& state) {
    const Destination& destination = DestinationOf(static_cast<std::size_t>(state.range(0)));
    ScratchFolder folder;
    const std::string path = folder.File("EXPORT.PC3");
    for (auto _ : state) {
        const platform::MaybeFailure failure =
            pc3::WritePC3File(path, pc3::ProgramObjectType, destination.entries, destination.objects, 1);
        if (failure) state.SkipWithError(platform::Describe(*failure).c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * destination.fileLength));
}

// Both kinds: `count` Programs, then `count` Setups.
pc3::ExportParts BothKinds(std::size_t count) {
    const Destination& programs = DestinationOf(count);
    const Destination& setups = DestinationOf(count, true);
    return {{pc3::ProgramObjectType, programs.entries, programs.objects},
            {pc3::SetupObjectType, setups.entries, setups.objects}};
}

void BM_ExportBothKinds(benchmark::State& state) {
    const pc3::ExportParts parts = BothKinds(static_cast<std::size_t>(state.range(0)));
    ScratchFolder folder;
    const std::string path = folder.File("EXPORT.PC3");
    for (auto _ : state) {
        const platform::MaybeFailure failure = pc3::WritePC3File(path, parts, 1);
        if (failure) state.SkipWithError(platform::Describe(*failure).c_str());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pc3::ExportFileLength(parts)));
}

// `fileLength` bytes in 1 MiB writes, then fsync and close.
void PlainWrite(benchmark::State& state, std::uint64_t fileLength) {
    ScratchFolder folder;
    const std::string path = folder.File("PLAIN.PC3");
    const std::vector<std::uint8_t> chunk(std::size_t{1} << 20, 0x5A);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        bool ok = fd >= 0;
        for (std::uint64_t left = fileLength; ok && left > 0;) {
            const std::size_t size = left < chunk.size() ? static_cast<std::size_t>(left) : chunk.size();
            ok = ::write(fd, chunk.data(), size) == static_cast<ssize_t>(size);
            left -= size;
        }
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) state.SkipWithError("plain write failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileLength));
}

void BM_PlainWrite(benchmark::State& state) {
    PlainWrite(state, DestinationOf(static_cast<std::size_t>(state.range(0))).fileLength);
}

void BM_PlainWriteBothKinds(benchmark::State& state) {
    PlainWrite(state, pc3::ExportFileLength(BothKinds(static_cast<std::size_t>(state.range(0)))));
}

}  // namespace

BENCHMARK(BM_Export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBothKinds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWriteBothKinds)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
