// Helpers for tests that build the program's real windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/window.h>

#include "bank_builder.h"
#include "session.h"
#include "temp_folder.h"
#include "velmorin_dialog.h"
#include "workspace.h"

// Lets the toolkit handle what is pending (events, paint, focus changes).
inline void Yield() {
    for (int i = 0; i < 3; ++i) wxTheApp->Yield(true);
}

// A click as the user makes it: the button takes the focus, then fires.
inline void Click(wxWindow* button) {
    button->SetFocus();
    Yield();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    Yield();
}

// A fresh workspace for each test, and the source file it reads.
class SessionTest : public ::testing::Test {
protected:
    // Writes `bank` as the source file and starts a workspace showing `mode`.
    void UseSource(const bank_builder::Bytes& bank, pc3::ObjectKind mode) {
        path = folder / "source.pc3";
        ASSERT_TRUE(bank_builder::WriteBytes(path, bank));
        session = std::make_unique<session::Workspace>(mode);
    }
    TempFolder folder;  // the test's own files, removed with it
    std::string path;
    std::unique_ptr<session::Workspace> session;
};

// The sorter window as start-up opens it: on the workspace, with the source
// file added.
class SorterWindow : public ui::VelmorinDialog {
public:
    SorterWindow(session::Workspace& shown, const std::string& path) : ui::VelmorinDialog(nullptr, shown) {
        AddSourceFiles(wxArrayString(1, wxString::FromUTF8(path)));
    }
};

// While it lives, every message box is recorded instead of shown, and
// returns OK as if the user had pressed it.
class MessageBoxRecorder : public wxModalDialogHook {
public:
    struct Box {
        wxString caption, message, extendedMessage;
        wxWindow* parent;
    };
    MessageBoxRecorder() { Register(); }
    std::vector<Box> boxes;

protected:
    int Enter(wxDialog* dialog) override {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (!box) return wxID_NONE;
        boxes.push_back({box->GetTitle(), box->GetMessage(), box->GetExtendedMessage(), box->GetParent()});
        return wxID_OK;
    }
};

template <typename T>
T* FindChild(wxWindow* parent, const char* name) {
    wxWindow* window = wxWindow::FindWindowByName(name, parent);
    EXPECT_NE(window, nullptr) << name;
    return dynamic_cast<T*>(window);
}

// The texts of every row of a report list, column by column.
inline std::vector<std::vector<wxString>> Rows(wxListCtrl* list) {
    std::vector<std::vector<wxString>> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        std::vector<wxString> cells;
        for (int column = 0; column < list->GetColumnCount(); ++column) cells.push_back(list->GetItemText(row, column));
        rows.push_back(cells);
    }
    return rows;
}
