// The sorter window as built: title, controls, columns and the source list.
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <filesystem>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "gui_fixture.h"
#include "path_names.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

#include <gtk/gtk.h>

using namespace session;

namespace {

// Fixes the last argument of MakeRecord at 10, so the tests vary just type, number and name. Type
// 0x8A is what Program mode lists and 0x9B what Setup mode lists. The name is passed on as raw
// bytes, one byte for one character, not as UTF-8.
bank_builder::Bytes Record(std::uint32_t type, std::int32_t number, const std::string& name) {
    return bank_builder::MakeRecord(type, number, name, 10);
}

// Five Programs and one Setup, so Program mode lists 5 rows and Setup mode 1. The Programs cover
// the awkward cases: numbers out of order, 17 used twice, an empty name, letters outside ASCII and
// the number -1. Several tests count on the 5, so a record added here changes what they expect.
bank_builder::Bytes SampleBank() {
    return bank_builder::MakeBank({Record(0x8A, 5, "Grand Piano"), Record(0x9B, 99, "A Setup"), Record(0x8A, 17, ""),
                              Record(0x8A, 3, "\xC9tude \xFF"), Record(0x8A, 17, "Bass"), Record(0x8A, -1, "Init")});
}

using SorterWindowTest = SessionTest;

}  // namespace

TEST_F(SorterWindowTest, TitleFollowsTheMode) {
    const struct {
        pc3::ObjectKind mode;
        const char* title;
    } cases[] = {{pc3::ObjectKind::Programs, "Quorvan's Velmorin - Program Mode"},
                 {pc3::ObjectKind::Setups, "Quorvan's Velmorin - Setup Mode"}};
    for (const auto& c : cases) {
        // The window keeps to one pass of the loop: it is destroyed at the closing brace, before
        // the next call sets up the source for the other mode.
        UseSource(SampleBank(), c.mode);
        SorterWindow dialog(*session, path);
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(session->Current().FirstSlotNumber(), 1);
    }
}

TEST_F(SorterWindowTest, SourceListShowsStoredNumbersAndNamesInFileOrder) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    SorterWindow dialog(*session, path);
    auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
    auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
    ASSERT_TRUE(source && destination);

    // The Setup numbered 99 is left out and the rest keep their file order, neither sorted nor
    // renumbered. The name bytes are read as Latin-1: C9 becomes U+00C9, which is C3 89 in UTF-8,
    // and FF becomes U+00FF, which is C3 BF.
    const std::vector<std::vector<wxString>> expected = {
        {"5", "Grand Piano"}, {"17", ""}, {"3", wxString::FromUTF8("\xC3\x89tude \xC3\xBF")}, {"17", "Bass"},
        {"-1", "Init"}};
    EXPECT_EQ(Rows(source), expected);
    EXPECT_EQ(destination->GetItemCount(), 0);
    EXPECT_EQ(source->GetSelectedItemCount(), 0);
}

TEST_F(SorterWindowTest, BothListsHaveTheTwoColumns) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    SorterWindow dialog(*session, path);
    for (const char* name : {"ID_SOURCEBOX", "ID_DESTBOX"}) {
        SCOPED_TRACE(name);
        auto* list = FindChild<wxListCtrl>(&dialog, name);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetColumnCount(), 2);
        wxListItem column;
        // GetColumn fills in just the fields the mask asks for, so without this the text would
        // come back empty.
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(0, column);
        EXPECT_EQ(column.GetText(), "#");
        list->GetColumn(1, column);
        EXPECT_EQ(column.GetText(), "Name");
        EXPECT_EQ(list->GetColumnWidth(0), 40);
        EXPECT_EQ(list->GetColumnWidth(1), 155);
        EXPECT_TRUE(list->InReportView());
    }
}

