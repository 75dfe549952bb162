#include "column_widths.h"

#include <algorithm>
#include <string>

#include "virtual_list.h"

namespace ui {

namespace {

// A narrower name column than this shows too little to be of use.
constexpr int SmallestNameWidth = 60;

}  // namespace

ColumnWidths::ColumnWidths(VirtualList& shownList) : list(shownList) {
    list.Bind(wxEVT_SIZE, &ColumnWidths::OnSize, this);
}

ColumnWidths::~ColumnWidths() { list.Unbind(wxEVT_SIZE, &ColumnWidths::OnSize, this); }

void ColumnWidths::FitNumbers(long long lowest, long long highest) {
    const std::string low = std::to_string(lowest), high = std::to_string(highest);
    const wxString widest = wxString::FromAscii((low.size() > high.size() ? low : high).c_str());
    numberWidth = std::max(OpeningNumberWidth, list.GetTextExtent(widest).x + CellPadding);
    Apply();
}

void ColumnWidths::OnSize(wxSizeEvent& event) {
    event.Skip();  // the list lays itself out as well
    Apply();
}

// The columns together stay as wide as at opening plus what the list has
// gained since: a wider "#" and the "Status" column take their pixels from
// "Name", so the window keeps its width when marks come or go.
void ColumnWidths::Apply() {
    const int gained = std::max(0, list.GetSize().x - list.GetMinSize().x);
    const int status =
        list.Shows(Column::Status) ? list.GetColumnWidth(static_cast<int>(list.ColumnIndex(Column::Status))) : 0;
    const int nameWidth =
        std::max(SmallestNameWidth, OpeningNameWidth + gained - (numberWidth - OpeningNumberWidth) - status);
    const auto number = static_cast<int>(list.ColumnIndex(Column::Number));
    const auto name = static_cast<int>(list.ColumnIndex(Column::Name));
    if (list.GetColumnWidth(number) != numberWidth) list.SetColumnWidth(number, numberWidth);
    if (list.GetColumnWidth(name) != nameWidth) list.SetColumnWidth(name, nameWidth);
}

}  // namespace ui
