// The filter, the library and whole folders, without a display:
//   BM_FilterKey          one key typed in the filter at N source rows: the
//                         rows shown found again (the session's share of a
//                         key; the list then draws only the rows in view)
//   BM_MarksAtOpening     the library opened and the marks of N source rows,
//                         all of them marked, found at opening
//   BM_AddFolder/0|1      "Add folder…" over 1,000 banks of 100 objects,
//                         in processor time, beside BM_ReadFolderFiles:
//                         as the command line adds it (0) and as the
//                         window does, with its painting hook set (1)
//   BM_ReadFolderFiles    the same files read whole, as cat reads them
#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bank_builder.h"
#include "bank_folders.h"
#include "object_marks.h"
#include "session.h"
#include "workspace.h"
#include "temp_folder.h"

namespace {

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// A bank of `count` Programs of small records, written once per count.
const std::string& SmallRecordBank(const TempFolder& folder, std::size_t count) {
    static std::map<std::size_t, std::string> made;
    auto found = made.find(count);
    if (found != made.end()) return found->second;
    std::vector<bank_builder::Bytes> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(bank_builder::MakeRecord(0x8A, static_cast<std::int32_t>(i % 128),
                                                   (i % 7 == 0 ? "Strings " : "Piano ") + std::to_string(i), 24));
    const std::string path = folder / ("small-" + std::to_string(count) + ".PC3");
    bank_builder::WriteBytes(path, bank_builder::MakeBank(records));
    return made.emplace(count, path).first->second;
}

TempFolder& Folder() {
    static TempFolder folder;
    return folder;
}

void BM_FilterKey(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    session::Workspace workspace(pc3::ObjectKind::Programs);
    workspace.AddSourceFile(SmallRecordBank(Folder(), count));
    session::Session& session = workspace.Current();
    bool longer = false;
    for (auto _ : state) {
        // "str" then "stri": a key typed, and one taken back.
        session.SetFilter(session::SourceFilter(longer ? "stri" : "str", false, false));
        longer = !longer;
        benchmark::DoNotOptimize(session.SourceRowCount());
    }
    state.counters["shown"] = static_cast<double>(session.SourceRowCount());
}

void BM_MarksAtOpening(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::string& bank = SmallRecordBank(Folder(), count);
    const std::string library = Folder() / ("library-" + std::to_string(count) + ".sqlite");
    if (!std::filesystem::exists(library)) {
        session::Workspace workspace(pc3::ObjectKind::Programs);
        (void)workspace.OpenLibrary(library);
        workspace.AddSourceFile(bank);
        session::Session& marking = workspace.Current();
        std::vector<std::int32_t> rows(count);
        for (std::size_t i = 0; i < count; ++i) rows[i] = static_cast<std::int32_t>(i);
        (void)marking.ChangeMarks(rows, library::Change{{"pad"}, {}, true});
    }
    session::SourceBanks banks(pc3::ObjectKind::Programs);
    banks.Add(bank, false);
    (void)banks.Groups();
    for (auto _ : state) {
        session::ObjectMarks marks(pc3::ObjectKind::Programs);
        (void)marks.Open(library);
        benchmark::DoNotOptimize(marks.AnyOf(banks));
    }
}

const std::string& BankFolder() {
    static const std::string folder = [] {
        const std::string path = Folder() / "banks";
        for (int bank = 0; bank < 1000; ++bank) {
            const std::string sub = path + "/" + std::to_string(bank / 100);
            std::filesystem::create_directories(sub);
            bank_builder::WriteBytes(sub + "/B" + std::to_string(bank) + ".PC3",
                                     bank_builder::MakeRandomBank(static_cast<std::uint32_t>(bank), 100, 200, 1800));
        }
        return path;
    }();
    return folder;
}

void BM_AddFolder(benchmark::State& state) {
    const std::string& folder = BankFolder();
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        session::Workspace workspace(pc3::ObjectKind::Programs);
        if (state.range(0) == 1) workspace.KeepPaintingWith([] {});
        workspace.AddFolder(folder, [](const session::FolderProgress&) { return true; });
        state.SetIterationTime(ProcessorSeconds() - start);
    }
}

void BM_ReadFolderFiles(benchmark::State& state) {
    const std::vector<std::string> files = *session::BanksUnder(BankFolder());
    std::vector<char> buffer(128 * 1024);
    for (auto _ : state) {
        const double start = ProcessorSeconds();
        for (const std::string& path : files) {
            std::ifstream file(path, std::ios::binary);
            while (file.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || file.gcount() > 0) {
            }
        }
        state.SetIterationTime(ProcessorSeconds() - start);
    }
}

}  // namespace

BENCHMARK(BM_FilterKey)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarksAtOpening)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddFolder)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadFolderFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