// From the second bank on, both lists show a "Bank" column, as wide in one
// as in the other; two files of one name show as much of their folders as
// tells them apart, and a blank slot shows no bank.
TEST_F(SorterWindowTest, BankColumnsOfBothListsTellFilesOfOneNameApart) {
    // This serves to set up the session. The window below is given the work bank instead of
    // `path`, which is why no row of the sample bank appears in the expected lists.
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    const std::string work = folder / "work/A.PC3", other = folder / "other/A.PC3";
    // Both banks hold the same single Program under the same file name, so the folder shown in the
    // Bank column is all that tells their rows apart.
    for (const std::string& bank : {work, other}) {
        std::filesystem::create_directories(std::filesystem::u8path(bank).parent_path());
        ASSERT_TRUE(bank_builder::WriteBytes(bank, bank_builder::MakeBank({Record(0x8A, 1, "Bass")})));
    }
    SorterWindow dialog(*session, work);
    dialog.Show();
    Yield();
    auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
    auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
    // Copying row 0 and then inserting a blank leaves two destination rows, Bass and the blank.
    // With one bank loaded, neither list may have a third column yet.
    source->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(FindChild<wxWindow>(&dialog, "ID_B_COPY"));
    Click(FindChild<wxWindow>(&dialog, "ID_B_INSERT"));
    EXPECT_EQ(source->GetColumnCount(), 2);
    EXPECT_EQ(destination->GetColumnCount(), 2);
    // Measured while there are two columns, as the base for the later check that the list grew by
    // at least the width of the new one.
    const int destinationWidth = destination->GetSize().x;

    dialog.AddSourceFiles(wxArrayString(1, wxString::FromUTF8(other)));
    // The source list allows several selected rows, so selecting row 1 does not clear row 0. Left
    // selected, the first Bass would be copied again and the destination would have a row too
    // many.
    source->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    source->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Click(FindChild<wxWindow>(&dialog, "ID_B_COPY"));
    Yield();
    for (wxListCtrl* list : {source, destination}) {
        ASSERT_EQ(list->GetColumnCount(), 3);
        wxListItem column;
        column.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(2, column);
        EXPECT_EQ(column.GetText(), "Bank");
        // The column has to fit the longer path label without cutting it. The check is "at least",
        // since the header or some padding may make it wider.
        EXPECT_GE(list->GetColumnWidth(2), list->GetTextExtent("other/A.PC3").x);
    }
    EXPECT_EQ(destination->GetColumnWidth(2), source->GetColumnWidth(2));
    EXPECT_GE(destination->GetSize().x, destinationWidth + destination->GetColumnWidth(2));  // nothing scrolls sideways
    const std::vector<std::vector<wxString>> sourceRows = {{"1", "Bass", "work/A.PC3"}, {"1", "Bass", "other/A.PC3"}};
    EXPECT_EQ(Rows(source), sourceRows);
    // The destination numbers its slots from 1 in order and ignores stored numbers: the second
    // Bass is stored as 1 but shows 3, because the blank takes slot 2.
    const std::vector<std::vector<wxString>> destinationRows = {
        {"1", "Bass", "work/A.PC3"}, {"2", "----------", ""}, {"3", "Bass", "other/A.PC3"}};
    EXPECT_EQ(Rows(destination), destinationRows);
}

TEST_F(SorterWindowTest, SourceTakesManySelectedRowsDestinationOne) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    SorterWindow dialog(*session, path);
    auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
    auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
    ASSERT_TRUE(source && destination);
    for (long row : {0, 2, 4}) source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(source->GetSelectedItemCount(), 3);

    // Copy All takes all 5 Programs although just 3 rows are selected, which also gives the
    // destination enough rows to try a second selection on.
    Click(FindChild<wxWindow>(&dialog, "ID_B_COPYALL"));
    ASSERT_EQ(destination->GetItemCount(), 5);
    destination->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // In a single-selection list, selecting row 1 takes the selection away from row 0, so the
    // count stays at 1.
    destination->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(destination->GetSelectedItemCount(), 1);
}

