/*
 * Walks a folder tree without recursion, keeping the folders still to be listed on a stack.
 */
#include "folders.h"

#include "folder_entries.h"

namespace platform::files {

Expected<std::vector<std::string>> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    std::vector<std::string> pending{folder};
    while (!pending.empty()) {
        // Moved out before the pop destroys it; pushes below may reallocate the stack.
        const std::string current = std::move(pending.back());
        pending.pop_back();
        Expected<std::vector<FolderEntry>> entries = FolderEntries(current);
        if (!entries) {
            if (current == folder) return entries.Error();
            continue;
        }
        // Subfolders wait for a later pass; files join the result.
        for (FolderEntry& entry : *entries) (entry.folder ? pending : files).push_back(std::move(entry.path));
    }
    return files;
}

}  // namespace platform::files
