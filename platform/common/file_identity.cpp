#include "platform/common/file_identity.h"

#include <sys/stat.h>

bool platform::common::fileIdentity(const char* path, std::string& identity) {
    struct stat status {};
    if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    identity = std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
               std::to_string(status.st_size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
               std::to_string(status.st_mtim.tv_nsec);
    return true;
}
