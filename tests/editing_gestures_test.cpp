// The sorter window's keys, Undo and Redo, drags and the question on
// closing, in the real window with real X key and mouse events: each key
// must do what its button does, through the same handler, and nothing more.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "velmorin_dialog.h"
#include "window_input.h"

namespace {

// Programs in source rows 0..4: Cello, Bass, Alto, Drums, Bells.
bank_builder::Bytes SourceBank() {
    std::vector<bank_builder::Bytes> records;
    for (const char* name : {"Cello", "Bass", "Alto", "Drums", "Bells"})
        records.push_back(bank_builder::MakeRecord(0x8A, 1, name, 10));
    return bank_builder::MakeBank(records);
}

constexpr int Plain = wxMOD_NONE;

// The focused state alone (2) comes from the toolkit: a list that takes the
// keyboard focus without a current row makes row 0 its current row.

// One key press on the window as the user makes it: the list it is meant
// for has the focus, and the window has the display's keyboard.
struct Key {
    const char* list;  // the control name of the list that has the focus
    int code;
    int modifiers;
};

struct Case {
    const char* name;
    std::vector<std::vector<long>> copies;  // each a Copy of these source rows, first
    const char* button;              // then clicked, or nullptr
    long select;                     // then the selected destination row, or -1
    std::vector<Key> keys;
    std::vector<std::string> rows;   // per row "name|state", state = selected 4 + focused 2
    bool destinationFocused;
};

const Case cases[] = {
    {"Delete removes the selected row", {{0, 1, 2}}, nullptr, 1, {{Destination, WXK_DELETE, Plain}},
     {"Cello|0", "Alto|6"}, true},
    {"Insert puts a blank before the selected row", {{0, 1}}, nullptr, 1, {{Destination, WXK_INSERT, Plain}},
     {"Cello|0", "----------|6", "Bass|0"}, true},
    {"Alt+Up moves the entry and its selection up once", {{0, 1, 2}}, nullptr, 2, {{Destination, WXK_UP, wxMOD_ALT}},
     {"Cello|0", "Alto|6", "Bass|0"}, true},
    {"Alt+Down moves the entry and its selection down once", {{0, 1, 2}}, nullptr, 0,
     {{Destination, WXK_DOWN, wxMOD_ALT}}, {"Bass|0", "Cello|6", "Alto|0"}, true},
    {"Up alone moves the selection, not the entry", {{0, 1, 2}}, nullptr, 2, {{Destination, WXK_UP, Plain}},
     {"Cello|0", "Bass|6", "Alto|0"}, true},
    {"Ctrl+Z takes back a Remove with its selection", {{0, 1, 2}}, nullptr, 1,
     {{Destination, WXK_DELETE, Plain}, {Destination, 'Z', wxMOD_CONTROL}}, {"Cello|0", "Bass|6", "Alto|0"}, true},
    {"Ctrl+Y and Ctrl+Shift+Z make it again", {{0, 1, 2}}, nullptr, 0,
     {{Destination, WXK_DELETE, Plain}, {Destination, WXK_DELETE, Plain}, {Destination, 'Z', wxMOD_CONTROL},
      {Destination, 'Z', wxMOD_CONTROL}, {Destination, 'Y', wxMOD_CONTROL},
      {Destination, 'Z', wxMOD_CONTROL | wxMOD_SHIFT}},
     {"Alto|6"}, true},
    {"Ctrl+Z with the focus in the source list takes back Insert blank", {{1, 3, 4}}, nullptr, 0,
     {{Destination, WXK_INSERT, Plain}, {Source, 'Z', wxMOD_CONTROL}}, {"Bass|6", "Drums|0", "Bells|0"}, true},
    {"Ctrl+Z takes back a Copy of many rows", {{0}, {1, 3, 4}}, nullptr, 2,
     {{Destination, 'Z', wxMOD_CONTROL}}, {"Cello|6"}, true},
    {"Ctrl+Z takes back Copy All and the selection made after it", {{0}}, "ID_B_COPYALL", 3,
     {{Destination, 'Z', wxMOD_CONTROL}}, {"Cello|6"}, true},
    {"Ctrl+Z takes back Sort Alpha", {{0, 1, 2}}, "ID_B_SORT", -1,
     {{Destination, 'Z', wxMOD_CONTROL}}, {"Cello|6", "Bass|0", "Alto|0"}, true},
    {"Ctrl+A and Enter in the source list copy every row", {}, nullptr, -1,
     {{Source, 'A', wxMOD_CONTROL}, {Source, WXK_RETURN, Plain}},
     {"Cello|0", "Bass|0", "Alto|0", "Drums|0", "Bells|0"}, false},
};

std::string ShownRow(wxListCtrl* list, long row) {
    const wxString text = list->GetItemText(row, 1) + "|" +
                          wxString::Format("%d", list->GetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED));
    return std::string(text.To8BitData());
}