TEST_F(SorterWindowTest, ControlsCarryTheirNamesAndLabels) {
    UseSource(SampleBank(), pc3::ObjectKind::Setups);
    SorterWindow dialog(*session, path);
    const struct {
        const char* name;
        const char* label;
    } controls[] = {{"ID_STATICTEXT1", "Source"}, {"ID_STATICTEXT2", "Destination"}, {"ID_B_COPY", "Copy"},
                    {"ID_B_COPYALL", "Copy All"}, {"ID_B_UP", "Up"},   {"ID_B_DOWN", "Down"},
                    {"ID_B_REMOVE", "Remove"},    {"ID_B_INSERT", "Insert blank"}, {"ID_B_SORT", "Sort Alpha"},
                    {"ID_B_EXPORT", "Start Export"}};
    for (const auto& control : controls) {
        wxWindow* window = FindChild<wxWindow>(&dialog, control.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetLabel(), control.label) << control.name;
        // The destination has had nothing copied into it at this point, so the buttons that act on
        // its rows are expected to be enabled even with no row to act on.
        EXPECT_TRUE(window->IsEnabled()) << control.name;
    }
    auto* up = FindChild<wxButton>(&dialog, "ID_B_UP");
    auto* down = FindChild<wxButton>(&dialog, "ID_B_DOWN");
    EXPECT_EQ(up->GetFont().GetPointSize(), 9);
    EXPECT_EQ(down->GetFont().GetFaceName(), "Trebuchet MS");
    EXPECT_NE(up->GetFont().GetFaceName(), "Trebuchet MS");
    EXPECT_EQ(FindChild<wxButton>(&dialog, "ID_B_EXPORT")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(SorterWindowTest, GrowsButNeverShrinksBelowItsOpeningSize) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    SorterWindow dialog(*session, path);
    const wxSize opening = dialog.GetSize();
    // The minimum size equals the size the window opens with, which is what stops the user from
    // shrinking it.
    EXPECT_EQ(dialog.GetMinSize(), opening);
    EXPECT_FALSE(dialog.HasFlag(wxMAXIMIZE_BOX));
    auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
    auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
    const wxSize sourceBefore = source->GetSize();
    const wxSize destinationBefore = destination->GetSize();
    dialog.SetSize(opening.x + 200, opening.y + 150);
    // Runs the sizers at once, so the lists have their new sizes before they are measured, without
    // waiting for a size event.
    dialog.Layout();
    // Both lists must gain in both directions. A layout that gave all the extra width to one of
    // them would fail here.
    EXPECT_GT(source->GetSize().x, sourceBefore.x);
    EXPECT_GT(source->GetSize().y, sourceBefore.y);
    EXPECT_GT(destination->GetSize().x, destinationBefore.x);
    EXPECT_GT(destination->GetSize().y, destinationBefore.y);
}

TEST_F(SorterWindowTest, UnreadableSourceGivesAnEmptyList) {
    for (const char* unreadable : {"/nonexistent/bank.pc3", ""}) {
        // The session is replaced while no window refers to it, as the window of the previous pass
        // is already destroyed. The member `session` does not get in the way of the namespace: a
        // name before :: is looked up among namespaces and types, not variables.
        session = std::make_unique<session::Workspace>(pc3::ObjectKind::Programs);
        SorterWindow dialog(*session, unreadable);
        auto* source = FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX");
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetItemCount(), 0);
        EXPECT_EQ(source->GetColumnCount(), 2);
    }
}

// A relative argument joined to the current folder with this platform's
// separator names the file, so its objects are listed.
TEST_F(SorterWindowTest, RelativeArgumentListsTheFileInTheCurrentFolder) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    const wxString previous = wxGetCwd();
    // The current folder belongs to the whole process. It must be the bank's folder when
    // CurrentFolder is called below, since the bare file name is joined to what that returns.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(folder.Path())));
    const wxString fileName = wxFileName(wxString::FromUTF8(path)).GetFullName();
    const std::string argument = platform::files::JoinedToFolder(
        fileName.utf8_string(), platform::files::CurrentFolder(), platform::files::PreferredSeparator);
    SorterWindow dialog(*session, argument);
    // Restored before the check, so that later tests do not start in this test's folder, whatever
    // the result.
    wxSetWorkingDirectory(previous);
    EXPECT_EQ(FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX")->GetItemCount(), 5);
}

