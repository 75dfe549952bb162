// The sorter window's context menu and its plan commands, in the real
// window with real X key and mouse events: the menu opened every way lists
// every command with its key and runs the one chosen; a plan opened takes
// the destination's place as one step of the history, marks what it could
// not find as it was until it is saved again; a contents list is written in
// the format of the type chosen in the save dialog.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "bounded_message.h"
#include "close_guard.h"
#include "list_rows.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"
#include "window_input.h"

using namespace order;
using namespace session;
using namespace ui;

namespace {

// GTK's file dialog keeps its settings in memory, with no desktop session.
const bool settingsInMemory = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;

bank_builder::Bytes Program(const std::string& name, std::size_t dataBytes = 10) {
    return bank_builder::MakeRecord(0x8A, 1, name, dataBytes);
}

// Programs in source rows 0..4: Cello, Bass, Alto, Drüms (its name in
// ISO-8859-1, as stored), Bells.
const char* const Drums = "Dr\xFCms";
const char* const ShownDrums = "Dr\xC3\xBCms";  // as the window shows it, in UTF-8

bank_builder::Bytes SourceBank() {
    return bank_builder::MakeBank({Program("Cello"), Program("Bass"), Program("Alto"), Program(Drums),
                                   Program("Bells")});
}

// The texts of the name column and, when there is one, the "Status" column.
std::vector<std::string> ShownRows(wxListCtrl* list) {
    int status = -1;
    for (int column = 2; column < list->GetColumnCount(); ++column) {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, item);
        if (item.GetText() == "Status") status = column;
    }
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        wxString text = list->GetItemText(row, 1);
        if (status != -1 && !list->GetItemText(row, status).empty()) text += " (" + list->GetItemText(row, status) + ")";
        rows.push_back(std::string(text.utf8_str()));
    }
    return rows;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// While it lives: every message box is recorded and answered OK; a file
// dialog shows, and once it is up `fill` runs with it (it types the path).
class DialogDriver : public wxModalDialogHook {
public:
    DialogDriver() { Register(); }
    std::vector<wxString> messages;
    std::vector<wxFileDialog*> fileDialogs;  // valid only while each shows
    std::function<void(wxFileDialog&)> fill;
    int answer = wxID_OK;  // to every message box: OK, or wxID_HELP for "Locate bank…"

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return answer;
        }
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        // GTK's file dialog comes here twice as it shows, the second time
        // through the dialog it is made of.
        if (files && (fileDialogs.empty() || fileDialogs.back() != files)) {
            fileDialogs.push_back(files);
            if (fill) wxTheApp->CallAfter([this, files] { fill(*files); });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Types `path` whole into a file dialog that is up, and Enter.
void TypePath(wxFileDialog& dialog, const std::string& path) {
    Pause(20);  // the dialog reads its folder in the background
    dialog.Raise();
    Yield();
    wxUIActionSimulator sim;
    sim.Char('A', wxMOD_CONTROL);
    Pause();
    sim.Text(path.c_str());
    Pause();
    sim.Char(WXK_RETURN);
    Pause();
}

class PlanWindowTest : public WindowInputTest {
protected:
    // The window on `bank`, shown with the display's keyboard, and `copied`
    // source rows copied in this order.
    void Open(const std::vector<long>& copied, const bank_builder::Bytes& bank = SourceBank()) {
        ShowWindow(bank);
        for (const long row : copied) CopyRows({row});
        Yield();
    }

    // A plan of the source bank written by a session of its own, as an
    // earlier run saves it: the source rows `rows` (-1 a blank).
    std::string SavePlanOf(const std::vector<std::int32_t>& rows) {
        Workspace earlier(pc3::ObjectKind::Programs);
        earlier.AddSourceFile(path);
        for (const std::int32_t row : rows) {
            if (row < 0)
                earlier.Current().InsertBlank(NoRow);
            else
                earlier.Current().Copy({row}, NoRow);
        }
        const std::string plan = folder / "gig.vplan";
        EXPECT_FALSE(earlier.SavePlan(plan));
        return plan;
    }
};

}  // namespace

