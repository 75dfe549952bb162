/*
 * Drives the sorter window from inside the benchmark process and times what it does. Bank files of
 * a wanted size are written on first use, and a WindowSession opens the dialog on one of them and
 * then sends it made-up mouse, button and key events, mostly straight to the handlers. The
 * returned seconds cover the handler, while painting that is still pending is left to PaintLists
 * or Settle, whose times the caller adds. StartToolkit has to succeed before a WindowSession is
 * built, and the session must be gone before StopToolkit. The list pointers follow the kind on
 * show, so they are looked up again after every key.
 */
#include "window_session.h"

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <utility>
#include <stdexcept>
#include <vector>

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/textctrl.h>

#include "bank_builder.h"
#include "display_keyboard.h"
#include "temp_folder.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "session.h"
#include "workspace.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

// `count` Programs, and as many Setups after them when `withSetups`.
void WriteObjects(const std::string& path, std::int32_t count, bool withSetups) {
    // Only the Programs are read back from the random bank, so more records are asked for than
    // names are needed: 1,000 Programs ask for 2,510 records. The extra ten matter for tiny
    // counts, where 1 asks for 12. Should fewer than `count` Programs come out, the names repeat
    // from the first.
    const bank_builder::Bytes random = bank_builder::MakeRandomBank(7, static_cast<std::size_t>(count) * 5 / 2 + 10, 24, 48);
    pc3::PC3ObjectArray named;
    pc3::ReadPC3Bytes(random.data(), random.size(), pc3::ProgramObjectType, named);
    std::vector<bank_builder::Bytes> records;
    records.reserve(static_cast<std::size_t>(count) * (withSetups ? 2 : 1));
    for (std::int32_t i = 0; i < count; ++i) {
        bank_builder::Record record;
        record.number = i;
        record.name = named[static_cast<std::size_t>(i) % named.GetCount()].name;
        // Sizes run from 180 to 1,779 bytes and look irregular, yet are the same in every run:
        // record 0 has 180, record 1 has 180 + 7919 % 1600 = 1,699, record 2 has 1,618.
        record.dataBytes = 180 + static_cast<std::size_t>(i) * 7919 % 1600;
        records.push_back(bank_builder::MakeRecord(record));
    }
    for (std::int32_t i = 0; withSetups && i < count; ++i) {
        bank_builder::Bytes setup = records[static_cast<std::size_t>(i)];
        // A Setup is a copy of the Program with the same index and differs from it in this type
        // byte alone, so both kinds have the same names and lengths.
        setup[3] = pc3::SetupObjectType;
        records.push_back(std::move(setup));
    }
    if (!bank_builder::WriteBytes(path, bank_builder::MakeBank(records))) throw std::runtime_error("cannot write " + path);
}

// Begins a drag of `row` as a hand begins one: a press on the row and a
// move past the drag distance, handed to the list as its rows hand theirs.
void BeginDrag(wxListCtrl* list, long row) {
    wxWindow* rows = dynamic_cast<ui::VirtualList*>(list)->RowArea();
    wxRect rect;
    list->GetItemRect(row, rect);
    // The events go to the list but carry positions in the row area's coordinates, so the point is
    // converted by way of the screen.
    const wxPoint at = rows->ScreenToClient(list->ClientToScreen(rect.GetPosition() + wxPoint(20, rect.height / 2)));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetPosition(at);
    press.SetLeftDown(true);
    press.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(press);
    wxMouseEvent move(wxEVT_MOTION);
    // The button must be down in the move too, or the toolkit would not count it as dragging.
    move.SetPosition(at + wxPoint(40, 0));
    move.SetLeftDown(true);
    move.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(move);
}

}  // namespace

namespace {

// Each pair of count and kind is written once and then shared by all callers. The first call is
// slow, so it belongs off the clock. A failed write throws before the path is stored, and the next
// call tries again. The returned reference stays valid as more files are added, because a map does
// not move its entries.
const std::string& ObjectsFile(std::int32_t count, bool withSetups) {
    static TempFolder folder;
    if (folder.Path().empty()) throw std::runtime_error("cannot make a temporary folder");
    static std::map<std::pair<std::int32_t, bool>, std::string> paths;
    auto found = paths.find({count, withSetups});
    if (found == paths.end()) {
        const std::string path =
            folder.Path() + (withSetups ? "/both-" : "/programs-") + std::to_string(count) + ".pc3";
        WriteObjects(path, count, withSetups);
        found = paths.emplace(std::make_pair(count, withSetups), path).first;
    }
    return found->second;
}

}  // namespace

const std::string& ProgramsFile(std::int32_t count) { return ObjectsFile(count, false); }

const std::string& ProgramsAndSetupsFile(std::int32_t count) { return ObjectsFile(count, true); }

double SecondsSince(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

bool StartToolkit(int& argc, char** argv) {
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) return false;
    wxInitAllImageHandlers();  // the window's icon
    // SetActiveTarget hands back the previous target, which is ours to delete. Messages go to
    // stderr, since a message box would stop the run until somebody closed it.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    return true;
}

void StopToolkit() { wxEntryCleanup(); }

int RunWindowBenchmarks(int& argc, char** argv) {
    // The benchmark library takes its own options out of argv before the toolkit reads the rest.
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    StopToolkit();
    return 0;
}

double Settle() {
    const Clock::time_point start = Clock::now();
    // No event loop runs here, so queued events are handled only in such calls. One pass can queue
    // work for the next, hence three.
    for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
    return SecondsSince(start);
}

WindowSession::WindowSession(std::int32_t programs) : WindowSession(ProgramsFile(programs)) {}

