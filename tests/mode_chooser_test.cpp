// The mode dialog in the real toolkit: the buttons set the mode and close
// it; closing it any other way leaves it cancelled.
#include <wx/button.h>
#include <wx/stattext.h>

#include <functional>

#include "gui_fixture.h"
#include "mode_chooser.h"

namespace {

using ModeChooserTest = SessionTest;  // for the toolkit only

}  // namespace

// Programs and Setups each get a dialog of their own, so the mode read after the second click
// can't be left over from the first.
TEST_F(ModeChooserTest, ButtonsSetTheModeAndEndTheDialog) {
    const struct {
        const char* button;
        pc3::ObjectKind mode;
    } cases[] = {{"ID_BUTTON_P", pc3::ObjectKind::Programs}, {"ID_BUTTON_S", pc3::ObjectKind::Setups}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ModeChooser chooser(nullptr, wxID_ANY);
        // Cancelled is the state before any click, so the false expected after ShowModal has to
        // come from the button.
        EXPECT_TRUE(chooser.WasCancelled());
        wxWindow* button = FindChild<wxButton>(&chooser, c.button);
        ASSERT_NE(button, nullptr);
        // ShowModal doesn't return until the dialog ends, so the click is queued first and runs
        // inside the modal event loop. Calling ShowModal first would leave the test waiting for a
        // click that never comes.
        chooser.CallAfter([button] { Click(button); });
        chooser.ShowModal();
        EXPECT_FALSE(chooser.WasCancelled());
        EXPECT_EQ(chooser.ChosenMode(), c.mode);
        EXPECT_FALSE(chooser.IsShown());
    }
}

TEST_F(ModeChooserTest, ClosingWithoutAChoiceIsCancelled) {
    const std::function<void(ModeChooser&)> ways[] = {
        [](ModeChooser& chooser) { chooser.Close(); },
        [](ModeChooser& chooser) { chooser.EndModal(wxID_CANCEL); },
    };
    for (const auto& close : ways) {
        ModeChooser chooser(nullptr, wxID_ANY);
        // The lambda holds references to the dialog and to the way of closing it. Both outlive the
        // queued call, because ShowModal returns only after the dialog has been closed.
        chooser.CallAfter([&chooser, &close] { close(chooser); });
        chooser.ShowModal();
        EXPECT_TRUE(chooser.WasCancelled());
    }
}

TEST_F(ModeChooserTest, LooksAsDesigned) {
    ModeChooser chooser(nullptr, wxID_ANY);
    EXPECT_EQ(chooser.GetTitle(), "Quorvan's Velmorin");
    EXPECT_FALSE(chooser.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(FindChild<wxStaticText>(&chooser, "ID_STATICTEXT1")->GetLabel(), "Please choose operating mode");
    for (const auto& [name, label] : {std::pair{"ID_BUTTON_P", "Programs"}, std::pair{"ID_BUTTON_S", "Setups"}}) {
        auto* button = FindChild<wxButton>(&chooser, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabel(), label);
        EXPECT_EQ(button->GetFont().GetPointSize(), 12);
    }
}
