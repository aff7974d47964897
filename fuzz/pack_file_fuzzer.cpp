// pack.txt: readPackFile on any bytes; what it accepts has a name, a stage
// count in 1..99 and texts that end within their arrays.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "features/packs/pack_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PackInfo info;
    PackError error;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!readPackFile(text, info, error)) {
        if (describe(error).empty()) std::abort();
        return 0;
    }
    if (info.stages < 1 || info.stages > MaxPackStages) std::abort();
    for (const char* field : {info.name, info.author, info.version}) {
        if (strnlen(field, MaxPackTextLength + 1) > MaxPackTextLength) std::abort();
    }
    if (info.name[0] == '\0') std::abort();
    return 0;
}
