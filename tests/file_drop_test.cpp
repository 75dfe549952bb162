// Files dropped on the sorter window from another window, through the
// desktop's own drag-and-drop in the real toolkit, with real X mouse events:
// a PC3 file is added as another source, files that cannot be added are
// named in one message, a line each, and the destination stays as it was.
#include <sys/stat.h>

#include <filesystem>

#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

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

class FileDropTest : public SessionTest {
protected:
    // The sorter window on the source file, shown at the screen's corner.
    std::unique_ptr<SorterWindow> ShownWindow() {
        auto dialog = std::make_unique<SorterWindow>(*session, path);
        dialog->Move(0, 0);
        dialog->Show();
        dialog->Raise();
        Yield();
        return dialog;
    }
};

// Drags `paths` from a window of the test's own onto the first row of
// `source`, with the desktop's own drag-and-drop; what the drop gave.
wxDragResult DropFiles(wxWindow& window, wxListCtrl* source, const std::vector<std::string>& paths) {
    auto* files = new wxFrame(nullptr, wxID_ANY, wxT("files"), wxPoint(window.GetSize().x + 50, 50), wxSize(150, 150));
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
    return result;
}

}  // namespace

TEST_F(FileDropTest, DroppedFilesAreAddedAsSources) {
    UseSource(Bank({"Cello", "Bass"}), pc3::ObjectKind::Programs);
    const std::string second = folder / "second.pc3";
    const std::string notPC3 = folder / "notes.txt";
    ASSERT_TRUE(bank_builder::WriteBytes(second, Bank({"Alto", "Drums", "Bells"})));
    ASSERT_TRUE(bank_builder::WriteBytes(notPC3, bank_builder::Bytes{'n', 'o', 't', 'e', 's'}));

    MessageBoxRecorder boxes;
    auto dialog = ShownWindow();
    auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
    source->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(FindChild<wxWindow>(dialog.get(), "ID_B_COPY"));
    const std::vector<std::int32_t> entries = session->Current().DestinationOrder().Entries();

    const wxDragResult result = DropFiles(*dialog, source, {second, notPC3});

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

// Six files that cannot be added as they are, dropped at once: one
// message, a line for each naming the file and why, in the order dropped.
// A FIFO among them is not waited for, and a damaged bank is still listed.
TEST_F(FileDropTest, SixProblemFilesGiveOneMessage) {
    UseSource(Bank({"Cello"}), pc3::ObjectKind::Programs);
    bank_builder::Bytes damaged = Bank({"Alto", "Bells"});
    damaged.resize(damaged.size() - 6);
    const std::vector<std::pair<std::string, std::string>> problems = {
        {folder / "gone.pc3", "Cannot open the file"},
        {folder / "notes.txt", "is not a PC3 file"},
        {folder / "fifo.pc3", "not a regular file"},
        {folder / "damaged.pc3", "is damaged"},
        {folder / "setups.pc3", "holds no Programs"},
        {path, "is listed already"},
    };
    ASSERT_TRUE(bank_builder::WriteBytes(problems[1].first, bank_builder::Bytes{'n', 'o', 't', 'e', 's'}));
    ASSERT_EQ(mkfifo(problems[2].first.c_str(), 0600), 0);
    ASSERT_TRUE(bank_builder::WriteBytes(problems[3].first, damaged));
    ASSERT_TRUE(bank_builder::WriteBytes(problems[4].first,
                                         bank_builder::MakeBank({bank_builder::MakeRecord(0x8B, 1, "Live", 4)})));

    MessageBoxRecorder boxes;
    auto dialog = ShownWindow();
    auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
    std::vector<std::string> paths;
    for (const auto& problem : problems) paths.push_back(problem.first);

    EXPECT_EQ(DropFiles(*dialog, source, paths), wxDragCopy);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    const wxArrayString lines = wxSplit(boxes.boxes[0].message, '\n', '\0');
    ASSERT_EQ(lines.size(), problems.size()) << boxes.boxes[0].message;
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_TRUE(lines[i].Contains(wxString::FromUTF8(problems[i].first))) << lines[i];
        EXPECT_TRUE(lines[i].Contains(problems[i].second)) << lines[i];
    }
    EXPECT_EQ(source->GetItemText(1, 1), "Alto");  // what the damaged bank holds before the damage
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
    auto dialog = ShownWindow();
    auto* source = FindChild<wxListCtrl>(dialog.get(), "ID_SOURCEBOX");
    EXPECT_EQ(DropFiles(*dialog, source, {banks}), wxDragCopy);
    Pause();

    std::vector<wxString> names;
    for (long row = 0; row < source->GetItemCount(); ++row) names.push_back(source->GetItemText(row, 1));
    EXPECT_EQ(names, (std::vector<wxString>{"Cello", "Alto", "Bells", "Cymbal"}));
    ASSERT_EQ(boxes.boxes.size(), 1u) << "one summary, not one message a file";
    EXPECT_TRUE(boxes.boxes[0].message.StartsWith("2 files of 5 under")) << boxes.boxes[0].message;
    dialog.reset();
}
