#include "velmorin_dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app_icon.h"
#include "column_widths.h"
#include "drag_key_filter.h"
#include "list_rows.h"
#include "path_text.h"
#include "pc3_format.h"
#include "pc3_reader.h"
#include "program_state.h"
#include "source_banks.h"
#include "virtual_list.h"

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

VelmorinDialog::VelmorinDialog(wxWindow* parent, wxWindowID /*id*/) {
    Create(parent, wxID_ANY, _("Quorvan's Velmorin"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxRESIZE_BORDER, wxT("wxID_ANY"));
    BuildControls();

    Bind(wxEVT_BUTTON, &VelmorinDialog::OnCopyClick, this, ID_B_COPY);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnCopyAllClick, this, ID_B_COPYALL);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnUpClick, this, ID_B_UP);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnDownClick, this, ID_B_DOWN);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnRemoveClick, this, ID_B_REMOVE);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnInsertBlankClick, this, ID_B_INSERT);
    Bind(wxEVT_BUTTON, &VelmorinDialog::OnSortAlphaClick, this, ID_B_SORT);
    Bind(wxEVT_BUTTON, &VelmorinDialog::ExportDestination, this, ID_B_EXPORT);
    BindKeys();
    BindDragging();
    BindSourceFiles();
    BindTypeToFind();
    sourceList->TrackSelection();
    BindKeyboardPlace();
    Bind(wxEVT_CLOSE_WINDOW, &VelmorinDialog::OnClose, this);

    SetIcons(AppIcon());
    SetTitle(OperatingMode != 0 ? wxT("Quorvan's Velmorin - Setup Mode") : wxT("Quorvan's Velmorin - Program Mode"));
    FirstSlotNumber = 1;
    LoadSourceObjects();
    AddColumns(sourceList, destinationList);
    sourceColumns = std::make_unique<ColumnWidths>(sourceList);
    destinationColumns = std::make_unique<ColumnWidths>(destinationList);
    ListSourceObjects();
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
                          SourceCellText, SourceRowColour);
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
                               wxT("ID_DESTBOX"), DestinationCellText, DestinationRowColour);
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

// Reads the objects of the chosen kind. A damaged file loads what comes
// before the damage, and says so in one message once the window is up, so
// that a partial list is never taken for the whole file; so does a file that
// holds none of the chosen kind. The message names the file when other files
// are listed by then. A file that cannot be opened is logged.
void VelmorinDialog::LoadSourceObjects() {
    SourceFiles.Restart();
    const std::string path = PathBytes(SourceFilePath);
    platform::FileIdentity identity;
    static_cast<void>(platform::IdentifyFile(path, identity));  // a file not there is not read either
    const std::size_t first = SourceObjects.GetCount();
    const pc3::PC3ReadReport report = pc3::ReadPC3File(path, pc3::TypeByteForMode(OperatingMode), SourceObjects);
    if (report.failure)
        wxLogError(_("can't open file '%s' (%s)"), SourceFilePath, PathText(platform::Describe(*report.failure)));
    if (report.magic == "COOL") SourceFiles.Add(SourceFilePath, identity, first);
    if (report.failure) return;
    const wxString message = SourceFileText(report, SourceObjects.GetCount() - first);
    if (!message.empty())
        CallAfter([this, message] {
            // Named if other files are listed by the time it shows.
            const wxString text = SourceFiles.Count() > 1 ? NamingFile(message, SourceFilePath) : message;
            wxMessageBox(text, wxT("Message"), wxOK, this);
        });
}

// Row i shows entry i of SourceObjects; the list asks for the texts it draws.
void VelmorinDialog::ListSourceObjects() {
    sourceList->SetItemCount(static_cast<long>(SourceObjects.GetCount()));
    if (SourceObjects.GetCount() == 0) return;
    std::int32_t lowest = SourceObjects[0].number, highest = lowest;
    for (std::size_t i = 1; i < SourceObjects.GetCount(); ++i) {
        lowest = std::min(lowest, SourceObjects[i].number);
        highest = std::max(highest, SourceObjects[i].number);
    }
    sourceColumns->FitNumbers(lowest, highest);
}
