#include "board/rate_limit.h"

#include <algorithm>
#include <cmath>

RateLimit::RateLimit(double perMinute, double burst)
    : perSecond_(perMinute / 60.0), burst_(std::max(1.0, burst)) {}

int RateLimit::secondsToWait(const std::string& address) {
    if (perSecond_ <= 0) return 0;
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= MaxAddresses && !buckets_.count(address)) forgetFullBuckets(now);
    auto [place, added] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& bucket = place->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.filled).count();
    bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
    bucket.filled = now;
    if (bucket.tokens >= 1.0) {
        bucket.tokens -= 1.0;
        return 0;
    }
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

void RateLimit::forgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const double elapsed = std::chrono::duration<double>(now - entry.second.filled).count();
        return entry.second.tokens + elapsed * perSecond_ >= burst_;
    });
    if (buckets_.size() >= MaxAddresses) buckets_.clear();
}
