// The source rows "Copy" takes, kept from the list's own events, against the
// list's own selection, after real clicks, Shift-clicks, Ctrl-clicks, keys,
// Shift with keys, Ctrl+A, type to find and another bank added, in the real
// window.
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include "gui_fixture.h"
#include "velmorin_dialog.h"

namespace {

// Programs in source rows 0..11: "Name 0" .. "Name 11", and row 12 "Bells".
bank_builder::Bytes SourceBank() {
    std::vector<bank_builder::Bytes> records;
    for (int i = 0; i < 12; ++i) records.push_back(bank_builder::MakeRecord(0x8A, i, "Name " + std::to_string(i), 4));
    records.push_back(bank_builder::MakeRecord(0x8A, 12, "Bells", 4));
    return bank_builder::MakeBank(records);
}

// One gesture: a click on a row with modifiers, or a key.
struct Gesture {
    long row;  // clicked, or -1 for a key
    int modifiers;
    int key = 0;
};

Gesture ClickOn(long row, int modifiers = wxMOD_NONE) { return {row, modifiers}; }
Gesture Press(int key, int modifiers = wxMOD_NONE) { return {-1, modifiers, key}; }

struct Case {
    const char* name;
    std::vector<Gesture> gestures;
    std::vector<std::int32_t> taken;  // what Copy must take: the list's own selection
    bool addBank = false;             // another bank added before Copy
};

const Case cases[] = {
    {"a click", {ClickOn(3)}, {3}},
    {"a click after another", {ClickOn(3), ClickOn(5)}, {5}},
    {"Shift-click", {ClickOn(2), ClickOn(6, wxMOD_SHIFT)}, {2, 3, 4, 5, 6}},
    {"Shift-click back over the range", {ClickOn(2), ClickOn(6, wxMOD_SHIFT), ClickOn(4, wxMOD_SHIFT)}, {2, 3, 4}},
    {"Ctrl-clicks", {ClickOn(1), ClickOn(4, wxMOD_CONTROL), ClickOn(9, wxMOD_CONTROL)}, {1, 4, 9}},
    {"Ctrl-click takes one off", {ClickOn(1), ClickOn(4, wxMOD_CONTROL), ClickOn(1, wxMOD_CONTROL)}, {4}},
    {"Ctrl-clicks after a Shift range",
     {ClickOn(2), ClickOn(5, wxMOD_SHIFT), ClickOn(3, wxMOD_CONTROL), ClickOn(8, wxMOD_CONTROL)}, {2, 4, 5, 8}},
    {"a click in a selection of many", {ClickOn(2), ClickOn(5, wxMOD_SHIFT), ClickOn(3)}, {3}},
    {"Ctrl+A", {ClickOn(2), Press('A', wxMOD_CONTROL)}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"Ctrl+A, then a Ctrl-click", {ClickOn(2), Press('A', wxMOD_CONTROL), ClickOn(0, wxMOD_CONTROL)},
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"Shift+Down", {ClickOn(2), Press(WXK_DOWN, wxMOD_SHIFT), Press(WXK_DOWN, wxMOD_SHIFT)}, {2, 3, 4}},
    {"Down", {ClickOn(2), ClickOn(4, wxMOD_CONTROL), Press(WXK_DOWN)}, {5}},
    {"type to find", {ClickOn(2), ClickOn(4, wxMOD_CONTROL), Press('B')}, {12}},
    {"Ctrl-click after type to find", {ClickOn(2), Press('B'), ClickOn(0, wxMOD_CONTROL)}, {0, 12}},
    {"another bank added", {ClickOn(1), ClickOn(4, wxMOD_CONTROL)}, {1, 4}, true},
    // Shift with a key or a click extends from the current row, however it
    // became current; further Shift gestures keep extending from there.
    {"Shift+Down from the current row, nothing selected", {Press(WXK_DOWN, wxMOD_SHIFT)}, {0, 1}},
    {"type to find, then Shift+Up", {Press('B'), Press(WXK_UP, wxMOD_SHIFT)}, {11, 12}},
    {"Home, type to find, then Shift+Up",
     {ClickOn(4), Press(WXK_HOME), Press('B'), Press(WXK_UP, wxMOD_SHIFT)}, {11, 12}},
    {"type to find, then Shift+Page Up", {ClickOn(2), Press('B'), Press(WXK_PAGEUP, wxMOD_SHIFT)},
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    {"type to find, then a Shift-click", {ClickOn(2), Press('B'), ClickOn(9, wxMOD_SHIFT)}, {9, 10, 11, 12}},
    {"Shift+End, then Shift+Home", {ClickOn(5), Press(WXK_END, wxMOD_SHIFT), Press(WXK_HOME, wxMOD_SHIFT)},
     {0, 1, 2, 3, 4, 5}},
    {"Shift-click, then Shift+Down", {ClickOn(2), ClickOn(5, wxMOD_SHIFT), Press(WXK_DOWN, wxMOD_SHIFT)},
     {2, 3, 4, 5, 6}},
    {"Shift+Down, a click, Shift+Down", {ClickOn(2), Press(WXK_DOWN, wxMOD_SHIFT), ClickOn(7),
     Press(WXK_DOWN, wxMOD_SHIFT)}, {7, 8}},
};

wxPoint RowPoint(wxListCtrl* list, long row) {
    wxRect rect;
    list->GetItemRect(row, rect);
    return list->ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2));
}

class SelectionTrackingTest : public SessionTest {};

}  // namespace

TEST_F(SelectionTrackingTest, CopyTakesTheListsOwnSelection) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSource(SourceBank(), pc3::ObjectKind::Programs);
        auto dialog = std::make_unique<SorterWindow>(*session, path);
        dialog->Show();
        dialog->Raise();
        Yield();
        auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
        source->SetFocus();
        Yield();
        wxUIActionSimulator sim;
        for (const Gesture& gesture : c.gestures) {
            if (gesture.row >= 0) {
                sim.MouseMove(RowPoint(source, gesture.row));
                Yield();
                if (gesture.modifiers & wxMOD_SHIFT) sim.KeyDown(WXK_SHIFT);
                if (gesture.modifiers & wxMOD_CONTROL) sim.KeyDown(WXK_CONTROL);
                sim.MouseClick();
                if (gesture.modifiers & wxMOD_CONTROL) sim.KeyUp(WXK_CONTROL);
                if (gesture.modifiers & wxMOD_SHIFT) sim.KeyUp(WXK_SHIFT);
            } else {
                sim.Char(gesture.key, gesture.modifiers);
            }
            Yield();
        }
        if (c.addBank) {
            const std::string second = folder / "second.pc3";
            ASSERT_TRUE(bank_builder::WriteBytes(second, SourceBank()));
            dialog->AddSourceFiles(wxArrayString(1, wxString::FromUTF8(second)));
            Yield();
        }

        std::vector<std::int32_t> listed;  // the list's own selection, row by row
        for (long row = 0; row < source->GetItemCount(); ++row)
            if (source->GetItemState(row, wxLIST_STATE_SELECTED)) listed.push_back(static_cast<std::int32_t>(row));
        EXPECT_EQ(listed, c.taken);
        Click(FindChild<wxWindow>(dialog.get(), "ID_B_COPY"));
        EXPECT_EQ(session->Current().DestinationOrder().Entries(), listed);
        dialog.reset();
    }
}
