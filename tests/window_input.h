// The sorter window driven with real X input (wxUIActionSimulator): the
// window shown with the display's keyboard, and keys, pointer moves and
// pauses as the user makes them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "gui_fixture.h"
#include "velmorin_dialog.h"

// The control names of the two lists.
inline const char* const Source = "ID_SOURCEBOX";
inline const char* const Destination = "ID_DESTBOX";

// A bank of Programs with these names, numbered from 1.
inline bank_builder::Bytes ProgramsNamed(const std::vector<std::string>& names) {
    std::vector<bank_builder::Bytes> records;
    std::int32_t number = 1;
    for (const std::string& name : names) records.push_back(bank_builder::MakeRecord(0x8A, number++, name, 4));
    return bank_builder::MakeBank(records);
}

// The names of the rows `list` shows.
inline std::vector<wxString> RowNames(wxListCtrl* list) {
    std::vector<wxString> names;
    for (long row = 0; row < list->GetItemCount(); ++row) names.push_back(list->GetItemText(row, 1));
    return names;
}

// Lets the toolkit handle what it does late (menus, file dialogs): `times`
// rounds, 50 ms apart.
inline void Pause(int times = 4) {
    for (int i = 0; i < times; ++i) {
        wxMilliSleep(50);
        Yield();
    }
}

// One key press with `modifiers` held, to the window that has the keyboard.
inline void Press(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Yield();
}

// The middle of a row, on the screen.
inline wxPoint RowPoint(wxListCtrl* list, long row) {
    wxRect rect;
    list->GetItemRect(row, rect);
    return list->ClientToScreen(wxPoint(rect.x + 60, rect.y + rect.height / 2));
}

// Whether `window` has the keyboard; a list's rows are a window of their own
// inside it.
inline bool HasFocus(wxWindow* window) {
    const wxWindow* focus = wxWindow::FindFocus();
    auto* list = dynamic_cast<wxListCtrl*>(window);
    return focus == window || (list && focus == list->GetTargetWindow());
}

enum class Gesture { ShiftF10, MenuKey, RightClick };

struct ShownItem {
    std::string label;  // with its key after a tab
    bool enabled;
};

// The sorter window on a source bank of the test's own, with its two lists.
class WindowInputTest : public SessionTest {
protected:
    // Shows the window on `bank` and gives it the display's keyboard.
    void ShowWindow(const bank_builder::Bytes& bank) {
        UseSource(bank, pc3::ObjectKind::Programs);
        dialog = std::make_unique<SorterWindow>(*session, path);
        dialog->Show();
        dialog->Raise();  // without a window manager this gives it the keyboard
        Yield();
        source = FindChild<wxListCtrl>(dialog.get(), Source);
        destination = FindChild<wxListCtrl>(dialog.get(), Destination);
    }
    // One Copy of the source rows `rows`, selected alone for it (the list
    // selects its current row when it takes the keyboard) and unselected
    // after.
    void CopyRows(const std::vector<long>& rows) {
        source->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
        for (const long row : rows) source->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Click(Button("ID_B_COPY"));
        for (const long row : rows) source->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    wxWindow* Button(const char* name) { return FindChild<wxWindow>(dialog.get(), name); }

    // Moves the pointer to `start` and holds the left button down there.
    void PressAt(const wxPoint& start) {
        sim.MouseMove(start);
        Yield();
        sim.MouseDown();
        Yield();
    }
    // Moves the pointer from `from` to `to` in six even steps.
    void MoveInSteps(const wxPoint& from, const wxPoint& to) {
        for (int i = 1; i <= 6; ++i) {
            sim.MouseMove(from + (to - from) * i / 6);
            Yield();
        }
    }

    // Opens the context menu of `list` with `gesture` (on `row`, for the
    // mouse), records what it shows, and chooses `choice` with the arrow
    // keys and Enter, or closes it with Esc when `choice` is empty.
    std::vector<ShownItem> UseMenu(wxListCtrl* list, Gesture gesture, long row, const std::string& choice) {
        std::vector<ShownItem> shown;
        wxMenu* open = nullptr;
        int highlighted = wxID_NONE;
        const auto onOpen = [&](wxMenuEvent& event) {
            event.Skip();
            if (open || !event.GetMenu()) return;
            open = event.GetMenu();
            for (const wxMenuItem* item : open->GetMenuItems())
                if (!item->IsSeparator()) shown.push_back({std::string(item->GetItemLabel().utf8_str()), item->IsEnabled()});
            // Chosen from inside the menu's own event loop, as a user does.
            wxTheApp->CallAfter([&] {
                Pause();
                bool found = false;
                for (int step = 0; !choice.empty() && !found && step < 20; ++step) {
                    const wxMenuItem* item = open->FindItem(highlighted);
                    found = item && item->GetItemLabelText() == wxString::FromUTF8(choice);
                    if (found) break;
                    sim.Char(WXK_DOWN);
                    Pause(2);
                }
                EXPECT_EQ(found, !choice.empty()) << choice << " not reached";
                sim.Char(found ? WXK_RETURN : WXK_ESCAPE);
                Pause(2);
            });
        };
        const auto onHighlight = [&](wxMenuEvent& event) {
            highlighted = event.GetMenuId();
            event.Skip();
        };
        list->Bind(wxEVT_MENU_OPEN, onOpen);
        list->Bind(wxEVT_MENU_HIGHLIGHT, onHighlight);

        if (gesture == Gesture::RightClick) {
            sim.MouseMove(RowPoint(list, row));
            Pause(2);
            sim.MouseClick(wxMOUSE_BTN_RIGHT);
        } else {
            list->SetFocus();
            Pause(2);
            if (gesture == Gesture::ShiftF10)
                sim.Char(WXK_F10, wxMOD_SHIFT);
            else
                sim.Char(WXK_MENU);
        }
        Pause(6);
        list->Unbind(wxEVT_MENU_OPEN, onOpen);
        list->Unbind(wxEVT_MENU_HIGHLIGHT, onHighlight);
        return shown;
    }

    void TearDown() override {
        dialog.reset();
        SessionTest::TearDown();
    }

    wxUIActionSimulator sim;
    std::unique_ptr<ui::VelmorinDialog> dialog;
    wxListCtrl* source = nullptr;
    wxListCtrl* destination = nullptr;
};
