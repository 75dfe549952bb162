// Which kind of object the sorter window shows. The "Programs" and "Setups"
// choices above the lists, their keys and the context menu all switch here.
// Each kind has a page of its own, and a page hidden keeps everything as it
// was; the title names the kind shown.
#pragma once

#include <array>
#include <functional>
#include <utility>

#include <wx/event.h>

#include "object_kind.h"

namespace session {
class Workspace;
}  // namespace session
class wxDialog;
class wxRadioButton;

namespace ui {

class KindPage;

// An event handler, so that its handlers go with it.
class KindSwitch : public wxEvtHandler {
public:
    // `pages` and `choices` stand in the order of pc3::ObjectKind; the
    // workspace's kind shown is shown at once.
    KindSwitch(wxDialog& window, session::Workspace& workspace, const std::array<KindPage*, 2>& pages,
               const std::array<wxRadioButton*, 2>& choices);

    // The kind whose page is shown: the workspace's, but for the moment
    // after the workspace switched itself (opening a plan of one kind)
    // until Show follows it.
    pc3::ObjectKind Shown() const { return shown; }
    KindPage& ShownPage() const { return Page(Shown()); }
    KindPage& Page(pc3::ObjectKind kind) const { return *pages[static_cast<std::size_t>(kind)]; }

    // Shows the page of `kind`. The keyboard, when it was in a list, goes
    // to the same list of that kind.
    void Show(pc3::ObjectKind kind);
    // `follow` is called after each Show, the page of the kind shown in place.
    void WhenShown(std::function<void()> follow) { followShown = std::move(follow); }

private:
    // The choice and the title of the kind shown.
    void Name(pc3::ObjectKind kind);
    void OnChoice(wxCommandEvent& event);

    wxDialog& window;
    session::Workspace& workspace;
    std::array<KindPage*, 2> pages;
    std::array<wxRadioButton*, 2> choices;
    pc3::ObjectKind shown;
    std::function<void()> followShown;
};

}  // namespace ui
