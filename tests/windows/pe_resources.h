// A small reader of the resources compiled into a Windows program (a PE32+
// file): enough to find an icon group and a manifest by type and name.
// Every read is bounds-checked; a malformed file yields no resource.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pe {

constexpr std::uint32_t TypeIcon = 3;
constexpr std::uint32_t TypeGroupIcon = 14;
constexpr std::uint32_t TypeManifest = 24;

// A resource is named by a number or by an upper-case string.
struct ResourceName {
    std::uint32_t id = 0;
    std::string text;  // empty for a numbered resource
};

struct Resource {
    std::uint32_t type;
    ResourceName name;
    std::vector<std::uint8_t> bytes;
};

// Every resource of the program (the first language of each), or nothing
// when the file is not a well-formed PE32+ program with resources.
std::optional<std::vector<Resource>> readResources(std::span<const std::uint8_t> file);

}  // namespace pe
