#include "velmorin_dialog.h"

#include <memory>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "close_guard.h"
#include "destination_drag.h"
#include "destination_editing.h"
#include "destination_marks.h"
#include "keyboard_place.h"
#include "list_accessible.h"
#include "list_rows.h"
#include "plan_files.h"
#include "session.h"
#include "source_files.h"
#include "source_filter_bar.h"
#include "source_marks.h"
#include "status_line.h"
#include "type_to_find.h"
#include "virtual_list.h"
#include "window_command_table.h"
#include "window_commands.h"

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

VirtualList* MakeList(wxWindow* parent, long id, const wxSize& size, long style, const wxString& name,
                      VirtualList::CellText text, VirtualList::RowColour colour = nullptr) {
    auto* list = new VirtualList(parent, id, size, style, name, std::move(text), std::move(colour));
    list->SetFont(ControlFont(10, wxFONTWEIGHT_NORMAL));
    return list;
}

}  // namespace

VelmorinDialog::VelmorinDialog(wxWindow* parent, session::Session& shown) : session(shown) {
    Create(parent, wxID_ANY, _("Quorvan's Velmorin"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, wxT("wxID_ANY"));
    BuildControls();
    SetIcons(AppIcon());
    SetTitle(wxT("Quorvan's Velmorin - ") + wxString(pc3::SingularKindName(session.OperatingMode())) + wxT(" Mode"));

    keyboardPlace = std::make_unique<KeyboardPlace>(*sourceList, *destinationList, buttons);
    marks = std::make_unique<DestinationMarks>(session, *destinationList);
    editing = std::make_unique<DestinationEditing>(session, *sourceList, *destinationList, *keyboardPlace, *marks);
    sourceFiles = std::make_unique<SourceFiles>(*this, session, *sourceList, *destinationList);
    filterBar->Connect(*sourceList, *sourceFiles);
    sourceMarks = std::make_unique<SourceMarks>(*this, session, *sourceList, *sourceFiles);
    planFiles = std::make_unique<PlanFiles>(*this, session, *editing, *sourceFiles, *marks, *status);
    commands = std::make_unique<WindowCommands>(
        *this,
        CommandParts{session, *sourceList, *editing, *sourceFiles, *planFiles, *status, *sourceMarks, *filterBar},
        *destinationList);
    dragging = std::make_unique<DestinationDrag>(*this, *sourceList, *destinationList, *editing);
    typeToFind = std::make_unique<TypeToFind>(session, *sourceList, *destinationList);
    sourceList->Selection().Track();  // after the list's own keys, so it sees each key before they act
    // Read by the labels above them.
    sourceReading = std::make_unique<ListAccessible>(*sourceList, sourceLabel->GetLabel(), SourceSpokenRows(session));
    destinationReading =
        std::make_unique<ListAccessible>(*destinationList, destinationLabel->GetLabel(), DestinationSpokenRows(session));

    Bind(wxEVT_CHAR_HOOK, &VelmorinDialog::OnWindowKey, this);
    Bind(wxEVT_CLOSE_WINDOW, &VelmorinDialog::OnClose, this);
}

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

    // The filter's bar, hidden until Ctrl+F, above the source list.
    filterBar = std::make_unique<SourceFilterBar>(*this, session);
    auto* sourceBox = new wxBoxSizer(wxVERTICAL);
    sourceBox->Add(filterBar->Sizer(), 0, wxEXPAND);
    sourceList = MakeList(this, ID_SOURCEBOX, wxSize(218, 400), wxLC_REPORT | wxLC_HRULES, wxT("ID_SOURCEBOX"),
                          SourceCellText(session), SourceRowColour(session));
    sourceBox->Add(sourceList, 1, wxEXPAND);
    grid->Add(sourceBox, 1, wxLEFT | wxEXPAND, 10);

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

    destinationList = MakeList(this, ID_DESTBOX, wxSize(220, 400), wxLC_REPORT | wxLC_HRULES | wxLC_SINGLE_SEL,
                               wxT("ID_DESTBOX"), DestinationCellText(session), DestinationRowColour(session));
    grid->Add(destinationList, 1, wxRIGHT | wxEXPAND, 10);

    grid->Add(-1, -1, 1, CentreInCell, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    buttons.push_back(MakeButton(this, WindowCommand::StartExport, wxSize(100, 40), ControlFont(10, wxFONTWEIGHT_BOLD)));
    grid->Add(buttons.back(), 1, CentreInCell, 5);

    // The status line under the grid, as wide as the window and one line high.
    status = std::make_unique<StatusLine>(*this, ControlFont(9, wxFONTWEIGHT_NORMAL));
    auto* window = new wxBoxSizer(wxVERTICAL);
    window->Add(grid, 1, wxEXPAND, 0);
    window->Add(&status->Control(), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 10);

    SetSizer(window);
    window->Fit(this);
    window->SetSizeHints(this);
}

void VelmorinDialog::AddSourceFiles(const wxArrayString& paths) { sourceFiles->Add(paths); }

void VelmorinDialog::OpenPlan(const wxString& path) { planFiles->Open(path); }

// In this order: the keyboard's place notes a button pressed with a key;
// Esc ends a search being typed, or clears the filter; the keys of commands.
void VelmorinDialog::OnWindowKey(wxKeyEvent& event) {
    keyboardPlace->NoteKey(event);
    if (typeToFind->TakeWindowKey(event) || filterBar->TakeWindowKey(event) || commands->TakeWindowKey(event)) return;
    event.Skip();
}

void VelmorinDialog::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !MayClose(session, this)) {
        event.Veto();
        return;
    }
    event.Skip();  // the dialog's own closing
}

}  // namespace ui
