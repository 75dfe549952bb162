// One field of a CSV line, as every command that prints CSV quotes it.
#pragma once

#include <string>
#include <string_view>

// RFC 4180: a field with a comma, a quote or a line break goes in quotes,
// its quotes doubled; any other bytes stay as they are.
std::string CsvField(std::string_view text);
