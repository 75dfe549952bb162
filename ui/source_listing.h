// The rows of one kind's source list, and from the second bank on the
// "Bank" column of both lists of that kind.
#pragma once

#include "column_widths.h"

namespace session {
class Session;
}  // namespace session

namespace ui {

class VirtualList;

class SourceListing {
public:
    // The lists' columns are in place; the session's objects are listed at
    // once.
    SourceListing(const session::Session& session, VirtualList& source, VirtualList& destination);

    // Lists the session's objects again once banks were added, the filter
    // changed the rows shown or marks changed.
    void ShowListed();
    // Lists the rows again once the filter alone changed: the columns fit
    // every object, shown or not, so they stay as they are.
    void ShowFiltered();

private:
    void List();
    void ShowBankColumns();
    // "★" and "Tags", once a source object has a favourite or a tag.
    void ShowMarkColumns();

    const session::Session& session;
    VirtualList& source;
    VirtualList& destination;
    ColumnWidths sourceColumns;
};

}  // namespace ui
