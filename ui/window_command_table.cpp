/*
 * Turns button ids, menu ids and key presses into calls on the window's parts through one constant
 * table of plain functions. A command's enum value is at once its index in the table, its offset
 * from the first id and its place in the menu, so the three can't be changed apart. WindowCommands
 * turns an id back into a command or matches a key by walking the table, then calls the entry's
 * function with a freshly built CommandParts. Nothing here keeps state between calls, so a command
 * acts on the kind shown when it runs.
 */
#include "window_command_table.h"

#include <wx/defs.h>

#include "destination_editing.h"
#include "destination_order.h"
#include "export_destination.h"
#include "kind_switch.h"
#include "plan_files.h"
#include "session.h"
#include "source_files.h"
#include "source_filter_bar.h"
#include "source_marks.h"
#include "virtual_list.h"
#include "workspace.h"

namespace ui {

namespace {

// Ids run upwards without a gap from just above the toolkit's stock ids; WindowCommands binds its
// buttons as one range from Copy to StartExport and relies on that.
constexpr int FirstCommandId = wxID_HIGHEST + 1;

// Fills an unused key slot: its code of 0 makes RunKey pass over it and MenuText leave out the
// tab.
constexpr CommandKey NoKey{};

// For commands without a condition; CanRun calls the pointer untested, so an entry can't leave it
// null.
bool Always(const CommandParts&) { return true; }

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// CommandEntry. RunKey and OnButton call an entry's run without asking enabled, so run must cope
// with a state in which the menu shows the command greyed. RunKey compares modifiers exactly,
// which keeps Ctrl+Z (Undo) apart from Ctrl+Shift+Z (Redo), and stops at the first match. Copy's
// Enter only supplies the menu text, as OnSourceRowActivated goes by the key place alone.
constexpr std::array<CommandEntry, CommandCount> Entries = {{
    {WindowCommand::Copy, L"Copy", "ID_B_COPY", KeyPlace::SourceRow, {{{wxMOD_NONE, WXK_RETURN}, NoKey}}, false,
     [](const CommandParts& parts) { return !parts.source.Selection().Rows().empty(); },
     [](CommandParts& parts) { parts.editing.Copy(); }},
    {WindowCommand::CopyAll, L"Copy All", "ID_B_COPYALL", KeyPlace::None, {NoKey, NoKey}, false,
     [](const CommandParts& parts) { return parts.session.SourceRowCount() > 0; },
     [](CommandParts& parts) { parts.editing.CopyAll(); }},
    {WindowCommand::PlaceAtOwnNumbers, L"Place at own numbers", nullptr, KeyPlace::Window,
     {{{wxMOD_CONTROL, 'K'}, NoKey}}, true,
     [](const CommandParts& parts) { return parts.source.GetSelectedItemCount() > 0; },
     [](CommandParts& parts) { parts.editing.PlaceAtOwnNumbers(); }},
    {WindowCommand::Favourite, L"Favourite", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'D'}, NoKey}}, false,
     [](const CommandParts& parts) { return parts.marks.CanMark(); },
     [](CommandParts& parts) { parts.marks.ToggleFavourite(); }},
    {WindowCommand::Tags, L"Tags\u2026", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'T'}, NoKey}}, false,
     [](const CommandParts& parts) { return parts.marks.CanMark(); },
     [](CommandParts& parts) { parts.marks.AskTags(); }},
    {WindowCommand::Filter, L"Filter", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'F'}, NoKey}}, true, Always,
     [](CommandParts& parts) { parts.filter.Focus(); }},
    {WindowCommand::Remove, L"Remove", "ID_B_REMOVE", KeyPlace::DestinationList,
     {{{wxMOD_NONE, WXK_DELETE}, {wxMOD_NONE, WXK_NUMPAD_DELETE}}}, false,
     [](const CommandParts& parts) { return parts.editing.SelectedRow() != order::NoRow; },
     [](CommandParts& parts) { parts.editing.Remove(); }},
    {WindowCommand::InsertBlank, L"Insert blank", "ID_B_INSERT", KeyPlace::DestinationList,
     {{{wxMOD_NONE, WXK_INSERT}, {wxMOD_NONE, WXK_NUMPAD_INSERT}}}, false, Always,
     [](CommandParts& parts) { parts.editing.InsertBlank(); }},
    {WindowCommand::Up, L"Up", "ID_B_UP", KeyPlace::DestinationList,
     {{{wxMOD_ALT, WXK_UP}, {wxMOD_ALT, WXK_NUMPAD_UP}}}, false,
     [](const CommandParts& parts) { return parts.editing.SelectedRow() > 0; },
     [](CommandParts& parts) { parts.editing.Up(); }},
    {WindowCommand::Down, L"Down", "ID_B_DOWN", KeyPlace::DestinationList,
     {{{wxMOD_ALT, WXK_DOWN}, {wxMOD_ALT, WXK_NUMPAD_DOWN}}}, false,
     [](const CommandParts& parts) {
         // Rows count from 0: of 5 rows, row 3 can move down (3 < 4) and row 4, the last, can't.
         const std::int32_t selected = parts.editing.SelectedRow();
         return selected != order::NoRow && selected < parts.session.DestinationOrder().Count() - 1;
     },
     [](CommandParts& parts) { parts.editing.Down(); }},
    {WindowCommand::SortAlpha, L"Sort Alpha", "ID_B_SORT", KeyPlace::None, {NoKey, NoKey}, true,
     [](const CommandParts& parts) { return parts.session.DestinationOrder().Count() > 1; },
     [](CommandParts& parts) { parts.editing.SortAlpha(); }},
    {WindowCommand::Undo, L"Undo", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'Z'}, NoKey}}, false,
     [](const CommandParts& parts) { return parts.session.CanUndo(); },
     [](CommandParts& parts) { parts.editing.Undo(); }},
    {WindowCommand::Redo, L"Redo", nullptr, KeyPlace::Window,
     {{{wxMOD_CONTROL, 'Y'}, {wxMOD_CONTROL | wxMOD_SHIFT, 'Z'}}}, true,
     [](const CommandParts& parts) { return parts.session.CanRedo(); },
     [](CommandParts& parts) { parts.editing.Redo(); }},
    {WindowCommand::ShowPrograms, L"Programs", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, '1'}, NoKey}}, false,
     [](const CommandParts& parts) { return parts.kinds.Shown() != pc3::ObjectKind::Programs; },
     [](CommandParts& parts) { parts.kinds.Show(pc3::ObjectKind::Programs); }},
    {WindowCommand::ShowSetups, L"Setups", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, '2'}, NoKey}}, true,
     [](const CommandParts& parts) { return parts.kinds.Shown() != pc3::ObjectKind::Setups; },
     [](CommandParts& parts) { parts.kinds.Show(pc3::ObjectKind::Setups); }},
    {WindowCommand::AddFiles, L"Add PC3 files\u2026", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'O'}, NoKey}},
     false, Always, [](CommandParts& parts) { parts.sourceFiles.AskAndAdd(); }},
    {WindowCommand::AddFolder, L"Add folder\u2026", nullptr, KeyPlace::Window,
     {{{wxMOD_CONTROL | wxMOD_SHIFT, 'O'}, NoKey}}, false, Always,
     [](CommandParts& parts) { parts.sourceFiles.AskAndAddFolder(); }},
    {WindowCommand::OpenPlan, L"Open plan\u2026", nullptr, KeyPlace::None, {NoKey, NoKey}, false, Always,
     [](CommandParts& parts) { parts.planFiles.AskAndOpen(); }},
    {WindowCommand::LocateBank, L"Locate bank\u2026", nullptr, KeyPlace::None, {NoKey, NoKey}, false,
     [](const CommandParts& parts) { return !parts.session.UnreadBanks().empty(); },
     [](CommandParts& parts) { parts.planFiles.Locate(parts.editing.SelectedRow()); }},
    {WindowCommand::SavePlan, L"Save plan\u2026", nullptr, KeyPlace::Window, {{{wxMOD_CONTROL, 'S'}, NoKey}}, false,
     Always, [](CommandParts& parts) { parts.planFiles.Save(); }},
    {WindowCommand::SaveContentsList, L"Save contents list\u2026", nullptr, KeyPlace::None, {NoKey, NoKey}, true,
     Always, [](CommandParts& parts) { parts.planFiles.SaveContentsList(); }},
    {WindowCommand::StartExport, L"Start Export", "ID_B_EXPORT", KeyPlace::None, {NoKey, NoKey}, false, Always,
     [](CommandParts& parts) { StartExport(parts.workspace, parts.status); }},
}};

