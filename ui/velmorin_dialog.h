// The sorter window: the source list, the destination list being composed,
// the buttons between them and "Start Export", with a pair of lists for
// each kind of object and the choice of the kind shown above them. The
// window builds the controls and hands their events on; what is done with
// each list lives in the classes it holds.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dialog.h>

namespace session {
class Workspace;
}  // namespace session
class wxButton;
class wxRadioButton;
class wxStaticText;

namespace ui {

class KindPage;
class KindSwitch;
class PaintingReads;
class PlanFiles;
class SourceFiles;
class SourceFilterBar;
class SourceMarks;
class StatusLine;
class VirtualList;
class WindowCommands;

class VelmorinDialog : public wxDialog {
public:
    // Shows `workspace`, which must outlive the window, and hands it the
    // user's actions; it opens on the kind the workspace shows.
    VelmorinDialog(wxWindow* parent, session::Workspace& workspace);
    ~VelmorinDialog() override;

    static const long ID_STATICTEXT1;
    static const long ID_STATICTEXT2;
    static const long ID_SOURCEBOX;
    static const long ID_DESTBOX;

    // Reads each file the command line names (a pipe too) into the workspace
    // and lists its objects after those listed already; once the window is
    // up, one message for the files that cannot be added, are damaged or
    // hold none of the kind shown.
    void AddSourceFiles(const wxArrayString& paths);
    // Opens the plan the command line names at `path` in place of the
    // destinations; once the window is up, one message says what could not
    // be found as it was.
    void OpenPlan(const wxString& path);

private:
    void BuildControls();

    // Every key of the window, whichever control has the focus, before the
    // control sees it.
    void OnWindowKey(wxKeyEvent& event);
    // Closing asks first while a destination holds what no export or saved
    // plan holds.
    void OnClose(wxCloseEvent& event);

    wxStaticText* sourceLabel = nullptr;
    wxStaticText* destinationLabel = nullptr;
    // By kind, in the order of pc3::ObjectKind.
    std::array<VirtualList*, 2> sourceLists{};
    std::array<VirtualList*, 2> destinationLists{};
    std::array<wxRadioButton*, 2> kindChoices{};
    std::vector<wxButton*> buttons;  // the commands' buttons, as they are laid out
    std::unique_ptr<StatusLine> status;

    session::Workspace& workspace;
    // Each uses only those above it.
    std::array<std::unique_ptr<KindPage>, 2> pages;
    std::unique_ptr<KindSwitch> kinds;
    std::unique_ptr<SourceFilterBar> filterBar;  // made with the controls
    std::unique_ptr<PaintingReads> paintingReads;
    std::unique_ptr<SourceFiles> sourceFiles;
    std::unique_ptr<SourceMarks> sourceMarks;
    std::unique_ptr<PlanFiles> planFiles;
    std::unique_ptr<WindowCommands> commands;
};

}  // namespace ui
