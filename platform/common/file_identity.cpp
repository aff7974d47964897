/*
 * Builds the identity from file metadata alone, without reading the content, in one version per
 * platform. Both versions write identity only after every check has passed, so on failure it keeps
 * its old text.
 */
#include "platform/common/file_identity.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#ifdef _WIN32
// Windows has no inode in stat(); its file index on the volume plays that
// part. Directories cannot be opened this way and so give no identity.
bool platform::common::fileIdentity(const char* path, std::string& identity) {
    if (!path) return false;
    // Access 0 asks for metadata only, and the full sharing flags let other programs go on
    // reading, writing or deleting the file.
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    // Closed before the result is looked at, so that neither return below leaks the handle.
    CloseHandle(file);
    if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // The separators keep neighbouring numbers apart: 1 and 23 give 1.23, while 12 and 3 give
    // 12.3.
    identity = std::to_string(info.dwVolumeSerialNumber) + ':' + std::to_string(info.nFileIndexHigh) + '.' +
               std::to_string(info.nFileIndexLow) + ':' + std::to_string(info.nFileSizeHigh) + '.' +
               std::to_string(info.nFileSizeLow) + ':' + std::to_string(info.ftLastWriteTime.dwHighDateTime) +
               '.' + std::to_string(info.ftLastWriteTime.dwLowDateTime);
    return true;
}
#else
bool platform::common::fileIdentity(const char* path, std::string& identity) {
    struct stat status {};
    // stat follows symbolic links, so a link has the identity of its target.
    if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return false;
    identity = std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
               std::to_string(status.st_size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
               std::to_string(status.st_mtim.tv_nsec);
    return true;
}
#endif