// Every way of opening the menu, on either list: every command with its
// key, each enabled when it would do something, and the one chosen done.
TEST_F(PlanWindowTest, ContextMenuHoldsEveryCommandAndRunsTheOneChosen) {
    const std::vector<std::string> labels = {
        "Copy\tEnter",       "Copy All",           "Place at own numbers\tCtrl+K", "Favourite\tCtrl+D",
        "Tags\u2026\tCtrl+T", "Filter\tCtrl+F",   "Remove\tDelete",
        "Insert blank\tInsert", "Up\tAlt+Up",      "Down\tAlt+Down",
        "Sort Alpha",        "Undo\tCtrl+Z",       "Redo\tCtrl+Y",      "Programs\tCtrl+1", "Setups\tCtrl+2",
        "Add PC3 files\u2026\tCtrl+O", "Add folder\u2026\tCtrl+Shift+O",
        "Open plan\u2026", "Locate bank\u2026", "Save plan\u2026\tCtrl+S",
        "Save contents list\u2026", "Start Export"};
    const struct {
        const char* name;
        const char* list;
        Gesture gesture;
        long sourceSelected;  // selected before, or -1
        long destinationSelected;
        std::vector<bool> enabled;  // in the order of `labels`
        const char* choice;
        std::vector<std::string> rows;  // the destination afterwards
        long selectedAfter;             // its selected row afterwards
    } cases[] = {
        {"Shift+F10 in the source list, Copy", Source, Gesture::ShiftF10, 3, -1,
         {1, 1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1}, "Copy", {"Cello", "Bass", "Alto", ShownDrums}, -1},
        {"the Menu key in the destination list, Remove", Destination, Gesture::MenuKey, -1, 1,
         {0, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1}, "Remove", {"Cello", "Alto"}, 1},
        {"a right click on the last destination row, Up", Destination, Gesture::RightClick, -1, -1,
         {0, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1}, "Up", {"Cello", "Alto", "Bass"}, 1},
        {"a right click on a source row, Esc", Source, Gesture::RightClick, -1, 0,
         {1, 1, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1}, "", {"Cello", "Bass", "Alto"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({0, 1, 2});
        if (c.sourceSelected >= 0) source->SetItemState(c.sourceSelected, 6, 6);
        if (c.destinationSelected >= 0) destination->SetItemState(c.destinationSelected, 6, 6);
        wxListCtrl* list = FindChild<wxListCtrl>(dialog.get(), c.list);
        // A right click selects the row it is on.
        const long clicked = c.list == Source ? 1 : 2;
        const std::vector<ShownItem> shown = UseMenu(list, c.gesture, clicked, c.choice);

        ASSERT_EQ(shown.size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(shown[i].label, labels[i]);
            EXPECT_EQ(shown[i].enabled, c.enabled[i]) << labels[i];
        }
        EXPECT_EQ(ShownRows(destination), c.rows);
        EXPECT_EQ(destination->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), c.selectedAfter);
        dialog.reset();
    }
}

// Opening a plan replaces the rows as one step: Undo gives back the rows
// before it, Redo the plan's again, marks and all. A changed mark stays until
// Ctrl+S saves the plan where it was opened from, without a dialog; a
// missing row stays missing, its name shown and saved. Then closing asks
// nothing.
TEST_F(PlanWindowTest, OpenedPlanIsOneStepAndKeepsItsMarksUntilSaved) {
    UseSource(SourceBank(), pc3::ObjectKind::Programs);
    const std::string plan = SavePlanOf({0, 2, -1, 3, 4});
    // The bank's new version: Alto has other bytes under its name, Drums is
    // gone, Bells has moved.
    Open({1, 1}, bank_builder::MakeBank({Program("Cello"), Program("Bass"), Program("Alto", 12), Program("Bells")}));
    DialogDriver dialogs;
    dialogs.fill = [&plan](wxFileDialog& files) { TypePath(files, plan); };
    UseMenu(destination, Gesture::ShiftF10, 0, "Open plan\u2026");
    Pause();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::vector<std::string> told = {"Moved",   "row 5 \"Bells\"", "Changed", "row 2 \"Alto\"",
                                           "Missing", "row 4 \"" + std::string(ShownDrums) + "\""};
    for (const std::string& words : told)
        EXPECT_NE(dialogs.messages[0].Find(wxString::FromUTF8(words)), wxNOT_FOUND) << words << " in " << dialogs.messages[0];

    const std::string missingDrums = std::string(ShownDrums) + " (missing)";
    const std::vector<std::string> opened = {"Cello", "Alto (changed)", "----------", missingDrums, "Bells"};
    EXPECT_EQ(ShownRows(destination), opened);
    EXPECT_EQ(destination->GetItemTextColour(1), ChangedColour());
    EXPECT_EQ(destination->GetItemTextColour(3), MissingColour());
    EXPECT_EQ(destination->GetItemTextColour(2), wxColour(192, 192, 192));  // a blank as it was planned
    EXPECT_EQ(destination->GetItemTextColour(0), *wxBLACK);

    dialog->Raise();
    destination->SetFocus();
    const auto press = [this](int key, int modifiers) {
        sim.Char(key, modifiers);
        Pause(2);
    };
    press('Z', wxMOD_CONTROL);
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Bass", "Bass"}));
    EXPECT_EQ(destination->GetColumnCount(), 2);
    press('Y', wxMOD_CONTROL);
    EXPECT_EQ(ShownRows(destination), opened);

    // Another entry in a marked row ends its mark; the other mark stays.
    destination->SetItemState(2, 6, 6);
    Click(Button("ID_B_UP"));
    EXPECT_EQ(ShownRows(destination),
              (std::vector<std::string>{"Cello", "----------", "Alto", missingDrums, "Bells"}));
    destination->SetFocus();
    press('Z', wxMOD_CONTROL);
    EXPECT_EQ(ShownRows(destination), opened);

    press('S', wxMOD_CONTROL);
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);  // saved where it was opened from
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Cello", "Alto", "----------", missingDrums, "Bells"}));
    EXPECT_EQ(destination->GetColumnCount(), 3);  // Drüms is still missing
    EXPECT_EQ(destination->GetItemTextColour(1), *wxBLACK);
    EXPECT_EQ(destination->GetItemTextColour(3), MissingColour());
    EXPECT_TRUE(MayClose(*session, dialog.get()));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // The saved plan names Alto as it is now, and Drüms as it was planned.
    const std::string text = ReadText(plan);
    EXPECT_NE(text.find("Alto"), std::string::npos);
    EXPECT_NE(text.find(" 4 "), std::string::npos);
    EXPECT_NE(text.find("Dr\xC3\xBCms\n"), std::string::npos) << text;
}

