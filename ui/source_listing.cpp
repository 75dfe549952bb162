#include "source_listing.h"

#include <algorithm>

#include "list_widening.h"
#include "path_text.h"
#include "session.h"
#include "virtual_list.h"

namespace ui {

namespace {

// Shows the "Bank" column of `list` `width` pixels wide, or widens it to
// that; returns the pixels it gained.
int FitBankColumn(VirtualList& list, int width) {
    if (!list.Shows(Column::Bank)) {
        list.ShowColumn(Column::Bank, width);
        return width;
    }
    const auto bank = static_cast<int>(list.ColumnIndex(Column::Bank));
    const int added = std::max(0, width - list.GetColumnWidth(bank));
    if (added > 0) list.SetColumnWidth(bank, width);
    return added;
}

}  // namespace

SourceListing::SourceListing(const session::Session& listed, VirtualList& sourceList, VirtualList& destinationList)
    : session(listed), source(sourceList), destination(destinationList), sourceColumns(sourceList) {
    List();
}

void SourceListing::ShowListed() {
    List();
    if (session.SourceFiles().Count() > 1 || !session.UnreadBanks().empty()) ShowBankColumns();
    ShowMarkColumns();
    source.Refresh();
}

void SourceListing::ShowFiltered() {
    source.SetItemCount(static_cast<long>(session.SourceRowCount()));
    source.Refresh();
}

void SourceListing::ShowMarkColumns() {
    if (source.Shows(Column::Favourite) || !session.AnySourceMarked()) return;
    const int favourite = source.GetTextExtent(wxT("\u2605")).x + 16;
    source.ShowColumn(Column::Favourite, favourite);
    source.ShowColumn(Column::Tags, 90);
    WidenLists({{&source, favourite + 90}});
}

// Row i shows the i-th source row the filter shows; the list asks for the
// texts it draws.
void SourceListing::List() {
    const pc3::PC3ObjectArray& objects = session.SourceObjects();
    source.SetItemCount(static_cast<long>(session.SourceRowCount()));
    if (objects.GetCount() == 0) return;
    std::int32_t lowest = objects[0].number, highest = lowest;
    for (std::size_t i = 1; i < objects.GetCount(); ++i) {
        lowest = std::min(lowest, objects[i].number);
        highest = std::max(highest, objects[i].number);
    }
    sourceColumns.FitNumbers(lowest, highest);
}

// The third column, "Bank", of both lists, as wide as the longest shown bank
// name; the window grows by what the lists need, so nothing scrolls sideways.
void SourceListing::ShowBankColumns() {
    const session::SourceBanks& banks = session.SourceFiles();
    wxString longest;
    for (std::size_t bank = 0; bank < banks.Count(); ++bank)
        if (banks.ShownName(bank).size() > longest.length()) longest = PathText(banks.ShownName(bank));
    const int wanted = std::max(80, source.GetTextExtent(longest).x + 16);
    const int sourceAdded = FitBankColumn(source, wanted);
    const int destinationAdded = FitBankColumn(destination, wanted);
    destination.Refresh();  // a bank listed before may show more of its folders now
    WidenLists({{&source, sourceAdded}, {&destination, destinationAdded}});
}

}  // namespace ui