// A damaged file lists what comes before the damage and, once the window is
// up, says in one message where reading stopped, why, and what is listed.
TEST_F(SorterWindowTest, DamagedSourceSaysWhereReadingStoppedOnceTheWindowIsUp) {
    std::vector<bank_builder::Bytes> records = {Record(0x8A, 5, "Grand Piano"), Record(0x9B, 99, "A Setup"),
                                           Record(0x8A, 17, "Bass")};
    // The size of a bank with just the sound records is the offset where the next record will
    // start, so it is the byte the message must name. This holds because both banks are built with
    // the same second argument; change one call and the other must follow.
    const std::size_t damageAt = bank_builder::MakeBank(records, false).size();
    bank_builder::Bytes cut = Record(0x8A, 3, "Cut");
    // The record claims a length of 4000, far more than the file has left, so reading stops at its
    // start. "Cut" is therefore counted and listed in neither mode: 2 Programs and 1 Setup remain.
    bank_builder::SetLengthField(cut, 4000);
    records.push_back(cut);
    const struct {
        pc3::ObjectKind mode;
        const char* message;
        int listed;
    } cases[] = {
        {pc3::ObjectKind::Programs, " 2 Programs were read and are listed.", 2},
        {pc3::ObjectKind::Setups, " 1 Setup was read and is listed.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(pc3::KindName(c.mode));
        UseSource(bank_builder::MakeBank(records, false), c.mode);
        // In place before the window is built, so a message raised as early as the constructor
        // would be caught by the check for an empty list below.
        MessageBoxRecorder recorder;
        SorterWindow dialog(*session, path);
        EXPECT_TRUE(recorder.boxes.empty());  // not before the window shows
        dialog.Show();
        Yield();
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].caption, "Message");
        EXPECT_EQ(recorder.boxes[0].message, "This file is damaged: reading stopped at byte " +
                                                 std::to_string(damageAt) +
                                                 " (a record running past the end of the file)." + c.message);
        EXPECT_EQ(recorder.boxes[0].parent, &dialog);  // above the window
        EXPECT_EQ(FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX")->GetItemCount(), c.listed);
    }
}

// A sound file says nothing; a file that cannot be opened says so with the
// system's reason, and the window still opens, empty, ready for more files.
TEST_F(SorterWindowTest, OnlyAFileThatCannotBeReadGetsAMessage) {
    const struct {
        bool sound;
        const char* message;
    } cases[] = {
        {true, nullptr},
        {false, "Cannot open the file \"/nonexistent/bank.pc3\": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sound);
        UseSource(SampleBank(), pc3::ObjectKind::Programs);
        MessageBoxRecorder recorder;
        SorterWindow dialog(*session, c.sound ? path : "/nonexistent/bank.pc3");
        dialog.Show();
        Yield();
        // A null message stands for silence. The pass ends here, because there is no recorded box
        // to look at.
        if (!c.message) {
            EXPECT_TRUE(recorder.boxes.empty());
            continue;
        }
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].message, c.message);
        EXPECT_EQ(FindChild<wxListCtrl>(&dialog, "ID_SOURCEBOX")->GetItemCount(), 0);
    }
}

// An empty source list says why once the window is up: the file holds none
// of the chosen kind, and what it holds instead.
TEST_F(SorterWindowTest, SourceWithNoneOfTheKindSaysWhatItHolds) {
    // The first bank shows plural and singular side by side: two Programs, and one record of type
    // 0x70, which is neither Program nor Setup and so counts as "other". The second has no
    // records, which is reported as an empty bank and not as damage.
    const struct {
        pc3::ObjectKind mode;
        bank_builder::Bytes bank;
        const char* message;
    } cases[] = {
        {pc3::ObjectKind::Setups,
         bank_builder::MakeBank({Record(0x8A, 1, "A"), Record(0x8A, 2, "B"), Record(0x70, 3, "C")}),
         "This file holds no Setups. It holds 2 Programs and 1 other record."},
        {pc3::ObjectKind::Programs, bank_builder::MakeBank({}),
         "This file holds no Programs. It holds no records at all."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        UseSource(c.bank, c.mode);
        MessageBoxRecorder recorder;
        SorterWindow dialog(*session, path);
        EXPECT_TRUE(recorder.boxes.empty());  // not before the window shows
        dialog.Show();
        Yield();
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].caption, "Message");
        EXPECT_EQ(recorder.boxes[0].message, c.message);
        EXPECT_EQ(recorder.boxes[0].parent, &dialog);
    }
}

