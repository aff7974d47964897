/*
 * Formats the system clock as UTC text, cut to whole seconds.
 */
#include "board/utc_date.h"

#include <ctime>

std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}
