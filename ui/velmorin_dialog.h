// The sorter window: the source list, the destination list being composed,
// the buttons between them and "Start Export".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/dialog.h>

struct ListChange;
class wxButton;
class wxListEvent;
class wxStaticText;
class ColumnWidths;
class DragKeyFilter;
class VirtualList;

class VelmorinDialog : public wxDialog {
public:
    // The identifier is not used: the window always takes wxID_ANY.
    explicit VelmorinDialog(wxWindow* parent, wxWindowID id = wxID_ANY);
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

private:
    void BuildControls();
    void LoadSourceObjects();
    void ListSourceObjects();

    // Destination editing.
    void OnCopyClick(wxCommandEvent& event);
    void OnCopyAllClick(wxCommandEvent& event);
    void OnUpClick(wxCommandEvent& event);
    void OnDownClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);
    void OnInsertBlankClick(wxCommandEvent& event);
    void OnSortAlphaClick(wxCommandEvent& event);
    void AppendToDestination(std::int32_t sourceIndex);
    void RefreshDestinationRow(std::int32_t row);
    void SwapDestinationRows(std::int32_t a, std::int32_t b);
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

    std::vector<std::int32_t> exportedEntries;  // the destination as the last successful export wrote it
};
