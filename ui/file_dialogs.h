// The file types the program's open and save dialogs offer, and the save
// dialog of an export.
#pragma once

#include <wx/string.h>

// For the dialogs that choose PC3 files to open: "*.PC3", matching the
// extension in any letter case, then "All files".
wxString OpenPC3Wildcard();

// For the dialog that chooses the file an export writes: the same choices.
wxString SavePC3Wildcard();

// `path` with ".PC3" added unless it ends in ".pc3" in any letter case: a
// name with a dot of its own ("Live Set v1.2") gets it too.
wxString WithPC3Extension(const wxString& path);

// Asks for the file an export writes, starting in `folder` with the name
// "EXPORT.PC3"; a name typed without ".PC3" gets it. An existing file is
// replaced only when the user says so. Empty when the user cancels.
wxString ChooseExportPath(const wxString& folder);
