// Building the sorter window on a bank of N Programs, against a bare loop of
// the same list-control calls (InsertItem and SetItem of the same texts, in
// a list with the same style and font): the difference is what the program
// adds on top of the toolkit's list.
// Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <cstdio>
#include <string>

#include "bank_builder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "program_state.h"
#include "velmorin_dialog.h"

namespace {

std::string BankOf(std::size_t count) {
    const std::string path = "/tmp/velmorin_window_bench_" + std::to_string(count) + ".pc3";
    std::vector<bankgen::Bytes> records;
    for (std::size_t i = 0; i < count; ++i) {
        bankgen::Record record;
        record.number = static_cast<std::int32_t>(i % 1000);
        record.name = (i % 3 ? "Grand Piano " : "\xC9tude ") + std::to_string(i);
        record.dataBytes = 400;
        records.push_back(bankgen::MakeRecord(record));
    }
    bankgen::WriteBytes(path, bankgen::MakeBank(records));
    return path;
}

void BuildSorterWindow(benchmark::State& state) {
    const std::string path = BankOf(static_cast<std::size_t>(state.range(0)));
    SourceFilePath = path;
    OperatingMode = 0;
    for (auto _ : state) {
        SourceObjects.Clear();
        VelmorinDialog dialog(nullptr);
        benchmark::DoNotOptimize(&dialog);
    }
    SourceObjects.Clear();
    std::remove(path.c_str());
}

void BareListLoop(benchmark::State& state) {
    const std::string path = BankOf(static_cast<std::size_t>(state.range(0)));
    PC3ObjectArray objects;
    pc3::ReadPC3File(path, pc3::ProgramObjectType, objects);
    for (auto _ : state) {
        wxDialog dialog(nullptr, wxID_ANY, "bare");
        wxListCtrl list(&dialog, wxID_ANY, wxDefaultPosition, wxSize(218, 400), wxLC_REPORT | wxLC_HRULES);
        list.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Trebuchet MS"));
        list.InsertColumn(0, "#");
        list.InsertColumn(1, "Name");
        list.SetColumnWidth(0, 40);
        list.SetColumnWidth(1, 155);
        for (std::size_t i = 0; i < objects.GetCount(); ++i) {
            const long row = list.InsertItem(static_cast<long>(i), wxString::Format("%ld", long{objects[i].number}));
            list.SetItem(row, 1, wxString::From8BitData(objects[i].name.data(), objects[i].name.size()), -1);
        }
        benchmark::DoNotOptimize(&list);
    }
    std::remove(path.c_str());
}

BENCHMARK(BuildSorterWindow)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareListLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
        std::fprintf(stderr, "toolkit assertion %s:%d: %s %s\n", static_cast<const char*>(file.utf8_str()), line,
                     static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(msg.utf8_str()));
        std::abort();
    });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
