// While the sorter window drags rows, a key pressed ends the drag: this
// filter shows every key of the program to the window before any control
// sees it.
#pragma once

#include <functional>

#include <wx/event.h>
#include <wx/eventfilter.h>

namespace ui {

// Hands each key to `onKey` first; a key for which it returns true goes no
// further.
class DragKeyFilter : public wxEventFilter {
public:
    explicit DragKeyFilter(std::function<bool(wxKeyEvent&)> onKey) : takeKey(std::move(onKey)) { wxEvtHandler::AddFilter(this); }
    ~DragKeyFilter() override { wxEvtHandler::RemoveFilter(this); }
    DragKeyFilter(const DragKeyFilter&) = delete;
    DragKeyFilter& operator=(const DragKeyFilter&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_KEY_DOWN && type != wxEVT_CHAR_HOOK) return Event_Skip;
        return takeKey(static_cast<wxKeyEvent&>(event)) ? Event_Processed : Event_Skip;
    }

private:
    std::function<bool(wxKeyEvent&)> takeKey;
};

}  // namespace ui
