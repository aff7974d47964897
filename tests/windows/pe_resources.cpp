/*
 * Lists the resources of a 64-bit Windows program held in memory, each with its type, name and
 * bytes. readResources checks the headers, gathers the sections and passes them to ResourceTree,
 * whose collect walks the three directory levels. Addresses met on that walk are image addresses,
 * so fileOffset turns them into file positions before Reader fetches anything. A part that cannot
 * be read or placed makes the whole result nullopt instead of a shortened list.
 */
#include "tests/windows/pe_resources.h"

#include <algorithm>

namespace pe {
namespace {

// Little-endian reads that fail instead of reading past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Subtracts instead of adding offset and size, so a huge value cannot wrap round and pass.
    // With 100 bytes, offset 98 and size 4 fail because only 2 bytes remain.
    bool has(std::size_t offset, std::size_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    std::optional<std::uint32_t> u16(std::size_t offset) const { return number(offset, 2); }
    std::optional<std::uint32_t> u32(std::size_t offset) const { return number(offset, 4); }
    // Does no check of its own: the range must have passed has() first, as data() ensures through
    // fileOffset.
    std::span<const std::uint8_t> slice(std::size_t offset, std::size_t size) const {
        return bytes_.subspan(offset, size);
    }

private:
    std::optional<std::uint32_t> number(std::size_t offset, std::size_t size) const {
        if (!has(offset, size)) return std::nullopt;
        std::uint32_t value = 0;
        // Goes from the last byte to the first, so the bytes 34 12 (hex) build 0x12 and then
        // 0x1234.
        for (std::size_t i = size; i-- > 0;) value = value << 8 | bytes_[offset + i];
        return value;
    }

    std::span<const std::uint8_t> bytes_;
};

// `address` is where the section is loaded, relative to the image's base, and `fileOffset` is
// where its bytes start in the file. `size` counts only bytes present in both.
struct Section {
    std::uint32_t address, size, fileOffset;
};

// The top bit has two uses: in an entry's target it marks another directory, and in a name field
// it marks a string. The other 31 bits are then an offset from the root, so 0x80000030 means 0x30.
constexpr std::uint32_t SubdirectoryBit = 0x80000000u;
// Limits the work and memory that a damaged entry count could demand.
constexpr int MaxEntriesPerDirectory = 4096;

class ResourceTree {
public:
    ResourceTree(const Reader& file, std::vector<Section> sections, std::uint32_t rootAddress)
        : file_(file), sections_(std::move(sections)), root_(rootAddress) {}

    // Walks type -> name -> language, keeping the first language.
    std::optional<std::vector<Resource>> collect() const {
        std::vector<Resource> resources;
        auto types = entries(0);
        if (!types) return std::nullopt;
        for (const auto& [type, typeTarget] : *types) {
            // Types must be numbered and must lead to a further directory; a type named by a
            // string ends the walk with nullopt.
            if (!(typeTarget & SubdirectoryBit) || !type.text.empty()) return std::nullopt;
            auto names = entries(typeTarget & ~SubdirectoryBit);
            if (!names) return std::nullopt;
            for (const auto& [name, nameTarget] : *names) {
                if (!(nameTarget & SubdirectoryBit)) return std::nullopt;
                auto languages = entries(nameTarget & ~SubdirectoryBit);
                if (!languages || languages->empty()) return std::nullopt;
                // The target has to be a leaf here, as data() refuses one with the directory bit
                // set.
                auto bytes = data(languages->front().second);
                if (!bytes) return std::nullopt;
                resources.push_back({type.id, name, std::move(*bytes)});
            }
        }
        return resources;
    }

private:
    using Entry = std::pair<ResourceName, std::uint32_t>;

    // The whole range must lie in one section and in the file. For a section at 0x3000 of size
    // 0x200 stored at 0x1400, address 0x3010 with size 16 gives 0x1410, while 0x31f8 with size 16
    // runs past the end and gives nullopt.
    std::optional<std::size_t> fileOffset(std::uint32_t address, std::uint32_t size) const {
        for (const Section& s : sections_) {
            if (address >= s.address && address - s.address <= s.size &&
                size <= s.size - (address - s.address)) {
                std::size_t offset = std::size_t{s.fileOffset} + (address - s.address);
                if (file_.has(offset, size)) return offset;
            }
        }
        return std::nullopt;
    }

