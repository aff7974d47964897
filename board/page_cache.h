// The board's answers to reading (its pages, the list of boards) kept for a
// moment: a page is read from the store at most once in that moment, however
// many clients ask for it. A write of this server forgets them all at once;
// one of another server on the same database (or of `remove`) shows when
// they are that old.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

class PageCache {
public:
    explicit PageCache(std::chrono::milliseconds life) : life_(life) {}

    // The count of writes so far: a page read from the store after it is
    // kept only when no write came in between.
    uint64_t writes();
    std::optional<std::string> find(const std::string& key);
    void keep(const std::string& key, std::string body, uint64_t writesBefore);
    // The store changed: every page is forgotten.
    void wrote();

private:
    using Clock = std::chrono::steady_clock;
    struct Page {
        std::string body;
        Clock::time_point until;
    };
    // Past this many pages (many offsets and limits), all are forgotten.
    static constexpr size_t MaxPages = 1024;
    std::chrono::milliseconds life_;
    std::mutex mutex_;
    std::unordered_map<std::string, Page> pages_;
    uint64_t writes_ = 0;
};
