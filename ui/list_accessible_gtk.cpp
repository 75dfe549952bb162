// The self-drawn list as a table for the accessibility layer (ATK, which
// GTK hands on to AT-SPI). The toolkit's class for the list's window gives
// every window the same plain container accessible; for the lists it gives
// this table instead. Cells are made when asked for and read the rows
// whenever asked, so they never hold a stale text; they are transient, as
// a screen reader expects of a list's cells, so it does not keep their
// texts either.
#include "list_accessible.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

#include <wx/listctrl.h>

#include "virtual_list.h"

// The type and cast macros of GLib, GTK and ATK cast in C's way.
#pragma GCC diagnostic ignored "-Wold-style-cast"

namespace ui {

extern "C" {
// The parent struct comes first because GObject's casts treat a pointer to this struct as a
// pointer to the accessible it extends.
struct VelmorinListTable {
    GtkContainerAccessible parent;
    ListAccessible::Table* owner;  // none once the list is gone
};
struct VelmorinListTableClass {
    GtkContainerAccessibleClass parent_class;
};
struct VelmorinListCell {
    AtkObject parent;
    // The reference keeps the table object alive as long as a cell is, so a cell that outlives the
    // list can still look at `owner` and find it null.
    VelmorinListTable* table;  // held
    long row;
    long column;
    gchar* name;  // the text last handed out
};
struct VelmorinListCellClass {
    AtkObjectClass parent_class;
};
}

// Links one list to its accessible and must be destroyed before the list, since the destructor
// still uses both list and widget. Construction only marks the widget; the accessible and the
// event bindings come with the first call of Accessible(), and cells with Cell().
struct ListAccessible::Table {
    Table(VirtualList& shownList, const wxString& shownName, SpokenRows spokenRows);
    ~Table();

    AtkObject* Accessible();
    // The spoken extra column counts as one more after the shown ones: a list showing 3 columns
    // reports 4 when `rows.extra` is set, the extra one having index 3.
    long ColumnCount() const { return list.GetColumnCount() + (rows.extra ? 1 : 0); }
    wxString Text(long row, long column) const;
    std::string Heading(long column) const;
    AtkObject* Cell(long row, long column);  // not held for the caller
    // The list's own events, told on to the accessibility layer. Each costs
    // what one row costs, as the list finds its focused row only by a search
    // of its rows: the row is kept from its events.
    void OnRowFocused(wxListEvent& event);
    void OnSelectionChange(wxListEvent& event);
    void OnIdle(wxIdleEvent& event);
    void TellFocusedRow(long row);

    VirtualList& list;
    const wxString name;
    const SpokenRows rows;
    GtkWidget* widget;  // the list's rows, which take the keyboard
    // Null until the toolkit asks; once set, it also means that the list's events are bound. This
    // is the Table's own reference, dropped in the destructor.
    VelmorinListTable* accessible = nullptr;
    // Holds one reference to each cell until the Table goes. The key is a place, not an object:
    // after a row is removed, the cell of that place speaks for whichever row has moved there.
    std::map<std::pair<long, long>, VelmorinListCell*> cells;
    std::vector<std::string> headings;  // handed out, so they must stay

