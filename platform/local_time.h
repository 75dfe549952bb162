// The calendar time where the user is.
#pragma once

#include <ctime>

namespace platform {

// `moment` in the local time zone.
std::tm LocalTime(std::time_t moment);

}  // namespace platform
