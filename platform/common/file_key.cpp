#include "platform/common/file_key.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <string_view>

std::string platform::common::fileKey(const char* path, const std::vector<uint8_t>& bytes) {
    char fullPath[PATH_MAX];
    const std::string name = realpath(path, fullPath) ? fullPath : path;
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return name + '|' + std::to_string(bytes.size()) + ':' +
           std::to_string(std::hash<std::string_view>{}(content));
}
