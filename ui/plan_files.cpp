/*
 * Runs the plan commands' dialogs and turns the workspace's answers into list changes, a status
 * line text and message boxes. Paths go to the workspace through PathBytes and come back for
 * display through PathText. Opening can lead on to locating: when the kind shown has unread banks
 * after Open, the box's extra button calls Locate, which picks the banks, and LocateBanks asks for
 * a file for each. No plan state is kept here; the paths and the unread banks are asked of the
 * workspace and its sessions each time.
 */
#include "plan_files.h"

#include <optional>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/window.h>

#include "bounded_message.h"
#include "contents.h"
#include "destination_order.h"
#include "destination_editing.h"
#include "destination_marks.h"
#include "kind_page.h"
#include "kind_switch.h"
#include "file_dialogs.h"
#include "list_rows.h"
#include "messages.h"
#include "path_names.h"
#include "path_text.h"
#include "source_files.h"
#include "status_line.h"
#include "workspace.h"

namespace ui {

namespace {

// Save and Open loop over these. Open also names both kinds outright where it asks for added
// sources, so a further kind has to be entered there as well.
constexpr pc3::ObjectKind Kinds[] = {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};

}  // namespace

PlanFiles::PlanFiles(wxWindow& holder, session::Workspace& shown, KindSwitch& kindSwitch, SourceFiles& files,
                     StatusLine& statusLine)
    : window(holder), workspace(shown), kinds(kindSwitch), sourceFiles(files), status(statusLine) {}

// GetPath drops the file name: with no plan path yet and a source /banks/a.pc3, the dialogs start
// in /banks.
wxString PlanFiles::Folder() const {
    const std::string& path = workspace.PlanPath().empty() ? workspace.SourceFilePath() : workspace.PlanPath();
    return wxFileName(PathText(path)).GetPath();
}

// Told once the window is up, over it; a message asked for while a menu or
// a dialog closes waits for them to go.
void PlanFiles::Tell(const wxString& message) {
    // The call holds the window and a copy of the text, not this object, so the caller's string
    // may be gone by the time it runs.
    window.CallAfter([parent = &window, message] { ShowBoundedMessage(parent, message); });
}

void PlanFiles::Fail(const wxString& message, const wxString& detail) {
    // The status line has one line, so the detail follows a colon there; the box sets it apart by
    // a blank line.
    status.Tell(detail.empty() ? message : message + wxT(": ") + detail);
    Tell(detail.empty() ? message : message + wxT("\n\n") + detail);
}

// One message: the banks that could not be read as they are (their paths),
// then the rows not found as they were (their names, one character per byte
// as the lists show them). A bank listed already is simply used.
wxString PlanFiles::Told(const std::vector<session::BankReading>& readings, const std::string& rows) const {
    wxString message;
    for (const session::BankReading& reading : readings) {
        // Skipped before its message is asked for, so a bank that was listed before leaves no
        // trace in the text.
        if (reading.outcome == session::BankReading::Outcome::ListedAlready) continue;
        const std::string told = workspace.ReadingMessage(reading);
        if (!told.empty()) message += PathText(told) + wxT("\n\n");
    }
    message += ByteText(rows.data(), rows.size());
    // Each bank's message ends in a blank line, which Trim takes off when no row text follows.
    // With nothing to tell the result is empty, and the callers test for that.
    return message.Trim();
}

void PlanFiles::Save() {
    std::string path = workspace.PlanPath();
    if (path.empty()) {
        const SaveChoice choice = ChooseSavePath(
            wxT("Save plan"), Folder(),
            NameWithExtension(PathText(workspace.SourceFilePath()), wxString(platform::files::PlanExtension)),
            PlanWildcard(), {wxString(platform::files::PlanExtension), wxString(platform::files::PlanExtension)});
        // An empty path means that no name was chosen: nothing is written and the status line
        // keeps its text.
        if (choice.path.empty()) return;
        path = PathBytes(choice.path);
    }
    const platform::MaybeFailure failure = workspace.SavePlan(path);
    if (failure)
        Fail(PathText(session::PlanFailureMessage(*failure, true)));
    else
        status.Tell(PathText(session::PlanSavedMessage(session::FileNameOf(path))));
    // Both pages, not just the one shown, since one plan covers both kinds.
    for (const pc3::ObjectKind kind : Kinds) kinds.Page(kind).Marks().Update();  // saving clears them
}

void PlanFiles::AskAndOpen() {
    wxFileDialog dialog(&window, wxT("Open plan"), Folder(), wxEmptyString, PlanWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    Open(dialog.GetPath(), platform::files::FileKinds::RegularOnly);
}

void PlanFiles::Open(const wxString& path, platform::files::FileKinds fileKinds) {
    const session::WorkspacePlanOpening opening = workspace.OpenPlan(PathBytes(path), fileKinds);
    // Returns before any page is touched, so the lists go on showing what they showed.
    if (opening.failure) {
        Fail(PathText(session::PlanFailureMessage(*opening.failure)));
        return;
    }
    // A missing slot of a bank not read shows that bank's name.
    bool unread = false;
    for (const pc3::ObjectKind kind : Kinds) unread = unread || !workspace.Of(kind).UnreadBanks().empty();
    // One refresh serves both kinds, and is left out when no source was added and every bank could
    // be read.
    if (opening.Of(pc3::ObjectKind::Programs).sourcesAdded || opening.Of(pc3::ObjectKind::Setups).sourcesAdded ||
        unread)
        sourceFiles.ShowListed();
    // The kind the workspace shows now is shown, and its change last, so
    // that the keyboard ends in its lists.
    const pc3::ObjectKind shown = workspace.Shown();
    kinds.Show(shown);
    // With Setups shown, the change to Programs is shown here and the one to Setups after the
    // loop.
    for (const pc3::ObjectKind kind : Kinds)
        if (kind != shown) kinds.Page(kind).Editing().Show(opening.Of(kind).change);
    kinds.Page(shown).Editing().Show(opening.Of(shown).change);
    status.Tell(PathText(session::PlanOpenedMessage(session::FileNameOf(workspace.PlanPath()))));
    const wxString message = Told(opening.readings, opening.message);
    // Only the kind shown counts, since Locate works on its rows. Banks unread in the other kind
    // alone bring a plain message without the button.
    if (workspace.Current().UnreadBanks().empty()) {
        if (!message.empty()) Tell(message);
        return;
    }
    // Waits like Tell, but holds this object for Locate, so PlanFiles must still exist when the
    // box is answered.
    window.CallAfter([this, message] {
        if (ShowBoundedMessage(&window, message, wxT("Locate bank\u2026")) == wxID_HELP) Locate(order::NoRow);
    });
}

// The banks of the kind shown, whose rows it locates.
void PlanFiles::Locate(std::int32_t row) {
    const session::Session& session = kinds.ShownPage().Session();
    const std::optional<std::size_t> bank = session.UnreadBankOf(row);
    // Either way the list is a vector of its own, so LocateBanks keeps to the banks it started
    // with while locating one changes the session.
    LocateBanks(bank ? std::vector<std::size_t>{*bank} : session.UnreadBanks());
}

void PlanFiles::LocateBanks(const std::vector<std::size_t>& banks) {
    KindPage& page = kinds.ShownPage();
    for (const std::size_t bank : banks) {
        const wxFileName planned(PathText(page.Session().UnreadBankPath(bank)));
        // Starts in the folder the plan names for the bank if that folder still exists, with the
        // bank's file name filled in.
        wxFileDialog dialog(&window, wxT("Locate bank \u201C") + planned.GetFullName() + wxT("\u201D"),
                            planned.DirExists() ? planned.GetPath() : Folder(), planned.GetFullName(),
                            OpenPC3Wildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                            wxT("filedlg"));
        // Cancelling passes over this bank only: with banks 2 and 5 unread, cancelling for 2 still
        // asks for 5.
        if (dialog.ShowModal() != wxID_OK) continue;
        const session::PlanOpening located = page.Session().LocateBank(bank, PathBytes(dialog.GetPath()), workspace.WhileReading());
        if (located.sourcesAdded) sourceFiles.ShowListed();
        page.Editing().Show(located.change);
        const wxString message = Told(located.readings, located.message);
        if (!message.empty()) Tell(message);
    }
}

void PlanFiles::SaveContentsList() {
    const std::string& named = workspace.PlanPath().empty() ? workspace.SourceFilePath() : workspace.PlanPath();
    const SaveChoice choice =
        ChooseSavePath(wxT("Save contents list"), Folder(), NameWithExtension(PathText(named), wxT(".html")),
                       ContentsListWildcard(), {wxT(".html"), wxT(".csv")});
    if (choice.path.empty()) return;
    // The type counts along the extensions given above, 0 for .html and 1 for .csv, so the two
    // orders must stay in step.
    const plan::ContentsFormat format = choice.type == 1 ? plan::ContentsFormat::Csv : plan::ContentsFormat::Html;
    const platform::MaybeFailure failure = workspace.WriteContentsList(PathBytes(choice.path), format);
    if (failure)
        Fail(wxT("Error writing file"), PathText(platform::Describe(*failure)));
    else
        status.Tell(PathText(session::ContentsListSavedMessage(session::FileNameOf(PathBytes(choice.path)))));
}

}  // namespace ui
