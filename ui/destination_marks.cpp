#include "destination_marks.h"

#include <algorithm>

#include <wx/sizer.h>

#include "list_rows.h"
#include "session.h"
#include "virtual_list.h"

namespace {

// The list grows or shrinks by the column's width, so that nothing scrolls
// sideways while the column shows.
void WidenList(VirtualList& list, int pixels) {
    list.SetMinSize(wxSize(list.GetMinSize().x + pixels, list.GetMinSize().y));
    wxWindow* window = wxGetTopLevelParent(&list);
    if (!window || !window->GetSizer()) return;
    const wxSize size = window->GetSize();
    window->GetSizer()->SetSizeHints(window);
    window->SetSize(std::max(size.x + pixels, window->GetMinSize().x), size.y);
    window->Layout();
}

}  // namespace

DestinationMarks::DestinationMarks(const session::Session& marked, VirtualList& destinationList)
    : session(marked), destination(destinationList) {}

void DestinationMarks::Update() {
    const bool any = session.HasDestinationMarks();
    if (any && !columnShown) {
        width = std::max(destination.GetTextExtent(wxT("changed")).x, destination.GetTextExtent(wxT("missing")).x) + 16;
        destination.InsertColumn(destination.GetColumnCount(), wxT("Status"));
        destination.SetColumnWidth(destination.GetColumnCount() - 1, width);
        WidenList(destination, width);
    } else if (!any && columnShown) {
        destination.DeleteColumn(destination.GetColumnCount() - 1);
        WidenList(destination, -width);
    }
    if (any || columnShown) destination.Refresh();  // rows marked or no longer marked take their colours
    columnShown = any;
}
