// Whole-file writing: a temporary file beside the target, flushed, renamed
// over it. A rename within one folder replaces the name at once, so a reader
// (or the next run after a crash) finds either the old file or the new one.
#include <cstdio>
#include <string>

#include "platform/player_files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32

std::wstring widePath(const std::string& path) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), length);
    wide.pop_back();  // the terminating zero
    return wide;
}

// MoveFileExW with MOVEFILE_REPLACE_EXISTING replaces an existing file,
// which a plain rename on Windows refuses to do.
bool writeAndReplace(const std::string& path, const std::string& contents) {
    const std::wstring target = widePath(path);
    const std::wstring temporary = widePath(path + ".writing");
    if (target.empty() || temporary.empty()) return false;
    std::FILE* file = _wfopen(temporary.c_str(), L"wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = std::fflush(file) == 0 && written;
    written = _commit(_fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && MoveFileExW(temporary.c_str(), target.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

#else

bool writeAll(int descriptor, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(descriptor, contents.data() + done, contents.size() - done);
        if (wrote < 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// The folder's entry for the new name is flushed too, so that the rename
// itself survives a power cut.
void flushFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool writeAndReplace(const std::string& path, const std::string& contents) {
    std::string temporary = path + ".writing-XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) return false;
    bool written = writeAll(descriptor, contents);
    written = ::fsync(descriptor) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) {
        flushFolderOf(path);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

#endif

}  // namespace

bool replaceWholeFile(const std::string& path, const std::string& contents) {
    return !path.empty() && writeAndReplace(path, contents);
}

}  // namespace platform
