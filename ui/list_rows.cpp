#include "list_rows.h"

#include <charconv>

#include <wx/gdicmn.h>

#include "program_state.h"
#include "source_banks.h"

wxString ByteText(const char* bytes, std::size_t size) {
    wxString text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
}

namespace {

wxString NumberText(long long number) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    return ByteText(digits, static_cast<std::size_t>(end.ptr - digits));
}

const wxColour& LightGrey() {
    static const wxColour lightGrey = wxTheColourDatabase->Find(wxT("LIGHT GREY"));
    return lightGrey;
}

// A list may ask about a row that is going away while it removes it.
bool IsDestinationRow(long row) { return row >= 0 && row < DestinationOrder.Count(); }

}  // namespace

wxString SourceCellText(long row, long column) {
    if (row < 0 || static_cast<std::size_t>(row) >= SourceObjects.GetCount()) return wxString();
    const PC3Object& object = SourceObjects[static_cast<std::size_t>(row)];
    if (column == 2) return SourceFiles.FileNameOf(static_cast<std::size_t>(row));
    return column == 0 ? NumberText(object.number) : ByteText(object.name.data(), object.name.size());
}

const wxColour& SourceRowColour(long row) {
    const bool used = row >= 0 && static_cast<std::size_t>(row) < SourceObjects.GetCount() &&
                      SourceFiles.IsUsed(static_cast<std::size_t>(row));
    return used ? LightGrey() : *wxBLACK;
}

wxString DestinationCellText(long row, long column) {
    if (!IsDestinationRow(row)) return wxString();
    const RowCells cells = DestinationOrder.Cells(static_cast<std::int32_t>(row), SourceObjects, FirstSlotNumber);
    return column == 0 ? ByteText(cells.number.data(), cells.number.size())
                       : ByteText(cells.name.data(), cells.name.size());
}

const wxColour& DestinationRowColour(long row) {
    if (!IsDestinationRow(row)) return *wxBLACK;
    return DestinationOrder.Cells(static_cast<std::int32_t>(row), SourceObjects, FirstSlotNumber).blank ? LightGrey()
                                                                                                          : *wxBLACK;
}