    long focused = -1;  // the keyboard's row, as the list last reported it
    // The row last announced as focused; -1 makes TellFocusedRow announce the next one even if it
    // is the same row.
    long toldFocused = -1;
    bool hadFocus = false;
    // True from the first selection event until the queued signal is about to go out.
    bool selectionPending = false;
};

namespace {

constexpr const char* TableKey = "velmorin-list-table";

// Declared ahead because the type macro below names them, while their bodies need functions
// defined further down.
void velmorin_list_table_table_init(AtkTableIface* table);
void velmorin_list_table_selection_init(AtkSelectionIface* selection);

G_DEFINE_TYPE_WITH_CODE(VelmorinListTable, velmorin_list_table, GTK_TYPE_CONTAINER_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, velmorin_list_table_table_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, velmorin_list_table_selection_init))
G_DEFINE_TYPE(VelmorinListCell, velmorin_list_cell, ATK_TYPE_OBJECT)

ListAccessible::Table* Owner(gpointer table) { return reinterpret_cast<VelmorinListTable*>(table)->owner; }

// The table.

void velmorin_list_table_init(VelmorinListTable* table) { table->owner = nullptr; }

// Children are the cells counted row by row, so 10 rows of 3 columns make 30. The other index
// functions rely on this same numbering.
gint TableChildCount(AtkObject* object) {
    const ListAccessible::Table* owner = Owner(object);
    return owner ? static_cast<gint>(owner->list.GetItemCount() * owner->ColumnCount()) : 0;
}

AtkObject* TableChild(AtkObject* object, gint index) {
    ListAccessible::Table* owner = Owner(object);
    // This check also covers a list without columns: its child count is 0, so any index is refused
    // before the division below.
    if (!owner || index < 0 || index >= TableChildCount(object)) return nullptr;
    const long columns = owner->ColumnCount();
    // With 3 columns, index 7 is row 2, column 1. The caller receives a reference of its own,
    // while Cell() only lends the one the map holds.
    return ATK_OBJECT(g_object_ref(owner->Cell(index / columns, index % columns)));
}

AtkStateSet* TableStates(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(velmorin_list_table_parent_class)->ref_state_set(object);
    // Tells a screen reader to follow the active descendant that TellFocusedRow announces, rather
    // than to track each cell as a lasting child.
    atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    if (const ListAccessible::Table* owner = Owner(object); owner && !owner->list.HasFlag(wxLC_SINGLE_SEL))
        atk_state_set_add_state(states, ATK_STATE_MULTISELECTABLE);
    return states;
}

void velmorin_list_table_class_init(VelmorinListTableClass* table) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(table);
    object->get_n_children = TableChildCount;
    object->ref_child = TableChild;
    object->ref_state_set = TableStates;
}

AtkObject* TableAt(AtkTable* table, gint row, gint column) {
    ListAccessible::Table* owner = Owner(table);
    if (!owner || row < 0 || row >= owner->list.GetItemCount() || column < 0 || column >= owner->ColumnCount())
        return nullptr;
    return ATK_OBJECT(g_object_ref(owner->Cell(row, column)));
}

// The inverse of TableRowAt and TableColumnAt: row 2, column 1 of 3 columns gives 7.
gint TableIndexAt(AtkTable* table, gint row, gint column) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? static_cast<gint>(row * owner->ColumnCount() + column) : -1;
}

gint TableColumnAt(AtkTable* table, gint index) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? static_cast<gint>(index % owner->ColumnCount()) : -1;
}

gint TableRowAt(AtkTable* table, gint index) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? static_cast<gint>(index / owner->ColumnCount()) : -1;
}

gint TableColumns(AtkTable* table) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? static_cast<gint>(owner->ColumnCount()) : 0;
}

gint TableRows(AtkTable* table) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? static_cast<gint>(owner->list.GetItemCount()) : 0;
}

const gchar* TableColumnHeading(AtkTable* table, gint column) {
    ListAccessible::Table* owner = Owner(table);
    if (!owner || column < 0 || column >= owner->ColumnCount()) return nullptr;
    // Grows to fit the column asked for: asking for column 2 first makes three entries, the first
    // two empty until they are asked for. The text is read anew from the list on each call.
    if (owner->headings.size() <= static_cast<std::size_t>(column)) owner->headings.resize(column + 1);
    owner->headings[column] = owner->Heading(column);
    return owner->headings[column].c_str();
}

gint TableSelectedRows(AtkTable* table, gint** selected) {
    ListAccessible::Table* owner = Owner(table);
    *selected = nullptr;
    if (!owner) return 0;
    const std::vector<std::int32_t> rows = owner->list.Selection().Rows();
    if (rows.empty()) return 0;
    *selected = g_new(gint, rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) (*selected)[i] = rows[i];
    return static_cast<gint>(rows.size());
}

gboolean TableRowSelected(AtkTable* table, gint row) {
    const ListAccessible::Table* owner = Owner(table);
    return owner && row >= 0 && row < owner->list.GetItemCount() &&
           owner->list.GetItemState(row, wxLIST_STATE_SELECTED) != 0;
}

// Selection goes by whole rows, so the column makes no difference.
gboolean TableCellSelected(AtkTable* table, gint row, gint) { return TableRowSelected(table, row); }

void velmorin_list_table_table_init(AtkTableIface* table) {
    table->ref_at = TableAt;
    table->get_index_at = TableIndexAt;
    table->get_column_at_index = TableColumnAt;
    table->get_row_at_index = TableRowAt;
    table->get_n_columns = TableColumns;
    table->get_n_rows = TableRows;
    table->get_column_description = TableColumnHeading;
    table->get_selected_rows = TableSelectedRows;
    table->is_row_selected = TableRowSelected;
    table->is_selected = TableCellSelected;
}