std::vector<std::string> ShownRows(wxListCtrl* list) {
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) rows.push_back(ShownRow(list, row));
    return rows;
}

class EditingGesturesTest : public WindowInputTest {
protected:
    // The window, shown with the display's keyboard, and the Copies made.
    void Open(const std::vector<std::vector<long>>& copies) {
        ShowWindow(SourceBank());
        for (const std::vector<long>& copied : copies) CopyRows(copied);
    }
};

}  // namespace

TEST_F(EditingGesturesTest, KeysDoWhatTheirButtonsDo) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.copies);
        if (c.button) Click(Button(c.button));
        if (c.select >= 0) destination->SetItemState(c.select, 6, 6);
        for (const Key& key : c.keys) {
            FindChild<wxWindow>(dialog.get(), key.list)->SetFocus();
            Yield();
            Press(key.code, key.modifiers);
        }
        EXPECT_EQ(ShownRows(destination), c.rows);
        EXPECT_EQ(session->Current().DestinationOrder().Count(), destination->GetItemCount());
        EXPECT_EQ(HasFocus(destination), c.destinationFocused);
        dialog.reset();
    }
}

namespace {

struct DragCase {
    const char* name;
    const char* from;                 // the list the drag starts in
    std::vector<long> sourceSelection;  // selected in the source list first
    long row;                         // the row pressed
    const char* to;                   // the list dropped on
    long onto;                        // the row dropped on, or -1 for below the rows
    int marker;                       // mid-drag: -1 above `onto`, +1 below it (or the last row), 0 none
    std::vector<std::string> rows;    // the destination afterwards, "name|state"
};

// The destination holds Cello, Bass, Alto, Drums before each drag.
const DragCase dragCases[] = {
    {"a row dropped on a row below ends there", Destination, {}, 1, Destination, 3, +1,
     {"Cello|0", "Alto|0", "Drums|0", "Bass|6"}},
    {"a row dropped on a row above ends there", Destination, {}, 3, Destination, 0, -1,
     {"Drums|6", "Cello|0", "Bass|0", "Alto|0"}},
    {"a row dropped below the rows goes to the end", Destination, {}, 0, Destination, -1, +1,
     {"Bass|0", "Alto|0", "Drums|0", "Cello|6"}},
    {"selected source rows go before the row they are dropped on", Source, {2, 4}, 4, Destination, 1, -1,
     {"Cello|0", "Alto|6", "Bells|0", "Bass|0", "Alto|0", "Drums|0"}},
    {"source rows dropped below the rows are appended", Source, {4}, 4, Destination, -1, +1,
     {"Cello|0", "Bass|0", "Alto|0", "Drums|0", "Bells|6"}},
    {"a drop outside the destination does nothing", Destination, {}, 1, Source, 2, 0,
     {"Cello|0", "Bass|6", "Alto|0", "Drums|0"}},
};

}  // namespace

