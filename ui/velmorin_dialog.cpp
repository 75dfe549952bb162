#include "velmorin_dialog.h"

#include <memory>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "close_guard.h"
#include "keyboard_place.h"
#include "kind_page.h"
#include "kind_switch.h"
#include "list_rows.h"
#include "painting_reads.h"
#include "plan_files.h"
#include "source_files.h"
#include "source_filter_bar.h"
#include "source_listing.h"
#include "source_marks.h"
#include "status_line.h"
#include "type_to_find.h"
#include "virtual_list.h"
#include "window_command_table.h"
#include "window_commands.h"
#include "workspace.h"

namespace ui {

const long VelmorinDialog::ID_STATICTEXT1 = wxNewId();
const long VelmorinDialog::ID_STATICTEXT2 = wxNewId();
const long VelmorinDialog::ID_SOURCEBOX = wxNewId();
const long VelmorinDialog::ID_DESTBOX = wxNewId();

namespace {

// The toolkit lets alignment flags override wxEXPAND, and ignores alignment
// along a box's own direction; these are the flags that lay the window out
// as intended: lists and spacers that expand, everything else centred.
constexpr int CentreInCell = wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL;
constexpr int CentreInColumn = wxALL | wxALIGN_CENTER_HORIZONTAL;
constexpr int ExpandAll = wxALL | wxEXPAND;

// An empty face name leaves the choice of font to the toolkit, going by the swiss family, size and
// weight.
wxFont ControlFont(int points, wxFontWeight weight, const wxString& face = wxT("Trebuchet MS")) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, face, wxFONTENCODING_DEFAULT);
}

// The button of `command`, with the text, id and name its entry gives.
wxButton* MakeButton(wxWindow* parent, WindowCommand command, const wxSize& size, const wxFont& font) {
    const CommandEntry& entry = EntryOf(command);
    auto* button = new wxButton(parent, CommandId(command), entry.text, wxDefaultPosition, size, 0, wxDefaultValidator,
                                entry.button);
    button->SetFont(font);
    return button;
}

// The list keeps both callbacks and calls them later, so whatever they refer to must outlive it.
// Without a colour callback the list gets an empty one.
VirtualList* MakeList(wxWindow* parent, long id, const wxSize& size, long style, const wxString& name,
                      VirtualList::CellText text, VirtualList::RowColour colour = nullptr) {
    auto* list = new VirtualList(parent, id, size, style, name, std::move(text), std::move(colour));
    list->SetFont(ControlFont(10, wxFONTWEIGHT_NORMAL));
    return list;
}

// A choice of the kind that Tab passes by, so that Tab goes round the lists
// and buttons as it always has; Ctrl+1 and Ctrl+2 choose from the keyboard.
class KindChoice : public wxRadioButton {
public:
    using wxRadioButton::wxRadioButton;
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

constexpr std::array<pc3::ObjectKind, 2> Kinds = {pc3::ObjectKind::Programs, pc3::ObjectKind::Setups};

std::size_t Index(pc3::ObjectKind kind) { return static_cast<std::size_t>(kind); }

// The kind shown first, then the other: its lists are made first, so they
// carry the lists' ids and come first in the tab order.
std::array<pc3::ObjectKind, 2> ShownFirst(pc3::ObjectKind shown) {
    return {shown, shown == pc3::ObjectKind::Programs ? pc3::ObjectKind::Setups : pc3::ObjectKind::Programs};
}

}  // namespace