// The selection as a screen reader asks for it: the first cell of each
// selected row stands for the row.

gint SelectionCount(AtkSelection* table) {
    const ListAccessible::Table* owner = Owner(table);
    return owner ? owner->list.GetSelectedItemCount() : 0;
}

AtkObject* SelectionAt(AtkSelection* table, gint i) {
    ListAccessible::Table* owner = Owner(table);
    if (!owner || i < 0) return nullptr;
    const std::vector<std::int32_t> rows = owner->list.Selection().Rows();
    if (static_cast<std::size_t>(i) >= rows.size()) return nullptr;
    return ATK_OBJECT(g_object_ref(owner->Cell(rows[i], 0)));
}

// Here the index is a child's, unlike in SelectionAt: with 3 columns, 7 asks about row 2. Once the
// list is gone TableRowAt gives -1, which answers no.
gboolean ChildSelected(AtkSelection* table, gint index) {
    const gint row = TableRowAt(ATK_TABLE(table), index);
    return row >= 0 && TableRowSelected(ATK_TABLE(table), row);
}

// Fills in just the questions, so a client can read the selection through this interface but not
// change it.
void velmorin_list_table_selection_init(AtkSelectionIface* selection) {
    selection->get_selection_count = SelectionCount;
    selection->ref_selection = SelectionAt;
    selection->is_child_selected = ChildSelected;
}

// A cell.

void velmorin_list_cell_init(VelmorinListCell* cell) {
    // Cell() fills these in right after making the object; until then CellRow finds no table and
    // counts the cell as gone.
    cell->table = nullptr;
    cell->row = -1;
    cell->column = -1;
    cell->name = nullptr;
}

// Gives back what the cell itself holds, then chains up; the parent's finalize has to come last,
// as it ends the object.
void CellFinalize(GObject* object) {
    auto* cell = reinterpret_cast<VelmorinListCell*>(object);
    g_free(cell->name);
    if (cell->table) g_object_unref(cell->table);
    G_OBJECT_CLASS(velmorin_list_cell_parent_class)->finalize(object);
}

// The cell's row, or -1 once its row or its list is gone.
long CellRow(const VelmorinListCell* cell) {
    // Checked against the list at each call, so a cell can come back: one for row 9 is gone while
    // the list has 9 rows and valid again once a tenth is added.
    const ListAccessible::Table* owner = cell->table ? cell->table->owner : nullptr;
    if (!owner || cell->row >= owner->list.GetItemCount() || cell->column >= owner->ColumnCount()) return -1;
    return cell->row;
}

const gchar* CellName(AtkObject* object) {
    auto* cell = reinterpret_cast<VelmorinListCell*>(object);
    if (CellRow(cell) < 0) return "";
    // The caller doesn't own the returned text, so the cell keeps it until the name is next read
    // or the cell is finalized.
    g_free(cell->name);
    cell->name = g_strdup(cell->table->owner->Text(cell->row, cell->column).utf8_str());
    return cell->name;
}

// Worked out from the present column count, so it shifts when a column appears: row 2, column 1 is
// 7 with three columns and 9 with four.
gint CellIndex(AtkObject* object) {
    auto* cell = reinterpret_cast<VelmorinListCell*>(object);
    return CellRow(cell) < 0 ? -1 : static_cast<gint>(cell->row * cell->table->owner->ColumnCount() + cell->column);
}

AtkStateSet* CellStates(AtkObject* object) {
    auto* cell = reinterpret_cast<VelmorinListCell*>(object);
    AtkStateSet* states = atk_state_set_new();
    const long row = CellRow(cell);
    if (row < 0) {
        // A cell without a row reports this state alone, and the list isn't asked about a row it
        // doesn't have.
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    const ListAccessible::Table* owner = cell->table->owner;
    for (const AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SELECTABLE,
                                     ATK_STATE_FOCUSABLE, ATK_STATE_TRANSIENT})
        atk_state_set_add_state(states, state);
    const long top = owner->list.GetTopItem();
    // The upper bound is inclusive to take in the row after the last whole one, which may be
    // partly in view: top row 10 with 20 to a page gives rows 10 to 30.
    if (row >= top && row <= top + owner->list.GetCountPerPage()) atk_state_set_add_state(states, ATK_STATE_SHOWING);
    if (owner->list.GetItemState(row, wxLIST_STATE_SELECTED) != 0) atk_state_set_add_state(states, ATK_STATE_SELECTED);
    // Both conditions are needed, as the list keeps its current row while the keyboard is in
    // another window.
    if (owner->list.GetItemState(row, wxLIST_STATE_FOCUSED) != 0 && gtk_widget_has_focus(owner->widget))
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    return states;
}