TEST_F(EditingGesturesTest, DragsMoveAndInsertWhereTheMarkerShows) {
    for (const DragCase& c : dragCases) {
        SCOPED_TRACE(c.name);
        Open({{0, 1, 2, 3}});
        for (const long row : c.sourceSelection)
            source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

        wxListCtrl* from = FindChild<wxListCtrl>(dialog.get(), c.from);
        wxListCtrl* to = FindChild<wxListCtrl>(dialog.get(), c.to);
        wxPoint target;
        if (c.onto >= 0) {
            target = RowPoint(to, c.onto);
        } else {  // halfway between the last row and the bottom of the list
            const wxPoint last = RowPoint(to, to->GetItemCount() - 1);
            target = wxPoint(last.x, (last.y + to->GetScreenRect().GetBottom()) / 2);
        }
        const wxPoint start = RowPoint(from, c.row);
        PressAt(start);
        for (int i = 1; i <= 4; ++i) {  // the list starts a drag after a few moves over the row
            sim.MouseMove(start + wxPoint(3 * i, 0));
            Yield();
        }
        MoveInSteps(start, target);

        wxWindow* rows = destination->GetTargetWindow();
        // The marker lies over the rows, made at the first drag over them.
        wxWindow* marker = wxWindow::FindWindowByName("drop marker", destination);
        EXPECT_EQ(marker && marker->IsShown(), c.marker != 0);
        if (c.marker != 0 && marker) {
            const long beside = c.onto >= 0 ? c.onto : destination->GetItemCount() - 1;
            wxRect rect;
            destination->GetItemRect(beside, rect);
            const int edge = destination->ClientToScreen(c.marker < 0 ? rect.GetTopLeft() : rect.GetBottomLeft()).y;
            const wxRect line = marker->GetScreenRect();
            EXPECT_LE(std::abs(line.y + line.height / 2 - edge), 2) << "the marker at " << line.y << ", the edge at " << edge;
            EXPECT_GE(line.width, rows->GetClientSize().x);
        }
        sim.MouseUp();
        Yield();

        EXPECT_FALSE(marker && marker->IsShown());
        EXPECT_EQ(ShownRows(destination), c.rows);
        EXPECT_EQ(session->Current().DestinationOrder().Count(), destination->GetItemCount());
        if (c.marker != 0) {
            EXPECT_TRUE(HasFocus(destination));
        }
        // A drop is one step, a drop that does nothing none: one Undo gives
        // back the four rows of the Copy, or takes back the Copy.
        Press('Z', wxMOD_CONTROL);
        std::vector<std::string> names;
        for (long row = 0; row < destination->GetItemCount(); ++row)
            names.push_back(std::string(destination->GetItemText(row, 1).To8BitData()));
        const std::vector<std::string> copied = {"Cello", "Bass", "Alto", "Drums"};
        EXPECT_EQ(names, c.marker != 0 ? copied : std::vector<std::string>());
        dialog.reset();
    }
}

TEST_F(EditingGesturesTest, ClosingAsksWhileTheDestinationHoldsUnexportedEntries) {
    struct {
        const char* name;
        std::vector<std::vector<long>> copies;
        bool undoAll;      // Ctrl+Z until the destination is empty again
        bool exported;     // exported, then emptied with Delete from row 0
        int answer;        // the answer to the question, or 0 when none may come
        bool closes;
    } closeCases[] = {
        {"an empty destination closes at once", {}, false, false, 0, true},
        {"a destination emptied again by Undo closes at once", {{0, 1}}, true, false, 0, true},
        {"a destination emptied after its export closes at once", {{0, 1}}, false, true, 0, true},
        {"No keeps the window", {{0, 1}}, false, false, wxNO, false},
        {"Yes closes", {{0, 1}}, false, false, wxYES, true},
    };
    for (const auto& c : closeCases) {
        SCOPED_TRACE(c.name);
        Open(c.copies);
        if (c.undoAll) Press('Z', wxMOD_CONTROL);
        if (c.exported) {
            ASSERT_FALSE(session->Export(folder / "EXPORT.PC3"));
            destination->SetItemState(0, 6, 6);
            destination->SetFocus();
            Yield();
            Press(WXK_DELETE);  // each Delete leaves the next row selected
            Press(WXK_DELETE);
            ASSERT_EQ(destination->GetItemCount(), 0);
        }
        const std::vector<std::int32_t> before = session->Current().DestinationOrder().Entries();
        if (c.answer != 0) {
            wxTEST_DIALOG(dialog->Close(), wxExpectModal<wxMessageDialog>(c.answer));
        } else {
            wxTestingModalHook noQuestion(__FILE__, __LINE__);  // any dialog shown fails the test
            dialog->Close();
        }
        Yield();
        EXPECT_EQ(dialog->IsShown(), !c.closes);
        EXPECT_EQ(session->Current().DestinationOrder().Entries(), before);
        dialog.reset();
    }
}