// A plan whose bank was renamed: its rows show as missing with their names and
// bank, Ctrl+S writes the plan as it was, and "Locate bank…", from the
// context menu or from the opening's message, finds the rows in the file
// chosen.
TEST_F(PlanWindowTest, ARenamedBankKeepsItsRowsUntilLocated) {
    UseSource(SourceBank(), pc3::ObjectKind::Programs);
    const std::string strings = folder / "strings.pc3";
    ASSERT_TRUE(bank_builder::WriteBytes(strings, bank_builder::MakeBank({Program("Violins"), Program("Violas", 12)})));
    const std::string plan = folder / "gig.vplan";
    {
        Workspace earlier(pc3::ObjectKind::Programs);
        earlier.AddSourceFile(path);
        earlier.AddSourceFile(strings);
        earlier.Current().Copy({0, 5}, NoRow);
        earlier.Current().InsertBlank(NoRow);
        earlier.Current().Copy({6}, NoRow);
        ASSERT_FALSE(earlier.SavePlan(plan));
    }
    const std::string before = ReadText(plan);
    const std::string moved = folder / "moved.pc3";
    std::filesystem::rename(strings, moved);
    const std::vector<std::string> missing = {"Cello", "Violins (missing)", "----------", "Violas (missing)"};
    const std::vector<std::string> found = {"Cello", "Violins", "----------", "Violas"};
    const auto bankOf = [this](long row) {
        for (int column = 2; column < destination->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            destination->GetColumn(column, item);
            if (item.GetText() == "Bank") return std::string(destination->GetItemText(row, column).utf8_str());
        }
        return std::string("no Bank column");
    };
    const auto press = [this](int key, int modifiers) {
        dialog->Raise();
        destination->SetFocus();
        Pause(2);
        sim.Char(key, modifiers);
        Pause(2);
    };

    for (const bool fromMessage : {false, true}) {
        SCOPED_TRACE(fromMessage ? "from the message" : "from the context menu");
        ASSERT_TRUE(bank_builder::WriteBytes(plan, std::vector<std::uint8_t>(before.begin(), before.end())));
        Open({});
        DialogDriver dialogs;
        dialogs.fill = [&moved](wxFileDialog& files) { TypePath(files, moved); };
        if (fromMessage) dialogs.answer = wxID_HELP;
        dialog->OpenPlan(wxString::FromUTF8(plan));
        Pause();
        ASSERT_GE(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].Find("strings.pc3"), wxNOT_FOUND) << dialogs.messages[0];
        EXPECT_NE(dialogs.messages[0].Find("row 4 \"Violas\""), wxNOT_FOUND) << dialogs.messages[0];
        if (!fromMessage) {
            EXPECT_TRUE(dialogs.fileDialogs.empty());
            EXPECT_EQ(ShownRows(destination), missing);
            EXPECT_EQ(bankOf(1), "strings.pc3");
            EXPECT_EQ(destination->GetItemTextColour(3), MissingColour());
            press('S', wxMOD_CONTROL);
            EXPECT_TRUE(dialogs.fileDialogs.empty());  // saved where it was opened from
            EXPECT_EQ(ReadText(plan), before);
            UseMenu(destination, Gesture::ShiftF10, 0, "Locate bank\u2026");
            Pause();
        }
        ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
        EXPECT_EQ(ShownRows(destination), found);
        EXPECT_EQ(bankOf(3), "moved.pc3");
        press('S', wxMOD_CONTROL);
        const std::string saved = ReadText(plan);
        EXPECT_NE(saved.find("\nbank moved.pc3\n"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("strings.pc3"), std::string::npos) << saved;
        dialog.reset();
    }
}

