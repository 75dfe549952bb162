// Folders: where a user's data lives, making a folder with its parents, and
// the files under a folder. Paths are byte strings as the file layer takes
// them (UTF-8 on Windows).
#pragma once

#include <string>
#include <vector>

#include "failure.h"

namespace platform::files {

// The folder for a user's program data by the system's convention:
// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; on
// Windows the roaming application data. Empty when the system cannot tell.
std::string UserDataFolder();

// Makes `folder` and every folder above it that is missing; a folder there
// already is no failure.
[[nodiscard]] MaybeFailure MakeFolders(const std::string& folder);

// Every file under `folder` and its subfolders, in no particular order
// (symbolic links to folders are not followed, so no loop can form). A
// subfolder that cannot be read is skipped; only `folder` itself failing
// to open is a failure.
[[nodiscard]] Expected<std::vector<std::string>> FilesUnder(const std::string& folder);

// Whether `path` names a folder (following symbolic links).
bool IsFolder(const std::string& path);

}  // namespace platform::files
