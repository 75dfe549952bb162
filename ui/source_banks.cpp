// Adding source files to a running sorter window: from the command line,
// with Ctrl+O ("Add PC3 files") and by dropping files on the window. Each is
// read as the first one was; its objects go after those listed already, so
// every destination entry keeps its object, and the destination, its
// selection and its history stay as they are.
#include "source_banks.h"

#include <algorithm>

#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "damage_message.h"
#include "file_dialogs.h"
#include "no_objects_message.h"
#include "path_text.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "program_state.h"
#include "velmorin_dialog.h"
#include "virtual_list.h"

void SourceBanks::Restart() {
    banks_.clear();
    groups_ = IdentityGroups();
    groups_.Extend(SourceObjects);
    used_.Reset();
    used_.EntriesIn(DestinationOrder.Entries().data(), DestinationOrder.Entries().size());
    DestinationOrder.SetWatcher(&used_);
}

void SourceBanks::Add(const wxString& path, const platform::FileIdentity& identity, std::size_t firstObject) {
    banks_.push_back({identity, wxFileName(path).GetFullName(), firstObject});
    groups_.Extend(SourceObjects);
}

bool SourceBanks::Holds(const platform::FileIdentity& identity) const {
    return std::any_of(banks_.begin(), banks_.end(), [&](const Bank& bank) { return bank.identity == identity; });
}

const wxString& SourceBanks::FileNameOf(std::size_t object) const {
    static const wxString none;
    // The last bank that begins at or before the object: a bank without
    // objects begins where the next one does.
    const auto after = std::upper_bound(banks_.begin(), banks_.end(), object,
                                        [](std::size_t row, const Bank& bank) { return row < bank.firstObject; });
    return after == banks_.begin() ? none : std::prev(after)->fileName;
}

wxString SourceBanks::LongestFileName() const {
    wxString longest;
    for (const Bank& bank : banks_)
        if (bank.fileName.length() > longest.length()) longest = bank.fileName;
    return longest;
}

namespace {

wxString Quoted(const wxString& path) { return wxT("\"") + path + wxT("\""); }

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
    wxFileDialog dialog(this, wxT("Add PC3 files"), wxFileName(SourceFilePath).GetPath(), wxEmptyString,
                        OpenPC3Wildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE, wxDefaultPosition,
                        wxDefaultSize, wxT("filedlg"));
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    AddSourceFiles(paths);
}

void VelmorinDialog::AddSourceFiles(const wxArrayString& paths) {
    wxArrayString messages;
    for (const wxString& path : paths) {
        const wxString message = AddSourceFile(path);
        if (!message.empty()) messages.push_back(message);
    }
    ListSourceObjects();
    if (SourceFiles.Count() > 1) ShowBankColumn();
    // Before the window is up, the messages wait for it.
    CallAfter([this, messages] {
        for (const wxString& message : messages) wxMessageBox(message, wxT("Message"), wxOK, this);
    });
}

wxString VelmorinDialog::AddSourceFile(const wxString& path) {
    const std::string bytes = PathBytes(path);
    platform::FileIdentity identity;
    const bool identified = platform::IdentifyFile(bytes, identity);
    if (identified && SourceFiles.Holds(identity)) return wxT("The file ") + Quoted(path) + wxT(" is listed already.");

    const std::size_t first = SourceObjects.GetCount();
    const pc3::PC3ReadReport report = pc3::ReadPC3File(bytes, pc3::TypeByteForMode(OperatingMode), SourceObjects);
    const wxString failure = report.failure ? PathText(platform::Describe(*report.failure)) : wxString();
    if (report.failure && report.failure->step == platform::Step::Opening)
        return wxT("Cannot open the file ") + Quoted(path) + wxT(": ") + failure;
    if (!report.problems.empty() && report.problems.front().cause == pc3::ReadProblemCause::NotPC3)
        return wxT("The file ") + Quoted(path) + wxT(" is ") +
               wxString::FromAscii(pc3::DescribeCause(pc3::ReadProblemCause::NotPC3)) + wxT(".");
    // What was read before a failed read is listed, as before damage.
    SourceFiles.Add(path, identity, first);
    if (report.failure) return wxT("Cannot read the whole file ") + Quoted(path) + wxT(": ") + failure;
    return NamingFile(SourceFileText(report, SourceObjects.GetCount() - first), path);
}

// What the window says of a source file once it is read: where it is
// damaged, or that it holds none of the chosen kind; empty for a sound file
// with objects of that kind.
wxString VelmorinDialog::SourceFileText(const pc3::PC3ReadReport& report, std::size_t listed) {
    std::string message = DamageMessage(report, OperatingMode, listed);
    if (message.empty() && listed == 0) message = NoObjectsMessage(OperatingMode, CountKinds(report));
    return wxString::FromAscii(message.c_str());
}

// The message with the file's name in place of "This file".
wxString VelmorinDialog::NamingFile(const wxString& message, const wxString& path) {
    const wxString unnamed = wxT("This file");
    if (!message.StartsWith(unnamed)) return message;
    return wxT("The file ") + Quoted(path) + message.Mid(unnamed.length());
}

// The third column, "Bank", as wide as the longest file name; the window
// grows by what the list needs, so nothing scrolls sideways.
void VelmorinDialog::ShowBankColumn() {
    constexpr int BankColumn = 2;
    const int wanted = std::max(80, sourceList->GetTextExtent(SourceFiles.LongestFileName()).x + 16);
    int added = wanted;
    if (sourceList->GetColumnCount() <= BankColumn) {
        sourceList->InsertColumn(BankColumn, wxT("Bank"));
    } else {
        added = std::max(0, wanted - sourceList->GetColumnWidth(BankColumn));
        if (added == 0) return;
    }
    sourceList->SetColumnWidth(BankColumn, wanted);
    sourceList->SetMinSize(wxSize(sourceList->GetMinSize().x + added, sourceList->GetMinSize().y));
    const wxSize size = GetSize();
    GetSizer()->SetSizeHints(this);
    SetSize(std::max(size.x + added, GetMinSize().x), size.y);
    Layout();
}
