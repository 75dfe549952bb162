// The editing buttons clicked in the real sorter window, on destination lists
// of 10,000 and 100,000 rows. Run under Xvfb. Time is the click's handler;
// the counter redraw_ms is the toolkit's follow-up work until it is idle.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>

#include "bank_builder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "program_state.h"
#include "velmorin_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

// A source file of `count` Programs named as in a random bank.
std::string WriteSourceFile(std::int32_t count) {
    const bankgen::Bytes random = bankgen::MakeRandomBank(7, static_cast<std::size_t>(count) * 5 / 2, 24, 48);
    PC3ObjectArray programs;
    pc3::ReadPC3Bytes(random.data(), random.size(), pc3::ProgramObjectType, programs);
    std::vector<bankgen::Bytes> records;
    for (std::int32_t i = 0; i < count; ++i) {
        bankgen::Record record;
        record.number = i;
        record.name = programs[static_cast<std::size_t>(i) % programs.GetCount()].name;
        record.dataBytes = 8;
        records.push_back(bankgen::MakeRecord(record));
    }
    const std::string path = "/tmp/velmorin_bench_" + std::to_string(count) + ".pc3";
    bankgen::WriteBytes(path, bankgen::MakeBank(records));
    return path;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class Window {
public:
    explicit Window(std::int32_t rows) {
        SourceObjects.Clear();
        DestinationOrder = SlotOrder();
        SourceFilePath = WriteSourceFile(rows);
        OperatingMode = 0;
        dialog = std::make_unique<VelmorinDialog>(nullptr);
        dialog->Show();
        destination = dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName("ID_DESTBOX", dialog.get()));
        Settle();
    }
    ~Window() {
        dialog.reset();
        SourceObjects.Clear();
        DestinationOrder = SlotOrder();
    }

    // Clicks the button and returns the handler's time in seconds.
    double Click(const char* button) {
        auto* control = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(button, dialog.get()));
        wxCommandEvent click(wxEVT_BUTTON, control->GetId());
        click.SetEventObject(control);
        const Clock::time_point start = Clock::now();
        control->ProcessWindowEvent(click);
        return Seconds(start);
    }
    double Settle() {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
        return Seconds(start);
    }
    void Select(long row) { destination->SetItemState(row, 6, 6); }
    void ClearDestination() {
        destination->DeleteAllItems();
        DestinationOrder = SlotOrder();
        Settle();
    }
    long Rows() const { return destination->GetItemCount(); }

private:
    std::unique_ptr<VelmorinDialog> dialog;
    wxListCtrl* destination = nullptr;
};

// Times one click per iteration; `prepare` runs off the clock before it.
template <typename Prepare>
void TimeClicks(benchmark::State& state, Window& window, const char* button, Prepare prepare) {
    double redraw = 0;
    for (auto _ : state) {
        prepare();
        state.SetIterationTime(window.Click(button));
        redraw += window.Settle();
    }
    state.counters["redraw_ms"] = benchmark::Counter(1000 * redraw / static_cast<double>(state.iterations()));
}

void BM_CopyAllClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    TimeClicks(state, window, "ID_B_COPYALL", [&] { window.ClearDestination(); });
}

void BM_UpClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    window.Click("ID_B_COPYALL");
    window.Settle();
    TimeClicks(state, window, "ID_B_UP", [&] { window.Select(window.Rows() / 2); });
}

void BM_DownClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    window.Click("ID_B_COPYALL");
    window.Settle();
    TimeClicks(state, window, "ID_B_DOWN", [&] { window.Select(window.Rows() / 2); });
}

void BM_RemoveMiddleClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    window.Click("ID_B_COPYALL");
    window.Settle();
    TimeClicks(state, window, "ID_B_REMOVE", [&] { window.Select(window.Rows() / 2); });
}

void BM_InsertBlankMiddleClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    window.Click("ID_B_COPYALL");
    window.Settle();
    TimeClicks(state, window, "ID_B_INSERT", [&] { window.Select(window.Rows() / 2); });
}

// Sorts a list made of every source object with a blank at its middle.
void BM_SortAlphaClick(benchmark::State& state) {
    Window window(static_cast<std::int32_t>(state.range(0)));
    TimeClicks(state, window, "ID_B_SORT", [&] {
        window.ClearDestination();
        window.Click("ID_B_COPYALL");
        window.Select(window.Rows() / 2);
        window.Click("ID_B_INSERT");
        window.Settle();
    });
}

}  // namespace

#define WINDOW_BENCHMARK(name, iterations)                                                            \
    BENCHMARK(name)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(iterations)->Unit(benchmark::kMillisecond)

WINDOW_BENCHMARK(BM_CopyAllClick, 3);
WINDOW_BENCHMARK(BM_UpClick, 50);
WINDOW_BENCHMARK(BM_DownClick, 50);
WINDOW_BENCHMARK(BM_RemoveMiddleClick, 10);
WINDOW_BENCHMARK(BM_InsertBlankMiddleClick, 10);
WINDOW_BENCHMARK(BM_SortAlphaClick, 3);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return 1;
    wxInitAllImageHandlers();  // the window's icon
    // Messages go to stderr, not to a dialog that would wait at the end.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
