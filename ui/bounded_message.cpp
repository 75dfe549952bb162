#include "bounded_message.h"

#include <cstddef>

#include <wx/collpane.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace ui {

namespace {

// Lines the box itself shows, how many characters of each, and of them all:
// a box of that much text, wrapped, stays well inside a screen.
constexpr std::size_t ShownLines = 10;
constexpr std::size_t ShownLineLength = 400;
constexpr std::size_t ShownLength = 1500;
// Characters of each line in the details area: the line's start, enough to
// know it, without a hundred megabytes to lay out.
constexpr std::size_t DetailLineLength = 1000;
// Lines the details area holds at most; the session lists no more rows than
// 10,000 (MessageRows), so this bounds only a list of files past all reason.
constexpr std::size_t DetailLines = 20000;

// What the box shows of a message, and whether that is all of it.
struct BoundedText {
    wxString shown;
    wxString details;  // the whole text, each line cut to DetailLineLength, up to DetailLines
    bool cut = false;
};

// `line` cut to `length` characters, marked where it was cut.
wxString Cut(const wxString& line, std::size_t length) {
    if (line.length() <= length) return line;
    return line.Left(length) + wxT("\u2026");
}

// `text` with a line break in every run of more than `length` characters
// without a space (a long path), which wrapping at spaces would leave as wide
// as it is.
wxString BrokenLongWords(const wxString& text, std::size_t length) {
    wxString broken;
    std::size_t run = 0;
    for (const wxUniChar c : text) {
        run = c == wxT(' ') || c == wxT('\n') ? 0 : run + 1;
        if (run > length) {
            broken += wxT('\n');
            run = 1;
        }
        broken += c;
    }
    return broken;
}

BoundedText BoundText(const wxString& message) {
    BoundedText text;
    std::size_t lines = 0, shownLines = 0;
    for (std::size_t start = 0; start <= message.length();) {
        std::size_t end = message.find(wxT('\n'), start);
        if (end == wxString::npos) end = message.length();
        const wxString line = message.substr(start, end - start);
        start = end + 1;
        if (lines > 0 && lines <= DetailLines) text.details += wxT('\n');
        if (lines < DetailLines) text.details += Cut(line, DetailLineLength);
        if (lines == shownLines && lines < ShownLines && text.shown.length() < ShownLength) {
            if (lines > 0) text.shown += wxT('\n');
            text.shown += Cut(line, ShownLineLength);
            if (line.length() > ShownLineLength) text.cut = true;
            ++shownLines;
        }
        ++lines;
    }
    if (lines > DetailLines)
        text.details += wxString::Format(wxT("and %zu more lines."), lines - DetailLines);
    if (lines > shownLines) {
        const std::size_t more = lines - shownLines;
        text.shown += wxString::Format(more == 1 ? wxT("\nand %zu more line.") : wxT("\nand %zu more lines."), more);
        text.cut = true;
    }
    return text;
}

}  // namespace

BoundedMessageDialog::BoundedMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                           const wxString& helpLabel)
    : wxMessageDialogBase(parent, message, caption, helpLabel.empty() ? wxOK : wxOK | wxHELP) {
    wxDialog::Create(GetParentForModalDialog(parent, wxOK), wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxDialog::SetTitle(caption);
    const BoundedText text = BoundText(message);
    const int width = ConvertDialogToPixels(wxSize(300, 0)).x;

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* shown = new wxStaticText(this, wxID_ANY, wxEmptyString);
    shown->SetLabelText(BrokenLongWords(text.shown, 80));  // a "&" in a file name is no mnemonic
    shown->Wrap(width);
    column->Add(shown, wxSizerFlags().Border(wxALL, 12));

    auto* pane = new wxCollapsiblePane(this, wxID_ANY, wxT("Details"));
    auto* paneColumn = new wxBoxSizer(wxVERTICAL);
    auto* details = new wxTextCtrl(pane->GetPane(), wxID_ANY, text.details, wxDefaultPosition,
                                   wxSize(width, ConvertDialogToPixels(wxSize(0, 120)).y),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    paneColumn->Add(details, wxSizerFlags(1).Expand());
    pane->GetPane()->SetSizer(paneColumn);
    column->Add(pane, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 12));
    // The box keeps its size to the details it shows, closed or open.
    pane->Bind(wxEVT_COLLAPSIBLEPANE_CHANGED, [this](wxCollapsiblePaneEvent&) { Fit(); });

    column->Add(CreateStdDialogButtonSizer(helpLabel.empty() ? wxOK : wxOK | wxHELP),
                wxSizerFlags().Expand().Border(wxALL, 12));
    if (wxWindow* help = FindWindow(wxID_HELP)) {
        help->SetLabel(helpLabel);
        help->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_HELP); });
    }
    SetSizerAndFit(column);
    CentreOnParent();
}

int ShowBoundedMessage(wxWindow* parent, const wxString& message, const wxString& helpLabel) {
    if (!BoundText(message).cut) {
        wxMessageDialog box(parent, message, wxT("Message"), helpLabel.empty() ? wxOK : wxOK | wxHELP);
        if (!helpLabel.empty()) box.SetHelpLabel(helpLabel);
        return box.ShowModal();
    }
    BoundedMessageDialog dialog(parent, message, wxT("Message"), helpLabel);
    return dialog.ShowModal();
}

}  // namespace ui