    std::optional<std::vector<Entry>> entries(std::uint32_t directory) const {
        auto at = fileOffset(root_ + directory, 16);
        if (!at) return std::nullopt;
        // The 16-byte directory header ends with two counts, of string-named and of numbered
        // entries; the 8-byte entries of both kinds follow in one run.
        auto named = file_.u16(*at + 12), numbered = file_.u16(*at + 14);
        if (!named || !numbered || *named + *numbered > MaxEntriesPerDirectory) return std::nullopt;
        std::vector<Entry> list;
        for (std::uint32_t i = 0; i < *named + *numbered; ++i) {
            auto entry = fileOffset(root_ + directory + 16 + 8 * i, 8);
            if (!entry) return std::nullopt;
            // fileOffset has just confirmed all 8 bytes, so both reads hold a value and can be
            // dereferenced.
            auto nameField = file_.u32(*entry), target = file_.u32(*entry + 4);
            auto name = resourceName(*nameField);
            if (!name) return std::nullopt;
            list.emplace_back(*name, *target);
        }
        return list;
    }

    // A string name is a count of UTF-16 units followed by the units.
    std::optional<ResourceName> resourceName(std::uint32_t field) const {
        if (!(field & SubdirectoryBit)) return ResourceName{field, {}};
        std::uint32_t address = root_ + (field & ~SubdirectoryBit);
        auto lengthAt = fileOffset(address, 2);
        if (!lengthAt) return std::nullopt;
        std::uint32_t length = *file_.u16(*lengthAt);
        // The length counts 16-bit units, hence twice as many bytes, starting after the 2-byte
        // count itself.
        auto textAt = fileOffset(address + 2, 2 * length);
        if (!textAt) return std::nullopt;
        ResourceName name;
        for (std::uint32_t i = 0; i < length; ++i) {
            std::uint32_t unit = *file_.u16(*textAt + 2 * i);
            // Units outside ASCII become '?', so different names can end up with the same text.
            name.text += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return name;
    }

    std::optional<std::vector<std::uint8_t>> data(std::uint32_t dataEntry) const {
        if (dataEntry & SubdirectoryBit) return std::nullopt;
        auto entry = fileOffset(root_ + dataEntry, 16);
        if (!entry) return std::nullopt;
        // The entry is found relative to the root, but the address inside it is relative to the
        // image's base, so `root_` is not added again.
        std::uint32_t address = *file_.u32(*entry), size = *file_.u32(*entry + 4);
        auto at = fileOffset(address, size);
        if (!at) return std::nullopt;
        auto bytes = file_.slice(*at, size);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }

    // Held by reference, so the Reader must outlive the tree.
    const Reader& file_;
    std::vector<Section> sections_;
    std::uint32_t root_;
};

constexpr std::uint32_t Pe32PlusMagic = 0x20b;
constexpr std::uint32_t ResourceTableIndex = 2;

}  // namespace

std::optional<std::vector<Resource>> readResources(std::span<const std::uint8_t> bytes) {
    Reader file(bytes);
    auto peAt = file.u32(0x3c);
    // An empty optional equals no value, so a file too short for these fields is refused too.
    // `peAt` must be tested before it is dereferenced.
    if (file.u16(0) != 0x5a4d || !peAt || file.u32(*peAt) != 0x00004550) return std::nullopt;
    std::size_t coff = *peAt + 4;
    auto sectionCount = file.u16(coff + 2), optionalSize = file.u16(coff + 16);
    if (!sectionCount || !optionalSize) return std::nullopt;

    // The optional header of a PE32+ program: its table of data directories
    // starts 112 bytes in, 8 bytes per directory.
    std::size_t optional = coff + 20;
    // Index 2 needs a count of at least 3 and an optional header of at least 112 + 8 * 3 = 136
    // bytes.
    auto directoryCount = file.u32(optional + 108);
    if (file.u16(optional) != Pe32PlusMagic || !directoryCount ||
        *directoryCount <= ResourceTableIndex || 112 + 8 * (ResourceTableIndex + 1) > *optionalSize)
        return std::nullopt;
    auto resourceAddress = file.u32(optional + 112 + 8 * ResourceTableIndex);
    // Address zero means the program has no resource table; that gives nullopt, not an empty list.
    if (!resourceAddress || *resourceAddress == 0) return std::nullopt;

    std::vector<Section> sections;
    // The section table follows the optional header, whose length the file itself states, so the
    // position is computed from that.
    std::size_t table = optional + *optionalSize;
    for (std::uint32_t i = 0; i < *sectionCount; ++i) {
        std::size_t at = table + 40 * i;
        auto virtualSize = file.u32(at + 8), address = file.u32(at + 12);
        auto rawSize = file.u32(at + 16), rawOffset = file.u32(at + 20);
        if (!virtualSize || !address || !rawSize || !rawOffset) return std::nullopt;
        // Takes the smaller size because memory beyond the raw size has no bytes in the file, and
        // raw bytes beyond the virtual size are padding. Virtual 0x1234 and raw 0x1400 give
        // 0x1234.
        sections.push_back({*address, std::min(*virtualSize, *rawSize), *rawOffset});
    }
    return ResourceTree(file, std::move(sections), *resourceAddress).collect();
}

}  // namespace pe
