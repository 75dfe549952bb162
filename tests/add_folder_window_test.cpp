// "Add folder…" in the real window: Ctrl+Shift+O and the context menu open
// the toolkit's own folder chooser; a folder typed into it adds the PC3
// files under it in name order, with one summary of those that could not be
// added. Cancel in the chooser changes nothing; Cancel in the progress
// dialog, pressed with a real click while the reading runs, keeps what was
// read and reads nothing more.
#include <cstdlib>
#include <filesystem>

#include <gtk/gtk.h>

#include <wx/dirdlg.h>
#include <wx/progdlg.h>

#include "window_input.h"

namespace {

// GTK's file chooser keeps its settings in memory, with no desktop session.
const bool settingsInMemory = setenv("GSETTINGS_BACKEND", "memory", 1) == 0;


// The chooser's location entry, which Ctrl+L shows.
GtkEntry* LocationEntry(GtkWidget* widget) {
    if (GTK_IS_ENTRY(widget) && gtk_widget_get_mapped(widget)) return GTK_ENTRY(widget);
    if (!GTK_IS_CONTAINER(widget)) return nullptr;
    GtkEntry* found = nullptr;
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) {
            auto* result = static_cast<GtkEntry**>(data);
            if (!*result) *result = LocationEntry(child);
        },
        &found);
    return found;
}

// Answers the folder chooser as a user does once it is up: Ctrl+L, the
// folder's path and Enter, or Esc when `typed` is empty. Message boxes are
// recorded and answered OK.
class FolderChooserAnswer : public wxModalDialogHook {
public:
    explicit FolderChooserAnswer(std::string typed) : typed_(std::move(typed)) { Register(); }
    int choosers = 0;
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            messages.push_back(box->GetMessage());
            return wxID_OK;
        }
        if (!dynamic_cast<wxDirDialog*>(dialog)) return wxID_NONE;
        ++choosers;
        wxTheApp->CallAfter([dialog, typed = typed_] {
            // The chooser is a GTK window; it takes keys once it is mapped
            // and has read its folder, which it does in the background.
            for (int i = 0; i < 100 && !gtk_widget_get_mapped(static_cast<GtkWidget*>(dialog->GetHandle())); ++i) Pause(1);
            Pause(20);
            dialog->Raise();
            Yield();
            wxUIActionSimulator sim;
            if (typed.empty()) {
                sim.Char(WXK_ESCAPE);
            } else {
                sim.Char('L', wxMOD_CONTROL);
                Pause(4);
                sim.Text(typed.c_str());
                // The entry completes a name inline, selected after the
                // text typed, as the folder's names come in: Delete takes
                // the completion back.
                GtkEntry* entry = LocationEntry(static_cast<GtkWidget*>(dialog->GetHandle()));
                ASSERT_NE(entry, nullptr);
                for (int i = 0; i < 10; ++i) {
                    Pause(2);
                    if (gtk_editable_get_selection_bounds(GTK_EDITABLE(entry), nullptr, nullptr)) sim.Char(WXK_DELETE);
                }
                EXPECT_EQ(gtk_entry_get_text(entry), typed);
                sim.Char(WXK_RETURN);
            }
            Pause(4);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::string typed_;
};

class AddFolderWindowTest : public WindowInputTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(settingsInMemory);
        banks = folder / "banks";
        std::filesystem::create_directories(banks + "/sub");
    }
    // The sorter window on a bank of one Program, at the screen's corner.
    void Show() {
        ShowWindow(ProgramsNamed({"Cello"}));
        dialog->Move(0, 0);
        Yield();
        source->SetFocus();
        Yield();
    }
    void Write(const std::string& name, const bank_builder::Bytes& bytes) {
        ASSERT_TRUE(bank_builder::WriteBytes(banks + "/" + name, bytes));
    }
    std::string banks;
};

}  // namespace

// Written out of name order, so that the order of the folder's entries on
// disk cannot pass for it; names compared part by part, so "sub/C.Pc3"
// comes before "sub.pc3".
TEST_F(AddFolderWindowTest, CtrlShiftOAddsTheFoldersBanksInNameOrderWithOneSummary) {
    bank_builder::Bytes damaged = ProgramsNamed({"Drum", "Dulcimer"});
    damaged.resize(damaged.size() - 6);
    Write("sub.pc3", ProgramsNamed({"Sitar"}));
    Write("sub/C.Pc3", ProgramsNamed({"Cymbal"}));
    Write("junk.pc3", bank_builder::Bytes{'j', 'u', 'n', 'k'});
    Write("notes.txt", ProgramsNamed({"Not listed"}));
    Write("damaged.PC3", damaged);
    Write("b.PC3", ProgramsNamed({"Bells", "Bass"}));
    Write("A.pc3", ProgramsNamed({"Alto"}));
    Show();
    FolderChooserAnswer answer(banks);

    Press('O', wxMOD_CONTROL | wxMOD_SHIFT);
    Pause(4);

    EXPECT_EQ(answer.choosers, 1);
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Cello", "Alto", "Bells", "Bass", "Drum", "Cymbal", "Sitar"}));
    const wxString quoted = wxT("\"") + wxString::FromUTF8(banks) + wxT("\"");
    ASSERT_EQ(answer.messages.size(), 1u) << "one summary for the whole folder";
    EXPECT_EQ(answer.messages[0].utf8_string(), wxString(wxT("1 file of 6 under ") + quoted + wxT(" was not added:\njunk.pc3: not a PC3 file: it does not begin with COOL\n\n") +
                                      wxT("1 file under ") + quoted +
                                      wxT(" is damaged; what was read before the damage is listed:\n") +
                                      wxT("damaged.PC3: damaged; 1 Program listed")).utf8_string());
}

