// What a screen reader finds of a list: its name, and, where the toolkit
// draws the list itself (GTK), its rows as a table whose cells carry the
// spoken texts, the selected rows and the keyboard's row as the focused
// cell. A system's own list control (Windows) gives its rows to a screen
// reader itself. The table is made when the toolkit first asks for it, its
// cells only when they are read, and keeping it told costs what one row
// costs, so a list of any length pays the same.
#pragma once

#include <memory>

#include <wx/string.h>

#include "list_rows.h"

namespace ui {

class VirtualList;

class ListAccessible {
public:
    ListAccessible(VirtualList& list, const wxString& name, SpokenRows rows);
    ~ListAccessible();
    ListAccessible(const ListAccessible&) = delete;
    ListAccessible& operator=(const ListAccessible&) = delete;

    struct Table;  // the toolkit's side

private:
    std::unique_ptr<Table> table;
};

}  // namespace ui
