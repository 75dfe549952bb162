#include "plan_files.h"

#include <optional>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "contents.h"
#include "destination_editing.h"
#include "destination_marks.h"
#include "destination_order.h"
#include "file_dialogs.h"
#include "list_rows.h"
#include "messages.h"
#include "path_names.h"
#include "path_text.h"
#include "session.h"
#include "source_files.h"
#include "status_line.h"

namespace ui {

PlanFiles::PlanFiles(wxWindow& holder, session::Session& shown, DestinationEditing& destinationEditing, SourceFiles& files,
                     DestinationMarks& destinationMarks, StatusLine& statusLine)
    : window(holder),
      session(shown),
      editing(destinationEditing),
      sourceFiles(files),
      marks(destinationMarks),
      status(statusLine) {}

wxString PlanFiles::Folder() const {
    const std::string& path = session.PlanPath().empty() ? session.SourceFilePath() : session.PlanPath();
    return wxFileName(PathText(path)).GetPath();
}

// Told once the window is up, over it; a message asked for while a menu or
// a dialog closes waits for them to go.
void PlanFiles::Tell(const wxString& message) {
    window.CallAfter([parent = &window, message] { wxMessageBox(message, wxT("Message"), wxOK, parent); });
}

void PlanFiles::Fail(const wxString& message, const wxString& detail) {
    status.Tell(detail.empty() ? message : message + wxT(": ") + detail);
    Tell(detail.empty() ? message : message + wxT("\n\n") + detail);
}

// One message: the banks that could not be read as they are (their paths),
// then the rows not found as they were (their names, one character per byte
// as the lists show them). A bank listed already is simply used.
wxString PlanFiles::Told(const session::PlanOpening& opening) const {
    wxString message;
    for (const session::BankReading& reading : opening.readings) {
        if (reading.outcome == session::BankReading::Outcome::ListedAlready) continue;
        const std::string told = session.ReadingMessage(reading);
        if (!told.empty()) message += PathText(told) + wxT("\n\n");
    }
    message += ByteText(opening.message.data(), opening.message.size());
    return message.Trim();
}

void PlanFiles::Save() {
    std::string path = session.PlanPath();
    if (path.empty()) {
        const SaveChoice choice = ChooseSavePath(
            wxT("Save plan"), Folder(),
            NameWithExtension(PathText(session.SourceFilePath()), wxString(platform::files::PlanExtension)),
            PlanWildcard(), {wxString(platform::files::PlanExtension), wxString(platform::files::PlanExtension)});
        if (choice.path.empty()) return;
        path = PathBytes(choice.path);
    }
    const platform::MaybeFailure failure = session.SavePlan(path);
    if (failure)
        Fail(PathText(session::PlanFailureMessage(*failure, true)));
    else
        status.Tell(PathText(session::PlanSavedMessage(session::FileNameOf(path))));
    marks.Update();  // saving clears them
}

void PlanFiles::AskAndOpen() {
    wxFileDialog dialog(&window, wxT("Open plan"), Folder(), wxEmptyString, PlanWildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    Open(dialog.GetPath());
}

void PlanFiles::Open(const wxString& path) {
    const session::PlanOpening opening = session.OpenPlan(PathBytes(path));
    if (opening.failure) {
        Fail(PathText(session::PlanFailureMessage(*opening.failure)));
        return;
    }
    // A missing slot of a bank not read shows that bank's name.
    if (opening.sourcesAdded || !session.UnreadBanks().empty()) sourceFiles.ShowListed();
    editing.Show(opening.change);
    status.Tell(PathText(session::PlanOpenedMessage(session::FileNameOf(session.PlanPath()))));
    const wxString message = Told(opening);
    if (session.UnreadBanks().empty()) {
        if (!message.empty()) Tell(message);
        return;
    }
    window.CallAfter([this, message] {
        wxMessageDialog box(&window, message, wxT("Message"), wxOK | wxHELP);
        box.SetHelpLabel(wxT("Locate bank\u2026"));
        if (box.ShowModal() == wxID_HELP) Locate(order::NoRow);
    });
}

void PlanFiles::Locate(std::int32_t row) {
    const std::optional<std::size_t> bank = session.UnreadBankOf(row);
    LocateBanks(bank ? std::vector<std::size_t>{*bank} : session.UnreadBanks());
}

void PlanFiles::LocateBanks(const std::vector<std::size_t>& banks) {
    for (const std::size_t bank : banks) {
        const wxFileName planned(PathText(session.UnreadBankPath(bank)));
        wxFileDialog dialog(&window, wxT("Locate bank \u201C") + planned.GetFullName() + wxT("\u201D"),
                            planned.DirExists() ? planned.GetPath() : Folder(), planned.GetFullName(),
                            OpenPC3Wildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize,
                            wxT("filedlg"));
        if (dialog.ShowModal() != wxID_OK) continue;
        const session::PlanOpening located = session.LocateBank(bank, PathBytes(dialog.GetPath()));
        if (located.sourcesAdded) sourceFiles.ShowListed();
        editing.Show(located.change);
        const wxString message = Told(located);
        if (!message.empty()) Tell(message);
    }
}

void PlanFiles::SaveContentsList() {
    const std::string& named = session.PlanPath().empty() ? session.SourceFilePath() : session.PlanPath();
    const SaveChoice choice =
        ChooseSavePath(wxT("Save contents list"), Folder(), NameWithExtension(PathText(named), wxT(".html")),
                       ContentsListWildcard(), {wxT(".html"), wxT(".csv")});
    if (choice.path.empty()) return;
    const plan::ContentsFormat format = choice.type == 1 ? plan::ContentsFormat::Csv : plan::ContentsFormat::Html;
    const platform::MaybeFailure failure = session.WriteContentsList(PathBytes(choice.path), format);
    if (failure)
        Fail(wxT("Error writing file"), PathText(platform::Describe(*failure)));
    else
        status.Tell(PathText(session::ContentsListSavedMessage(session::FileNameOf(PathBytes(choice.path)))));
}

}  // namespace ui
