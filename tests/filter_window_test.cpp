// The filter, favourites and tags in the real window, with real keys: Ctrl+F,
// typing, the count, Esc; Ctrl+D and "Tags…" with their columns; what a
// screen reader is given of the field.
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "list_rows.h"
#include "window_input.h"

namespace {


// Answers a text entry dialog with `text`, and records message boxes.
class TextAnswer : public wxModalDialogHook {
public:
    // Registering here puts the hook in force for as long as the object lives, so a test declares
    // it in a block around just the key press that opens the dialog.
    explicit TextAnswer(wxString text) : text_(std::move(text)) { Register(); }
    std::vector<wxString> messages;

protected:
    // Any result but wxID_NONE makes ShowModal return it at once without showing the dialog, so a
    // test never waits for a user. A text entry gets its value first, as the caller reads it after
    // wxID_OK. Dialogs of other kinds are accepted too, but only message boxes leave a trace in
    // messages.
    int Enter(wxDialog* dialog) override {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog)) {
            entry->SetValue(text_);
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    // Must be defined, being pure virtual in the base, but has nothing to do: Enter never lets a
    // dialog open.
    void Exit(wxDialog*) override {}

private:
    wxString text_;
};

class FilterWindowTest : public WindowInputTest {
protected:
    void Show() {
        ShowWindow(ProgramsNamed({"Strings", "Piano", "Str Pad", "Organ"}));
    }
    // The bar's controls, once Ctrl+F made them.
    void FindBar() {
        field = FindChild<wxTextCtrl>(dialog.get(), "Filter");
        count = FindChild<wxStaticText>(dialog.get(), "FilterCount");
    }
    // Sends one key press per character to whatever has the focus, so the field must have it
    // first. The pause comes once, after the last key.
    void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) Press(*c);
        Pause(2);
    }
    // Both are null until FindBar runs, and it finds them only after Ctrl+F. The window owns them,
    // so they end with the dialog.
    wxTextCtrl* field = nullptr;
    wxStaticText* count = nullptr;
};

}  // namespace

