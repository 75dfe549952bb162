/*
 * Turns the selected rows of the page shown into one library::Change, for a favourite or for tags,
 * and hands it to the session. Both actions copy the row numbers first and stop when there are
 * none. A failed change is told in a message box, and the rows are listed again either way.
 */
#include "source_marks.h"

#include <algorithm>

#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "messages.h"
#include "path_text.h"
#include "session.h"
#include "kind_page.h"
#include "kind_switch.h"
#include "source_listing.h"
#include "virtual_list.h"

namespace ui {

namespace {

// A character of ISO-8859-1 as its byte; a tag of any other is refused.
bool TagBytes(const wxString& text, std::string& bytes) {
    bytes.clear();
    for (const wxUniChar c : text) {
        if (c.GetValue() > 0xFF) return false;
        bytes += static_cast<char>(c.GetValue());
    }
    return true;
}

}  // namespace

SourceMarks::SourceMarks(wxWindow& holder, KindSwitch& kindSwitch) : window(holder), kinds(kindSwitch) {}

bool SourceMarks::CanMark() {
    const KindPage& page = kinds.ShownPage();
    return page.Session().LibraryOn() && !page.Source().Selection().Rows().empty();
}

void SourceMarks::ToggleFavourite() {
    const KindPage& page = kinds.ShownPage();
    session::Session& session = page.Session();
    const std::vector<std::int32_t> rows = page.Source().Selection().Rows();
    if (rows.empty()) return;
    // A row without marks counts as no favourite. With two of three rows marked, all is false and
    // the change sets all three; the next call then takes them back.
    const bool all = std::all_of(rows.begin(), rows.end(), [&](std::int32_t row) {
        const library::Marks* marks = session.SourceRow(static_cast<std::size_t>(row)).marks;
        return marks != nullptr && marks->favourite;
    });
    library::Change change;
    change.favourite = !all;
    if (const platform::MaybeFailure failure = session.ChangeMarks(rows, change))
        wxMessageBox(PathText(session::LibraryFailureMessage(*failure)), wxT("Message"), wxOK, &window);
    // ShowListed rather than ShowFiltered, as the first mark may have to bring up the mark
    // columns.
    page.Listing().ShowListed();
}

void SourceMarks::AskTags() {
    const KindPage& page = kinds.ShownPage();
    session::Session& session = page.Session();
    const std::vector<std::int32_t> rows = page.Source().Selection().Rows();
    if (rows.empty()) return;
    wxTextEntryDialog dialog(&window, wxT("Tags for the selected rows: words to add, and -word to take one away"),
                             wxT("Tags"));
    if (dialog.ShowModal() != wxID_OK) return;
    library::Change change;
    // The 0 turns off wxSplit's escape character, so a backslash stays in its word; doubled spaces
    // give empty words, skipped below.
    for (const wxString& word : wxSplit(dialog.GetValue(), wxT(' '), 0)) {
        if (word.empty()) continue;
        // A lone "-" is no removal: it goes through the check as a tag to add.
        const bool remove = word[0] == wxT('-') && word.length() > 1;
        std::string tag;
        if (!TagBytes(remove ? word.Mid(1) : word, tag) || library::TagProblem(tag)) {
            wxMessageBox(wxT("\"") + word + wxT("\" is no tag: a tag is one word of letters, digits and signs."),
                         wxT("Message"), wxOK, &window);
            // Nothing has reached the session yet, so one refused word drops the whole entry, the
            // words before it included.
            return;
        }
        (remove ? change.remove : change.add).push_back(tag);
    }
    if (change.add.empty() && change.remove.empty()) return;
    if (const platform::MaybeFailure failure = session.ChangeMarks(rows, change))
        wxMessageBox(PathText(session::LibraryFailureMessage(*failure)), wxT("Message"), wxOK, &window);
    page.Listing().ShowListed();
}

}  // namespace ui
