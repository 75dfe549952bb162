/*
 * Raises the lists' minimum widths and widens their window by what the visible ones gained.
 */
#include "list_widening.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace ui {

void WidenLists(std::initializer_list<ListWidening> lists) {
    int pixels = 0;
    for (const ListWidening& widening : lists) {
        const wxSize minimum = widening.list->GetMinSize();
        widening.list->SetMinSize(wxSize(minimum.x + widening.pixels, minimum.y));
        if (widening.list->IsShown()) pixels += widening.pixels;  // a hidden list takes no room
    }
    wxWindow* window = lists.size() > 0 ? wxGetTopLevelParent(lists.begin()->list) : nullptr;
    if (pixels == 0 || !window || !window->GetSizer()) return;
    // Read before SetSizeHints, which fits the window to its content: 800 wide with 60 pixels
    // gained ends at 860, or at the new minimum if larger.
    const wxSize size = window->GetSize();
    window->GetSizer()->SetSizeHints(window);
    window->SetSize(std::max(size.x + pixels, window->GetMinSize().x), size.y);
    window->Layout();
}

}  // namespace ui
