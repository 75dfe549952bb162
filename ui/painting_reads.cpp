#include "painting_reads.h"

#include <wx/evtloop.h>

#include "workspace.h"

namespace ui {

PaintingReads::PaintingReads(session::Workspace& shown) : workspace(shown) {
    workspace.KeepPaintingWith([this] {
        const bool before = reading;
        reading = true;
        // Before the window's own loop runs, one made for the moment.
        const wxEventLoopGuarantor loop;
        // Paint, size and expose alone: input stays queued for after the read.
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
        reading = before;
    });
}

PaintingReads::~PaintingReads() { workspace.KeepPaintingWith({}); }

}  // namespace ui
