/*
 * Converts a moment with Microsoft's localtime_s, which takes the result first.
 */
#include "local_time.h"

namespace platform {

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    localtime_s(&local, &moment);
    return local;
}

}  // namespace platform
