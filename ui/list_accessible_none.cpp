// The system's own list control is read by screen readers as it stands.
#include "list_accessible.h"

namespace ui {

struct ListAccessible::Table {};

ListAccessible::ListAccessible(VirtualList&, const wxString&, SpokenRows) {}

ListAccessible::~ListAccessible() = default;

}  // namespace ui
