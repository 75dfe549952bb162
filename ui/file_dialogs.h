// The file types the program's open and save dialogs offer, and the save
// dialogs themselves.
#pragma once

#include <vector>

#include <wx/string.h>

namespace ui {

// For the dialogs that choose PC3 files to open: "*.PC3", matching the
// extension in any letter case, then "All files".
wxString OpenPC3Wildcard();

// For the dialog that chooses the file an export writes: the same choices.
wxString SavePC3Wildcard();

// For the dialogs that open and save plans: "*.vplan", in any letter case,
// then "All files".
wxString PlanWildcard();

// For the dialog that saves a contents list: its two formats, HTML first.
wxString ContentsListWildcard();

// `path` with `extension` (".PC3", ".vplan") added unless it ends in it in
// any letter case: a name with a dot of its own ("Live Set v1.2") gets it too.
wxString WithExtension(const wxString& path, const wxString& extension);

// The name of the file at `path` with `extension` in place of its own, for
// a file made from it ("/banks/A.PC3", ".vplan": "A.vplan"); empty for an
// empty path.
wxString NameWithExtension(const wxString& path, const wxString& extension);

// What a save dialog returned: the path, and the file type chosen (its
// number in the wildcard); an empty path when the user cancelled.
struct SaveChoice {
    wxString path;
    int type = 0;
};

// The file a typed `path` names and its type: a name that ends in one of
// `extensions` (one per type, any letter case) is of that type whatever
// `type` was chosen; any other name gets the extension of `type`.
SaveChoice TypedOrChosenType(const wxString& path, int type, const std::vector<wxString>& extensions);

// Asks for a file to write in a save dialog titled `title`, starting in
// `folder` with `name`; the typed name and the type chosen give the file as
// TypedOrChosenType says. An existing file is replaced only when the user
// says so.
SaveChoice ChooseSavePath(const wxString& title, const wxString& folder, const wxString& name,
                          const wxString& wildcard, const std::vector<wxString>& extensions);

// Asks for the file an export writes, starting in `folder` with the name
// "EXPORT.PC3"; a name typed without ".PC3" gets it. Empty when the user
// cancels.
wxString ChooseExportPath(const wxString& folder);

}  // namespace ui