VelmorinDialog::VelmorinDialog(wxWindow* parent, session::Workspace& shown) : workspace(shown) {
    Create(parent, wxID_ANY, _("Quorvan's Velmorin"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, wxT("wxID_ANY"));
    BuildControls();
    SetIcons(AppIcon());

    std::vector<KindPage*> shownFirst;
    std::vector<VirtualList*> lists;
    std::vector<SourceListing*> listings;
    for (const pc3::ObjectKind kind : ShownFirst(workspace.Shown())) {
        const std::size_t k = Index(kind);
        pages[k] = std::make_unique<KindPage>(*this, workspace.Of(kind), *sourceLists[k], *destinationLists[k], buttons,
                                              sourceLabel->GetLabel(), destinationLabel->GetLabel());
        shownFirst.push_back(pages[k].get());
        lists.insert(lists.end(), {sourceLists[k], destinationLists[k]});
        listings.push_back(&pages[k]->Listing());
    }
    kinds = std::make_unique<KindSwitch>(*this, workspace, std::array<KindPage*, 2>{pages[0].get(), pages[1].get()},
                                         kindChoices);
    filterBar->Connect(*kinds);
    paintingReads = std::make_unique<PaintingReads>(workspace);
    sourceFiles = std::make_unique<SourceFiles>(*this, workspace, lists, listings);
    sourceMarks = std::make_unique<SourceMarks>(*this, *kinds);
    planFiles = std::make_unique<PlanFiles>(*this, workspace, *kinds, *sourceFiles, *status);
    commands = std::make_unique<WindowCommands>(*this, workspace, *kinds, *sourceFiles, *planFiles, *status,
                                                *sourceMarks, *filterBar, shownFirst);

    Bind(wxEVT_CHAR_HOOK, &VelmorinDialog::OnWindowKey, this);
    Bind(wxEVT_CLOSE_WINDOW, &VelmorinDialog::OnClose, this);
}

// Defined here because destroying the helpers needs their complete types, which the includes above
// provide.
VelmorinDialog::~VelmorinDialog() = default;

void VelmorinDialog::BuildControls() {
    auto* grid = new wxFlexGridSizer(3, 4, 0, 0);
    grid->AddGrowableCol(0, 0);
    grid->AddGrowableCol(3, 0);
    grid->AddGrowableRow(1, 0);

    const wxFont labelFont = ControlFont(14, wxFONTWEIGHT_BOLD);
    const wxFont smallButtonFont = ControlFont(9, wxFONTWEIGHT_NORMAL);
    const wxSize smallButton(80, -1);

    sourceLabel = new wxStaticText(this, ID_STATICTEXT1, _("Source"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxT("ID_STATICTEXT1"));
    sourceLabel->SetFont(labelFont);
    grid->Add(sourceLabel, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);

    auto* destinationBox = new wxBoxSizer(wxVERTICAL);
    destinationLabel = new wxStaticText(this, ID_STATICTEXT2, _("Destination"), wxDefaultPosition, wxDefaultSize, 0,
                                        wxT("ID_STATICTEXT2"));
    destinationLabel->SetFont(labelFont);
    destinationBox->Add(destinationLabel, 1, CentreInColumn, 5);
    grid->Add(destinationBox, 1, CentreInCell, 0);

    // Both kinds' lists in each cell; each kind's page shows its own. The
    // filter's bar, hidden until Ctrl+F, above the source lists.
    filterBar = std::make_unique<SourceFilterBar>(*this);
    auto* sourceCell = new wxBoxSizer(wxVERTICAL);
    sourceCell->Add(filterBar->Sizer(), 0, wxEXPAND);
    for (const pc3::ObjectKind kind : ShownFirst(workspace.Shown())) {
        const session::Session& session = workspace.Of(kind);
        const long id = kind == workspace.Shown() ? ID_SOURCEBOX : wxWindow::NewControlId();
        sourceLists[Index(kind)] = MakeList(this, id, wxSize(218, 400), wxLC_REPORT | wxLC_HRULES, wxT("ID_SOURCEBOX"),
                                            SourceCellText(session), SourceRowColour(session));
        sourceCell->Add(sourceLists[Index(kind)], 1, wxEXPAND, 0);
    }
    grid->Add(sourceCell, 1, wxLEFT | wxEXPAND, 10);

    auto* copyBox = new wxBoxSizer(wxVERTICAL);
    for (const WindowCommand command : {WindowCommand::Copy, WindowCommand::CopyAll}) {
        buttons.push_back(MakeButton(this, command, smallButton, smallButtonFont));
        copyBox->Add(buttons.back(), 1, CentreInColumn, 5);
    }
    grid->Add(copyBox, 0, CentreInCell, 5);

    auto* orderBox = new wxBoxSizer(wxVERTICAL);
    // "Up" alone keeps the family's default face.
    buttons.push_back(MakeButton(this, WindowCommand::Up, smallButton, ControlFont(9, wxFONTWEIGHT_NORMAL, wxEmptyString)));
    orderBox->Add(buttons.back(), 1, CentreInColumn, 5);
    buttons.push_back(MakeButton(this, WindowCommand::Down, smallButton, smallButtonFont));
    orderBox->Add(buttons.back(), 1, CentreInColumn, 5);
    // A gap before each of the others.
    for (const WindowCommand command : {WindowCommand::Remove, WindowCommand::InsertBlank, WindowCommand::SortAlpha}) {
        orderBox->Add(-1, -1, 1, CentreInColumn, 5);
        buttons.push_back(MakeButton(this, command, smallButton, smallButtonFont));
        orderBox->Add(buttons.back(), 1, CentreInColumn, 5);
    }
    grid->Add(orderBox, 0, CentreInCell, 5);

    auto* destinationCell = new wxBoxSizer(wxVERTICAL);
    for (const pc3::ObjectKind kind : ShownFirst(workspace.Shown())) {
        const session::Session& session = workspace.Of(kind);
        const long id = kind == workspace.Shown() ? ID_DESTBOX : wxWindow::NewControlId();
        VirtualList* list = MakeList(this, id, wxSize(220, 400), wxLC_REPORT | wxLC_HRULES | wxLC_SINGLE_SEL,
                                     wxT("ID_DESTBOX"), DestinationCellText(session), DestinationRowColour(session));
        list->EmphasiseRows(DestinationRowKept(session));
        destinationLists[Index(kind)] = list;
        destinationCell->Add(list, 1, wxEXPAND, 0);
    }
    grid->Add(destinationCell, 1, wxRIGHT | wxEXPAND, 10);

    grid->Add(-1, -1, 1, CentreInCell, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    buttons.push_back(MakeButton(this, WindowCommand::StartExport, wxSize(100, 40), ControlFont(10, wxFONTWEIGHT_BOLD)));
    grid->Add(buttons.back(), 1, CentreInCell, 5);

    // The choice of the kind, above the lists between their labels, in the
    // places of the spacers there. Its choices carry the mode dialog's names.
    for (const pc3::ObjectKind kind : Kinds) {
        const bool first = kind == Kinds[0];
        auto* choice = new KindChoice(this, wxID_ANY, pc3::KindName(kind), wxDefaultPosition, wxDefaultSize,
                                      first ? wxRB_GROUP : 0, wxDefaultValidator,
                                      first ? wxT("ID_KIND_PROGRAMS") : wxT("ID_KIND_SETUPS"));
        choice->SetFont(smallButtonFont);
        kindChoices[Index(kind)] = choice;
        const std::size_t cell = 1 + Index(kind);  // (0, 1) and (0, 2)
        grid->Detach(cell);
        grid->Insert(cell, choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM | wxBOTTOM, 5);
    }

    // The status line under the grid, as wide as the window and one line high.
    status = std::make_unique<StatusLine>(*this, ControlFont(9, wxFONTWEIGHT_NORMAL));
    auto* window = new wxBoxSizer(wxVERTICAL);
    window->Add(grid, 1, wxEXPAND, 0);
    window->Add(&status->Control(), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);

    SetSizer(window);
    window->Fit(this);
    window->SetSizeHints(this);
}

void VelmorinDialog::AddSourceFiles(const wxArrayString& paths) {
    sourceFiles->Add(paths, platform::files::FileKinds::Any);
}

void VelmorinDialog::OpenPlan(const wxString& path) { planFiles->Open(path, platform::files::FileKinds::Any); }

// In this order: the keyboard's place notes a button pressed with a key;
// Esc ends a search being typed, or clears the filter; the keys of commands.
void VelmorinDialog::OnWindowKey(wxKeyEvent& event) {
    KindPage& page = kinds->ShownPage();
    page.Keyboard().NoteKey(event);
    if (page.Finding().TakeWindowKey(event) || filterBar->TakeWindowKey(event) || commands->TakeWindowKey(event)) return;
    event.Skip();
}

void VelmorinDialog::OnClose(wxCloseEvent& event) {
    // Not while a file is read: the question would run its own loop.
    if (event.CanVeto() && paintingReads->Reading()) {
        event.Veto();
        return;
    }
    if (event.CanVeto() && !MayClose(workspace, this)) {
        event.Veto();
        return;
    }
    event.Skip();  // the dialog's own closing
}

}  // namespace ui
