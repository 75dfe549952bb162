// Both kinds in one window, with real input: Programs and Setups each keep
// their own lists while the other is shown, and "Place at own numbers" puts
// source rows at the rows of their stored numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "bank_builder.h"
#include "close_guard.h"
#include "window_input.h"
#include "workspace.h"

namespace {

using bank_builder::MakeBank;
using bank_builder::MakeRecord;

constexpr std::uint32_t ProgramType = 0x8A;
constexpr std::uint32_t SetupType = 0x9B;

// 60 Programs and 40 Setups, numbered from 1 and interleaved as a bank may
// hold them, so that either destination can scroll.
bank_builder::Bytes GigBank() {
    std::vector<bank_builder::Bytes> records;
    for (int i = 1; i <= 60; ++i) {
        records.push_back(MakeRecord(ProgramType, i, "Program " + std::to_string(i), 20));
        if (i <= 40) records.push_back(MakeRecord(SetupType, i, "Setup " + std::to_string(i), 20));
    }
    return MakeBank(records);
}

// The list named `name` that the window shows now: each kind has its own.
wxListCtrl* ShownList(wxWindow* window, const char* name) {
    for (wxWindow* child : window->GetChildren())
        if (child->GetName() == name && child->IsShown()) return dynamic_cast<wxListCtrl*>(child);
    ADD_FAILURE() << "no " << name << " shown";
    return nullptr;
}

std::vector<long> RowsWith(const wxListCtrl* list, long state) {
    std::vector<long> rows;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, state); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, state))
        rows.push_back(row);
    return rows;
}

std::vector<std::string> Names(const wxListCtrl* list) {
    std::vector<std::string> names;
    for (long row = 0; row < list->GetItemCount(); ++row)
        names.push_back(std::string(list->GetItemText(row, 1).utf8_str()));
    return names;
}

// What the user sees of one kind's lists.
struct PageView {
    std::vector<std::string> destination;
    std::vector<long> sourceSelected, destinationSelected, destinationFocused;
    long sourceTop, destinationTop;
    bool operator==(const PageView& o) const {
        return destination == o.destination && sourceSelected == o.sourceSelected &&
               destinationSelected == o.destinationSelected && destinationFocused == o.destinationFocused &&
               sourceTop == o.sourceTop && destinationTop == o.destinationTop;
    }
};

class KindSwitchTest : public WindowInputTest {
protected:
    void Shown() {
        source = ShownList(dialog.get(), Source);
        destination = ShownList(dialog.get(), Destination);
    }
    PageView View() const {
        return {Names(destination),
                RowsWith(source, wxLIST_STATE_SELECTED),
                RowsWith(destination, wxLIST_STATE_SELECTED),
                RowsWith(destination, wxLIST_STATE_FOCUSED),
                source->GetTopItem(),
                destination->GetTopItem()};
    }
    void ClickOn(wxWindow* control) {
        sim.MouseMove(control->ClientToScreen(wxPoint(8, control->GetSize().y / 2)));
        Pause(2);
        sim.MouseClick();
        Pause(2);
        Shown();
    }
    void Key(int code, int modifiers) {
        Press(code, modifiers);
        Pause(2);
        Shown();
    }
};

