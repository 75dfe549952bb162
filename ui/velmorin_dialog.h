// The sorter window: the source list, the destination list being composed,
// the buttons between them and "Start Export". The window builds the
// controls and hands their events on; what is done with each list lives in
// the classes it holds.
#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/dialog.h>

class DestinationDrag;
class DestinationEditing;
class EditingKeys;
class DestinationMarks;
class KeyboardPlace;
class PlanFiles;
class ListAccessible;
namespace session {
class Session;
}
class SourceFiles;
class TypeToFind;
class VirtualList;
class WindowCommands;
class wxButton;
class wxStaticText;

class VelmorinDialog : public wxDialog {
public:
    // Shows `session`, which must outlive the window, and hands it the
    // user's actions.
    VelmorinDialog(wxWindow* parent, session::Session& session);
    ~VelmorinDialog() override;

    static const long ID_STATICTEXT1;
    static const long ID_STATICTEXT2;
    static const long ID_SOURCEBOX;
    static const long ID_B_COPY;
    static const long ID_B_COPYALL;
    static const long ID_B_UP;
    static const long ID_B_DOWN;
    static const long ID_B_REMOVE;
    static const long ID_B_INSERT;
    static const long ID_B_SORT;
    static const long ID_DESTBOX;
    static const long ID_B_EXPORT;

    // Reads each file into the session and lists its objects after those
    // listed already; once the window is up, a message for each file that
    // cannot be added, is damaged or holds none of the kind.
    void AddSourceFiles(const wxArrayString& paths);
    // Opens the plan at `path` in place of the destination; once the window
    // is up, one message says what could not be found as it was.
    void OpenPlan(const wxString& path);

private:
    void BuildControls();

    // Every key of the window, whichever control has the focus, before the
    // control sees it.
    void OnWindowKey(wxKeyEvent& event);
    // Closing asks first while the destination holds what no export or
    // saved plan holds.
    void OnClose(wxCloseEvent& event);

    wxStaticText* sourceLabel = nullptr;
    wxStaticText* destinationLabel = nullptr;
    VirtualList* sourceList = nullptr;
    wxButton* copyButton = nullptr;
    wxButton* copyAllButton = nullptr;
    wxButton* upButton = nullptr;
    wxButton* downButton = nullptr;
    wxButton* removeButton = nullptr;
    wxButton* insertButton = nullptr;
    wxButton* sortButton = nullptr;
    VirtualList* destinationList = nullptr;
    wxButton* exportButton = nullptr;

    session::Session& session;
    // Each uses only those above it.
    std::unique_ptr<KeyboardPlace> keyboardPlace;
    std::unique_ptr<DestinationMarks> marks;
    std::unique_ptr<DestinationEditing> editing;
    std::unique_ptr<SourceFiles> sourceFiles;
    std::unique_ptr<PlanFiles> planFiles;
    std::unique_ptr<WindowCommands> commands;
    std::unique_ptr<EditingKeys> editingKeys;
    std::unique_ptr<DestinationDrag> dragging;
    std::unique_ptr<TypeToFind> typeToFind;
    std::unique_ptr<ListAccessible> sourceReading;
    std::unique_ptr<ListAccessible> destinationReading;
};
