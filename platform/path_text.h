// Between the toolkit's strings and the byte strings the file layer takes
// (file_system.h): UTF-8 on Windows, where the layer widens it again at
// each call, and the file-name encoding elsewhere. Paths and the system's
// reason texts pass through here and nowhere else.
#pragma once

#include <string>

#include <wx/string.h>

namespace platform {

std::string PathBytes(const wxString& path);

wxString PathText(const std::string& bytes);

}  // namespace platform