TEST_F(FilterWindowTest, CtrlFTypingTheCountAndEsc) {
    Show();
    const auto all = std::vector<wxString>{"Strings", "Piano", "Str Pad", "Organ"};
    EXPECT_EQ(wxWindow::FindWindowByName("Filter", dialog.get()), nullptr) << "without a filter the window is as it always was";
    source->SetFocus();
    // Organ, the last row, is selected before filtering. The filter "STR" then hides it, which is
    // what the Copy further down relies on to find nothing selected.
    source->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Yield();
    const wxSize sizeBefore = dialog->GetSize();
    Press('F', wxMOD_CONTROL);
    Pause(2);
    FindBar();
    ASSERT_TRUE(field && field->IsShownOnScreen());
    EXPECT_TRUE(HasFocus(field));
    // Laid out above the list at once, not drawn over the window's top corner.
    auto* unusedBox = FindChild<wxCheckBox>(dialog.get(), "UnusedOnly");
    // The casts give both elements one type, without which the braced list could not be deduced.
    for (const wxWindow* part : {static_cast<const wxWindow*>(field), static_cast<const wxWindow*>(unusedBox)}) {
        const wxRect bar = part->GetScreenRect();
        EXPECT_LE(bar.GetBottom(), source->GetScreenRect().GetTop()) << part->GetName();
        EXPECT_GE(bar.GetLeft(), source->GetScreenRect().GetLeft()) << part->GetName();
    }
    // GetBottom is the last pixel row inside the rectangle, so the box may at most share that row
    // with the field.
    EXPECT_GT(unusedBox->GetScreenRect().GetTop(), field->GetScreenRect().GetBottom() - 1) << "the boxes below the field";
    // The window grows to hold the bar: nothing below it is squeezed.
    const wxRect exportButton = Button("ID_B_EXPORT")->GetScreenRect();
    for (const wxWindow* child : dialog->GetChildren()) {
        if (child->GetName() == Destination && child->IsShown()) {
            EXPECT_GT(exportButton.GetTop(), child->GetScreenRect().GetBottom());
        }
    }
    // The client height is turned into a screen coordinate, as the button's rectangle is in screen
    // coordinates.
    EXPECT_LE(exportButton.GetBottom(), dialog->ClientToScreen(wxPoint(0, dialog->GetClientSize().y)).y);

    // Capitals typed here match "Strings" and "Str Pad", so case does not count.
    Type("STR");
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Strings", "Str Pad"}));
    EXPECT_EQ(count->GetLabel(), "2 of 4");
    Click(Button("ID_B_COPY"));
    EXPECT_TRUE(session->Current().DestinationOrder().Entries().empty()) << "no selection carries over to other rows";
    // Entries number the objects of the whole bank, not the rows shown: "Str Pad" is in row 1 of
    // the filtered list but is copied as entry 2.
    Click(Button("ID_B_COPYALL"));
    EXPECT_EQ(session->Current().DestinationOrder().Entries(), (std::vector<std::int32_t>{0, 2})) << "Copy All copies the rows shown";

    // The buttons were clicked since the typing, so the focus is put back for Esc to reach the
    // field. The first Esc empties the filter, the second hides the bar.
    field->SetFocus();
    Yield();
    Press(WXK_ESCAPE);
    Pause(2);
    EXPECT_TRUE(dialog->IsShown()) << "Esc in the field does not close the window";
    EXPECT_EQ(field->GetValue(), "");
    EXPECT_EQ(RowNames(source), all);
    EXPECT_EQ(count->GetLabel(), "");
    Press(WXK_ESCAPE);
    Pause(2);
    EXPECT_FALSE(field->IsShownOnScreen());
    EXPECT_TRUE(HasFocus(source));
    EXPECT_EQ(dialog->GetSize(), sizeBefore) << "the window as it was without the bar";

    // Unused only: the rows copied are gone once the box is on.
    Press('F', wxMOD_CONTROL);
    Pause(2);
    auto* unused = FindChild<wxCheckBox>(dialog.get(), "UnusedOnly");
    unused->SetValue(true);
    // SetValue changes the box without sending an event, so the event a click would cause is made
    // and sent by hand.
    wxCommandEvent toggled(wxEVT_CHECKBOX, unused->GetId());
    toggled.SetEventObject(unused);
    unused->ProcessWindowEvent(toggled);
    Yield();
    // Entries 0 and 2 are still in the destination from Copy All, which leaves Piano and Organ.
    // The field is empty here, yet the count shows because the box alone filters.
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Piano", "Organ"}));
    EXPECT_EQ(count->GetLabel(), "2 of 4");
}

TEST_F(FilterWindowTest, FavouriteAndTagsByKeyWithTheirColumns) {
    UseSource(ProgramsNamed({"Strings", "Piano", "Str Pad", "Organ"}), pc3::ObjectKind::Programs);
    // The library is opened before the window is built on the session. A false result means no
    // failure.
    ASSERT_FALSE(session->OpenLibrary(folder / "library.sqlite"));
    dialog = std::make_unique<SorterWindow>(*session, path);
    dialog->Show();
    dialog->Raise();
    Yield();
    source = FindChild<wxListCtrl>(dialog.get(), Source);
    // Taken before any marks exist, so this number is also the index of the star column, and one
    // more is that of the tags.
    const int columns = source->GetColumnCount();

    source->SetFocus();
    Yield();
    // Row 1 alone: the keyboard coming into the list may select its current row.
    source->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    source->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    Yield();
    ASSERT_EQ(source->GetSelectedItemCount(), 1);
    Press('D', wxMOD_CONTROL);
    Pause(2);
    ASSERT_EQ(source->GetColumnCount(), columns + 2) << "the star and the tags show once an object has marks";
    EXPECT_EQ(source->GetItemText(1, columns), wxString(wxT("\u2605")));
    EXPECT_EQ(source->GetItemText(0, columns), "");
    const ui::SpokenRows spoken = ui::SourceSpokenRows(session->Current());
    EXPECT_EQ(spoken.text(1, ui::Column::Favourite), "favourite") << "the star reads as a word";
    EXPECT_EQ(spoken.text(0, ui::Column::Favourite), "");
    {
        TextAnswer answer(wxT("warm pad"));
        Press('T', wxMOD_CONTROL);
        Pause(2);
        EXPECT_TRUE(answer.messages.empty());
    }
    // "warm pad" is split at the space into two tags, shown in alphabetical order rather than as
    // typed.
    EXPECT_EQ(source->GetItemText(1, columns + 1), "pad warm");
    Press('D', wxMOD_CONTROL);  // all selected are favourites: taken back
    Pause(2);
    EXPECT_EQ(source->GetItemText(1, columns), "");

    // Kept: another session on the same library finds them.
    dialog.reset();
    session::Workspace again(pc3::ObjectKind::Programs);
    ASSERT_FALSE(again.OpenLibrary(folder / "library.sqlite"));
    again.AddSourceFile(path);
    ASSERT_NE(again.Current().SourceRow(1).marks, nullptr);
    // The favourite is false because the second Ctrl+D took it back; the tags outlive that.
    EXPECT_EQ(*again.Current().SourceRow(1).marks, (library::Marks{false, {"pad", "warm"}}));
}