// Each entry stands at its command's place, so that a command finds its
// entry by its number.
constexpr bool InCommandOrder() {
    // An entry left out fails too: the array's last element is then zero-filled and reads as Copy,
    // 0, where 21 is expected.
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (static_cast<std::size_t>(Entries[i].command) != i) return false;
    return true;
}
// EntryOf indexes without a check, so a misplaced entry has to stop the build. CommandCount is
// taken from StartExport, which must therefore stay the last enumerator.
static_assert(InCommandOrder(), "the entries stand in the order of WindowCommand");

// Takes only a first key, as MenuText passes no other. A first key that is neither named in the
// switch nor a printable character, such as a numpad key, would need a case of its own.
wxString KeyText(const CommandKey& key) {
    wxString text;
    if (key.modifiers & wxMOD_CONTROL) text << wxT("Ctrl+");
    if (key.modifiers & wxMOD_ALT) text << wxT("Alt+");
    if (key.modifiers & wxMOD_SHIFT) text << wxT("Shift+");
    switch (key.code) {
    case WXK_RETURN: return text + wxT("Enter");
    case WXK_DELETE: return text + wxT("Delete");
    case WXK_INSERT: return text + wxT("Insert");
    case WXK_UP: return text + wxT("Up");
    case WXK_DOWN: return text + wxT("Down");
    default: return text + wxUniChar(key.code);  // a letter
    }
}

}  // namespace

const std::array<CommandEntry, CommandCount>& CommandEntries() { return Entries; }

const CommandEntry& EntryOf(WindowCommand command) { return Entries[static_cast<std::size_t>(command)]; }

int CommandId(WindowCommand command) { return FirstCommandId + static_cast<int>(command); }

std::optional<WindowCommand> CommandOfId(int id) {
    // Tested before the cast, so that a foreign id never becomes an enum value that EntryOf would
    // index with. A menu closed without a choice returns wxID_NONE, which ends here as no command.
    if (id < FirstCommandId || id >= FirstCommandId + static_cast<int>(CommandCount)) return std::nullopt;
    return static_cast<WindowCommand>(id - FirstCommandId);
}

wxString MenuText(const CommandEntry& entry) {
    wxString text = entry.text;
    // Undo becomes "Undo", a tab and "Ctrl+Z"; Copy All, with no key, stays bare.
    if (entry.keys[0].code != 0) text << wxT('\t') << KeyText(entry.keys[0]);
    return text;
}

}  // namespace ui