// Undo of an opening takes back the plan it was opened from: Ctrl+S then
// asks for a name, as with no plan, and the plan opened stays as it was.
TEST_F(PlanWindowTest, UndoOfAnOpeningThenSaveAsksForAName) {
    Open({1});
    const std::string plan = SavePlanOf({0, 2});
    const std::string before = ReadText(plan);
    DialogDriver dialogs;
    dialog->OpenPlan(wxString::FromUTF8(plan));
    Pause();
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Cello", "Alto"}));
    dialogs.fill = [this](wxFileDialog& files) { TypePath(files, folder / "other"); };
    dialog->Raise();
    destination->SetFocus();
    Pause(2);
    sim.Char('Z', wxMOD_CONTROL);
    Pause(2);
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Bass"}));
    sim.Char('S', wxMOD_CONTROL);
    Pause();
    EXPECT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(ReadText(plan), before);
    EXPECT_EQ(session->PlanPath(), folder / "other.vplan");
}

// A plan of 512 rows that all moved: the message shows its first lines and
// how many more there are, the whole list scrolls in its details, and its
// OK button is on screen, where a real click closes it.
TEST_F(PlanWindowTest, LongMessageKeepsItsButtonOnScreen) {
    std::vector<bank_builder::Bytes> programs;
    for (int i = 0; i < 512; ++i) programs.push_back(Program("P" + std::to_string(i)));
    UseSource(bank_builder::MakeBank(programs), pc3::ObjectKind::Programs);
    std::vector<std::int32_t> rows;
    for (std::int32_t row = 0; row < 512; ++row) rows.push_back(row);
    const std::string plan = SavePlanOf(rows);
    std::reverse(programs.begin(), programs.end());
    Open({}, bank_builder::MakeBank(programs));

    // Watches the message as it shows, then presses its OK button.
    class Watcher : public wxModalDialogHook {
    public:
        Watcher() { Register(); }
        wxString message, shown, details;
        wxRect screen, box, ok;
        bool closedByClick = false;

    protected:
        int Enter(wxDialog* dialog) override {
            auto* bounded = dynamic_cast<BoundedMessageDialog*>(dialog);
            if (!bounded) return wxID_NONE;
            message = bounded->GetMessage();
            wxTheApp->CallAfter([this, bounded] { Press(*bounded); });
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}

    private:
        void Press(BoundedMessageDialog& dialog) {
            Yield();
            screen = wxDisplay(&dialog).GetGeometry();
            box = dialog.GetScreenRect();
            wxWindow* button = dialog.FindWindow(wxID_OK);
            ASSERT_NE(button, nullptr);
            ok = button->GetScreenRect();
            for (wxWindow* child : dialog.GetChildren())
                if (auto* text = dynamic_cast<wxStaticText*>(child)) shown = text->GetLabel();
            if (auto* text = FindTextCtrl(&dialog)) details = text->GetValue();
            wxUIActionSimulator sim;
            sim.MouseMove(ok.GetPosition() + wxPoint(ok.width / 2, ok.height / 2));
            Yield();
            sim.MouseClick();
            for (int i = 0; i < 40 && dialog.IsModal(); ++i) {
                wxMilliSleep(50);
                Yield();
            }
            closedByClick = !dialog.IsModal();
            if (dialog.IsModal()) dialog.EndModal(wxID_OK);
        }
        static wxTextCtrl* FindTextCtrl(wxWindow* window) {
            for (wxWindow* child : window->GetChildren()) {
                if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return text;
                if (wxTextCtrl* found = FindTextCtrl(child)) return found;
            }
            return nullptr;
        }
    } watcher;

    dialog->OpenPlan(wxString::FromUTF8(plan));
    Pause();
    EXPECT_TRUE(watcher.message.StartsWith("Moved in their bank, found by their bytes:\n  row 1 \"P0\"\n"));
    EXPECT_TRUE(watcher.message.EndsWith("  row 512 \"P511\"")) << watcher.message.Right(40);
    EXPECT_TRUE(watcher.shown.EndsWith("  row 9 \"P8\"\nand 503 more lines.")) << watcher.shown;
    EXPECT_EQ(watcher.details, watcher.message);
    EXPECT_TRUE(watcher.screen.Contains(watcher.ok)) << "OK at " << watcher.ok.y << ", screen " << watcher.screen.height;
    EXPECT_LT(watcher.box.height, watcher.screen.height / 2);
    EXPECT_TRUE(watcher.closedByClick);
    EXPECT_EQ(destination->GetItemCount(), 512);
}

