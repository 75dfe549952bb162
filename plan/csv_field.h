// One field of a CSV line, as every CSV the program writes quotes it: the
// command line's and the contents list's.
#pragma once

#include <string>
#include <string_view>

namespace plan {

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled; any other bytes stay as they are.
std::string CsvField(std::string_view text);

}  // namespace plan
