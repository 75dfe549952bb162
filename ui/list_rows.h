// What each cell of the sorter window's two lists shows, asked of the
// session whenever a list draws or reports a row: the session's bytes as the
// toolkit's text. Which columns a list shows is the list's own (Column).
#pragma once

#include <cstddef>
#include <functional>

#include <wx/string.h>

#include "virtual_list.h"

namespace session {
class Session;
}  // namespace session

namespace ui {

// Bytes as text, one character per byte (ISO-8859-1), never decoded; the
// only allocation is the string's own.
wxString ByteText(const char* bytes, std::size_t size);

// Source row `row`: the object's stored number, its name, its bank's shown
// name.
VirtualList::CellText SourceCellText(const session::Session& session);

// Light grey while the destination holds the object, or one equal to it;
// otherwise black.
VirtualList::RowColour SourceRowColour(const session::Session& session);

// Destination row `row`: its slot number, the name or the blank marker, the
// bank, and its mark: "changed", "missing" or nothing.
VirtualList::CellText DestinationCellText(const session::Session& session);

// Black for an object, light grey for a blank slot; a row marked changed or
// missing has a colour of its own for each mark.
VirtualList::RowColour DestinationRowColour(const session::Session& session);

// A row whose object keeps its stored number in the new bank: its slot
// number is that number.
VirtualList::RowEmphasis DestinationRowKept(const session::Session& session);

// The colours of the marks, told apart from black, light grey and each other.
const wxColour& ChangedColour();
const wxColour& MissingColour();

// What a screen reader reads of each row: the shown texts, except that a
// blank slot's name reads "blank slot", and, in the source list, one more
// column after the shown ones that reads "used" while the row is grey, and
// in the destination list one that reads "kept" while the row is bold.
struct SpokenRows {
    VirtualList::CellText text;                  // the shown columns
    std::function<wxString(long row)> extra;     // the column after them, or none
    wxString extraHeading;
};
SpokenRows SourceSpokenRows(const session::Session& session);
// A shown column's heading as a screen reader reads it: the star's reads
// "Favourite".
wxString SpokenHeading(Column column);
SpokenRows DestinationSpokenRows(const session::Session& session);

}  // namespace ui
