#include "virtual_list.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <wx/settings.h>
#include <wx/tooltip.h>

#include "column_widths.h"

namespace ui {

namespace {

constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

}  // namespace

VirtualList::VirtualList(wxWindow* parent, wxWindowID id, const wxSize& size, long style, const wxString& name,
                         CellText cellText, RowColour rowColour)
    : wxListCtrl(parent, id, wxDefaultPosition, size, style | wxLC_VIRTUAL, wxDefaultValidator, name),
      text(std::move(cellText)),
      colour(std::move(rowColour)),
      selection(*this, *RowArea()) {
    ShowColumn(Column::Number, OpeningNumberWidth);
    ShowColumn(Column::Name, OpeningNameWidth);
#if !defined(__WXMSW__)
    Bind(wxEVT_LEFT_DOWN, &VirtualList::OnPress, this);
    Bind(wxEVT_MOTION, &VirtualList::OnPressedMove, this);
    Bind(wxEVT_LIST_BEGIN_DRAG, &VirtualList::OnOwnBeginDrag, this);
#endif
    Bind(wxEVT_KEY_DOWN, &VirtualList::OnSelectAllKey, this);
    Bind(wxEVT_SET_FOCUS, &VirtualList::OnKeyboardComesIn, this);
    Bind(wxEVT_MOTION, &VirtualList::OnPointerMove, this);
}

void VirtualList::ShowColumn(Column column, int width) {
    if (columns.Has(column)) return;
    columns.Add(column);
    const long index = columns.IndexOf(column);
    InsertColumn(index, ColumnHeading(column));
    SetColumnWidth(static_cast<int>(index), width);
}

void VirtualList::HideColumn(Column column) {
    if (!columns.Has(column)) return;
    DeleteColumn(static_cast<int>(columns.IndexOf(column)));
    columns.Remove(column);
}

void VirtualList::OnSelectAllKey(wxKeyEvent& event) {
    if (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == 'A' && !HasFlag(wxLC_SINGLE_SEL)) {
        SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // every row at once
        return;
    }
    event.Skip();
}

// Once the gesture that brought the keyboard is over, so that a click
// selects its own row alone and a Ctrl-click only the row clicked.
void VirtualList::OnKeyboardComesIn(wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] { SelectCurrentRow(); });
}

// The rows' pointer events come here in the rows' coordinates, which
// HitTest takes; the columns stand side by side from the left edge, as
// nothing scrolls sideways.
void VirtualList::OnPointerMove(wxMouseEvent& event) {
    event.Skip();
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    wxString whole;
    if (row >= 0 && (flags & wxLIST_HITTEST_ONITEM) != 0) {
        int left = 0;
        for (long index = 0; index < GetColumnCount(); ++index) {
            const int width = GetColumnWidth(static_cast<int>(index));
            if (event.GetX() >= left && event.GetX() < left + width) {
                const wxString shown = text(row, columns.At(index));
                if (GetTextExtent(shown).x + CellPadding > width) whole = shown;
                break;
            }
            left += width;
        }
    }
    wxWindow* rows = RowArea();
    if (whole.empty()) {
        if (rows->GetToolTip()) rows->UnsetToolTip();
    } else if (rows->GetToolTipText() != whole) {
        rows->SetToolTip(whole);
    }
}

// The toolkit finds the focused row by a search of the rows; it runs only
// while no row is selected.
void VirtualList::SelectCurrentRow() {
    if (GetItemCount() == 0 || GetSelectedItemCount() > 0) return;
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused >= 0) SetItemState(focused, BothStates, BothStates);
}

#if !defined(__WXMSW__)
// The list hands its rows' mouse events to itself first, in the rows'
// coordinates, which HitTest takes.
void VirtualList::OnPress(wxMouseEvent& event) {
    int flags = 0;
    pressedRow = HitTest(event.GetPosition(), flags);
    pressedAt = event.GetPosition();
    event.Skip();
}

void VirtualList::OnPressedMove(wxMouseEvent& event) {
    event.Skip();
    if (pressedRow < 0) return;
    if (!event.LeftIsDown()) {
        pressedRow = -1;
        return;
    }
    const wxPoint moved = event.GetPosition() - pressedAt;
    const int dragX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X, this));
    const int dragY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this));
    if (std::abs(moved.x) < dragX && std::abs(moved.y) < dragY) return;
    wxListEvent begin(wxEVT_LIST_BEGIN_DRAG, GetId());
    begin.SetEventObject(this);
    begin.m_itemIndex = pressedRow;
    begin.m_pointDrag = pressedAt;
    pressedRow = -1;  // one drag for one press
    beginningDrag = true;
    GetEventHandler()->ProcessEvent(begin);
    beginningDrag = false;
}

void VirtualList::OnOwnBeginDrag(wxListEvent& event) {
    if (beginningDrag) event.Skip();  // the toolkit's own goes no further
}
#endif

void VirtualList::InsertRows(long at, long count) {
    if (count <= 0) return;
    // The toolkit keeps a virtual list's selection by row index, so rows
    // that move must take their states along.
    std::vector<long> selected;
    for (long row = GetNextItem(at - 1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(row);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);

    SetItemCount(GetItemCount() + count);
    for (const long row : selected) SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (focused >= at) SetItemState(focused + count, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    for (const long row : selected) SetItemState(row + count, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void VirtualList::DeleteRows(long at, long count) {
    if (count <= 0) return;
    if (count == 1) {
        DeleteItem(at);  // the toolkit moves the states of the rows below itself
        return;
    }
    std::vector<long> selected;
    for (long row = GetNextItem(at - 1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(row);
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);

    for (const long row : selected) SetItemState(row, 0, wxLIST_STATE_SELECTED);
    SetItemCount(GetItemCount() - count);
    if (focused >= at + count) SetItemState(focused - count, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    for (const long row : selected)
        if (row >= at + count) SetItemState(row - count, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

wxWindow* VirtualList::RowArea() {
#if defined(__WXMSW__)
    return this;
#else
    return GetTargetWindow();
#endif
}

wxString VirtualList::OnGetItemText(long row, long column) const { return text(row, columns.At(column)); }

wxItemAttr* VirtualList::OnGetItemAttr(long row) const {
    if (!colour) return nullptr;
    rowAttr.SetTextColour(colour(row));
    if (emphasised) rowAttr.SetFont(emphasised(row) ? GetFont().Bold() : GetFont());
    return &rowAttr;
}

}  // namespace ui
