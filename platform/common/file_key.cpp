/*
 * Joins path, size and content hash into one text. std::hash need only agree within one run of the
 * program, so keys are not for saving.
 */
#include "platform/common/file_key.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

std::string platform::common::fileKey(const char* path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    const std::filesystem::path fullPath = std::filesystem::weakly_canonical(path, error);
    // When the path cannot be resolved, it is used as given.
    const std::string name = error ? std::string(path) : fullPath.string();
    const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return name + '|' + std::to_string(bytes.size()) + ':' +
           std::to_string(std::hash<std::string_view>{}(content));
}
