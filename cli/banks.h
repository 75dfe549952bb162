// The banks a command reads whole, held as the window holds its banks: the
// objects of the chosen kind of several banks, one after another in one
// array.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "command_line.h"
#include "failure.h"
#include "object_kind.h"
#include "source_banks.h"

namespace cli {

// The file a BANK word names: standard input for "-", else the path.
std::string InputPath(const std::string& word);
std::vector<std::string> InputPaths(const std::vector<std::string>& words);

// Reads each path as the next bank of `banks`; a file given twice is read
// twice. Damage is a warning on `err`: what was read before it is used. The
// failure of the first file that cannot be read at all ends the reading.
[[nodiscard]] platform::MaybeFailure LoadBanks(session::SourceBanks& banks, const std::vector<std::string>& paths,
                                               std::ostream& err);

// The same, each file read once for both kinds: its Programs into
// `programs`, its Setups into `setups`.
[[nodiscard]] platform::MaybeFailure LoadBanksOfBothKinds(session::SourceBanks& programs, session::SourceBanks& setups,
                                                          const std::vector<std::string>& paths, std::ostream& err);

// `paths` with each folder among them replaced by its PC3 files, in the
// order "Add folder…" takes them; nothing, after saying why on `err`, when
// a folder cannot be read.
std::optional<std::vector<std::string>> WithFoldersOpened(const std::vector<std::string>& paths, std::ostream& err);

// The library a command uses: the last --library FILE, else the user's.
std::string LibraryPath(const CommandLine& line);

// The kind a command works on: Setups with --setups, else Programs.
pc3::ObjectKind KindOf(const CommandLine& line);

}  // namespace cli
