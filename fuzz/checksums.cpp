/*
 * Walks a buffer in place and rewrites the checksum fields of PNG chunks and Ogg pages, changing
 * no other byte. PNG takes its CRC from zlib; Ogg has its own loop because zlib's CRC is
 * bit-reflected and inverted. Both walks measure against size - at, which cannot wrap because at
 * never passes size.
 */
#include "fuzz/checksums.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t OggHeaderBytes = 27;  // before the segment table
constexpr size_t OggChecksumAt = 22;

uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

void putBigEndian32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// Ogg's CRC-32: polynomial 0x04c11db7, most significant bit first, starting
// from 0 with no final inversion.
uint32_t oggCrc(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= uint32_t{bytes[i]} << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

}  // namespace

void fuzz::fixPngChecksums(uint8_t* bytes, size_t size) {
    if (size < sizeof PngSignature || std::memcmp(bytes, PngSignature, sizeof PngSignature) != 0)
        return;
    // A chunk: data length (big-endian), type, data, CRC of type and data.
    size_t at = sizeof PngSignature;
    // 12 bytes is a chunk with no data: length, type and CRC, 4 each.
    while (size - at >= 12) {
        const uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) return;
        const uLong crc = crc32(crc32(0, nullptr, 0), bytes + at + 4, 4 + length);
        putBigEndian32(bytes + at + 8 + length, static_cast<uint32_t>(crc));
        at += 12 + size_t{length};
    }
}

void fuzz::fixOggChecksums(uint8_t* bytes, size_t size) {
    size_t at = 0;
    while (size - at >= OggHeaderBytes) {
        if (std::memcmp(bytes + at, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        size_t pageBytes = OggHeaderBytes + segments;
        if (pageBytes > size - at) return;
        // Each table byte is the length of one segment, so a table of 255 and 10 adds 265 bytes of
        // body.
        for (size_t segment = 0; segment < segments; ++segment)
            pageBytes += bytes[at + OggHeaderBytes + segment];
        if (pageBytes > size - at) {
            ++at;
            continue;
        }
        uint8_t* checksum = bytes + at + OggChecksumAt;
        // The CRC is defined over the page with this field zero, so the old value must be cleared
        // before the sum.
        std::memset(checksum, 0, 4);
        const uint32_t crc = oggCrc(bytes + at, pageBytes);
        // Stored low byte first, unlike PNG: 0x11223344 becomes 44 33 22 11.
        for (int i = 0; i < 4; ++i) checksum[i] = static_cast<uint8_t>(crc >> (8 * i));
        at += pageBytes;
    }
}
