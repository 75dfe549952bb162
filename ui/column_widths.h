// The widths of a list's "#" and "Name" columns: "#" wide enough for the
// widest number it shows, and "Name" with the width the list gains when the
// window widens, less the width of a "Status" column shown. At the list's opening size, with numbers that fit, both
// keep their opening widths.
#pragma once

#include <wx/event.h>

#include "list_columns.h"

namespace ui {

class VirtualList;

// The space a cell needs beside its text: the self-drawn list cuts a text
// that comes within 8 pixels of the column's edge; the system's list of
// Windows pads each side.
#if defined(__WXMSW__)
constexpr int CellPadding = 12;
#else
constexpr int CellPadding = 8;
#endif

class ColumnWidths {
public:
    // The list's minimum size is its opening size.
    explicit ColumnWidths(VirtualList& list);
    ~ColumnWidths();
    ColumnWidths(const ColumnWidths&) = delete;
    ColumnWidths& operator=(const ColumnWidths&) = delete;

    // The numbers shown run from `lowest` to `highest`.
    void FitNumbers(long long lowest, long long highest);

private:
    void OnSize(wxSizeEvent& event);
    void Apply();

    VirtualList& list;
    int numberWidth = OpeningNumberWidth;
};

}  // namespace ui
