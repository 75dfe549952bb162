/*
 * Converts paths by one of two pairs of functions, chosen when the program is compiled.
 */
#include "path_text.h"

namespace platform {

#ifdef __WINDOWS__

std::string PathBytes(const wxString& path) { return path.utf8_string(); }

wxString PathText(const std::string& bytes) { return wxString::FromUTF8(bytes.data(), bytes.size()); }

#else

std::string PathBytes(const wxString& path) { return std::string(path.fn_str()); }

// Reads up to the first zero byte.
wxString PathText(const std::string& bytes) { return wxString(bytes.c_str(), *wxConvFileName); }

#endif

}  // namespace platform
