// Where the keyboard and the view of the sorter window are after each change,
// what a key does to a drag, and the widths of the lists' columns: in the real
// window with real X key and mouse events.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include "velmorin_dialog.h"
#include "window_input.h"

namespace {

// Programs named P0, P1, ... in source rows 0, 1, ...
bank_builder::Bytes NumberedBank(int count) {
    std::vector<bank_builder::Bytes> records;
    for (int i = 0; i < count; ++i) records.push_back(bank_builder::MakeRecord(0x8A, i + 1, "P" + std::to_string(i), 4));
    return bank_builder::MakeBank(records);
}

long RowWith(wxListCtrl* list, long state) { return list->GetNextItem(-1, wxLIST_NEXT_ALL, state); }

std::vector<std::string> Names(wxListCtrl* list) {
    std::vector<std::string> names;
    for (long row = 0; row < list->GetItemCount(); ++row)
        names.push_back(std::string(list->GetItemText(row, 1).To8BitData()));
    return names;
}

// What the toolkit writes on standard error while it lives.
class StandardErrorCapture {
public:
    explicit StandardErrorCapture(std::string into) : path(std::move(into)) {
        std::fflush(stderr);
        saved = dup(2);
        const int file = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        dup2(file, 2);
        close(file);
    }
    std::string Text() {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    }

private:
    std::string path;
    int saved;
};

class KeyboardAndDragTest : public WindowInputTest {
protected:
    // The window with the display's keyboard, and `rows` rows of the bank
    // copied, P0, P1, ... in order.
    void Open(int sourceRows, int rows) {
        ShowWindow(NumberedBank(sourceRows));
        std::vector<long> copied(static_cast<std::size_t>(rows));
        std::iota(copied.begin(), copied.end(), 0);
        if (rows > 0) CopyRows(copied);
    }
    void Close() {
        dialog.reset();
    }
    void Select(long row) {
        destination->SetItemState(row, 6, 6);
        destination->SetFocus();
        Yield();
    }
    // Presses destination row `row` and drags it, in small steps, to `to`.
    void StartDrag(long row, const wxPoint& to) {
        const wxPoint start = RowPoint(destination, row);
        PressAt(start);
        MoveInSteps(start, to);
    }
    wxWindow* Marker() { return wxWindow::FindWindowByName("drop marker", destination); }
};

}  // namespace

// After each change the destination list keeps the keyboard with a current
// row, so that the next arrow key moves the selection on from there; the
// current row is the selected one, so the keys act on the row shown.
TEST_F(KeyboardAndDragTest, KeyboardStaysInTheListWithACurrentRow) {
    struct Step {
        const char* button;  // clicked, or nullptr for the key
        int key, modifiers;
    };
    const struct {
        const char* name;
        long select;       // selected first, or -1
        std::vector<Step> steps;
        long current;      // the focused and selected row afterwards
        int arrow;         // then this arrow key
        long afterArrow;   // selects this row, or -1 for no arrow
    } cases[] = {
        {"Up button on the first row", 0, {{"ID_B_UP", 0, 0}}, 0, WXK_DOWN, 1},
        {"Alt+Up on the first row", 0, {{nullptr, WXK_UP, wxMOD_ALT}}, 0, WXK_DOWN, 1},
        {"Down button on the last row", 4, {{"ID_B_DOWN", 0, 0}}, 4, WXK_UP, 3},
        {"Alt+Down on the last row", 4, {{nullptr, WXK_DOWN, wxMOD_ALT}}, 4, WXK_UP, 3},
        {"Sort Alpha, then Undo", 2, {{"ID_B_SORT", 0, 0}, {nullptr, 'Z', wxMOD_CONTROL}}, 2, WXK_DOWN, 3},
        {"Sort Alpha, Undo, Redo", 2,
         {{"ID_B_SORT", 0, 0}, {nullptr, 'Z', wxMOD_CONTROL}, {nullptr, 'Y', wxMOD_CONTROL}}, 2, WXK_DOWN, 3},
        {"Remove of the last row", 4, {{nullptr, WXK_DELETE, wxMOD_NONE}}, 3, WXK_UP, 2},
        {"Undo of that Remove", 4, {{nullptr, WXK_DELETE, wxMOD_NONE}, {nullptr, 'Z', wxMOD_CONTROL}}, 4, WXK_UP, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(5, 5);
        if (std::string(c.name).find("Sort") == 0) {
            // An order that sorting changes: P4 first.
            Select(4);
            for (int i = 0; i < 4; ++i) Click(Button("ID_B_UP"));
        }
        if (c.select >= 0) Select(c.select);
        for (const Step& step : c.steps) {
            if (step.button) {
                Click(Button(step.button));
            } else {
                destination->SetFocus();
                Yield();
                Press(step.key, step.modifiers);
            }
        }
        EXPECT_TRUE(HasFocus(destination));
        EXPECT_EQ(RowWith(destination, wxLIST_STATE_FOCUSED), c.current);
        EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), c.current);
        Press(c.arrow);
        EXPECT_TRUE(HasFocus(destination));  // the arrow stays in the list
        EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), c.afterArrow);
        Close();
    }
}

