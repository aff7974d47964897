/*
 * Keeps page bodies in one mutex-guarded map, where the write count stops a reader from storing an
 * outdated page.
 */
#include "board/page_cache.h"

uint64_t PageCache::writes() {
    std::lock_guard lock(mutex_);
    return writes_;
}

std::optional<std::string> PageCache::find(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = pages_.find(key);
    if (found == pages_.end() || found->second.until < Clock::now()) return std::nullopt;
    return found->second.body;
}

void PageCache::keep(const std::string& key, std::string body, uint64_t writesBefore) {
    std::lock_guard lock(mutex_);
    // A write since the caller's writes() call may have changed the store, so this body is
    // dropped.
    if (writesBefore != writes_) return;
    if (pages_.size() >= MaxPages) pages_.clear();
    pages_[key] = Page{std::move(body), Clock::now() + life_};
}

void PageCache::wrote() {
    std::lock_guard lock(mutex_);
    ++writes_;
    pages_.clear();
}
