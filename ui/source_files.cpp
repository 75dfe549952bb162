// Adding source files to a running sorter window: from the command line,
// with Ctrl+O ("Add PC3 files") and by dropping files on the window. Each is
// read as the first one was; its objects go after those listed already, so
// every destination entry keeps its object, and the destination, its
// selection and its history stay as they are.
#include <algorithm>

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "file_dialogs.h"
#include "path_text.h"
#include "session.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

namespace {

// Files dropped from the file manager. They are added once the drop is
// over, so that a message about one of them never shows inside the drop.
class SourceFileDrop : public wxFileDropTarget {
public:
    explicit SourceFileDrop(VelmorinDialog* window) : window_(window) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        window_->CallAfter([window = window_, files] { window->AddSourceFiles(files); });
        return true;
    }

private:
    VelmorinDialog* window_;
};

// Adds the "Bank" column to `list`, or widens it, to `width`, and widens
// the list by as much; returns the pixels the list gained.
int FitBankColumn(wxListCtrl& list, int width) {
    constexpr int BankColumn = 2;
    int added = width;
    if (list.GetColumnCount() <= BankColumn) {
        list.InsertColumn(BankColumn, wxT("Bank"));
    } else {
        added = std::max(0, width - list.GetColumnWidth(BankColumn));
        if (added == 0) return 0;
    }
    list.SetColumnWidth(BankColumn, width);
    list.SetMinSize(wxSize(list.GetMinSize().x + added, list.GetMinSize().y));
    return added;
}

}  // namespace

void VelmorinDialog::BindSourceFiles() {
    // Bound after the window's other keys, so seen before them; Esc too.
    Bind(wxEVT_CHAR_HOOK, &VelmorinDialog::OnSourceFilesKey, this);
    SetDropTarget(new SourceFileDrop(this));
    sourceList->SetDropTarget(new SourceFileDrop(this));
    destinationList->SetDropTarget(new SourceFileDrop(this));
}

void VelmorinDialog::OnSourceFilesKey(wxKeyEvent& event) {
    // Esc ends a search being typed, and does nothing else then.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && EndTypeToFind()) return;
    if (event.GetModifiers() != wxMOD_CONTROL || event.GetKeyCode() != 'O') {
        event.Skip();
        return;
    }
    const wxString folder = wxFileName(PathText(session.SourceFilePath())).GetPath();
    wxFileDialog dialog(this, wxT("Add PC3 files"), folder, wxEmptyString,
                        OpenPC3Wildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition,
                        wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    AddSourceFiles(paths);
}

void VelmorinDialog::AddSourceFiles(const wxArrayString& paths) {
    std::vector<BankReading> readings;
    for (const wxString& path : paths) readings.push_back(session.AddSourceFile(PathBytes(path)));
    // Told once every file is read, so each message names its file when
    // several are listed by then.
    wxArrayString messages;
    for (const BankReading& reading : readings) {
        const std::string message = session.ReadingMessage(reading);
        if (!message.empty()) messages.push_back(PathText(message));
    }
    ListSourceObjects();
    if (session.SourceFiles().Count() > 1) ShowBankColumns();
    // Before the window is up, the messages wait for it.
    CallAfter([this, messages] {
        for (const wxString& message : messages) wxMessageBox(message, wxT("Message"), wxOK, this);
    });
}

// The third column, "Bank", of both lists, as wide as the longest shown bank
// name; the window grows by what the lists need, so nothing scrolls sideways.
void VelmorinDialog::ShowBankColumns() {
    const SourceBanks& banks = session.SourceFiles();
    wxString longest;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank)
        if (banks.ShownName(bank).size() > longest.length()) longest = PathText(banks.ShownName(bank));
    const int wanted = std::max(80, sourceList->GetTextExtent(longest).x + 16);
    const int added = FitBankColumn(*sourceList, wanted) + FitBankColumn(*destinationList, wanted);
    destinationList->Refresh();  // a bank listed before may show more of its folders now
    if (added == 0) return;
    const wxSize size = GetSize();
    GetSizer()->SetSizeHints(this);
    SetSize(std::max(size.x + added, GetMinSize().x), size.y);
    Layout();
}
