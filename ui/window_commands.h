// Every command of the sorter window and the one place that maps each to
// its action: the buttons, the keys and the context menu of both lists all
// run a command through here, so each does exactly the same whichever way
// it is given.
#pragma once

#include <array>
#include <memory>

#include <wx/event.h>
#include <wx/string.h>

class DestinationEditing;
class PlanFiles;
namespace session {
class Session;
}
class SourceFiles;
class VirtualList;
class wxMenu;
class wxPoint;
class wxWindow;

// In the order the context menu lists them.
enum class Command {
    Copy,
    CopyAll,
    Remove,
    InsertBlank,
    Up,
    Down,
    SortAlpha,
    Undo,
    Redo,
    AddFiles,
    OpenPlan,
    SavePlan,
    SaveContentsList,
    StartExport,
};

struct CommandName {
    Command command;
    const wchar_t* label;  // as the menu shows it
    const wchar_t* key;    // the key that gives it, or empty
    bool groupEnd;         // a separator follows it in the menu
};

// Every command, in menu order.
const std::array<CommandName, 14>& CommandNames();

// An event handler, so that its handlers go with it.
class WindowCommands : public wxEvtHandler {
public:
    // Both lists get the context menu.
    WindowCommands(wxWindow& window, session::Session& session, VirtualList& source, VirtualList& destination,
                   DestinationEditing& editing, SourceFiles& sourceFiles, PlanFiles& planFiles);

    void Run(Command command);
    // Whether the command would do anything now; the menu shows the others
    // disabled.
    bool CanRun(Command command) const;

    // The window's first look at a key: those that give a command wherever
    // the keyboard is (Undo, Redo, Add PC3 files, Save plan). Whether it
    // took the key.
    bool TakeWindowKey(const wxKeyEvent& event);

    // The context menu as it would show now: every command with its key.
    std::unique_ptr<wxMenu> MakeMenu() const;

private:
    // The context menu of `list`, at the mouse or, opened from the
    // keyboard, over the list's first rows.
    void ShowMenu(VirtualList& list, const wxPoint& screenPosition);

    wxWindow& window;
    session::Session& session;
    VirtualList& source;
    VirtualList& destination;
    DestinationEditing& editing;
    SourceFiles& sourceFiles;
    PlanFiles& planFiles;
    bool menuJustShown = false;  // until the events of the gesture that showed it are handled
};
