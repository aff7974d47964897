// Text files are read whole at open (at most MaxTextFileBytes; a larger file
// does not open) and scanned from memory. Handles are 1..MaxOpenFiles; an
// open beyond that many open files fails with 0.
#include "platform/common/text_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/common/read_whole_file.h"
#include "platform/platform.h"

namespace {

struct TextFile {
    bool open = false;
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

TextFile files[platform::common::MaxOpenFiles];

TextFile* fileAt(int handle) {
    if (handle < 1 || handle > platform::common::MaxOpenFiles) return nullptr;
    TextFile& file = files[handle - 1];
    return file.open ? &file : nullptr;
}

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isSkipped(uint8_t c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

int platform::openFile(const char* name) {
    for (int slot = 0; slot < common::MaxOpenFiles; ++slot) {
        TextFile& file = files[slot];
        if (file.open) continue;
        if (!common::readWholeFile(name, common::MaxTextFileBytes, file.bytes)) {
            file.bytes.clear();
            return 0;
        }
        file.open = true;
        file.position = 0;
        return slot + 1;
    }
    return 0;
}

// A minus sign not followed by a digit counts as a stray character: 0, and
// the minus stays unread as well. Digits past the 32-bit range are read to
// their end and the value saturates. A null target is treated like an
// invalid handle.
int platform::scanInteger(int handle, int32_t* target) {
    TextFile* file = fileAt(handle);
    if (!file || !target) return -1;
    const std::vector<uint8_t>& bytes = file->bytes;
    size_t at = file->position;
    while (at < bytes.size() && isSkipped(bytes[at])) ++at;
    file->position = at;
    if (at == bytes.size()) return -1;

    const bool negative = bytes[at] == '-';
    if (negative) ++at;
    if (at == bytes.size() || !isDigit(bytes[at])) return 0;
    // Past 2^31 the magnitude stops growing: both ends of the range are
    // reached and nothing can overflow.
    constexpr int64_t Limit = int64_t{1} << 31;
    int64_t magnitude = 0;
    for (; at < bytes.size() && isDigit(bytes[at]); ++at)
        magnitude = std::min(Limit, magnitude * 10 + (bytes[at] - '0'));
    file->position = at;
    *target = static_cast<int32_t>(negative ? -magnitude : std::min(magnitude, Limit - 1));
    return 1;
}

void platform::closeFile(int handle) {
    if (TextFile* file = fileAt(handle)) *file = TextFile{};
}

void platform::common::closeAllFiles() {
    for (TextFile& file : files) file = TextFile{};
}
