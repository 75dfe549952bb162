// What each row of the sorter window's two lists shows, read from the
// program-wide state whenever the list draws or reports a row.
#pragma once

#include <cstddef>

#include <wx/colour.h>
#include <wx/string.h>

// Bytes as text, one character per byte (ISO-8859-1), never decoded; the
// only allocation is the string's own.
wxString ByteText(const char* bytes, std::size_t size);

// Source row `row`: column 0 the object's stored number, column 1 its name,
// column 2 (once there are several source files) its file's name.
wxString SourceCellText(long row, long column);

// Light grey while the destination holds the object, or one equal to it;
// otherwise black.
const wxColour& SourceRowColour(long row);

// Destination row `row`: column 0 its slot number, column 1 the name or the
// blank marker.
wxString DestinationCellText(long row, long column);

// Black for an object, light grey for a blank slot.
const wxColour& DestinationRowColour(long row);
