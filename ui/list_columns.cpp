/*
 * Gives each column its heading and maps between a column and its index among the shown ones, by
 * counting shown flags in enum order.
 */
#include "list_columns.h"

namespace ui {

wxString ColumnHeading(Column column) {
    switch (column) {
    case Column::Number: return wxT("#");
    case Column::Name: return wxT("Name");
    case Column::Bank: return wxT("Bank");
    case Column::Status: return wxT("Status");
    case Column::Favourite: return wxT("\u2605");
    case Column::Tags: return wxT("Tags");
    }
    return wxString();
}

long ShownColumns::IndexOf(Column column) const {
    long index = 0;
    for (std::size_t place = 0; place < Place(column); ++place) index += shown[place] ? 1 : 0;
    return index;
}

// With Number, Name and Status shown, At(2) passes over Bank and gives Status, and IndexOf(Status)
// is 2.
Column ShownColumns::At(long index) const {
    for (std::size_t place = 0; place < shown.size(); ++place) {
        if (!shown[place]) continue;
        if (index-- == 0) return static_cast<Column>(place);
    }
    return Column::Status;  // past the last: the list asks only for columns it has
}

}  // namespace ui
