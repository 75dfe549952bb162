/*
 * Judges arguments by their text alone, without looking at the disk.
 */
#include "source_path.h"

bool IsAbsoluteSourcePath(const wxString& path) {
    if (path.empty()) return false;
    const wxUniChar first = path[0];
    if (first == '/' || first == '\\') return true;
    const bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    // The length test guards path[1] for a lone letter; "C:x" passes, as nothing after the colon
    // is checked.
    return letter && path.length() > 1 && path[1] == ':';
}

wxString ResolveSourcePath(const wxString& argument, const wxString& currentDirectory, wxUniChar separator) {
    if (IsAbsoluteSourcePath(argument)) return argument;
    return currentDirectory + separator + argument;
}

bool IsPlanArgument(const wxString& argument) {
    const wxString extension = wxT(".vplan");
    // Strictly longer, so a bare ".vplan" (6 characters) is no plan.
    return argument.length() > extension.length() && argument.Right(extension.length()).CmpNoCase(extension) == 0;
}
