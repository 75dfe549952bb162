// A virtual list keeps its selection and focus by row index; inserting or
// deleting rows must move them as a list that holds its rows moves them.
// Each case runs on both, side by side, and compares every row's states.
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <string>
#include <vector>

#include "gui_fixture.h"
#include "virtual_list.h"

using namespace ui;

namespace {

constexpr long RowCount = 6;
constexpr long BothStates = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;
constexpr long None = -1;

struct Case {
    const char* name;
    long style;                  // wxLC_SINGLE_SEL or 0
    std::vector<long> selected;  // selected before the change
    long focused;                // focused before the change, or None
    long insertAt;               // insert `insertCount` rows here, or None
    long insertCount;
    long deleteAt;               // delete this row, or None
};

const Case cases[] = {
    {"single: insert at the selected row", wxLC_SINGLE_SEL, {3}, 3, 3, 1, None},
    {"single: insert two above the selection", wxLC_SINGLE_SEL, {3}, 3, 1, 2, None},
    {"single: insert below the selection", wxLC_SINGLE_SEL, {3}, 3, 4, 1, None},
    {"single: append after the selection", wxLC_SINGLE_SEL, {5}, 5, RowCount, 3, None},
    {"single: insert above a focused row that is not selected", wxLC_SINGLE_SEL, {}, 4, 0, 1, None},
    {"single: insert without a selection or focus", wxLC_SINGLE_SEL, {}, None, 2, 1, None},
    {"single: delete above the selection", wxLC_SINGLE_SEL, {3}, 3, None, 0, 1},
    {"single: delete the selected row", wxLC_SINGLE_SEL, {3}, 3, None, 0, 3},
    {"single: delete the selected last row", wxLC_SINGLE_SEL, {5}, 5, None, 0, 5},
    {"single: delete below the selection", wxLC_SINGLE_SEL, {2}, 2, None, 0, 4},
    {"multiple: insert among the selection", 0, {1, 3, 5}, 3, 2, 3, None},
    {"multiple: focus away from the selection", 0, {0, 4}, 1, 1, 2, None},
    {"multiple: delete among the selection", 0, {0, 2, 4}, 4, None, 0, 2},
};

void SetStates(wxListCtrl& list, const Case& c) {
    if (c.focused != None) list.SetItemState(c.focused, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    for (const long row : c.selected) list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

std::vector<int> States(const wxListCtrl& list) {
    std::vector<int> states;
    for (long row = 0; row < list.GetItemCount(); ++row) states.push_back(list.GetItemState(row, BothStates));
    return states;
}

using VirtualListTest = SessionTest;

}  // namespace

TEST_F(VirtualListTest, InsertedAndDeletedRowsTakeTheirStatesAlongAsInAStoredList) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog dialog(nullptr, wxID_ANY, "lists");
        const long style = wxLC_REPORT | wxLC_HRULES | c.style;
        wxListCtrl stored(&dialog, wxID_ANY, wxDefaultPosition, wxSize(200, 300), style);
        long virtualRows = RowCount;
        auto* shown = new VirtualList(&dialog, wxID_ANY, wxSize(200, 300), style, "virtual",
                                      [&](long row, Column) { return row < virtualRows ? wxString("row") : wxString(); });
        stored.InsertColumn(0, "#");
        for (long row = 0; row < RowCount; ++row) stored.InsertItem(row, "row");
        shown->SetItemCount(RowCount);
        SetStates(stored, c);
        SetStates(*shown, c);
        ASSERT_EQ(States(*shown), States(stored));

        if (c.insertAt != None) {
            for (long i = 0; i < c.insertCount; ++i) stored.InsertItem(c.insertAt + i, "new");
            virtualRows += c.insertCount;
            shown->InsertRows(c.insertAt, c.insertCount);
        }
        if (c.deleteAt != None) {
            stored.DeleteItem(c.deleteAt);
            --virtualRows;  // the data goes first, then the list is told
            shown->DeleteItem(c.deleteAt);
        }
        Yield();
        EXPECT_EQ(shown->GetItemCount(), stored.GetItemCount());
        EXPECT_EQ(States(*shown), States(stored));
    }
}

// A column is known by what it holds, wherever it stands: one shown later
// goes to its place among those shown already, and each cell is asked for
// by its column's kind, so a "Status" shown before "Bank" moves after it.
TEST_F(VirtualListTest, ColumnsStandInTheirPlaceAndCellsAreAskedForByKind) {
    wxDialog dialog(nullptr, wxID_ANY, "lists");
    auto* list = new VirtualList(&dialog, wxID_ANY, wxSize(400, 300), wxLC_REPORT, "virtual",
                                 [](long, Column column) { return ColumnHeading(column).Lower(); });
    list->SetItemCount(1);
    const auto shown = [list] {
        std::vector<std::string> columns;
        for (int index = 0; index < list->GetColumnCount(); ++index) {
            wxListItem heading;
            heading.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(index, heading);
            columns.push_back((heading.GetText() + "=" + list->GetItemText(0, index)).utf8_string());
        }
        return columns;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"#=#", "Name=name"}));
    list->ShowColumn(Column::Status, 60);
    list->ShowColumn(Column::Bank, 80);
    EXPECT_EQ(shown(), (std::vector<std::string>{"#=#", "Name=name", "Bank=bank", "Status=status"}));
    EXPECT_EQ(list->GetColumnWidth(static_cast<int>(list->ColumnIndex(Column::Status))), 60);
    list->HideColumn(Column::Status);
    EXPECT_EQ(shown(), (std::vector<std::string>{"#=#", "Name=name", "Bank=bank"}));
    EXPECT_FALSE(list->Shows(Column::Status));
}
