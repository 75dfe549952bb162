// The sorter window: the source list, the destination list being composed,
// the buttons between them and "Start Export". The window builds the
// controls and hands their events on; what is done with each list lives in
// the classes it holds.
#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dialog.h>

namespace session {
class Session;
}  // namespace session
class wxButton;
class wxStaticText;

namespace ui {

class DestinationDrag;
class DestinationEditing;
class DestinationMarks;
class KeyboardPlace;
class PlanFiles;
class ListAccessible;
class SourceFiles;
class SourceFilterBar;
class SourceMarks;
class StatusLine;
class TypeToFind;
class VirtualList;
class WindowCommands;

class VelmorinDialog : public wxDialog {
public:
    // Shows `session`, which must outlive the window, and hands it the
    // user's actions.
    VelmorinDialog(wxWindow* parent, session::Session& session);
    ~VelmorinDialog() override;

    static const long ID_STATICTEXT1;
    static const long ID_STATICTEXT2;
    static const long ID_SOURCEBOX;
    static const long ID_DESTBOX;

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
    VirtualList* destinationList = nullptr;
    std::vector<wxButton*> buttons;  // the commands' buttons, as they are laid out
    std::unique_ptr<StatusLine> status;

    session::Session& session;
    // Each uses only those above it.
    std::unique_ptr<KeyboardPlace> keyboardPlace;
    std::unique_ptr<DestinationMarks> marks;
    std::unique_ptr<DestinationEditing> editing;
    std::unique_ptr<SourceFilterBar> filterBar;  // made with the controls
    std::unique_ptr<SourceFiles> sourceFiles;
    std::unique_ptr<SourceMarks> sourceMarks;
    std::unique_ptr<PlanFiles> planFiles;
    std::unique_ptr<WindowCommands> commands;
    std::unique_ptr<DestinationDrag> dragging;
    std::unique_ptr<TypeToFind> typeToFind;
    std::unique_ptr<ListAccessible> sourceReading;
    std::unique_ptr<ListAccessible> destinationReading;
};

}  // namespace ui