// A plan that cannot be read: one message naming it, and the destination
// and its history as they were.
TEST_F(PlanWindowTest, UnreadablePlanChangesNothing) {
    Open({1, 2});
    const std::string plan = folder / "broken.vplan";
    ASSERT_TRUE(bank_builder::WriteBytes(plan, {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'a', 'n', '\n'}));
    DialogDriver dialogs;
    dialog->OpenPlan(wxString::FromUTF8(plan));
    Pause();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].Find("broken.vplan"), wxNOT_FOUND) << dialogs.messages[0];
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Bass", "Alto"}));
    sim.Char('Z', wxMOD_CONTROL);  // Undo takes back the last Copy: the plan made no step
    Pause(2);
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Bass"}));
}

// The first Ctrl+S asks for the name, proposing the source's name with
// ".vplan" in its folder; a name typed without it gets it.
TEST_F(PlanWindowTest, FirstSaveProposesTheSourcesNameAndAddsTheExtension) {
    Open({4, 0});
    DialogDriver dialogs;
    wxString proposedName, proposedFolder;
    dialogs.fill = [&](wxFileDialog& files) {
        proposedName = files.GetFilename();
        proposedFolder = files.GetDirectory();
        TypePath(files, folder / "Tonight");
    };
    sim.Char('S', wxMOD_CONTROL);
    Pause();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(proposedName, "source.vplan");
    EXPECT_EQ(proposedFolder.utf8_string(), folder.Path());
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(session->PlanPath(), folder / "Tonight.vplan");
    EXPECT_FALSE(session->HasUnsavedWork());
}