// File names show as the system gives them, in both lists' "Bank" column
// and to a screen reader, while object names stay one byte one character.
TEST_F(SorterWindowTest, AccentedBankNamesShowAsTheSystemGivesThem) {
    UseSource(SampleBank(), pc3::ObjectKind::Programs);
    // File names are UTF-8, while the object name written below holds the single Latin-1 byte E8.
    // Mixing up the two encodings would garble one of them. The file names differ, so the Bank
    // column shows no folder, not even the accented one.
    const std::string cafe = folder / "Caf\xC3\xA9 Sounds.PC3", bank = folder / "\xC3\xBCn\xC3\xAF/B\xC3\xA4nk 1.PC3";
    std::filesystem::create_directories(std::filesystem::u8path(bank).parent_path());
    for (const std::string& file : {cafe, bank})
        ASSERT_TRUE(bank_builder::WriteBytes(file, bank_builder::MakeBank({Record(0x8A, 1, "Cr\xE8me")})));
    SorterWindow dialog(*session, cafe);
    dialog.AddSourceFiles(wxArrayString(1, wxString::FromUTF8(bank)));
    dialog.Show();
    Yield();
    // Fetched as a VirtualList because RowArea, needed for the accessibility check, is not part of
    // wxListCtrl.
    auto* source = FindChild<ui::VirtualList>(&dialog, "ID_SOURCEBOX");
    auto* destination = FindChild<wxListCtrl>(&dialog, "ID_DESTBOX");
    Click(FindChild<wxWindow>(&dialog, "ID_B_COPYALL"));
    const std::vector<std::vector<wxString>> rows = {
        {"1", wxString::FromUTF8("Cr\xC3\xA8me"), wxString::FromUTF8("Caf\xC3\xA9 Sounds.PC3")},
        {"1", wxString::FromUTF8("Cr\xC3\xA8me"), wxString::FromUTF8("B\xC3\xA4nk 1.PC3")}};
    EXPECT_EQ(Rows(source), rows);
    // The destination shows the same names and banks. Just the second number differs: both objects
    // are stored as 1, but the second one sits in slot 2.
    std::vector<std::vector<wxString>> slots = rows;
    slots[1][0] = "2";
    EXPECT_EQ(Rows(destination), slots);

    // The widget owns this accessible object, so it is not released here, unlike the cells fetched
    // below.
    AtkObject* table = gtk_widget_get_accessible(source->RowArea()->GetHandle());
    ASSERT_TRUE(ATK_IS_TABLE(table));
    int bankColumn = -1;
    // The column is found by its description, so the test does not rely on the accessible table
    // having the same column positions as the list.
    for (int column = 0; column < atk_table_get_n_columns(ATK_TABLE(table)); ++column)
        if (std::string(atk_table_get_column_description(ATK_TABLE(table), column)) == "Bank") bankColumn = column;
    ASSERT_NE(bankColumn, -1);
    std::vector<std::string> spoken;
    for (int row = 0; row < 2; ++row) {
        // atk_table_ref_at hands over a reference that must be released. The name belongs to the
        // cell, so it is copied into a string before the unref.
        AtkObject* cell = atk_table_ref_at(ATK_TABLE(table), row, bankColumn);
        spoken.push_back(atk_object_get_name(cell));
        g_object_unref(cell);
    }
    EXPECT_EQ(spoken, (std::vector<std::string>{"Caf\xC3\xA9 Sounds.PC3", "B\xC3\xA4nk 1.PC3"}));
}
