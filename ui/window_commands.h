// The one place that runs each command of the sorter window: its buttons,
// its keys and the context menu of both lists all run a command through
// here, so each does exactly the same whichever way it is given.
#pragma once

#include <memory>
#include <vector>

#include <wx/event.h>

#include "window_command_table.h"

class wxListEvent;
class wxMenu;
class wxPoint;
class wxWindow;

namespace session {
class Workspace;
}  // namespace session

namespace ui {

class KindPage;
class StatusLine;

// An event handler, so that its handlers go with it.
class WindowCommands : public wxEvtHandler {
public:
    // `window` holds the commands' buttons and the lists of every page,
    // which get the context menu; a command acts on the page `kinds` shows.
    WindowCommands(wxWindow& window, session::Workspace& workspace, KindSwitch& kinds, SourceFiles& sourceFiles,
                   PlanFiles& planFiles, StatusLine& status, SourceMarks& marks, SourceFilterBar& filter,
                   const std::vector<KindPage*>& pages);

    void Run(WindowCommand command);
    // Whether the command would do anything now; the menu shows the others
    // disabled.
    bool CanRun(WindowCommand command) const;

    // The window's first look at a key: those that give a command wherever
    // the keyboard is (Undo, Redo, Add PC3 files, Save plan). Whether it
    // took the key.
    bool TakeWindowKey(const wxKeyEvent& event);

    // The context menu as it would show now: every command with its key.
    std::unique_ptr<wxMenu> MakeMenu() const;

private:
    // Runs the command of `place` that `event` gives; whether there was one.
    bool RunKey(KeyPlace place, const wxKeyEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnSourceRowActivated(wxListEvent& event);
    // A key handled here goes no further: Alt+Up moves the entry and its
    // selection, and the list does not move its own selection as well.
    void OnDestinationKey(wxKeyEvent& event);
    // The context menu of `list`, at the mouse or, opened from the
    // keyboard, over the list's first rows.
    void ShowMenu(VirtualList& list, const wxPoint& screenPosition);

    // The parts of the page shown.
    CommandParts Parts() const;

    session::Workspace& workspace;
    KindSwitch& kinds;
    SourceFiles& sourceFiles;
    PlanFiles& planFiles;
    StatusLine& status;
    SourceMarks& marks;
    SourceFilterBar& filter;
    bool menuJustShown = false;  // until the events of the gesture that showed it are handled
};

}  // namespace ui
