// Text files with integer scanning: every integer of the input scanned to
// the end or to a stray character, which must stay unread.
#include <cstdlib>
#include <vector>

#include "fuzz/input_file.h"
#include "platform/common/text_file.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > platform::common::MaxTextFileBytes) return 0;
    const int handle = platform::openFile(fuzz::inputFile(std::vector<uint8_t>(data, data + size)));
    if (handle == 0) std::abort();
    int32_t value = 0;
    int result = 1;
    // Each integer read takes at least one byte: the loop ends.
    while (result == 1) result = platform::scanInteger(handle, &value);
    if (result == 0 && platform::scanInteger(handle, &value) != 0) std::abort();
    platform::closeFile(handle);
    if (platform::scanInteger(handle, &value) != -1) std::abort();
    return 0;
}
