// Files dropped on the sorter window from another window, through the
// desktop's own drag-and-drop in the real toolkit, with real X mouse events:
// a PC3 file is added as another source, a file that is not one is named in
// one message, and the destination stays as it was.
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>

#include "gui_fixture.h"
#include "window_input.h"
#include "velmorin_dialog.h"

namespace {

bank_builder::Bytes Bank(const std::vector<std::string>& names) {
    std::vector<bank_builder::Bytes> records;
    for (const std::string& name : names) records.push_back(bank_builder::MakeRecord(0x8A, 1, name, 4));
    return bank_builder::MakeBank(records);
}

// Moves the pointer from `from` to `to` in small steps while the drag runs,
// then lets the button go.
class DragHand : public wxTimer {
public:
    DragHand(wxPoint from, wxPoint to) : from_(from), to_(to) {}
    void Notify() override {
        wxUIActionSimulator sim;
        if (step_ <= Steps) {
            sim.MouseMove(from_ + (to_ - from_) * step_ / Steps);
            ++step_;
        } else {
            sim.MouseUp();
            Stop();
        }
    }

private:
    static constexpr int Steps = 12;
    wxPoint from_, to_;
    int step_ = 1;
};

// Drags `paths` from a window beside the sorter window onto the source
// list's first row, and drops them there.
wxDragResult DropOnSource(wxWindow& dialog, wxListCtrl* source, const std::vector<std::string>& paths) {
    // The window the files are dragged from, beside the sorter window.
    auto* files = new wxFrame(nullptr, wxID_ANY, wxT("files"), wxPoint(dialog.GetSize().x + 50, 50), wxSize(150, 150));
    files->Show();
    Yield();
    const wxPoint start = files->ClientToScreen(wxPoint(75, 75));
    wxRect row;
    source->GetItemRect(0, row);
    DragHand hand(start, source->ClientToScreen(row.GetPosition() + wxPoint(30, 5)));
    wxDragResult result = wxDragNone;
    files->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent&) {
        wxFileDataObject data;
        for (const std::string& path : paths) data.AddFile(wxString::FromUTF8(path));
        wxDropSource drag(data, files);
        hand.Start(60);
        result = drag.DoDragDrop(wxDrag_CopyOnly);  // returns at the drop
    });
    wxUIActionSimulator sim;
    sim.MouseMove(start);
    Yield();
    sim.MouseDown();
    for (int i = 0; i < 40 && result == wxDragNone; ++i) {
        wxMilliSleep(50);
        Yield();
    }
    Yield();
    files->Destroy();
    Yield();
    return result;
}

class FileDropTest : public SessionTest {};

}  // namespace

TEST_F(FileDropTest, DroppedFilesAreAddedAsSources) {
    UseSource(Bank({"Cello", "Bass"}), pc3::ObjectKind::Programs);
    const std::string second = folder / "second.pc3";
    const std::string notPC3 = folder / "notes.txt";
    ASSERT_TRUE(bank_builder::WriteBytes(second, Bank({"Alto", "Drums", "Bells"})));
    ASSERT_TRUE(bank_builder::WriteBytes(notPC3, bank_builder::Bytes{'n', 'o', 't', 'e', 's'}));

    MessageBoxRecorder boxes;
    auto dialog = std::make_unique<SorterWindow>(*session, path);
    dialog->Move(0, 0);
    dialog->Show();
    dialog->Raise();
    Yield();
    auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
    source->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(FindChild<wxWindow>(dialog.get(), "ID_B_COPY"));
    const std::vector<std::int32_t> entries = session->Current().DestinationOrder().Entries();

    const wxDragResult result = DropOnSource(*dialog, source, {second, notPC3});

    EXPECT_EQ(result, wxDragCopy);
    ASSERT_EQ(session->Current().SourceObjects().GetCount(), 5u);
    EXPECT_EQ(source->GetItemCount(), 5);
    EXPECT_EQ(source->GetColumnCount(), 3);
    EXPECT_EQ(source->GetItemText(4, 1), "Bells");
    EXPECT_EQ(source->GetItemText(4, 2), "second.pc3");
    EXPECT_EQ(session->Current().DestinationOrder().Entries(), entries);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.Contains(wxString::FromUTF8(notPC3))) << boxes.boxes[0].message;
    EXPECT_TRUE(boxes.boxes[0].message.Contains("not a PC3 file")) << boxes.boxes[0].message;
    dialog.reset();
}

TEST_F(FileDropTest, DroppedFolderAddsItsBanksInNameOrderWithOneSummary) {
    UseSource(Bank({"Cello"}), pc3::ObjectKind::Programs);
    const std::string banks = folder / "banks";
    std::filesystem::create_directories(banks + "/sub");
    ASSERT_TRUE(bank_builder::WriteBytes(banks + "/b.PC3", Bank({"Bells"})));
    ASSERT_TRUE(bank_builder::WriteBytes(banks + "/A.pc3", Bank({"Alto"})));
    ASSERT_TRUE(bank_builder::WriteBytes(banks + "/sub/C.Pc3", Bank({"Cymbal"})));
    ASSERT_TRUE(bank_builder::WriteBytes(banks + "/sub/bad.PC3", bank_builder::Bytes{'n', 'o'}));
    ASSERT_TRUE(bank_builder::WriteBytes(banks + "/sub/bad2.PC3", bank_builder::Bytes{'n', 'o', 't'}));

    MessageBoxRecorder boxes;
    auto dialog = std::make_unique<SorterWindow>(*session, path);
    dialog->Move(0, 0);
    dialog->Show();
    dialog->Raise();
    Yield();
    auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
    EXPECT_EQ(DropOnSource(*dialog, source, {banks}), wxDragCopy);
    Pause();

    std::vector<wxString> names;
    for (long row = 0; row < source->GetItemCount(); ++row) names.push_back(source->GetItemText(row, 1));
    EXPECT_EQ(names, (std::vector<wxString>{"Cello", "Alto", "Bells", "Cymbal"}));
    ASSERT_EQ(boxes.boxes.size(), 1u) << "one summary, not one message a file";
    EXPECT_TRUE(boxes.boxes[0].message.StartsWith("2 files of 5 under")) << boxes.boxes[0].message;
    dialog.reset();
}
