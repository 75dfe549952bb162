/*
 * Writes text through an AtomicFile in a fixed order: open, write, finish, start the sync, then
 * replace.
 */
#include "text_file.h"

#include <cstdint>

namespace platform::files {

MaybeFailure WriteTextFile(const std::string& path, std::string_view text) {
    PreparedTextFile file;
    // Returning here drops `file` unreplaced, so the old file stays.
    if (MaybeFailure failure = file.Prepare(path, text)) return failure;
    return file.Replace();
}

MaybeFailure PreparedTextFile::Prepare(const std::string& path, std::string_view text) {
    if (MaybeFailure failure = file_.Open(path)) return failure;
    file_.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (MaybeFailure failure = file_.Finish()) return failure;
    return file_.StartSync();
}

}  // namespace platform::files
