/*
 * Joins size and hash with a colon, so contents of different sizes never share a key.
 */
#include "platform/common/content_key.h"

#include <functional>
#include <string_view>

std::string platform::common::contentKey(const std::vector<uint8_t>& bytes) {
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::to_string(bytes.size()) + ':' + std::to_string(std::hash<std::string_view>{}(content));
}
