// Writing a whole text file at once, as the export replaces its target: the
// old file stays whole until the new one is complete and durable.
#pragma once

#include <string>
#include <string_view>

#include "failure.h"

namespace platform::files {

[[nodiscard]] MaybeFailure WriteTextFile(const std::string& path, std::string_view text);

}  // namespace platform::files
