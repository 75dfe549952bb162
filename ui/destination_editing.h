// The editing of the destination list: the seven buttons that compose it,
// Undo and Redo, and the drops onto it. The session's order does the
// editing; this hands it the lists' selections and mirrors every change
// into the destination list control.
#pragma once

#include <cstdint>

#include "column_widths.h"

namespace session {
class Session;
}  // namespace session

namespace order {
struct ListChange;
}  // namespace order

namespace ui {

class DestinationMarks;
class KeyboardPlace;
class VirtualList;

class DestinationEditing {
public:
    // The lists' columns are in place.
    DestinationEditing(session::Session& session, VirtualList& source, VirtualList& destination, KeyboardPlace& keyboardPlace,
                       DestinationMarks& marks);

    void Copy();
    void CopyAll();
    void Up();
    void Down();
    void Remove();
    void InsertBlank();
    void SortAlpha();
    void Undo();
    void Redo();
    // "Place at own numbers": the selected source rows go to the rows of
    // their stored numbers; one message names those that could not.
    void PlaceAtOwnNumbers();
    // The selected source rows dropped before destination row `at`, or
    // below the last row when `at` is NoRow.
    void DropSourceRows(std::int32_t at);
    // Destination row `from` dropped on row `to` (NoRow: below the last row).
    void MoveRow(std::int32_t from, std::int32_t to);

    // The selected destination row, or NoRow.
    std::int32_t SelectedRow() const;
    // Mirrors a change the session made into the list control.
    void Show(const order::ListChange& change);

private:

    session::Session& session;
    VirtualList& source;
    VirtualList& destination;
    KeyboardPlace& keyboardPlace;
    DestinationMarks& marks;
    ColumnWidths columns;  // of the destination list
};

}  // namespace ui
