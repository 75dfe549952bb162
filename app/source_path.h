// Which file a command-line argument names, and whether it is a plan.
#pragma once

#include <wx/string.h>

// Absolute when not empty and it begins with a slash or a backslash, or
// with an ASCII letter and a colon (a drive), on every platform.
bool IsAbsoluteSourcePath(const wxString& path);

// An absolute argument is used unchanged; any other is joined to the
// current directory with one separator, without normalising anything.
wxString ResolveSourcePath(const wxString& argument, const wxString& currentDirectory, wxUniChar separator);

// Whether the argument names a plan: it ends in ".vplan" in any letter case.
bool IsPlanArgument(const wxString& argument);
