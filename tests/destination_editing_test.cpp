// The seven editing buttons of the sorter window, clicked in the real window:
// the destination list's rows, texts, colours, item states and the keyboard
// focus after each click.
#include <wx/button.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/listctrl.h>
// After wx/listctrl.h, which it builds on.
#include <wx/generic/listctrl.h>

#include "gui_fixture.h"
#include "velmorin_dialog.h"

using order::BlankSlot;

namespace {

bank_builder::Bytes Record(std::uint32_t type, std::int32_t number, const std::string& name) {
    return bank_builder::MakeRecord(type, number, name, 10);
}

// Programs in source rows 0..5: Cello, Bass, BASS, Alto, (no name), Étude.
bank_builder::Bytes SourceBank() {
    return bank_builder::MakeBank({Record(0x8A, 40, "Cello"), Record(0x8A, 7, "Bass"), Record(0x9B, 1, "A Setup"),
                              Record(0x8A, 7, "BASS"), Record(0x8A, 3, "Alto"), Record(0x8A, 9, ""),
                              Record(0x8A, -2, "\xC9tude")});
}

constexpr std::int32_t Keep = -1;  // leave the destination selection as it is

// The current row (focused, 2) is always the selected one (4): where the
// selection was when a button leaves none, so that arrow keys go on from
// there and the keys act on the row shown. The toolkit makes row 0 current
// in a list that takes the keyboard focus without a current row.
// That is the self-drawn list's way; a system's own list control keeps its
// current row by its own rules, so there only the selection is compared.

struct Step {
    const char* button;               // the control name of the button clicked
    std::int32_t select;              // the destination row the user selects first, or Keep
    std::vector<std::string> rows;    // per row "number|name|state", state = selected 4 + focused 2
    bool listFocused;                 // the destination list has the keyboard focus afterwards
};

struct Sequence {
    const char* name;
    std::vector<long> sourceSelection;  // selected in this order before the first step
    std::vector<Step> steps;
};

const char* const Copy = "ID_B_COPY";
const char* const CopyAll = "ID_B_COPYALL";
const char* const Up = "ID_B_UP";
const char* const Down = "ID_B_DOWN";
const char* const Remove = "ID_B_REMOVE";
const char* const Insert = "ID_B_INSERT";
const char* const Sort = "ID_B_SORT";

const Sequence sequences[] = {
    {"empty list",
     {},
     {{Up, Keep, {}, false},
      {Down, Keep, {}, false},
      {Remove, Keep, {}, false},
      {Sort, Keep, {}, true},
      {Copy, Keep, {}, false},
      {Insert, Keep, {"1|----------|6"}, true}}},
    {"copy appends the selected source rows in ascending order",
     {5, 0, 3},
     {{Copy, Keep, {"1|Cello|0", "2|Alto|0", "3|\xC9tude|0"}, false},
      {Copy, Keep, {"1|Cello|0", "2|Alto|0", "3|\xC9tude|0", "4|Cello|0", "5|Alto|0", "6|\xC9tude|0"}, false}}},
    {"copy all twice",
     {1},
     {{CopyAll, Keep, {"1|Cello|0", "2|Bass|0", "3|BASS|0", "4|Alto|0", "5||0", "6|\xC9tude|0"}, false},
      {CopyAll, Keep, {"1|Cello|0", "2|Bass|0", "3|BASS|0", "4|Alto|0", "5||0", "6|\xC9tude|0", "7|Cello|0",
                       "8|Bass|0", "9|BASS|0", "10|Alto|0", "11||0", "12|\xC9tude|0"}, false}}},
    {"up and down",
     {0, 1, 3},
     {{Copy, Keep, {"1|Cello|0", "2|Bass|0", "3|Alto|0"}, false},
      {Up, 0, {"1|Cello|6", "2|Bass|0", "3|Alto|0"}, true},
      {Up, Keep, {"1|Cello|6", "2|Bass|0", "3|Alto|0"}, true},
      {Down, 2, {"1|Cello|0", "2|Bass|0", "3|Alto|6"}, true},
      {Down, 0, {"1|Bass|0", "2|Cello|6", "3|Alto|0"}, true},
      {Down, Keep, {"1|Bass|0", "2|Alto|0", "3|Cello|6"}, true},
      {Down, Keep, {"1|Bass|0", "2|Alto|0", "3|Cello|6"}, true},
      {Up, 2, {"1|Bass|0", "2|Cello|6", "3|Alto|0"}, true},
      {Up, Keep, {"1|Cello|6", "2|Bass|0", "3|Alto|0"}, true}}},
    {"remove",
     {0, 1, 3, 5},
     {{Copy, Keep, {"1|Cello|0", "2|Bass|0", "3|Alto|0", "4|\xC9tude|0"}, false},
      {Remove, 1, {"1|Cello|0", "2|Alto|6", "3|\xC9tude|0"}, true},
      {Remove, Keep, {"1|Cello|0", "2|\xC9tude|6"}, true},
      {Remove, Keep, {"1|Cello|6"}, true},
      {Remove, Keep, {}, true}}},
    {"insert blank",
     {0, 1},
     {{Copy, Keep, {"1|Cello|0", "2|Bass|0"}, false},
      {Insert, 1, {"1|Cello|0", "2|----------|6", "3|Bass|0"}, true},
      {Insert, Keep, {"1|Cello|0", "2|----------|6", "3|----------|0", "4|Bass|0"}, true},
      {Insert, 0, {"1|----------|6", "2|Cello|0", "3|----------|0", "4|----------|0", "5|Bass|0"}, true}}},
    {"insert blank without a selection appends",
     {3},
     {{Copy, Keep, {"1|Alto|0"}, false},
      {Insert, Keep, {"1|Alto|0", "2|----------|6"}, true},
      {Insert, Keep, {"1|Alto|0", "2|----------|6", "3|----------|0"}, true}}},
    {"sort alpha",
     {0, 1, 2, 3, 4},
     {{Insert, Keep, {"1|----------|6"}, true},
      {Copy, Keep, {"1|----------|6", "2|Cello|0", "3|Bass|0", "4|BASS|0", "5|Alto|0", "6||0"}, false},
      {Sort, 2, {"1||0", "2|Alto|0", "3|Bass|6", "4|BASS|0", "5|Cello|0", "6|----------|0"}, true},
      {Sort, Keep, {"1||0", "2|Alto|0", "3|Bass|6", "4|BASS|0", "5|Cello|0", "6|----------|0"}, true}}},
    {"sort alpha does not keep the order of equal names",
     {1, 2, 3},
     {{Copy, Keep, {"1|Bass|0", "2|BASS|0", "3|Alto|0"}, false},
      {Sort, Keep, {"1|Alto|6", "2|BASS|0", "3|Bass|0"}, true}}},
    {"sort alpha on only blanks and on one row",
     {4},
     {{Insert, Keep, {"1|----------|6"}, true},
      {Insert, Keep, {"1|----------|6", "2|----------|0"}, true},
      {Sort, Keep, {"1|----------|6", "2|----------|0"}, true},
      {Remove, 0, {"1|----------|6"}, true},
      {Remove, Keep, {}, true},
      {Copy, Keep, {"1||0"}, false},
      {Sort, 0, {"1||6"}, true}}},
};

bool SelfDrawn(wxListCtrl* list) { return dynamic_cast<wxGenericListCtrl*>(list) != nullptr; }

// The states compared: the focused one only where the list draws itself.
long ComparedStates(wxListCtrl* list) {
    return SelfDrawn(list) ? wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED : wxLIST_STATE_SELECTED;
}

std::string ShownRow(wxListCtrl* list, long row) {
    const wxString text = list->GetItemText(row, 0) + "|" + list->GetItemText(row, 1) + "|" +
                          wxString::Format("%d", list->GetItemState(row, ComparedStates(list)));
    const wxScopedCharBuffer bytes = text.To8BitData();
    return std::string(bytes.data(), bytes.length());
}

std::vector<long> Selected(wxListCtrl* list) {
    std::vector<long> rows;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

using DestinationEditingTest = SessionTest;

}  // namespace

TEST_F(DestinationEditingTest, ButtonSequences) {
    const wxColour lightGrey = wxTheColourDatabase->Find("LIGHT GREY");
    ASSERT_EQ(lightGrey, wxColour(192, 192, 192));
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        UseSource(SourceBank(), pc3::ObjectKind::Programs);
        SorterWindow dialog(*session, path);
        dialog.Show();
        auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
        auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
        ASSERT_TRUE(source && destination);
        for (const long row : sequence.sourceSelection)
            source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        const std::vector<long> sourceSelection = Selected(source);

        int stepNumber = 0;
        for (const Step& step : sequence.steps) {
            SCOPED_TRACE(std::string("step ") + std::to_string(++stepNumber) + ", " + step.button);
            if (step.select != Keep) destination->SetItemState(step.select, 6, 6);
            Click(FindChild<wxWindow>(&dialog, step.button));

            std::vector<std::string> shown;
            for (long row = 0; row < destination->GetItemCount(); ++row) shown.push_back(ShownRow(destination, row));
            std::vector<std::string> expected = step.rows;
            for (std::string& row : expected) {
                const std::size_t bar = row.rfind('|');
                row = row.substr(0, bar + 1) + std::to_string(std::stoi(row.substr(bar + 1)) & ComparedStates(destination));
            }
            EXPECT_EQ(shown, expected);
            for (long row = 0; row < destination->GetItemCount(); ++row) {
                const bool blank = destination->GetItemText(row, 1) == "----------";
                EXPECT_EQ(destination->GetItemTextColour(row), blank ? lightGrey : *wxBLACK) << "row " << row;
                EXPECT_EQ(session->Current().DestinationOrder().Entries()[static_cast<std::size_t>(row)] == BlankSlot, blank)
                    << "row " << row;
            }
            EXPECT_EQ(session->Current().DestinationOrder().Count(), destination->GetItemCount());
            EXPECT_EQ(wxWindow::FindFocus() == destination, step.listFocused);
            EXPECT_EQ(Selected(source), sourceSelection);
        }
    }
}
