// Every command of the sorter window, each written once: the id its button
// and menu item carry, its text, its button, its keys, its place in the
// context menu, when it is enabled and what it does. The buttons, the keys,
// the context menu and the keys the menu shows all come from here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <wx/string.h>

namespace session {
class Session;
class Workspace;
}  // namespace session

namespace ui {

class DestinationEditing;
class KindSwitch;
class PlanFiles;
class SourceFiles;
class SourceFilterBar;
class SourceMarks;
class StatusLine;
class VirtualList;

// In the order the context menu lists them.
enum class WindowCommand {
    Copy,
    CopyAll,
    PlaceAtOwnNumbers,
    Favourite,
    Tags,
    Filter,
    Remove,
    InsertBlank,
    Up,
    Down,
    SortAlpha,
    Undo,
    Redo,
    ShowPrograms,
    ShowSetups,
    AddFiles,
    AddFolder,
    OpenPlan,
    LocateBank,
    SavePlan,
    SaveContentsList,
    StartExport,
};

// What the commands act on: the session, the source list and the editing
// are those of the kind shown.
struct CommandParts {
    session::Session& session;
    VirtualList& source;
    DestinationEditing& editing;
    SourceFiles& sourceFiles;
    PlanFiles& planFiles;
    session::Workspace& workspace;
    KindSwitch& kinds;
    StatusLine& status;
    SourceMarks& marks;
    SourceFilterBar& filter;
};

// Where a command's keys give it.
enum class KeyPlace {
    None,
    Window,           // wherever the keyboard is, before any control sees the key
    DestinationList,  // in the destination list
    SourceRow,        // a source row activated: Enter, or a double-click
};

struct CommandKey {
    int modifiers = 0;
    int code = 0;  // none when 0
};

struct CommandEntry {
    WindowCommand command;
    const wchar_t* text;  // its menu item's, and its button's
    const char* button;   // its button's control name; none without a button
    KeyPlace keyPlace;
    std::array<CommandKey, 2> keys;  // the menu shows the first
    bool groupEnd;                   // a separator follows it in the menu
    bool (*enabled)(const CommandParts& parts);
    void (*run)(CommandParts& parts);
};

constexpr std::size_t CommandCount = static_cast<std::size_t>(WindowCommand::StartExport) + 1;

// Every command, in menu order.
const std::array<CommandEntry, CommandCount>& CommandEntries();
const CommandEntry& EntryOf(WindowCommand command);

// The id a command's button and menu item carry, and the command an id
// stands for (none for any other id).
int CommandId(WindowCommand command);
std::optional<WindowCommand> CommandOfId(int id);

// The menu item's text: the command's, and the first key after a tab.
wxString MenuText(const CommandEntry& entry);

}  // namespace ui