TEST_F(KindSwitchTest, EachKindKeepsItsRowsSelectionViewAndHistory) {
    ShowWindow(GigBank());
    auto* programsChoice = FindChild<wxRadioButton>(dialog.get(), "ID_KIND_PROGRAMS");
    auto* setupsChoice = FindChild<wxRadioButton>(dialog.get(), "ID_KIND_SETUPS");
    ASSERT_TRUE(programsChoice && setupsChoice);
    EXPECT_EQ(programsChoice->GetLabel(), "Programs");
    EXPECT_EQ(setupsChoice->GetLabel(), "Setups");
    EXPECT_TRUE(programsChoice->GetValue());
    const wxSize opened = dialog->GetSize();

    // Programs: every source row copied, a row far down selected and in
    // view, three source rows selected.
    Click(Button("ID_B_COPYALL"));
    destination->EnsureVisible(55);
    destination->SetItemState(50, 6, 6);
    for (const long row : {5, 6, 7}) source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    source->EnsureVisible(45);
    Yield();
    const PageView programs = View();
    ASSERT_EQ(programs.destination.size(), 60u);
    wxListCtrl* const programsDestination = destination;

    // Setups, with the key: lists of their own, and a history of their own.
    Key('2', wxMOD_CONTROL);
    EXPECT_EQ(dialog->GetTitle(), "Quorvan's Velmorin - Setup Mode");
    EXPECT_TRUE(setupsChoice->GetValue());
    EXPECT_NE(destination, programsDestination);
    EXPECT_EQ(source->GetItemCount(), 40);
    EXPECT_EQ(source->GetItemText(0, 1), "Setup 1");
    EXPECT_EQ(destination->GetItemCount(), 0);
    CopyRows({2});
    CopyRows({4});
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Names(destination), std::vector<std::string>{"Setup 3"});
    destination->SetItemState(0, 6, 6);
    const PageView setups = View();

    // Back to Programs with a click on its choice: all as it was; Undo
    // takes back the Programs' own step.
    ClickOn(programsChoice);
    EXPECT_EQ(dialog->GetTitle(), "Quorvan's Velmorin - Program Mode");
    EXPECT_EQ(destination, programsDestination);
    EXPECT_TRUE(View() == programs);
    EXPECT_EQ(dialog->GetSize(), opened);  // switching never changes the window's size
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(destination->GetItemCount(), 0);

    // Setups again, from the context menu: Redo gives back its own step.
    UseMenu(destination, Gesture::ShiftF10, 0, "Setups");
    Shown();
    EXPECT_EQ(dialog->GetTitle(), "Quorvan's Velmorin - Setup Mode");
    EXPECT_TRUE(View() == setups);
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"Setup 3", "Setup 5"}));
    // The Programs' undone step is theirs alone.
    Key('1', wxMOD_CONTROL);
    EXPECT_EQ(destination->GetItemCount(), 0);
    EXPECT_TRUE(session->Current().CanRedo());

    // Closing asks while the Setups, not shown, are not exported.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(ui::MayClose(*session, dialog.get()));
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(KindSwitchTest, PlaceAtOwnNumbersByKeyAndMenu) {
    // Stored numbers 3, 1, 3 again, 0 and 2; a Setup numbered 1 is not
    // placed among the Programs.
    ShowWindow(MakeBank({MakeRecord(ProgramType, 3, "Organ", 20), MakeRecord(ProgramType, 1, "Piano", 20),
                         MakeRecord(ProgramType, 3, "Organ B", 20), MakeRecord(ProgramType, 0, "Zero", 20),
                         MakeRecord(SetupType, 1, "Split", 20), MakeRecord(ProgramType, 2, "Strings", 20)}));
    const wxColour black = *wxBLACK;

    MessageBoxRecorder boxes;
    for (const long row : {0, 1, 2, 3}) source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Key('K', wxMOD_CONTROL);
    Pause();
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"Piano", "----------", "Organ"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].message,
              "Not placed, their rows hold other objects: 3 \"Organ B\" (row 3 holds \"Organ\").\n"
              "Not placed, a stored number below 1 has no row: 0 \"Zero\".");
    // Kept rows are bold, in the colour they always take.
    EXPECT_TRUE(destination->GetItemFont(0).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_FALSE(destination->GetItemFont(1).GetWeight() == wxFONTWEIGHT_BOLD);
    EXPECT_EQ(destination->GetItemTextColour(0), black);

    // The menu places the last one in the blank row between, and nothing
    // is left to tell.
    source->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    source->SetItemState(4, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    UseMenu(source, Gesture::ShiftF10, 0, "Place at own numbers");
    Pause();
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"Piano", "Strings", "Organ"}));
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // A row moved off its number is no longer kept; one step takes it back.
    destination->SetItemState(2, 6, 6);
    destination->SetFocus();
    Pause(2);
    Key(WXK_UP, wxMOD_ALT);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"Piano", "Organ", "Strings"}));
    EXPECT_FALSE(destination->GetItemFont(1).GetWeight() == wxFONTWEIGHT_BOLD);
    Key('Z', wxMOD_CONTROL);
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Names(destination), (std::vector<std::string>{"Piano", "----------", "Organ"}));
}

}  // namespace
