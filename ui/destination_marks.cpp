#include "destination_marks.h"

#include <algorithm>

#include "list_widening.h"
#include "session.h"
#include "virtual_list.h"

namespace ui {

DestinationMarks::DestinationMarks(const session::Session& marked, VirtualList& destinationList)
    : session(marked), destination(destinationList) {}

void DestinationMarks::Update() {
    const bool any = session.HasDestinationMarks();
    const bool columnShown = destination.Shows(Column::Status);
    if (any && !columnShown) {
        width = std::max(destination.GetTextExtent(wxT("changed")).x, destination.GetTextExtent(wxT("missing")).x) + 16;
        destination.ShowColumn(Column::Status, width);
        WidenLists({{&destination, width}});
    } else if (!any && columnShown) {
        destination.HideColumn(Column::Status);
        WidenLists({{&destination, -width}});
    }
    if (any || columnShown) destination.Refresh();  // rows marked or no longer marked take their colours
}

}  // namespace ui