// The window opens with the keyboard in the source list, the first stop.
TEST_F(KeyboardAndDragTest, TabGoesToTheSourceListFirstThenTheDestinationThenTheButtons) {
    Open(3, 0);
    std::vector<std::string> stops;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) Press(WXK_TAB);
        const wxWindow* focus = wxWindow::FindFocus();
        stops.push_back(HasFocus(source) ? Source : HasFocus(destination) ? Destination
                                                  : focus               ? std::string(focus->GetName().ToAscii())
                                                                        : "nothing");
    }
    EXPECT_EQ(stops, (std::vector<std::string>{Source, Destination, "ID_B_COPY", "ID_B_COPYALL"}));
}

// Tab into the destination list selects the row with the focus rectangle,
// so Insert and Delete act on the row the user sees as current; after a
// Remove of the last row the new last row is current and selected.
TEST_F(KeyboardAndDragTest, KeysActOnTheCurrentRowAfterTab) {
    Open(3, 3);
    Press(WXK_TAB);
    Pause(2);
    ASSERT_TRUE(HasFocus(destination));
    EXPECT_EQ(RowWith(destination, wxLIST_STATE_FOCUSED), 0);
    EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), 0);
    Press(WXK_INSERT);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"----------", "P0", "P1", "P2"}));
    Press(WXK_DELETE);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P0", "P1", "P2"}));
    Press(WXK_END);
    Press(WXK_DELETE);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P0", "P1"}));
    EXPECT_EQ(RowWith(destination, wxLIST_STATE_FOCUSED), 1);
    EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), 1);
    Press(WXK_DELETE);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P0"}));
}

// Type to find starts afresh in a list that takes the keyboard from the
// other: what was typed in one list never goes on in the next.
TEST_F(KeyboardAndDragTest, TypeToFindStartsAfreshWhenTheOtherListTakesTheKeys) {
    // Fresh, "b" finds Bass; typed on from "a", "ab" would find Abbey.
    std::vector<bank_builder::Bytes> records;
    for (const char* name : {"Alto", "Bass", "Abbey", "Cello"}) records.push_back(bank_builder::MakeRecord(0x8A, 1, name, 4));
    const struct {
        const char* name;
        bool click;               // by clicks, or else by Tab and Shift+Tab
        bool back;                // back in the source list, or else in the destination
        long found;               // the row "b" selects
    } cases[] = {
        {"Tab to the destination", false, false, 1},
        {"Tab to the destination and back", false, true, 1},
        {"a click on the destination and one back on Cello", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ShowWindow(bank_builder::MakeBank(records));
        Click(Button("ID_B_COPYALL"));
        source->SetFocus();
        Yield();

        Press('a');
        ASSERT_EQ(RowWith(source, wxLIST_STATE_SELECTED), 0);
        if (c.click) {
            sim.MouseMove(RowPoint(destination, 3));
            sim.MouseClick();
            Yield();
            sim.MouseMove(RowPoint(source, 3));
            sim.MouseClick();
            Yield();
        } else {
            Press(WXK_TAB);
            if (c.back) Press(WXK_TAB, wxMOD_SHIFT);
        }
        wxListCtrl* list = c.back ? source : destination;
        ASSERT_TRUE(HasFocus(list));
        Press('b');
        EXPECT_EQ(RowWith(list, wxLIST_STATE_SELECTED), c.found);
        Close();
    }
}

// Space on a button presses it and keeps the keyboard there, so that it can
// be pressed again; a click gives the keyboard to the list.
TEST_F(KeyboardAndDragTest, ButtonPressedWithSpaceKeepsTheKeyboard) {
    Open(5, 5);
    Select(3);
    wxWindow* up = Button("ID_B_UP");
    up->SetFocus();
    Yield();
    Press(WXK_SPACE);
    Press(WXK_SPACE);
    wxMilliSleep(400);  // the toolkit may finish a key press on a button late
    Yield();
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P0", "P3", "P1", "P2", "P4"}));
    EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), 1);
    EXPECT_TRUE(HasFocus(up));

    sim.MouseMove(up->GetScreenRect().GetPosition() + wxPoint(10, 10));
    Yield();
    sim.MouseClick();
    Yield();
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P3", "P0", "P1", "P2", "P4"}));
    EXPECT_TRUE(HasFocus(destination));
}

