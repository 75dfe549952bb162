// How a plan writes names and paths so that its text stays UTF-8 that a
// person can read and edit, while every byte survives the round trip.
//
// A name's bytes are characters of ISO-8859-1, one byte one character,
// written as UTF-8. A backslash is written "\\"; a control byte (0x01-0x1F,
// 0x7F, 0x80-0x9F), and a space at either end of the name (which editors
// drop), is written "\xHH" with two hex digits.
//
// A path's bytes are written as they are where they are UTF-8 (file names
// are on Windows, and mostly elsewhere); a backslash is written "\\", and a
// control byte or a byte that is no part of UTF-8 "\xHH".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plan {

std::string NameToPlanText(std::string_view name);
// Nothing for text a plan cannot hold: a character past U+00FF, a
// backslash before anything but "\\" or "\xHH", text that is not UTF-8.
std::optional<std::string> NameFromPlanText(std::string_view text);

std::string PathToPlanText(std::string_view path);
std::optional<std::string> PathFromPlanText(std::string_view text);

// Text to show a person, in UTF-8: a name's bytes as ISO-8859-1, with a
// control byte as U+FFFD; a path's bytes as they are where they are UTF-8,
// any other byte, and any control character, as U+FFFD.
std::string NameAsUtf8(std::string_view name);
std::string PathAsUtf8(std::string_view path);

// Text from a file shown as text, one line that no terminal takes as a
// command: a tab, a line feed and a carriage return as "\t", "\n", "\r", a
// backslash as "\\", any other control character (0x01-0x1F, 0x7F,
// 0x80-0x9F) as "\xhh" in lower-case hex.
//
// ShownName: a name's bytes as ISO-8859-1 characters in UTF-8, escaped.
// EscapedName: the same escapes, every other byte left as it is (for text
// shown one byte one character).
// NameInUtf8: every byte its ISO-8859-1 character in UTF-8, nothing escaped
// (CSV quotes what needs it).
// ShownPath: a path's bytes as they are where they are UTF-8, escaped, and
// any byte that is no part of UTF-8 as "\xhh"; a backslash stays as it is
// where it separates folders (Windows).
std::string ShownName(std::string_view name);
std::string EscapedName(std::string_view name);
std::string NameInUtf8(std::string_view name);
std::string ShownPath(std::string_view path);

}  // namespace plan
