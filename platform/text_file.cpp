#include "text_file.h"

#include <cstdint>

#include "atomic_file.h"

namespace platform::files {

MaybeFailure WriteTextFile(const std::string& path, std::string_view text) {
    AtomicFile file;
    if (MaybeFailure failure = file.Open(path)) return failure;
    file.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (MaybeFailure failure = file.Finish()) return failure;
    if (MaybeFailure failure = file.StartSync()) return failure;
    return file.Replace();
}

}  // namespace platform::files