void velmorin_list_cell_class_init(VelmorinListCellClass* cell) {
    G_OBJECT_CLASS(cell)->finalize = CellFinalize;
    AtkObjectClass* object = ATK_OBJECT_CLASS(cell);
    object->get_name = CellName;
    object->get_index_in_parent = CellIndex;
    object->ref_state_set = CellStates;
}

// The toolkit's own way to each window's accessible, for every window but
// the lists; one for each class of window seen. GTK asks a widget's class
// for its accessible and has no hook for one widget, and a list's rows are
// a window of the class of all the toolkit's windows: so the class is
// changed for the whole process, and this is the one program-wide state.
using GetAccessible = AtkObject* (*)(GtkWidget*);
std::map<GType, GetAccessible>& ToolkitWays() {
    static std::map<GType, GetAccessible> ways;
    return ways;
}

// Installed in place of a widget class's get_accessible, so it is also called for widgets that
// aren't lists. Those carry no Table under the key and go to the saved function. The search climbs
// the parent types because a subclass set up after its parent was changed inherits this function
// without having an entry of its own.
AtkObject* ListOrToolkitAccessible(GtkWidget* widget) {
    if (auto* owner = static_cast<ListAccessible::Table*>(g_object_get_data(G_OBJECT(widget), TableKey)))
        return owner->Accessible();
    for (GType type = G_OBJECT_TYPE(widget); type != 0; type = g_type_parent(type))
        if (const auto way = ToolkitWays().find(type); way != ToolkitWays().end()) return way->second(widget);
    return nullptr;
}

// Changes the class, and so each widget of that class, not just this one. The early return matters
// for a second list: saving this function as the toolkit's own way would make
// ListOrToolkitAccessible call itself without end.
void TakeAccessiblesOf(GtkWidget* widget) {
    GtkWidgetClass* type = GTK_WIDGET_GET_CLASS(widget);
    if (type->get_accessible == ListOrToolkitAccessible) return;
    ToolkitWays()[G_OBJECT_TYPE(widget)] = type->get_accessible;
    type->get_accessible = ListOrToolkitAccessible;
}

}  // namespace

// `widget` is taken from the member `list`, so `list` must stay declared before it. The key is set
// before the class is changed, so the widget is already known as a list when the new function can
// first be called.
ListAccessible::Table::Table(VirtualList& shownList, const wxString& shownName, SpokenRows spokenRows)
    : list(shownList), name(shownName), rows(std::move(spokenRows)), widget(list.RowArea()->GetConnectWidget()) {
    g_object_set_data(G_OBJECT(widget), TableKey, this);
    TakeAccessiblesOf(widget);
}

ListAccessible::Table::~Table() {
    // Cleared first, so that a later request for this widget's accessible goes the toolkit's way
    // rather than to a Table that is ending.
    g_object_set_data(G_OBJECT(widget), TableKey, nullptr);
    if (!accessible) return;
    list.Unbind(wxEVT_LIST_ITEM_FOCUSED, &Table::OnRowFocused, this);
    list.Unbind(wxEVT_LIST_ITEM_SELECTED, &Table::OnSelectionChange, this);
    list.Unbind(wxEVT_LIST_ITEM_DESELECTED, &Table::OnSelectionChange, this);
    list.Unbind(wxEVT_IDLE, &Table::OnIdle, this);
    // From here on, cells and table objects that others still hold answer as empty or defunct
    // instead of reaching into the list.
    accessible->owner = nullptr;
    for (const auto& [place, cell] : cells) g_object_unref(cell);
    gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible), nullptr);
    g_object_unref(accessible);
}

// The returned pointer is lent; the Table keeps the reference. The events are bound here rather
// than in the constructor, so a list nobody asks about does no work for them.
AtkObject* ListAccessible::Table::Accessible() {
    if (!accessible) {
        accessible = static_cast<VelmorinListTable*>(g_object_new(velmorin_list_table_get_type(), "widget", widget, nullptr));
        accessible->owner = this;
        atk_object_initialize(ATK_OBJECT(accessible), widget);
        atk_object_set_role(ATK_OBJECT(accessible), ATK_ROLE_TABLE);
        atk_object_set_name(ATK_OBJECT(accessible), name.utf8_str());
        list.Bind(wxEVT_LIST_ITEM_FOCUSED, &Table::OnRowFocused, this);
        list.Bind(wxEVT_LIST_ITEM_SELECTED, &Table::OnSelectionChange, this);
        list.Bind(wxEVT_LIST_ITEM_DESELECTED, &Table::OnSelectionChange, this);
        list.Bind(wxEVT_IDLE, &Table::OnIdle, this);
    }
    return ATK_OBJECT(accessible);
}

