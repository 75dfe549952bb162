#include "source_files.h"

#include <algorithm>
#include <chrono>

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "folders.h"
#include "messages.h"

#include "file_dialogs.h"
#include "list_widening.h"
#include "path_text.h"
#include "session.h"
#include "virtual_list.h"

namespace ui {

namespace {

// Files dropped from the file manager. They are added once the drop is
// over, so that a message about one of them never shows inside the drop.
class SourceFileDrop : public wxFileDropTarget {
public:
    SourceFileDrop(wxWindow& window, SourceFiles& sourceFiles) : window_(window), sourceFiles_(sourceFiles) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& dropped) override {
        window_.CallAfter([sourceFiles = &sourceFiles_, dropped] {
            wxArrayString files;
            for (const wxString& path : dropped) {
                if (!platform::files::IsFolder(PathBytes(path))) {
                    files.push_back(path);
                    continue;
                }
                if (!files.empty()) sourceFiles->Add(files);
                files.clear();
                sourceFiles->AddFolder(path);
            }
            if (!files.empty()) sourceFiles->Add(files);
        });
        return true;
    }

private:
    wxWindow& window_;
    SourceFiles& sourceFiles_;
};

// Shows the "Bank" column of `list` `width` pixels wide, or widens it to
// that; returns the pixels it gained.
int FitBankColumn(VirtualList& list, int width) {
    if (!list.Shows(Column::Bank)) {
        list.ShowColumn(Column::Bank, width);
        return width;
    }
    const auto bank = static_cast<int>(list.ColumnIndex(Column::Bank));
    const int added = std::max(0, width - list.GetColumnWidth(bank));
    if (added > 0) list.SetColumnWidth(bank, width);
    return added;
}

}  // namespace

SourceFiles::SourceFiles(wxWindow& holder, session::Session& shown, VirtualList& sourceList, VirtualList& destinationList)
    : window(holder), session(shown), source(sourceList), destination(destinationList), sourceColumns(sourceList) {
    for (wxWindow* target : {&window, static_cast<wxWindow*>(&source), static_cast<wxWindow*>(&destination)})
        target->SetDropTarget(new SourceFileDrop(window, *this));
    List();
}

void SourceFiles::AskAndAdd() {
    const wxString folder = wxFileName(PathText(session.SourceFilePath())).GetPath();
    wxFileDialog dialog(&window, wxT("Add PC3 files"), folder, wxEmptyString, OpenPC3Wildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    Add(paths);
}

void SourceFiles::Add(const wxArrayString& paths) {
    std::vector<session::BankReading> readings;
    for (const wxString& path : paths) readings.push_back(session.AddSourceFile(PathBytes(path)));
    // Told once every file is read, so each message names its file when
    // several are listed by then.
    wxArrayString messages;
    for (const session::BankReading& reading : readings) {
        const std::string message = session.ReadingMessage(reading);
        if (!message.empty()) messages.push_back(PathText(message));
    }
    ShowListed();
    // Before the window is up, the messages wait for it.
    window.CallAfter([parent = &window, messages] {
        for (const wxString& message : messages) wxMessageBox(message, wxT("Message"), wxOK, parent);
    });
}

void SourceFiles::AskAndAddFolder() {
    const wxString start = wxFileName(PathText(session.SourceFilePath())).GetPath();
    wxDirDialog dialog(&window, wxT("Add folder"), start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    AddFolder(dialog.GetPath());
}

void SourceFiles::AddFolder(const wxString& folder) {
    const char* kind = pc3::KindName(session.OperatingMode());
    wxProgressDialog progress(wxT("Add folder"), wxT("Looking for PC3 files\u2026"), 1, &window,
                              wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
    // Told about five times a second: each update lets the window paint
    // and the dialog's Cancel be pressed, and costs more than a small bank.
    auto lastShown = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    const session::FolderReading reading =
        session.AddFolder(PathBytes(folder), [&](const session::FolderProgress& done) {
            const auto now = std::chrono::steady_clock::now();
            if (done.filesRead < done.files && now - lastShown < std::chrono::milliseconds(200)) return true;
            lastShown = now;
            if (progress.GetRange() != static_cast<int>(done.files)) progress.SetRange(static_cast<int>(done.files));
            return progress.Update(static_cast<int>(done.filesRead),
                                   wxString() << done.filesRead << wxT(" of ") << done.files << wxT(" files, ")
                                              << done.objects << wxT(" ") << kind);
        });
    progress.Hide();
    ShowListed();
    const std::string message = session::FolderSummaryMessage(reading, session.OperatingMode());
    if (message.empty()) return;
    window.CallAfter([parent = &window, text = PathText(message)] { wxMessageBox(text, wxT("Message"), wxOK, parent); });
}

void SourceFiles::ShowListed() {
    List();
    if (session.SourceFiles().Count() > 1 || !session.UnreadBanks().empty()) ShowBankColumns();
    ShowMarkColumns();
    source.Refresh();
}

void SourceFiles::ShowMarkColumns() {
    if (source.Shows(Column::Favourite) || !session.AnySourceMarked()) return;
    const int favourite = source.GetTextExtent(wxT("\u2605")).x + 16;
    source.ShowColumn(Column::Favourite, favourite);
    source.ShowColumn(Column::Tags, 90);
    WidenLists({{&source, favourite + 90}});
}

// Row i shows source object i; the list asks for the texts it draws.
void SourceFiles::List() {
    const pc3::PC3ObjectArray& objects = session.SourceObjects();
    source.SetItemCount(static_cast<long>(session.SourceRowCount()));
    if (objects.GetCount() == 0) return;
    std::int32_t lowest = objects[0].number, highest = lowest;
    for (std::size_t i = 1; i < objects.GetCount(); ++i) {
        lowest = std::min(lowest, objects[i].number);
        highest = std::max(highest, objects[i].number);
    }
    sourceColumns.FitNumbers(lowest, highest);
}

// The third column, "Bank", of both lists, as wide as the longest shown bank
// name; the window grows by what the lists need, so nothing scrolls sideways.
void SourceFiles::ShowBankColumns() {
    const session::SourceBanks& banks = session.SourceFiles();
    wxString longest;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank)
        if (banks.ShownName(bank).size() > longest.length()) longest = PathText(banks.ShownName(bank));
    const int wanted = std::max(80, source.GetTextExtent(longest).x + 16);
    const int sourceAdded = FitBankColumn(source, wanted);
    const int destinationAdded = FitBankColumn(destination, wanted);
    destination.Refresh();  // a bank listed before may show more of its folders now
    WidenLists({{&source, sourceAdded}, {&destination, destinationAdded}});
}

}  // namespace ui
