#include "destination_marks.h"

#include <algorithm>

#include "session.h"
#include "virtual_list.h"

namespace ui {

DestinationMarks::DestinationMarks(const session::Session& marked, VirtualList& destinationList)
    : session(marked), destination(destinationList) {}

void DestinationMarks::Update() {
    const bool any = session.HasDestinationMarks();
    const bool columnShown = destination.Shows(Column::Status);
    if (any && !columnShown) {
        const int width =
            std::max(destination.GetTextExtent(wxT("changed")).x, destination.GetTextExtent(wxT("missing")).x) + 16;
        destination.ShowColumn(Column::Status, width);
    } else if (!any && columnShown) {
        destination.HideColumn(Column::Status);
    }
    // The list's size event has "Name" give the column its width, or take
    // it back (ColumnWidths).
    if (any != columnShown) destination.SendSizeEvent();
    if (any || columnShown) destination.Refresh();  // rows marked or no longer marked take their colours
}

}  // namespace ui
