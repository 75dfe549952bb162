// A list that shows a column more or less grows or shrinks by the column's
// width, and so does its window, so that nothing scrolls sideways.
#pragma once

#include <initializer_list>

class wxWindow;

namespace ui {

struct ListWidening {
    wxWindow* list;
    int pixels;  // negative: narrower
};

// Each list wider by its pixels, and their window (the top-level window of
// the first) by those of the lists shown.
void WidenLists(std::initializer_list<ListWidening> lists);

}  // namespace ui
