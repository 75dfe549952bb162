// The real sorter window on a source file of N Programs, for the window
// benchmarks. Needs a display: run under xvfb-run.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace session {
class Session;
class Workspace;
}
namespace ui {
class VelmorinDialog;
}
class wxListCtrl;

// A source file of `count` Programs, named as in a random bank, with records
// of 200 to 1800 bytes (about 1 MB per 1,000 Programs). Made once per count
// in a temporary folder that is removed at exit.
const std::string& ProgramsFile(std::int32_t count);
// The same with `count` Setups after the Programs, named and sized as they are.
const std::string& ProgramsAndSetupsFile(std::int32_t count);

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point from);

// Starts the toolkit for a benchmark program: messages go to stderr, not to
// a dialog that would wait at the end. False if there is no display.
bool StartToolkit(int& argc, char** argv);
void StopToolkit();
// A window benchmark program's main: the benchmarks chosen by the command
// line, run with the toolkit started.
int RunWindowBenchmarks(int& argc, char** argv);

// Lets the toolkit do what is pending (events, painting) and returns the
// seconds it took.
double Settle();

// The window as it opens after the mode choice: built, shown and painted.
class WindowSession {
public:
    explicit WindowSession(std::int32_t programs);
    // On the source file at `path`.
    explicit WindowSession(const std::string& path);
    ~WindowSession();

    // Clicks the button: returns the seconds of the handler alone.
    double Click(const char* button);
    // Drops destination row `from`, as if dragged there, on row `onto`,
    // which must be in view: returns the seconds of the handlers alone.
    double Drop(long from, long onto);
    // Drops the selected source rows, as if dragged there, below the
    // destination's rows: returns the seconds of the handlers alone.
    double DropSourceSelection();
    // Adds the file of `programs` Programs as another source, as Ctrl+O
    // does after its dialog: returns the seconds of the adding alone.
    double AddSource(std::int32_t programs);
    // Presses a key anywhere in the window: returns the seconds of the handler alone.
    double Key(int code, int modifiers);
    // Ctrl+F: the filter's field shown and given the keyboard.
    void FocusFilter();
    // Types `key` into the filter's field as a real key from the display's
    // keyboard: returns the seconds until the field's text has changed and
    // its handlers have run.
    double TypeInFilter(int key);
    // Paints what is due in the lists shown, at once: returns the seconds.
    double PaintLists();
    // Repaints every row on screen of the lists shown: returns the seconds.
    double RepaintLists();
    void ShowDestinationRow(long row);
    void SelectDestination(long row);
    void SelectSource(long row);
    void ClearSourceSelection();
    // Undoes every step, as Ctrl+Z pressed until nothing is left to undo.
    void ClearDestination();
    long DestinationRows() const;
    long SourceRows() const;
    // The session of the kind shown.
    const session::Session& State() const;

private:
    void FindShownLists();

    std::unique_ptr<session::Workspace> workspace;
    std::unique_ptr<ui::VelmorinDialog> dialog;
    wxListCtrl* source = nullptr;
    wxListCtrl* destination = nullptr;
};
