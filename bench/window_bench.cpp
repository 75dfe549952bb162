// Opening the sorter window after the mode choice, on N Programs: building
// VelmorinDialog (which reads the source file and lists it), showing it and
// letting the toolkit paint it. Run under xvfb-run.
//   BM_OpenWindowFreshProcess   each opening in a new process, as a user's
//                               machine sees it: a heap and a toolkit that
//                               have not built the window before
//   BM_LoadFreshProcess         reading the same file alone, in a new process:
//                               the part of the opening that is not the window's
//   BM_OpenWindow               opening again and again in one process
//   BM_AddSecondBank            N Programs added as a second source to a
//                               window open on 1,000, until it is idle (its
//                               memory: tools/measure-sources-memory.py)
//   BM_SwitchKinds              Ctrl+1 or Ctrl+2 on a window of N Programs
//                               and N Setups, each kind copied whole into its
//                               destination and scrolled half way: the key's
//                               handler and the lists painted, until idle
//   BM_RepaintLists             the same window's shown lists, every row on
//                               screen painted again, until idle: what the
//                               rows on screen cost
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "pc3_format.h"
#include "pc3_reader.h"
#include "session.h"
#include "velmorin_dialog.h"
#include "window_session.h"
#include "workspace.h"

namespace {

const char* const OpenOnce = "--open-once=";
const char* const LoadOnce = "--load-once=";

std::string ThisProgram() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) throw std::runtime_error("cannot find this program");
    return std::string(path, static_cast<std::size_t>(length));
}

// Runs this program again with `option` and the file, and reads the seconds
// it prints.
double SecondsInNewProcess(const char* option, const std::string& file) {
    const std::string command = "'" + ThisProgram() + "' " + option + "'" + file + "'";
    FILE* child = ::popen(command.c_str(), "r");
    double seconds = -1;
    if (!child || std::fscanf(child, "%lf", &seconds) != 1) seconds = -1;
    if (child && ::pclose(child) != 0) seconds = -1;
    if (seconds < 0) throw std::runtime_error("the child process failed: " + command);
    return seconds;
}

void BM_OpenWindowFreshProcess(benchmark::State& state) {
    const std::string& file = ProgramsFile(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(SecondsInNewProcess(OpenOnce, file));
}

void BM_LoadFreshProcess(benchmark::State& state) {
    const std::string& file = ProgramsFile(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) state.SetIterationTime(SecondsInNewProcess(LoadOnce, file));
}

// The window as start-up opens it: built on a new session, its source file
// read and listed, shown and painted.
double OpenWindow(const std::string& file) {
    const Clock::time_point start = Clock::now();
    session::Workspace workspace(pc3::ObjectKind::Programs);
    ui::VelmorinDialog dialog(nullptr, workspace);
    dialog.AddSourceFiles(wxArrayString(1, wxString::FromUTF8(file)));
    dialog.Show();
    Settle();
    return SecondsSince(start);
}

void BM_OpenWindow(benchmark::State& state) {
    const std::string& file = ProgramsFile(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        state.SetIterationTime(OpenWindow(file));
        Settle();
    }
}

void BM_AddSecondBank(benchmark::State& state) {
    const auto programs = static_cast<std::int32_t>(state.range(0));
    ProgramsFile(programs);  // made off the clock
    for (auto _ : state) {
        WindowSession window(1000);
        const std::size_t first = window.State().SourceObjects().GetCount();
        const double adding = window.AddSource(programs);
        state.SetIterationTime(adding + Settle());
        if (window.State().SourceObjects().GetCount() != first + static_cast<std::size_t>(programs))
            state.SkipWithError("the bank was not added");
    }
}

// A window on N objects of each kind, each kind's destination holding every
// source row and scrolled half way down, showing the Programs.
void FillBothKinds(WindowSession& window, std::int32_t count) {
    for (const int kind : {'2', '1'}) {
        window.Key(kind, wxMOD_CONTROL);
        window.Click("ID_B_COPYALL");
        window.ShowDestinationRow(count / 2);
        Settle();
    }
}

void BM_SwitchKinds(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    WindowSession window(ProgramsAndSetupsFile(count));
    FillBothKinds(window, count);
    int kind = '2';
    for (auto _ : state) {
        const double handler = window.Key(kind, wxMOD_CONTROL);
        state.SetIterationTime(handler + window.PaintLists() + Settle());
        kind = kind == '2' ? '1' : '2';
    }
    if (window.State().DestinationOrder().Count() != count) state.SkipWithError("a destination was not filled");
}

void BM_RepaintLists(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    WindowSession window(ProgramsAndSetupsFile(count));
    FillBothKinds(window, count);
    for (auto _ : state) state.SetIterationTime(window.RepaintLists() + Settle());
}

// In a child process: one opening or one load of `file`, printed in seconds.
int RunOnce(const char* option, const char* file, int& argc, char** argv) {
    if (std::strcmp(option, LoadOnce) == 0) {
        pc3::PC3ObjectArray objects;
        const Clock::time_point start = Clock::now();
        pc3::ReadPC3File(file, pc3::ProgramObjectType, objects);
        std::printf("%.9f\n", SecondsSince(start));
        return 0;
    }
    if (!StartToolkit(argc, argv)) return 1;
    const double seconds = OpenWindow(file);
    StopToolkit();
    std::printf("%.9f\n", seconds);
    return 0;
}

}  // namespace

#define OPENING_BENCHMARK(name, iterations)                                                                         \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(iterations)->Unit(           \
        benchmark::kMillisecond)

OPENING_BENCHMARK(BM_OpenWindowFreshProcess, 5);
OPENING_BENCHMARK(BM_LoadFreshProcess, 5);
OPENING_BENCHMARK(BM_OpenWindow, 5);
// Added to a window open on 1,000 Programs, which is another file.
BENCHMARK(BM_AddSecondBank)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchKinds)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintLists)->Arg(1000)->Arg(100000)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    for (const char* option : {OpenOnce, LoadOnce})
        if (argc == 2 && std::strncmp(argv[1], option, std::strlen(option)) == 0) {
            int toolkitArgc = 1;
            return RunOnce(option, argv[1] + std::strlen(option), toolkitArgc, argv);
        }
    return RunWindowBenchmarks(argc, argv);
}
