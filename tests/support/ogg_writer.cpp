// Ogg Vorbis fixture files, encoded as the data generator encodes its sounds.
#include "tests/support/fixture_files.h"
#include "tools/datagen/ogg_encode.h"

bool test_support::writeOgg(const std::string& path, int rate, int channels,
                            const std::vector<int16_t>& samples, OggClaims claims) {
    const std::vector<uint8_t> bytes = encodeOgg(samples, {rate, channels, 0.4f, 1, claims});
    return !bytes.empty() && writeBytes(path, bytes);
}
