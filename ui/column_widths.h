// The widths of a list's two columns: "#" wide enough for the widest number
// it shows, and "Name" with the width the list gains when the window widens.
// At the list's opening size, with numbers that fit, both keep their opening
// widths.
#pragma once

#include <wx/event.h>

class wxListCtrl;

namespace ui {

class ColumnWidths {
public:
    static constexpr int OpeningNumberWidth = 40;
    static constexpr int OpeningNameWidth = 155;

    // The list's columns are in place; its minimum size is its opening size.
    explicit ColumnWidths(wxListCtrl* list);
    ~ColumnWidths();
    ColumnWidths(const ColumnWidths&) = delete;
    ColumnWidths& operator=(const ColumnWidths&) = delete;

    // The numbers shown run from `lowest` to `highest`.
    void FitNumbers(long long lowest, long long highest);

private:
    void OnSize(wxSizeEvent& event);
    void Apply();

    wxListCtrl* list;
    int numberWidth = OpeningNumberWidth;
};

}  // namespace ui
