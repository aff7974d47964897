// Which file a name stands for right now.
#pragma once

#include <string>

namespace platform::common {

// Text naming the regular file behind path (its device, inode, size and
// modification time), so that the same unchanged file gives the same text
// under any name. False when path names no regular file.
bool fileIdentity(const char* path, std::string& identity);

}  // namespace platform::common
