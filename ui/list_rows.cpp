/*
 * Builds the callbacks through which a list asks for a row's texts, colour and emphasis, and the
 * spoken variants that wrap the shown texts. Each callback holds only a reference to the session
 * and reads it afresh at every call, so the session must outlive the callbacks. Rows are checked
 * against the session first, and one out of range gives empty text, black or no emphasis. Names
 * and tags become text through ByteText, bank names through PathText.
 */
#include "list_rows.h"

#include <charconv>

#include <wx/gdicmn.h>

#include "list_columns.h"
#include "path_text.h"
#include "session.h"

namespace ui {

// The step through unsigned char keeps bytes from 0x80 up from being sign-extended where char is
// signed: 0xE9 becomes U+00E9.
wxString ByteText(const char* bytes, std::size_t size) {
    wxString text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
}

namespace {

wxString Text(std::string_view bytes) { return ByteText(bytes.data(), bytes.size()); }

// A 64-bit number takes at most 20 characters with its sign, so the buffer can't run out. to_chars
// writes no terminator, hence the length taken from end.ptr.
wxString NumberText(long long number) {
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
    return ByteText(digits, static_cast<std::size_t>(end.ptr - digits));
}

// Kept in a static so that the row colour callbacks can return it by reference. The first call
// must come after the toolkit has started, as the lookup needs its colour database.
const wxColour& LightGrey() {
    static const wxColour lightGrey = wxTheColourDatabase->Find(wxT("LIGHT GREY"));
    return lightGrey;
}

bool IsSourceRow(const session::Session& session, long row) {
    return row >= 0 && static_cast<std::size_t>(row) < session.SourceRowCount();
}

// The tags, one space between each two.
wxString TagsText(const library::Marks* marks) {
    wxString text;
    if (marks == nullptr) return text;
    for (const std::string& tag : marks->tags) {
        if (!text.empty()) text += wxT(' ');
        text += Text(tag);
    }
    return text;
}

// A list may ask about a row that is going away while it removes it.
bool IsDestinationRow(const session::Session& session, long row) {
    return row >= 0 && row < session.DestinationOrder().Count();
}

}  // namespace

VirtualList::CellText SourceCellText(const session::Session& session) {
    return [&session](long row, Column column) {
        if (!IsSourceRow(session, row)) return wxString();
        const session::SourceRowText text = session.SourceRow(static_cast<std::size_t>(row));
        switch (column) {
        case Column::Number: return NumberText(text.number);
        case Column::Name: return Text(text.name);
        case Column::Bank: return PathText(std::string(text.bank));
        case Column::Favourite: return text.marks && text.marks->favourite ? wxString(wxT("\u2605")) : wxString();
        case Column::Tags: return TagsText(text.marks);
        case Column::Status: break;
        }
        return wxString();
    };
}

VirtualList::RowColour SourceRowColour(const session::Session& session) {
    // The return type is spelled out because a lambda would otherwise return the colour by value.
    return [&session](long row) -> const wxColour& {
        const bool used = IsSourceRow(session, row) && session.SourceRow(static_cast<std::size_t>(row)).used;
        return used ? LightGrey() : *wxBLACK;
    };
}

VirtualList::RowEmphasis DestinationRowKept(const session::Session& session) {
    // The range check comes first, so IsKept is asked only about rows the destination holds.
    return [&session](long row) { return IsDestinationRow(session, row) && session.IsKept(static_cast<std::int32_t>(row)); };
}

const wxColour& ChangedColour() {
    static const wxColour darkOrange(0xA8, 0x4B, 0x00);
    return darkOrange;
}

const wxColour& MissingColour() {
    static const wxColour red(0xC0, 0x00, 0x20);
    return red;
}

VirtualList::CellText DestinationCellText(const session::Session& session) {
    return [&session](long row, Column column) {
        if (!IsDestinationRow(session, row)) return wxString();
        const auto r = static_cast<std::int32_t>(row);
        switch (column) {
        case Column::Number: return Text(session.DestinationRow(r).number);
        case Column::Name: return Text(session.DestinationRow(r).name);
        case Column::Bank: return PathText(std::string(session.DestinationBank(r)));
        case Column::Status: {
            const session::RowMark mark = session.DestinationMark(r);
            return wxString(mark == session::RowMark::Changed ? wxT("changed") : mark == session::RowMark::Missing ? wxT("missing") : wxT(""));
        }
        case Column::Favourite:
        case Column::Tags: break;  // the source list's alone
        }
        return wxString();
    };
}

VirtualList::RowColour DestinationRowColour(const session::Session& session) {
    return [&session](long row) -> const wxColour& {
        if (!IsDestinationRow(session, row)) return *wxBLACK;
        const auto r = static_cast<std::int32_t>(row);
        // A mark wins over blankness: a blank row marked missing takes MissingColour, and only an
        // unmarked row goes on to the choice between grey and black.
        switch (session.DestinationMark(r)) {
        case session::RowMark::Changed: return ChangedColour();
        case session::RowMark::Missing: return MissingColour();
        case session::RowMark::None: break;
        }
        return session.DestinationRow(r).blank ? LightGrey() : *wxBLACK;
    };
}

// The spoken texts take the shown ones and put words where the list shows
// only a colour or a line of dashes.
SpokenRows SourceSpokenRows(const session::Session& session) {
    // The star reads as a word.
    VirtualList::CellText shown = SourceCellText(session);
    // Keeps its own copy of the shown callback, as the local one ends with this function. The word
    // depends on whether the star's cell is empty, so the two can't disagree.
    VirtualList::CellText spoken = [shown](long row, Column column) {
        if (column == Column::Favourite) return shown(row, column).empty() ? wxString() : wxString(wxT("favourite"));
        return shown(row, column);
    };
    return {spoken,
            [&session](long row) {
                // The same test as in SourceRowColour; change both together, or the spoken word
                // and the grey would part.
                const bool used = IsSourceRow(session, row) && session.SourceRow(static_cast<std::size_t>(row)).used;
                return used ? wxString(wxT("used")) : wxString();
            },
            wxT("In new bank")};
}

wxString SpokenHeading(Column column) {
    return column == Column::Favourite ? wxString(wxT("Favourite")) : ColumnHeading(column);
}

SpokenRows DestinationSpokenRows(const session::Session& session) {
    // Only the Name of a blank slot is replaced; its number, bank and status are read as shown.
    // The extra column asks DestinationRowKept, so the spoken word and the row's emphasis follow
    // one test.
    return {[&session, shown = DestinationCellText(session)](long row, Column column) {
                if (column == Column::Name && IsDestinationRow(session, row) &&
                    session.DestinationRow(static_cast<std::int32_t>(row)).blank)
                    return wxString(wxT("blank slot"));
                return shown(row, column);
            },
            [kept = DestinationRowKept(session)](long row) { return kept(row) ? wxString(wxT("kept")) : wxString(); },
            wxT("Kept")};
}

}  // namespace ui
