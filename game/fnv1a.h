// FNV-1a, the one hash of the game's files and states: a stage file's bytes
// (32-bit), a stage set and a game state (64-bit, over 32-bit words). Words
// go in low byte first, so every machine makes the same hash.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fnv1a {

constexpr uint32_t Start32 = 2166136261u;
constexpr uint32_t Prime32 = 16777619u;
constexpr uint64_t Start64 = 14695981039346656037ull;
constexpr uint64_t Prime64 = 1099511628211ull;

inline uint32_t bytes32(const void* bytes, size_t size, uint32_t hash = Start32) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= byte[i];
        hash *= Prime32;
    }
    return hash;
}

inline uint64_t bytes64(const void* bytes, size_t size, uint64_t hash = Start64) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash ^= byte[i];
        hash *= Prime64;
    }
    return hash;
}

// A 32-bit word as its four bytes, low byte first.
inline uint64_t word64(uint32_t word, uint64_t hash) {
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (word >> shift) & 0xffu;
        hash *= Prime64;
    }
    return hash;
}

}  // namespace fnv1a
