// The real file dialogs of the toolkit with the program's file types: which
// files they show, and the name the export's save dialog returns.
#include <cstdlib>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "file_dialogs.h"
#include "gui_fixture.h"

using namespace ui;

namespace {

// GTK's file dialog keeps its settings in memory, with no desktop session.
const bool settingsInMemory = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;

// Once the dialog is up and has listed its folder, gives it the keyboard
// and types `keys`, each a key code with its modifiers, and `text` before
// the Enter among them.
void TypeIntoDialogOnceShown(wxDialog& dialog, std::vector<std::pair<int, int>> keys, const wxString& text = {}) {
    wxTheApp->CallAfter([&dialog, keys, text] {
        for (int i = 0; i < 20; ++i) {  // the dialog reads its folder in the background
            wxMilliSleep(50);
            Yield();
        }
        dialog.Raise();
        Yield();
        wxUIActionSimulator sim;
        bool typed = false;
        for (const auto& [key, modifiers] : keys) {
            if (key == WXK_RETURN && !typed && !text.empty()) {  // the text goes in before Enter
                sim.Text(text.ToAscii());
                typed = true;
            }
            sim.Char(key, modifiers);
            for (int i = 0; i < 4; ++i) {
                wxMilliSleep(50);
                Yield();
            }
        }
    });
}

// Answers Yes to every message box, and records it; other dialogs show.
class YesToMessageBoxes : public wxModalDialogHook {
public:
    YesToMessageBoxes() { Register(); }
    std::vector<wxString> messages;
    wxDialog* shown = nullptr;  // the last other dialog shown

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box) {
            shown = dialog;
            return wxID_NONE;
        }
        messages.push_back(box->GetMessage());
        return wxID_YES;
    }
    void Exit(wxDialog*) override {}
};

using FileDialogsTest = SessionTest;

}  // namespace

TEST_F(FileDialogsTest, OpenDialogShowsPC3FilesInEveryLetterCase) {
    for (const char* name : {"UPPER.PC3", "lower.pc3", "Mixed.Pc3", "notes.txt", "PC3"})
        ASSERT_TRUE(bank_builder::WriteBytes(folder / name, bank_builder::MakeBank({})));
    // Several files may be chosen, so that "select all" shows what is listed.
    wxFileDialog dialog(nullptr, wxT("Select PC3 file"), wxString::FromUTF8(folder.Path()), wxEmptyString,
                        OpenPC3Wildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    TypeIntoDialogOnceShown(dialog, {{'A', wxMOD_CONTROL}, {WXK_RETURN, wxMOD_NONE}});
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    wxArrayString chosen;
    dialog.GetFilenames(chosen);
    chosen.Sort();
    EXPECT_EQ(std::vector<wxString>(chosen.begin(), chosen.end()),
              (std::vector<wxString>{"Mixed.Pc3", "UPPER.PC3", "lower.pc3"}));
}

TEST_F(FileDialogsTest, FileTypesReadPC3ThenAllFiles) {
    for (const wxString& wildcard : {OpenPC3Wildcard(), SavePC3Wildcard()}) {
        wxArrayString labels, patterns;
        ASSERT_EQ(wxParseCommonDialogsFilter(wildcard, labels, patterns), 2);
        EXPECT_EQ(labels[0], "*.PC3");
        EXPECT_EQ(labels[1], "All files");
    }
}

TEST_F(FileDialogsTest, ExportNameTypedWithoutPC3GetsItAndTheReplaceQuestion) {
    const wxString where = wxString::FromUTF8(folder.Path());
    const struct {
        const char* typed;
        const char* chosen;
        bool exists;
        std::size_t questions;
    } cases[] = {
        {"mybank", "mybank.PC3", false, 0},
        {"mybank", "mybank.PC3", true, 1},
        {"Live Set v1.2", "Live Set v1.2.PC3", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.exists ? ", existing" : ", new"));
        if (c.exists) {
            ASSERT_TRUE(bank_builder::WriteBytes(folder / c.chosen, bank_builder::MakeBank({})));
        }
        YesToMessageBoxes answers;
        // The name field holds "EXPORT.PC3": all of it is replaced.
        const wxString typed = c.typed;
        wxTheApp->CallAfter([&answers, typed] {
            ASSERT_NE(answers.shown, nullptr);
            TypeIntoDialogOnceShown(*answers.shown, {{'A', wxMOD_CONTROL}, {WXK_RETURN, wxMOD_NONE}}, typed);
        });
        EXPECT_EQ(ChooseExportPath(where).utf8_string(), wxFileName(where, c.chosen).GetFullPath().utf8_string());
        EXPECT_EQ(answers.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(answers.messages[0], wxString(c.chosen) + " already exists. Replace it?");
        }
    }
}

TEST(PC3Extension, AddedToEveryNameThatDoesNotEndInPC3) {
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"/a/mybank", "/a/mybank.PC3"},
        {"/a/mybank.pc3", "/a/mybank.pc3"},
        {"/a/mybank.PC3", "/a/mybank.PC3"},
        {"/a/mybank.pC3", "/a/mybank.pC3"},
        {"/a/Live Set v1.2", "/a/Live Set v1.2.PC3"},
        {"/a/dotted.name", "/a/dotted.name.PC3"},
        {"/a/bank.pc3.old", "/a/bank.pc3.old.PC3"},
        {"/a/bankpc3", "/a/bankpc3.PC3"},
        {"/a.pc3/mybank", "/a.pc3/mybank.PC3"},
    };
    for (const auto& c : cases) EXPECT_EQ(WithExtension(c.typed, wxT(".PC3")).utf8_string(), c.chosen);
}
