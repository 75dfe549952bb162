// How a command writes names and bank paths on standard output: as text
// (UTF-8, control characters escaped, so one row is one line), or with
// --raw-names as the bytes they are.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "block_writer.h"
#include "command_line.h"
#include "name_bytes.h"
#include "plan_text.h"

namespace cli {

// The switch of every command that prints names; the contents list page
// escapes for HTML whatever it is given, so it takes no --raw-names.
const Option RawNamesOption{"raw-names", nullptr, nullptr, "html"};

enum class NameForm { Shown, Raw };
NameForm NameFormOf(const CommandLine& line);

// Whether the bytes show as themselves: printable ASCII without a backslash,
// what nearly every name is, so the common case copies them as they are.
inline bool ShowsAsItself(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || byte == '\\') return false;
    }
    return true;
}

// A name, or a piece of one, in plain output.
std::string NameText(std::string_view name, NameForm form);
// The most bytes WriteNameText writes for a name of `size` bytes, and the
// longest name it is given: a longer one goes to AddName.
constexpr std::size_t NameTextRoom(std::size_t size) { return plan::NameTextRoom(size); }
constexpr std::size_t LongName = 4096;
// The same written at `at`, which has NameTextRoom(name.size()) bytes of
// room, each byte's text from a table; returns its end. Inline, as list
// calls it for every object of a bank.
inline char* WriteNameText(std::string_view name, NameForm form, char* at) {
    if (form == NameForm::Raw) return std::copy(name.begin(), name.end(), at);
    return plan::WriteName(name, plan::TableOf(plan::NameBytes::Shown), at);
}
// The same added to `lines`, a name of any length.
inline void AddName(BlockWriter& lines, std::string_view name, NameForm form) {
    if (name.size() > LongName) return lines.Add(NameText(name, form));
    lines.Used(WriteNameText(name, form, lines.Room(NameTextRoom(name.size()))));
}
// A bank's path in plain output.
std::string BankText(std::string_view path, NameForm form);
// A name as a CSV field: UTF-8, or its bytes with --raw-names; quoted where
// it needs it.
std::string CsvName(std::string_view name, NameForm form);

}  // namespace cli
