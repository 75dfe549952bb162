#include "window_commands.h"

#include <memory>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/window.h>

#include "kind_page.h"
#include "kind_switch.h"
#include "session.h"
#include "virtual_list.h"

namespace ui {

namespace {

// A menu opened from the keyboard has no mouse position: it opens near the
// top left of the list, over its first rows.
wxPoint MenuPlace(const VirtualList& list, const wxPoint& screenPosition) {
    if (screenPosition == wxDefaultPosition) return wxPoint(list.GetSize().x / 4, list.GetCharHeight() * 3);
    return list.ScreenToClient(screenPosition);
}

// A right click acts on the row it is on: that row alone is selected unless
// it is selected already, as the self-drawn list itself does only once it
// has a current row.
void SelectClickedRow(VirtualList& list, const wxPoint& screenPosition) {
    if (screenPosition == wxDefaultPosition) return;
    int flags = 0;
    const long row = list.HitTest(list.RowArea()->ScreenToClient(screenPosition), flags);
    if (row < 0 || list.GetItemState(row, wxLIST_STATE_SELECTED) != 0) return;
    list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    list.Selection().Forget();
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

}  // namespace

WindowCommands::WindowCommands(wxWindow& window, session::Workspace& shown, KindSwitch& kindSwitch, SourceFiles& files,
                               PlanFiles& plans, StatusLine& statusLine, SourceMarks& sourceMarks,
                               SourceFilterBar& filterBar, const std::vector<KindPage*>& pages)
    : workspace(shown), kinds(kindSwitch), sourceFiles(files), planFiles(plans), status(statusLine),
      marks(sourceMarks), filter(filterBar) {
    window.Bind(wxEVT_BUTTON, &WindowCommands::OnButton, this, CommandId(WindowCommand::Copy),
                CommandId(WindowCommand::StartExport));
    for (KindPage* page : pages) {
        page->Source().Bind(wxEVT_LIST_ITEM_ACTIVATED, &WindowCommands::OnSourceRowActivated, this);
        page->Destination().Bind(wxEVT_KEY_DOWN, &WindowCommands::OnDestinationKey, this);
        for (VirtualList* list : {&page->Source(), &page->Destination()})
            list->Bind(wxEVT_CONTEXT_MENU,
                       [this, list](wxContextMenuEvent& event) { ShowMenu(*list, event.GetPosition()); });
    }
}

CommandParts WindowCommands::Parts() const {
    KindPage& page = kinds.ShownPage();
    return {page.Session(), page.Source(), page.Editing(), sourceFiles, planFiles, workspace, kinds, status, marks, filter};
}

void WindowCommands::Run(WindowCommand command) {
    CommandParts parts = Parts();
    EntryOf(command).run(parts);
}

bool WindowCommands::CanRun(WindowCommand command) const { return EntryOf(command).enabled(Parts()); }

bool WindowCommands::RunKey(KeyPlace place, const wxKeyEvent& event) {
    for (const CommandEntry& entry : CommandEntries()) {
        if (entry.keyPlace != place) continue;
        for (const CommandKey& key : entry.keys) {
            if (key.code != 0 && event.GetModifiers() == key.modifiers && event.GetKeyCode() == key.code) {
                Run(entry.command);
                return true;
            }
        }
    }
    return false;
}

bool WindowCommands::TakeWindowKey(const wxKeyEvent& event) { return RunKey(KeyPlace::Window, event); }

void WindowCommands::OnButton(wxCommandEvent& event) {
    if (const std::optional<WindowCommand> command = CommandOfId(event.GetId())) Run(*command);
}

void WindowCommands::OnSourceRowActivated(wxListEvent&) {
    for (const CommandEntry& entry : CommandEntries())
        if (entry.keyPlace == KeyPlace::SourceRow) Run(entry.command);
}

void WindowCommands::OnDestinationKey(wxKeyEvent& event) {
    if (!RunKey(KeyPlace::DestinationList, event)) event.Skip();
}

void WindowCommands::ShowMenu(VirtualList& list, const wxPoint& screenPosition) {
    // The self-drawn list asks for its menu twice for one right click, the
    // second time once the first menu is gone: the second is not shown.
    if (menuJustShown) return;
    SelectClickedRow(list, screenPosition);
    const std::unique_ptr<wxMenu> menu = MakeMenu();
    const int chosen = list.GetPopupMenuSelectionFromUser(*menu, MenuPlace(list, screenPosition));
    menuJustShown = true;
    // Run once the gesture that opened the menu is done with: the list
    // still acts on a right click after its menu is gone (it selects the
    // row clicked), and a dialog the command opens is then the only thing
    // on top of the window.
    CallAfter([this, chosen] {
        menuJustShown = false;
        if (const std::optional<WindowCommand> command = CommandOfId(chosen)) Run(*command);
    });
}

std::unique_ptr<wxMenu> WindowCommands::MakeMenu() const {
    auto menu = std::make_unique<wxMenu>();
    for (const CommandEntry& entry : CommandEntries()) {
        menu->Append(CommandId(entry.command), MenuText(entry))->Enable(CanRun(entry.command));
        if (entry.groupEnd && entry.command != CommandEntries().back().command) menu->AppendSeparator();
    }
    return menu;
}

}  // namespace ui
