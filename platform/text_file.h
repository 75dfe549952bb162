// Writing a whole text file at once, as the export replaces its target: the
// old file stays whole until the new one is complete and durable.
#pragma once

#include <string>
#include <string_view>

#include "atomic_file.h"
#include "failure.h"

namespace platform::files {

[[nodiscard]] MaybeFailure WriteTextFile(const std::string& path, std::string_view text);

// A text file written in full beside `path` and on its way to the disk, that
// takes the place of the file there only when Replace is called: a command
// that writes several files prepares each before it replaces any, so that one
// that cannot be written leaves every other as it was. Dropped unreplaced,
// it leaves nothing behind.
class PreparedTextFile {
public:
    [[nodiscard]] MaybeFailure Prepare(const std::string& path, std::string_view text);
    [[nodiscard]] MaybeFailure Replace() { return file_.Replace(); }

private:
    AtomicFile file_;
};

}  // namespace platform::files
