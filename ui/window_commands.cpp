#include "window_commands.h"

#include <memory>

#include <wx/menu.h>
#include <wx/window.h>

#include "destination_editing.h"
#include "export_destination.h"
#include "plan_files.h"
#include "session.h"
#include "source_files.h"
#include "virtual_list.h"

namespace {

// The menu item of a command carries this id plus the command's number.
constexpr int FirstMenuId = wxID_HIGHEST + 1;

int MenuId(Command command) { return FirstMenuId + static_cast<int>(command); }

// The key of a command, for the commands that have one wherever the
// keyboard is.
struct WindowKey {
    int modifiers;
    int code;
    Command command;
};

constexpr WindowKey WindowKeys[] = {
    {wxMOD_CONTROL, 'Z', Command::Undo},
    {wxMOD_CONTROL, 'Y', Command::Redo},
    {wxMOD_CONTROL | wxMOD_SHIFT, 'Z', Command::Redo},
    {wxMOD_CONTROL, 'O', Command::AddFiles},
    {wxMOD_CONTROL, 'S', Command::SavePlan},
};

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
    list.ForgetSelection();
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

}  // namespace

const std::array<CommandName, 14>& CommandNames() {
    static const std::array<CommandName, 14> names = {{
        {Command::Copy, L"Copy", L"Enter", false},
        {Command::CopyAll, L"Copy All", L"", true},
        {Command::Remove, L"Remove", L"Delete", false},
        {Command::InsertBlank, L"Insert blank", L"Insert", false},
        {Command::Up, L"Up", L"Alt+Up", false},
        {Command::Down, L"Down", L"Alt+Down", false},
        {Command::SortAlpha, L"Sort Alpha", L"", true},
        {Command::Undo, L"Undo", L"Ctrl+Z", false},
        {Command::Redo, L"Redo", L"Ctrl+Y", true},
        {Command::AddFiles, L"Add PC3 files\u2026", L"Ctrl+O", false},
        {Command::OpenPlan, L"Open plan\u2026", L"", false},
        {Command::SavePlan, L"Save plan\u2026", L"Ctrl+S", false},
        {Command::SaveContentsList, L"Save contents list\u2026", L"", true},
        {Command::StartExport, L"Start Export", L"", false},
    }};
    return names;
}

WindowCommands::WindowCommands(wxWindow& holder, Session& shown, VirtualList& sourceList, VirtualList& destinationList,
                               DestinationEditing& destinationEditing, SourceFiles& files, PlanFiles& plans)
    : window(holder),
      session(shown),
      source(sourceList),
      destination(destinationList),
      editing(destinationEditing),
      sourceFiles(files),
      planFiles(plans) {
    for (VirtualList* list : {&source, &destination})
        list->Bind(wxEVT_CONTEXT_MENU, [this, list](wxContextMenuEvent& event) { ShowMenu(*list, event.GetPosition()); });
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
        if (chosen >= FirstMenuId && chosen < FirstMenuId + static_cast<int>(CommandNames().size()))
            Run(static_cast<Command>(chosen - FirstMenuId));
    });
}

void WindowCommands::Run(Command command) {
    switch (command) {
    case Command::Copy: editing.Copy(); break;
    case Command::CopyAll: editing.CopyAll(); break;
    case Command::Remove: editing.Remove(); break;
    case Command::InsertBlank: editing.InsertBlank(); break;
    case Command::Up: editing.Up(); break;
    case Command::Down: editing.Down(); break;
    case Command::SortAlpha: editing.SortAlpha(); break;
    case Command::Undo: editing.Undo(); break;
    case Command::Redo: editing.Redo(); break;
    case Command::AddFiles: sourceFiles.AskAndAdd(); break;
    case Command::OpenPlan: planFiles.AskAndOpen(); break;
    case Command::SavePlan: planFiles.Save(); break;
    case Command::SaveContentsList: planFiles.SaveContentsList(); break;
    case Command::StartExport: StartExport(session); break;
    }
}

bool WindowCommands::CanRun(Command command) const {
    const std::int32_t rows = session.DestinationOrder().Count();
    const std::int32_t selected = editing.SelectedRow();
    switch (command) {
    case Command::Copy: return !source.SelectedRows().empty();
    case Command::CopyAll: return session.SourceObjects().GetCount() > 0;
    case Command::Remove: return selected != order::NoRow;
    case Command::Up: return selected > 0;
    case Command::Down: return selected != order::NoRow && selected < rows - 1;
    case Command::SortAlpha: return rows > 1;
    case Command::Undo: return session.DestinationOrder().CanUndo();
    case Command::Redo: return session.DestinationOrder().CanRedo();
    case Command::InsertBlank:
    case Command::AddFiles:
    case Command::OpenPlan:
    case Command::SavePlan:
    case Command::SaveContentsList:
    case Command::StartExport: return true;
    }
    return true;
}

bool WindowCommands::TakeWindowKey(const wxKeyEvent& event) {
    for (const WindowKey& key : WindowKeys) {
        if (event.GetModifiers() == key.modifiers && event.GetKeyCode() == key.code) {
            Run(key.command);
            return true;
        }
    }
    return false;
}

std::unique_ptr<wxMenu> WindowCommands::MakeMenu() const {
    auto menu = std::make_unique<wxMenu>();
    for (const CommandName& name : CommandNames()) {
        wxString label = name.label;
        if (*name.key) label << wxT('\t') << name.key;
        menu->Append(MenuId(name.command), label)->Enable(CanRun(name.command));
        if (name.groupEnd && name.command != CommandNames().back().command) menu->AppendSeparator();
    }
    return menu;
}
