/*
 * Writes the text through an atomic file in a fixed order, returning early on failure so that
 * Replace runs only after Finish succeeds.
 */
#include "text_file.h"

#include <cstdint>

#include "atomic_file.h"

platform::MaybeFailure WriteTextFile(const std::string& path, std::string_view text) {
    pc3::AtomicFile file;
    if (platform::MaybeFailure failure = file.Open(path)) return failure;
    file.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (platform::MaybeFailure failure = file.Finish()) return failure;
    return file.Replace();
}