// The row changed is brought into view; a row in view already scrolls nothing.
TEST_F(KeyboardAndDragTest, AltDownPastTheLastVisibleRowScrollsToIt) {
    Open(80, 80);
    const long lastVisible = destination->GetTopItem() + destination->GetCountPerPage() - 1;
    Select(lastVisible - 2);
    Press(WXK_DOWN, wxMOD_ALT);
    EXPECT_EQ(destination->GetTopItem(), 0);  // in view already
    Select(lastVisible);
    Press(WXK_DOWN, wxMOD_ALT);
    const long moved = RowWith(destination, wxLIST_STATE_SELECTED);
    EXPECT_EQ(moved, lastVisible + 1);
    EXPECT_GT(destination->GetTopItem(), 0);
    EXPECT_LT(moved, destination->GetTopItem() + destination->GetCountPerPage());

    // Undo of that move far away from the rows in view shows it again.
    destination->EnsureVisible(79);
    Yield();
    Press('Z', wxMOD_CONTROL);
    const long back = RowWith(destination, wxLIST_STATE_SELECTED);
    EXPECT_EQ(back, lastVisible);
    EXPECT_GE(back, destination->GetTopItem());
    EXPECT_LT(back, destination->GetTopItem() + destination->GetCountPerPage());
}

// Rows added at the end come into view, also while a row near the top is
// selected and in view.
TEST_F(KeyboardAndDragTest, RowsAppendedBelowTheViewAreScrolledTo) {
    const struct {
        const char* name;
        bool enter;        // Enter in the source list, or else the button
        const char* button;
        bool redo;         // taken back, the view back at the top, then made again
    } cases[] = {
        {"Enter in the source list", true, nullptr, false},
        {"Copy", false, "ID_B_COPY", false},
        {"Copy All", false, "ID_B_COPYALL", false},
        {"Redo of a Copy", false, "ID_B_COPY", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(80, 40);
        Select(2);
        source->SetItemState(5, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        if (c.enter) {
            source->SetFocus();
            Yield();
            Press(WXK_RETURN);
        } else {
            Click(Button(c.button));
        }
        if (c.redo) {
            Press('Z', wxMOD_CONTROL);
            destination->EnsureVisible(0);
            Yield();
            Press('Y', wxMOD_CONTROL);
        }
        ASSERT_GT(destination->GetItemCount(), 40);
        EXPECT_GE(40, destination->GetTopItem());
        EXPECT_LT(40, destination->GetTopItem() + destination->GetCountPerPage());
        EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), 2);
        Close();
    }
}

// Esc ends a drag with no drop; a key that changes the destination ends the
// drag first and then does its work, so the drop moves nothing else.
TEST_F(KeyboardAndDragTest, KeysDuringADragEndItBeforeTheyAct) {
    const struct {
        const char* name;
        int key;
        std::vector<std::string> names;
        long selected;
    } cases[] = {
        {"Esc", WXK_ESCAPE, {"P0", "P1", "P2", "P3", "P4"}, 1},
        {"Delete", WXK_DELETE, {"P0", "P2", "P3", "P4"}, 1},
        {"Ctrl+Z", 'Z', {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(5, 5);
        const wxPoint release = RowPoint(destination, 4);
        StartDrag(1, RowPoint(destination, 3));
        ASSERT_TRUE(Marker() && Marker()->IsShown());
        Press(c.key, c.key == 'Z' ? wxMOD_CONTROL : wxMOD_NONE);
        EXPECT_FALSE(Marker()->IsShown());
        sim.MouseMove(release);
        Yield();
        sim.MouseUp();
        Yield();
        EXPECT_EQ(Names(destination), c.names);
        EXPECT_EQ(RowWith(destination, wxLIST_STATE_SELECTED), c.selected);
        EXPECT_TRUE(dialog->IsShown());  // Esc did not close the window
        Close();
    }
}

// A press and one move of 60 pixels onto the destination drags as well as
// a slow move does.
TEST_F(KeyboardAndDragTest, QuickFlickStartsADrag) {
    Open(5, 3);
    const wxPoint start = RowPoint(source, 4);
    PressAt(start);
    const wxPoint target = RowPoint(destination, 1);
    ASSERT_GE(std::abs(target.x - start.x), 40);
    sim.MouseMove(target);
    Yield();
    sim.MouseMove(target + wxPoint(1, 0));
    Yield();
    sim.MouseUp();
    Yield();
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"P0", "P4", "P1", "P2"}));
}