// The context menu's item opens the same chooser; its Cancel (Esc) adds
// nothing and says nothing.
TEST_F(AddFolderWindowTest, CancelInTheChooserFromTheContextMenuChangesNothing) {
    Write("A.pc3", ProgramsNamed({"Alto"}));
    Show();
    FolderChooserAnswer answer("");

    UseMenu(source, Gesture::ShiftF10, 0, "Add folder\u2026");
    Pause(4);

    EXPECT_EQ(answer.choosers, 1);
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Cello"}));
    EXPECT_TRUE(answer.messages.empty());
    EXPECT_EQ(session->Current().SourceRowCount(), 1u);
}

namespace {

// Holds the reading at the first update of the progress dialog, gives the
// dialog time to come on screen, and clicks its Cancel button there with a
// real X click. A GLib source of its own, ready only while a progress
// dialog is up and not yet clicked: the dialog's update lets the toolkit
// run its sources to take the Cancel button's clicks, so the click is sent
// from inside that update, before the next file is read.
class CancelWhenProgressShows {
public:
    CancelWhenProgressShows() {
        source_ = g_source_new(&functions, sizeof(Source));
        reinterpret_cast<Source*>(source_)->owner = this;
        g_source_attach(source_, nullptr);
    }
    ~CancelWhenProgressShows() {
        g_source_destroy(source_);
        g_source_unref(source_);
    }
    bool clicked = false;

private:
    struct Source {
        GSource base;
        CancelWhenProgressShows* owner;
    };
    static wxGenericProgressDialog* ShownProgress() {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window); progress && progress->IsShown())
                return progress;
        return nullptr;
    }
    static gboolean Ready(GSource* source) {
        return !reinterpret_cast<Source*>(source)->owner->clicked && ShownProgress() != nullptr;
    }
    static gboolean Prepare(GSource* source, gint* timeout) {
        *timeout = -1;
        return Ready(source);
    }
    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer) {
        reinterpret_cast<Source*>(source)->owner->Click(*ShownProgress());
        return G_SOURCE_CONTINUE;
    }
    void Click(wxGenericProgressDialog& progress) {
        clicked = true;
        auto* widget = static_cast<GtkWidget*>(progress.GetHandle());
        for (int i = 0; i < 1000 && !(gtk_widget_get_window(widget) && gdk_window_is_viewable(gtk_widget_get_window(widget)));
             ++i) {
            g_main_context_iteration(nullptr, FALSE);
            wxMilliSleep(5);
        }
        for (int i = 0; i < 20; ++i) {  // its first paint
            g_main_context_iteration(nullptr, FALSE);
            wxMilliSleep(5);
        }
        wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        ASSERT_TRUE(cancel->IsShownOnScreen());
        const wxPoint middle = cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2;
        // Sent by another program, so the click waits in the X queue until
        // this update takes it.
        const std::string command = "xdotool mousemove --sync " + std::to_string(middle.x) + " " +
                                    std::to_string(middle.y) + " click 1";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static inline GSourceFuncs functions = {Prepare, Ready, Dispatch, nullptr, nullptr, nullptr};
    GSource* source_;
};

}  // namespace

TEST_F(AddFolderWindowTest, CancelInTheProgressDialogKeepsWhatWasReadAndReadsNoMore) {
    constexpr int Files = 30;
    for (int file = Files - 1; file >= 0; --file) {
        const std::string number = std::to_string(100 + file).substr(1);
        Write("bank" + number + ".pc3", ProgramsNamed({"First " + number, "Second " + number}));
    }
    Show();
    FolderChooserAnswer answer(banks);
    {
        CancelWhenProgressShows canceller;
        Press('O', wxMOD_CONTROL | wxMOD_SHIFT);
        Pause(4);
        EXPECT_TRUE(canceller.clicked);
    }
    // Read up to the click: the first file; none after it.
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Cello", "First 00", "Second 00"}));
    EXPECT_TRUE(answer.messages.empty()) << answer.messages[0];

    // The window works on: the rows listed are copied and exported.
    Click(Button("ID_B_COPYALL"));
    const std::string exported = folder / "out.pc3";
    ASSERT_FALSE(session->Export(exported));
    session::Workspace readBack(pc3::ObjectKind::Programs);
    readBack.AddSourceFile(exported);
    ASSERT_EQ(readBack.Current().SourceRowCount(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        EXPECT_EQ(readBack.Current().SourceRow(row).name, RowNames(source)[row].utf8_string());
        EXPECT_EQ(readBack.Current().SourceRow(row).number, static_cast<std::int32_t>(row + 1));
    }
}