// A name typed with ".html" or ".csv" (any letter case) decides the
// format; any other name takes the type chosen and its extension.
TEST_F(PlanWindowTest, ContentsListTakesTheTypedExtensionElseTheTypeChosen) {
    const struct {
        int type;
        const char* typed;
        const char* written;
        const char* begins;
    } cases[] = {
        {0, "list", "list.html", "<!DOCTYPE html>"},
        {1, "list", "list.csv", "slot,name,number"},
        {1, "other.html", "other.html", "<!DOCTYPE html>"},
        {0, "typed-name.csv", "typed-name.csv", "slot,name,number"},
        {0, "SHOUT.CSV", "SHOUT.CSV", "slot,name,number"},
        {1, "list.csv.txt", "list.csv.txt.csv", "slot,name,number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        Open({0, 3});
        DialogDriver dialogs;
        dialogs.fill = [&](wxFileDialog& files) {
            files.SetFilterIndex(c.type);
            TypePath(files, folder / c.typed);
        };
        UseMenu(source, Gesture::ShiftF10, 0, "Save contents list\u2026");
        Pause();
        ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
        const std::string text = ReadText(folder / c.written);
        EXPECT_EQ(text.substr(0, std::string(c.begins).size()), c.begins);
        EXPECT_NE(text.find(ShownDrums), std::string::npos);  // the page and the CSV are UTF-8
        dialog.reset();
    }
}

// The "Status" column stays after the others when a second bank brings the
// "Bank" column, and goes with the last mark.
TEST_F(PlanWindowTest, StatusColumnStaysLastWhenABankIsAdded) {
    UseSource(SourceBank(), pc3::ObjectKind::Programs);
    const std::string plan = SavePlanOf({2, 4});
    Open({}, bank_builder::MakeBank({Program("Alto", 12), Program("Bells")}));
    DialogDriver dialogs;
    dialog->OpenPlan(wxString::FromUTF8(plan));
    const std::string other = folder / "other.pc3";
    ASSERT_TRUE(bank_builder::WriteBytes(other, SourceBank()));
    dialog->AddSourceFiles(wxArrayString(1, wxString::FromUTF8(other)));
    Pause();

    const auto headings = [this] {
        std::vector<std::string> texts;
        for (int column = 0; column < destination->GetColumnCount(); ++column) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            destination->GetColumn(column, item);
            texts.push_back(std::string(item.GetText().utf8_str()));
        }
        return texts;
    };
    EXPECT_EQ(headings(), (std::vector<std::string>{"#", "Name", "Bank", "Status"}));
    EXPECT_EQ(destination->GetItemText(0, 2), "source.pc3");
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Alto (changed)", "Bells"}));
    destination->SetItemState(0, 6, 6);
    Click(Button("ID_B_REMOVE"));
    EXPECT_EQ(headings(), (std::vector<std::string>{"#", "Name", "Bank"}));
    EXPECT_EQ(ShownRows(destination), (std::vector<std::string>{"Bells"}));
}

