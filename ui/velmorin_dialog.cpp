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
#include "editing_keys.h"
#include "keyboard_place.h"
#include "list_accessible.h"
#include "list_rows.h"
#include "plan_files.h"
#include "session.h"
#include "source_files.h"
#include "type_to_find.h"
#include "virtual_list.h"
#include "window_commands.h"

const long VelmorinDialog::ID_STATICTEXT1 = wxNewId();
const long VelmorinDialog::ID_STATICTEXT2 = wxNewId();
const long VelmorinDialog::ID_SOURCEBOX = wxNewId();
const long VelmorinDialog::ID_B_COPY = wxNewId();
const long VelmorinDialog::ID_B_COPYALL = wxNewId();
const long VelmorinDialog::ID_B_UP = wxNewId();
const long VelmorinDialog::ID_B_DOWN = wxNewId();
const long VelmorinDialog::ID_B_REMOVE = wxNewId();
const long VelmorinDialog::ID_B_INSERT = wxNewId();
const long VelmorinDialog::ID_B_SORT = wxNewId();
const long VelmorinDialog::ID_DESTBOX = wxNewId();
const long VelmorinDialog::ID_B_EXPORT = wxNewId();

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

wxButton* MakeButton(wxWindow* parent, long id, const wxString& label, const wxSize& size, const wxString& name,
                     const wxFont& font) {
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, size, 0, wxDefaultValidator, name);
    button->SetFont(font);
    return button;
}

VirtualList* MakeList(wxWindow* parent, long id, const wxSize& size, long style, const wxString& name,
                      VirtualList::CellText text, VirtualList::RowColour colour = nullptr) {
    auto* list = new VirtualList(parent, id, size, style, name, std::move(text), std::move(colour));
    list->SetFont(ControlFont(10, wxFONTWEIGHT_NORMAL));
    return list;
}

// Both lists get the same two columns: "#" 40 pixels wide and "Name" 155.
void AddColumns(wxListCtrl* source, wxListCtrl* destination) {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    column.SetImage(-1);
    column.SetText(wxT("#"));
    source->InsertColumn(0, column);
    destination->InsertColumn(0, column);
    column.SetText(wxT("Name"));
    source->InsertColumn(1, column);
    destination->InsertColumn(1, column);
    for (wxListCtrl* list : {source, destination}) {
        list->SetColumnWidth(0, 40);
        list->SetColumnWidth(1, 155);
    }
}

}  // namespace