wxString ListAccessible::Table::Text(long row, long column) const {
    return column < list.GetColumnCount() ? rows.text(row, list.ColumnAt(column)) : rows.extra(row);
}

std::string ListAccessible::Table::Heading(long column) const {
    const wxString heading = column < list.GetColumnCount() ? SpokenHeading(list.ColumnAt(column)) : rows.extraHeading;
    return std::string(heading.utf8_str());
}

// Needs `accessible` to exist, which holds because the calls come from the accessible's own
// functions or from events bound along with it. `cell` refers to the map's slot, so the assignment
// stores the new object there.
AtkObject* ListAccessible::Table::Cell(long row, long column) {
    VelmorinListCell*& cell = cells[{row, column}];
    if (!cell) {
        cell = static_cast<VelmorinListCell*>(g_object_new(velmorin_list_cell_get_type(), nullptr));
        cell->table = static_cast<VelmorinListTable*>(g_object_ref(accessible));
        cell->row = row;
        cell->column = column;
        atk_object_set_role(ATK_OBJECT(cell), ATK_ROLE_TABLE_CELL);
        atk_object_set_parent(ATK_OBJECT(cell), ATK_OBJECT(accessible));
    }
    return ATK_OBJECT(cell);
}

void ListAccessible::Table::OnRowFocused(wxListEvent& event) {
    event.Skip();
    // Noted even while the keyboard is elsewhere, so that OnIdle has the row ready when it comes
    // in.
    focused = event.GetIndex();
    if (gtk_widget_has_focus(widget)) TellFocusedRow(focused);
}

// A selection that changes by many rows at once is told once.
void ListAccessible::Table::OnSelectionChange(wxListEvent& event) {
    event.Skip();
    // Selecting 500 rows sends 500 events but queues one call. The flag is cleared before the
    // signal, so a change made in answer to it queues another.
    if (selectionPending) return;
    selectionPending = true;
    list.CallAfter([this] {
        selectionPending = false;
        if (accessible) g_signal_emit_by_name(accessible, "selection-changed");
    });
}

// The keyboard coming into the list, by whatever way, reads its row again;
// the row is searched for only when the list moved it without a word (a
// row removed above it, the list's first row at the start).
void ListAccessible::Table::OnIdle(wxIdleEvent& event) {
    // Compares the focus with that of the previous idle event and acts only on the change from out
    // to in; idle events in between end at the early return.
    event.Skip();
    const bool hasFocus = gtk_widget_has_focus(widget);
    const bool cameIn = hasFocus && !hadFocus;
    hadFocus = hasFocus;
    if (!cameIn) return;
    // Forgets the last announcement, or TellFocusedRow would stay silent when the keyboard returns
    // to the same row.
    toldFocused = -1;
    if (focused < 0 || focused >= list.GetItemCount() || list.GetItemState(focused, wxLIST_STATE_FOCUSED) == 0)
        focused = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused >= 0) TellFocusedRow(focused);
}

// The cell a screen reader speaks: the focused row's first.
void ListAccessible::Table::TellFocusedRow(long row) {
    if (row == toldFocused) return;
    // The old row may have been removed since; without the check a cell would be made for a row
    // that isn't there.
    if (toldFocused >= 0 && toldFocused < list.GetItemCount())
        atk_object_notify_state_change(Cell(toldFocused, 0), ATK_STATE_FOCUSED, FALSE);
    toldFocused = row;
    AtkObject* cell = Cell(row, 0);
    // Moving from row 4 to row 5 sends three messages in order: row 4's cell loses the focus, row
    // 5's becomes the active descendant, row 5's gains the focus.
    g_signal_emit_by_name(accessible, "active-descendant-changed", cell);
    atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, TRUE);
}

ListAccessible::ListAccessible(VirtualList& list, const wxString& name, SpokenRows rows)
    : table(std::make_unique<Table>(list, name, std::move(rows))) {}

// Defaulted here rather than in the header, because unique_ptr can delete a Table only where that
// type is complete.
ListAccessible::~ListAccessible() = default;

}  // namespace ui