// The status line says what the last save or export did, and the contents
// list is titled by the last export, else the plan, never by a source bank.
TEST_F(PlanWindowTest, StatusLineAndContentsTitleFollowTheLastSaveAndExport) {
    Open({0, 3});
    auto* status = FindChild<wxStaticText>(dialog.get(), "ID_STATUSLINE");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetLabel(), "");
    DialogDriver dialogs;
    std::string typed;
    dialogs.fill = [&](wxFileDialog& files) { TypePath(files, folder / typed); };
    const auto contentsTitle = [&](const std::string& name) {
        typed = name;
        UseMenu(source, Gesture::ShiftF10, 0, "Save contents list\u2026");
        Pause();
        const std::string page = ReadText(folder / (name + ".html"));
        const std::size_t start = page.find("<h1>"), end = page.find("</h1>");
        return start == std::string::npos || end == std::string::npos ? page : page.substr(start + 4, end - start - 4);
    };

    EXPECT_EQ(contentsTitle("first"), "Velmorin contents list");
    EXPECT_EQ(status->GetLabel(), "Saved the contents list first.html");

    typed = "gig";
    dialog->Raise();
    source->SetFocus();
    sim.Char('S', wxMOD_CONTROL);
    Pause();
    EXPECT_EQ(status->GetLabel(), "Saved the plan gig.vplan");
    EXPECT_EQ(contentsTitle("second"), "gig.vplan");

    typed = "Gig Live v1.2";
    Click(Button("ID_B_EXPORT"));
    Pause();
    EXPECT_EQ(status->GetLabel(), "Exported 2 Programs to Gig Live v1.2.PC3");
    EXPECT_EQ(contentsTitle("third"), "Gig Live v1.2.PC3");
    EXPECT_TRUE(dialogs.messages.empty());
}

// Marks come and go without the window changing width: "Status" takes its
// width from "Name" and gives it back.
TEST_F(PlanWindowTest, StatusColumnKeepsTheWindowsWidth) {
    UseSource(SourceBank(), pc3::ObjectKind::Programs);
    const std::string plan = SavePlanOf({2, 4});
    Open({}, bank_builder::MakeBank({Program("Alto", 12), Program("Bells")}));
    const int windowWidth = dialog->GetSize().x, listWidth = destination->GetSize().x;
    const int nameWidth = destination->GetColumnWidth(1);
    const auto columnsWidth = [this] {
        int sum = 0;
        for (int column = 0; column < destination->GetColumnCount(); ++column) sum += destination->GetColumnWidth(column);
        return sum;
    };
    const int columnsBefore = columnsWidth();
    DialogDriver dialogs;
    dialog->OpenPlan(wxString::FromUTF8(plan));
    Pause();
    ASSERT_EQ(destination->GetColumnCount(), 3);
    EXPECT_EQ(dialog->GetSize().x, windowWidth);
    EXPECT_EQ(destination->GetSize().x, listWidth);
    EXPECT_EQ(columnsWidth(), columnsBefore);
    EXPECT_LT(destination->GetColumnWidth(1), nameWidth);

    dialog->Raise();
    destination->SetFocus();
    sim.Char('S', wxMOD_CONTROL);  // saving clears the marks
    Pause();
    ASSERT_EQ(destination->GetColumnCount(), 2);
    EXPECT_EQ(dialog->GetSize().x, windowWidth);
    EXPECT_EQ(destination->GetColumnWidth(1), nameWidth);
}

// A name the column cuts shows whole in a tooltip over its cell; a name
// that fits shows none.
TEST_F(PlanWindowTest, CutNameShowsWholeInATooltip) {
    const std::string longName = "Warm Analog Strings Layered With Choir";
    Open({}, bank_builder::MakeBank({Program(longName), Program("Bass")}));
    wxWindow* rows = dynamic_cast<VirtualList*>(source)->RowArea();
    sim.MouseMove(RowPoint(source, 0));
    Pause();
    EXPECT_EQ(rows->GetToolTipText(), wxString::FromUTF8(longName));
    sim.MouseMove(RowPoint(source, 1));
    Pause();
    EXPECT_EQ(rows->GetToolTip(), nullptr);
}