WindowSession::WindowSession(const std::string& path)
    : workspace(std::make_unique<session::Workspace>(pc3::ObjectKind::Programs)) {
    dialog = std::make_unique<ui::VelmorinDialog>(nullptr, *workspace);
    dialog->AddSourceFiles(wxArrayString(1, wxString::FromUTF8(path)));
    dialog->Show();
    FindShownLists();
    Settle();
}

// The dialog was built on the workspace and has to go first, whatever the order of the members.
WindowSession::~WindowSession() { dialog.reset(); }

// Each kind has lists of its own, named alike: those of the kind shown.
void WindowSession::FindShownLists() {
    for (wxWindow* child : dialog->GetChildren()) {
        if (!child->IsShown()) continue;
        if (child->GetName() == "ID_SOURCEBOX") source = dynamic_cast<wxListCtrl*>(child);
        if (child->GetName() == "ID_DESTBOX") destination = dynamic_cast<wxListCtrl*>(child);
    }
}

double WindowSession::Click(const char* button) {
    auto* control = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(button, dialog.get()));
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    click.SetEventObject(control);
    const Clock::time_point start = Clock::now();
    control->ProcessWindowEvent(click);
    return SecondsSince(start);
}

double WindowSession::Drop(long from, long onto) {
    wxRect rect;
    destination->GetItemRect(onto, rect);
    wxMouseEvent drop(wxEVT_LEFT_UP);
    drop.SetPosition(dialog->ScreenToClient(destination->ClientToScreen(rect.GetPosition() + wxPoint(20, 5))));
    drop.SetEventObject(dialog.get());
    const Clock::time_point start = Clock::now();
    BeginDrag(destination, from);
    dialog->ProcessWindowEvent(drop);
    return SecondsSince(start);
}

double WindowSession::DropSourceSelection() {
    // This point lies inside the list, 20 pixels from its left and bottom edges, and so below the
    // last row unless the rows fill the list.
    const wxPoint below = destination->GetScreenRect().GetBottomLeft() + wxPoint(20, -20);
    wxMouseEvent drop(wxEVT_LEFT_UP);
    drop.SetPosition(dialog->ScreenToClient(below));
    drop.SetEventObject(dialog.get());
    const Clock::time_point start = Clock::now();
    BeginDrag(source, source->GetTopItem());  // the drag carries the selection, whichever row is pressed
    dialog->ProcessWindowEvent(drop);
    return SecondsSince(start);
}

double WindowSession::AddSource(std::int32_t programs) {
    // A file not yet made is written here, before the clock starts.
    const wxArrayString paths(1, wxString::FromUTF8(ProgramsFile(programs)));
    const Clock::time_point start = Clock::now();
    dialog->AddSourceFiles(paths);
    return SecondsSince(start);
}

double WindowSession::Key(int code, int modifiers) {
    // The event goes directly to the dialog, so the window needs no keyboard focus. Only Control
    // and Shift are passed on.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
    key.SetEventObject(dialog.get());
    const Clock::time_point start = Clock::now();
    dialog->ProcessWindowEvent(key);
    const double seconds = SecondsSince(start);
    FindShownLists();  // a key may have switched the kind
    return seconds;
}

void WindowSession::FocusFilter() {
    dialog->Raise();  // without a window manager this gives the window the display's keyboard
    Key('F', wxMOD_CONTROL);
    Settle();
}

double WindowSession::TypeInFilter(int key) {
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("Filter", dialog.get()));
    if (field == nullptr || wxWindow::FindFocus() != field) throw std::runtime_error("the filter does not have the keyboard");
    // The changed text is the sign that the key arrived. A key that changes nothing, such as
    // Backspace in an empty field, therefore ends in the exception after a second.
    const wxString before = field->GetValue();
    const Clock::time_point start = Clock::now();
    PressOnDisplay(key == WXK_BACK ? '\b' : static_cast<char>(key));
    // The key comes back through the display: wait for it, a second at most.
    while (field->GetValue() == before) {
        if (SecondsSince(start) > 1) throw std::runtime_error("the key did not reach the filter");
        wxTheApp->Yield(true);
    }
    return SecondsSince(start);
}

double WindowSession::PaintLists() {
    const Clock::time_point start = Clock::now();
    for (wxListCtrl* list : {source, destination}) {
        dynamic_cast<ui::VirtualList*>(list)->RowArea()->Update();  // the rows, painted now rather than when the toolkit gets to them
        list->Update();
    }
    return SecondsSince(start);
}

double WindowSession::RepaintLists() {
    const Clock::time_point start = Clock::now();
    // Refresh only marks the rows as needing paint; without it PaintLists would find nothing to
    // do.
    for (wxListCtrl* list : {source, destination}) dynamic_cast<ui::VirtualList*>(list)->RowArea()->Refresh();
    return SecondsSince(start) + PaintLists();
}

void WindowSession::ShowDestinationRow(long row) { destination->EnsureVisible(row); }

void WindowSession::SelectDestination(long row) { destination->SetItemState(row, 6, 6); }

void WindowSession::SelectSource(long row) {
    source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void WindowSession::ClearSourceSelection() {
    // Each search starts after the row just cleared, so clearing does not upset the walk.
    for (long row = source->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = source->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        source->SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

void WindowSession::ClearDestination() {
    while (State().CanUndo()) Key('Z', wxMOD_CONTROL);
    // Pending painting is finished here so that it does not count in the next measurement.
    Settle();
}

const session::Session& WindowSession::State() const { return workspace->Current(); }

long WindowSession::DestinationRows() const { return destination->GetItemCount(); }
long WindowSession::SourceRows() const { return source->GetItemCount(); }
