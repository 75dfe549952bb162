// The marks of a plan opened: destination rows whose object was changed or
// went missing stay marked until the plan is saved again or the row
// changes. A marked row has a colour of its own, and for those who cannot
// tell colours apart a "Status" column after the others says "changed" or
// "missing"; the column shows only while some row is marked.
#pragma once

namespace session {
class Session;
}  // namespace session

namespace ui {

class VirtualList;

class DestinationMarks {
public:
    DestinationMarks(const session::Session& session, VirtualList& destination);

    // After any change of the destination or of its marks.
    void Update();

private:
    const session::Session& session;
    VirtualList& destination;
};

}  // namespace ui
