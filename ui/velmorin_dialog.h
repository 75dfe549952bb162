// The sorter window: the source list, the destination list being composed,
// the buttons between them and "Start Export".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include "name_search.h"

struct ListChange;
class Session;
class wxButton;
class wxListEvent;
class wxStaticText;
class ColumnWidths;
class DragKeyFilter;
class VirtualList;

class VelmorinDialog : public wxDialog {
public:
    // Shows `session`, which must outlive the window, and hands it the
    // user's actions.
    VelmorinDialog(wxWindow* parent, Session& session);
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

private:
    void BuildControls();
    void ListSourceObjects();

    // More source files: Ctrl+O, files dropped on the window, the "Bank" column.
    void BindSourceFiles();
    void OnSourceFilesKey(wxKeyEvent& event);
    void ShowBankColumns();

    // Type to find in either list.
    void BindTypeToFind();
    void OnFindKey(VirtualList& list, wxKeyEvent& event);
    void FindTypedName(VirtualList& list);
    // Ends the search being typed; whether there was one.
    bool EndTypeToFind();

    // Destination editing.
    void OnCopyClick(wxCommandEvent& event);
    void OnCopyAllClick(wxCommandEvent& event);
    void OnUpClick(wxCommandEvent& event);
    void OnDownClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnInsertBlankClick(wxCommandEvent& event);
    void OnSortAlphaClick(wxCommandEvent& event);
    void ShowDestinationChange(const ListChange& change);

    // After a change: the keyboard in the list acted on, with a current row,
    // and the row concerned in view.
    void BindKeyboardPlace();
    void NoteButtonKey(wxKeyEvent& event);
    void KeepPlace(const ListChange& change);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);

    // Keys: each does what a button does, through the button's own handler.
    void BindKeys();
    void OnSourceKey(wxKeyEvent& event);
    void OnDestinationKey(wxKeyEvent& event);
    void OnWindowKey(wxKeyEvent& event);

    // Dragging rows onto the destination list, inside the window: the
    // window holds the mouse from the start of a drag to its drop.
    void BindDragging();
    void OnBeginDrag(wxListEvent& event);
    void OnDragMotion(wxMouseEvent& event);
    void OnDrop(wxMouseEvent& event);
    // Ends the drag with its drop at a point of the screen.
    void DropAt(const wxPoint& screenPoint);
    void OnDragCaptureLost(wxMouseCaptureLostEvent& event);
    bool KeyDuringDrag(wxKeyEvent& event);
    void EndDrag();
    // The destination row under a point of the screen: a row, NoRow below
    // the last row, or false when the point is not over the destination rows.
    bool DropRowAt(const wxPoint& screenPoint, std::int32_t& row);
    void ScrollTowards(const wxPoint& screenPoint);
    void ShowDropMarker(bool show, std::int32_t row = -1);

    // Closing asks first while the destination holds what no export wrote.
    void OnClose(wxCloseEvent& event);

    // "Start Export".
    void ExportDestination(wxCommandEvent& event);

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

    enum class Drag { None, SourceRows, DestinationRow };
    Drag drag = Drag::None;
    std::int32_t draggedRow = -1;     // the destination row being dragged
    wxWindow* dropMarker = nullptr;   // the line where a drop lands, made at the first drag
    std::unique_ptr<DragKeyFilter> dragKeys;  // a key ends a drag

    std::unique_ptr<ColumnWidths> sourceColumns;
    std::unique_ptr<ColumnWidths> destinationColumns;
    wxWindow* buttonPressedByKey = nullptr;  // the button last pressed with Space or Enter, until a click

    SearchText findText;  // typed into the list that has the keyboard

    Session& session;
};
