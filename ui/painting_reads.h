// While the workspace reads a bank or a plan (aside, session/read_aside.h),
// the window repaints, takes a new size and draws what is uncovered, and
// nothing else happens: keys, clicks and drops wait in the toolkit's queue
// until the read is done, and the window does not close meanwhile.
#pragma once

namespace session {
class Workspace;
}  // namespace session

namespace ui {

class PaintingReads {
public:
    explicit PaintingReads(session::Workspace& workspace);
    ~PaintingReads();  // the workspace reads in place again
    PaintingReads(const PaintingReads&) = delete;
    PaintingReads& operator=(const PaintingReads&) = delete;

    // Whether the toolkit is handling what came while a read goes on: the
    // window then must not close.
    bool Reading() const { return reading; }

private:
    session::Workspace& workspace;
    bool reading = false;
};

}  // namespace ui