VelmorinDialog::VelmorinDialog(wxWindow* parent, session::Session& shown) : session(shown) {
    Create(parent, wxID_ANY, _("Quorvan's Velmorin"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, wxT("wxID_ANY"));
    BuildControls();
    SetIcons(AppIcon());
    SetTitle(wxT("Quorvan's Velmorin - ") + wxString(pc3::SingularKindName(session.OperatingMode())) + wxT(" Mode"));
    AddColumns(sourceList, destinationList);

    keyboardPlace = std::make_unique<KeyboardPlace>(
        *sourceList, *destinationList,
        std::vector<wxButton*>{copyButton, copyAllButton, upButton, downButton, removeButton, insertButton, sortButton,
                               exportButton});
    marks = std::make_unique<DestinationMarks>(session, *destinationList);
    editing = std::make_unique<DestinationEditing>(session, *sourceList, *destinationList, *keyboardPlace, *marks);
    sourceFiles = std::make_unique<SourceFiles>(*this, session, *sourceList, *destinationList);
    planFiles = std::make_unique<PlanFiles>(*this, session, *editing, *sourceFiles, *marks);
    commands = std::make_unique<WindowCommands>(*this, session, *sourceList, *destinationList, *editing, *sourceFiles,
                                                *planFiles);
    editingKeys = std::make_unique<EditingKeys>(*sourceList, *destinationList, *commands);
    dragging = std::make_unique<DestinationDrag>(*this, *sourceList, *destinationList, *editing);
    typeToFind = std::make_unique<TypeToFind>(session, *sourceList, *destinationList);
    sourceList->TrackSelection();  // after the source keys, so it sees each key before they act
    // Read by the labels above them.
    sourceReading = std::make_unique<ListAccessible>(*sourceList, sourceLabel->GetLabel(), SourceSpokenRows(session));
    destinationReading =
        std::make_unique<ListAccessible>(*destinationList, destinationLabel->GetLabel(), DestinationSpokenRows(session));

    const std::pair<long, Command> buttons[] = {
        {ID_B_COPY, Command::Copy},         {ID_B_COPYALL, Command::CopyAll},    {ID_B_UP, Command::Up},
        {ID_B_DOWN, Command::Down},         {ID_B_REMOVE, Command::Remove},      {ID_B_INSERT, Command::InsertBlank},
        {ID_B_SORT, Command::SortAlpha},    {ID_B_EXPORT, Command::StartExport},
    };
    for (const auto& [id, command] : buttons)
        Bind(wxEVT_BUTTON, [this, command = command](wxCommandEvent&) { commands->Run(command); }, id);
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

    sourceList = MakeList(this, ID_SOURCEBOX, wxSize(218, 400), wxLC_REPORT | wxLC_HRULES, wxT("ID_SOURCEBOX"),
                          SourceCellText(session), SourceRowColour(session));
    grid->Add(sourceList, 1, wxLEFT | wxEXPAND, 10);

    auto* copyBox = new wxBoxSizer(wxVERTICAL);
    copyButton = MakeButton(this, ID_B_COPY, _("Copy"), smallButton, wxT("ID_B_COPY"), smallButtonFont);
    copyBox->Add(copyButton, 1, CentreInColumn, 5);
    copyAllButton = MakeButton(this, ID_B_COPYALL, _("Copy All"), smallButton, wxT("ID_B_COPYALL"), smallButtonFont);
    copyBox->Add(copyAllButton, 1, CentreInColumn, 5);
    grid->Add(copyBox, 0, CentreInCell, 5);

    auto* orderBox = new wxBoxSizer(wxVERTICAL);
    // "Up" alone keeps the family's default face.
    upButton = MakeButton(this, ID_B_UP, _("Up"), smallButton, wxT("ID_B_UP"),
                          ControlFont(9, wxFONTWEIGHT_NORMAL, wxEmptyString));
    orderBox->Add(upButton, 1, CentreInColumn, 5);
    downButton = MakeButton(this, ID_B_DOWN, _("Down"), smallButton, wxT("ID_B_DOWN"), smallButtonFont);
    orderBox->Add(downButton, 1, CentreInColumn, 5);
    orderBox->Add(-1, -1, 1, CentreInColumn, 5);
    removeButton = MakeButton(this, ID_B_REMOVE, _("Remove"), smallButton, wxT("ID_B_REMOVE"), smallButtonFont);
    orderBox->Add(removeButton, 1, CentreInColumn, 5);
    orderBox->Add(-1, -1, 1, CentreInColumn, 5);
    insertButton = MakeButton(this, ID_B_INSERT, _("Insert blank"), smallButton, wxT("ID_B_INSERT"), smallButtonFont);
    orderBox->Add(insertButton, 1, CentreInColumn, 5);
    orderBox->Add(-1, -1, 1, CentreInColumn, 5);
    sortButton = MakeButton(this, ID_B_SORT, _("Sort Alpha"), smallButton, wxT("ID_B_SORT"), smallButtonFont);
    orderBox->Add(sortButton, 1, CentreInColumn, 5);
    grid->Add(orderBox, 0, CentreInCell, 5);

    destinationList = MakeList(this, ID_DESTBOX, wxSize(220, 400), wxLC_REPORT | wxLC_HRULES | wxLC_SINGLE_SEL,
                               wxT("ID_DESTBOX"), DestinationCellText(session), DestinationRowColour(session));
    grid->Add(destinationList, 1, wxRIGHT | wxEXPAND, 10);

    grid->Add(-1, -1, 1, CentreInCell, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    grid->Add(-1, -1, 1, ExpandAll, 5);
    exportButton = MakeButton(this, ID_B_EXPORT, _("Start Export"), wxSize(100, 40), wxT("ID_B_EXPORT"),
                              ControlFont(10, wxFONTWEIGHT_BOLD));
    grid->Add(exportButton, 1, CentreInCell, 5);

    SetSizer(grid);
    grid->Fit(this);
    grid->SetSizeHints(this);
}

void VelmorinDialog::AddSourceFiles(const wxArrayString& paths) { sourceFiles->Add(paths); }

void VelmorinDialog::OpenPlan(const wxString& path) { planFiles->Open(path); }

// In this order: the keyboard's place notes a button pressed with a key;
// Esc ends a search being typed; the keys of commands.
void VelmorinDialog::OnWindowKey(wxKeyEvent& event) {
    keyboardPlace->NoteKey(event);
    if (typeToFind->TakeWindowKey(event) || commands->TakeWindowKey(event)) return;
    event.Skip();
}

void VelmorinDialog::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !MayClose(session, this)) {
        event.Veto();
        return;
    }
    event.Skip();  // the dialog's own closing
}
