#include "source_files.h"

#include <algorithm>

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "file_dialogs.h"
#include "path_text.h"
#include "session.h"
#include "virtual_list.h"

namespace {

// Files dropped from the file manager. They are added once the drop is
// over, so that a message about one of them never shows inside the drop.
class SourceFileDrop : public wxFileDropTarget {
public:
    SourceFileDrop(wxWindow& window, SourceFiles& sourceFiles) : window_(window), sourceFiles_(sourceFiles) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override {
        window_.CallAfter([sourceFiles = &sourceFiles_, files] { sourceFiles->Add(files); });
        return true;
    }

private:
    wxWindow& window_;
    SourceFiles& sourceFiles_;
};

constexpr int BankColumn = 2;

// The destination list may show a "Status" column after the names before
// it shows the banks.
bool HasBankColumn(wxListCtrl& list) {
    if (list.GetColumnCount() <= BankColumn) return false;
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(BankColumn, column);
    return column.GetText() == wxT("Bank");
}

// Adds the "Bank" column to `list`, or widens it, to `width`, and widens
// the list by as much; returns the pixels the list gained.
int FitBankColumn(wxListCtrl& list, int width) {
    int added = width;
    if (!HasBankColumn(list)) {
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

SourceFiles::SourceFiles(wxWindow& holder, Session& shown, VirtualList& sourceList, VirtualList& destinationList)
    : window(holder), session(shown), source(sourceList), destination(destinationList), sourceColumns(&sourceList) {
    for (wxWindow* target : {&window, static_cast<wxWindow*>(&source), static_cast<wxWindow*>(&destination)})
        target->SetDropTarget(new SourceFileDrop(window, *this));
    List();
}

void SourceFiles::AskAndAdd() {
    const wxString folder = wxFileName(platform::PathText(session.SourceFilePath())).GetPath();
    wxFileDialog dialog(&window, wxT("Add PC3 files"), folder, wxEmptyString, OpenPC3Wildcard(),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize,
                        wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    Add(paths);
}

void SourceFiles::Add(const wxArrayString& paths) {
    std::vector<BankReading> readings;
    for (const wxString& path : paths) readings.push_back(session.AddSourceFile(platform::PathBytes(path)));
    // Told once every file is read, so each message names its file when
    // several are listed by then.
    wxArrayString messages;
    for (const BankReading& reading : readings) {
        const std::string message = session.ReadingMessage(reading);
        if (!message.empty()) messages.push_back(platform::PathText(message));
    }
    ShowListed();
    // Before the window is up, the messages wait for it.
    window.CallAfter([parent = &window, messages] {
        for (const wxString& message : messages) wxMessageBox(message, wxT("Message"), wxOK, parent);
    });
}

void SourceFiles::ShowListed() {
    List();
    if (session.SourceFiles().Count() > 1) ShowBankColumns();
}

// Row i shows source object i; the list asks for the texts it draws.
void SourceFiles::List() {
    const pc3::PC3ObjectArray& objects = session.SourceObjects();
    source.SetItemCount(static_cast<long>(objects.GetCount()));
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
    const SourceBanks& banks = session.SourceFiles();
    wxString longest;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank)
        if (banks.ShownName(bank).size() > longest.length()) longest = platform::PathText(banks.ShownName(bank));
    const int wanted = std::max(80, source.GetTextExtent(longest).x + 16);
    const int added = FitBankColumn(source, wanted) + FitBankColumn(destination, wanted);
    destination.Refresh();  // a bank listed before may show more of its folders now
    if (added == 0) return;
    const wxSize size = window.GetSize();
    window.GetSizer()->SetSizeHints(&window);
    window.SetSize(std::max(size.x + added, window.GetMinSize().x), size.y);
    window.Layout();
}