// A press on a source row, a move onto the destination and the release,
// all sent before the window sees the first of them: the row is dropped or
// nothing is, and the next drag and the next click work as ever.
TEST_F(KeyboardAndDragTest, FlickFasterThanTheWindowLeavesNothingBehind) {
    Open(6, 3);
    const wxPoint target = RowPoint(destination, 1);
    const std::string flick = "xdotool mousedown 1 mousemove " + std::to_string(target.x) + " " +
                              std::to_string(target.y) + " mouseup 1";
    // GTK drops the move of some such flicks, which are then clicks on the
    // row: flick until one starts a drag, each after the double-click time.
    for (int i = 0; i < 20 && destination->GetItemCount() == 3 && !wxWindow::GetCapture(); ++i) {
        if (i > 0) wxMilliSleep(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC) + 100);
        sim.MouseMove(RowPoint(source, 4));
        Yield();
        ASSERT_EQ(std::system(flick.c_str()), 0);  // one command: the window sees nothing in between
        Yield();
    }
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    const std::vector<std::string> flicked = Names(destination);
    EXPECT_EQ(flicked, (std::vector<std::string>{"P0", "P4", "P1", "P2"}));

    // An ordinary drag of source row 5 onto the first destination row.
    const wxPoint start = RowPoint(source, 5), onto = RowPoint(destination, 0);
    PressAt(start);
    MoveInSteps(start, onto);
    sim.MouseUp();
    Yield();
    std::vector<std::string> dropped = flicked;
    dropped.insert(dropped.begin(), "P5");
    EXPECT_EQ(Names(destination), dropped);

    sim.MouseMove(RowPoint(source, 2));
    Yield();
    sim.MouseClick();
    Yield();
    EXPECT_EQ(RowWith(source, wxLIST_STATE_SELECTED), 2);
    EXPECT_EQ(source->GetSelectedItemCount(), 1);
}

// Dragging below the rows scrolls the list, one row a move, and the toolkit
// has nothing to complain about.
TEST_F(KeyboardAndDragTest, ScrollingDragWritesNoToolkitWarnings) {
    Open(60, 60);
    StandardErrorCapture errors(folder / "stderr.txt");
    const wxPoint below = destination->ClientToScreen(wxPoint(60, destination->GetClientSize().y + 15));
    StartDrag(2, RowPoint(destination, 4));
    for (int i = 0; i < 8; ++i) {
        sim.MouseMove(below + wxPoint(i % 2, 0));
        Yield();
    }
    sim.MouseMove(RowPoint(destination, destination->GetTopItem() + 1));
    Yield();
    sim.MouseUp();
    Yield();
    const std::string written = errors.Text();
    EXPECT_GT(destination->GetTopItem(), 0);
    EXPECT_EQ(written, "");
}

// "#" widens for the numbers it shows and "Name" takes what the list gains.
TEST_F(KeyboardAndDragTest, ColumnsFitTheNumbersAndTheWidth) {
    Open(300, 0);
    for (wxListCtrl* list : {source, destination}) {
        EXPECT_EQ(list->GetColumnWidth(0), 40);
        EXPECT_EQ(list->GetColumnWidth(1), 155);
    }
    Click(Button("ID_B_COPYALL"));
    EXPECT_EQ(destination->GetColumnWidth(0), 40);  // "300" fits
    for (int i = 0; i < 34; ++i) Click(Button("ID_B_COPYALL"));  // 10,500 rows
    const int needed = destination->GetTextExtent("10500").x + 8;
    EXPECT_GE(destination->GetColumnWidth(0), needed);
    EXPECT_EQ(destination->GetColumnWidth(0) + destination->GetColumnWidth(1), 195);

    const int before = destination->GetColumnWidth(1);
    dialog->SetSize(dialog->GetSize() + wxSize(200, 0));
    dialog->Layout();
    Yield();
    EXPECT_EQ(destination->GetColumnWidth(1) - before + source->GetColumnWidth(1) - 155,
              destination->GetSize().x - destination->GetMinSize().x + source->GetSize().x - source->GetMinSize().x);
    EXPECT_GT(destination->GetColumnWidth(1), before);
}