TEST_F(FilterWindowTest, MarksNeedALibrary) {
    Show();  // no library opened
    source->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    source->SetFocus();
    Yield();
    const int columns = source->GetColumnCount();
    // A row is selected, so the missing library is the one thing that keeps the key from marking
    // it.
    Press('D', wxMOD_CONTROL);
    Pause(2);
    EXPECT_EQ(source->GetColumnCount(), columns);
    EXPECT_EQ(session->Current().SourceRow(0).marks, nullptr);
}

// Each kind has its own filter: the bar shows that of the kind shown and
// follows Ctrl+1 and Ctrl+2, each source list keeping its own rows shown.
TEST_F(FilterWindowTest, EachKindKeepsItsOwnFilter) {
    std::vector<bank_builder::Bytes> records;
    std::int32_t number = 1;
    for (const char* name : {"Strings", "Piano", "Str Pad", "Organ"})
        records.push_back(bank_builder::MakeRecord(0x8A, number++, name, 4));
    for (const char* name : {"Stage", "Duo", "Trio"}) records.push_back(bank_builder::MakeRecord(0x9B, number++, name, 4));
    ShowWindow(bank_builder::MakeBank(records));
    // Looks afresh on each call, since each kind has a list of the same name and only the shown
    // one counts. The result is null when none is shown.
    const auto shownSource = [&] {
        for (wxWindow* child : dialog->GetChildren())
            if (child->GetName() == Source && child->IsShown()) return dynamic_cast<wxListCtrl*>(child);
        return static_cast<wxListCtrl*>(nullptr);
    };
    Press('F', wxMOD_CONTROL);
    Pause(2);
    FindBar();
    ASSERT_TRUE(field && HasFocus(field));
    Type("str");
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Strings", "Str Pad"}));

    Press('2', wxMOD_CONTROL);
    Pause(2);
    ASSERT_NE(shownSource(), source);
    EXPECT_EQ(field->GetValue(), "") << "the Setups have no filter yet";
    EXPECT_EQ(count->GetLabel(), "");
    EXPECT_EQ(RowNames(shownSource()), (std::vector<wxString>{"Stage", "Duo", "Trio"}));
    field->SetFocus();
    Yield();
    // "o" stands at the end of "Duo" and "Trio", so a match need not be at the start of a name;
    // "Stage" has none.
    Type("o");
    EXPECT_EQ(RowNames(shownSource()), (std::vector<wxString>{"Duo", "Trio"}));
    EXPECT_EQ(count->GetLabel(), "2 of 3");

    Press('1', wxMOD_CONTROL);
    Pause(2);
    EXPECT_EQ(shownSource(), source);
    EXPECT_EQ(field->GetValue(), "str");
    EXPECT_EQ(count->GetLabel(), "2 of 4");
    EXPECT_EQ(RowNames(source), (std::vector<wxString>{"Strings", "Str Pad"})) << "switching filters nothing again";
    Press('2', wxMOD_CONTROL);
    Pause(2);
    EXPECT_EQ(field->GetValue(), "o");
    EXPECT_EQ(RowNames(shownSource()), (std::vector<wxString>{"Duo", "Trio"}));
}
