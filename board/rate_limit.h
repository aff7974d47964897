// Submissions a client address may send: a bucket of `burst` that fills by
// `perMinute` a minute. Held in this process's memory alone, never stored,
// and bounded: past `MaxAddresses` the buckets that are full again are
// forgotten, and when every one is in use the table starts afresh.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
public:
    // perMinute 0: no limit.
    RateLimit(double perMinute, double burst);
    // 0 when a submission from `address` may go on now (and it is counted);
    // otherwise the seconds until it may.
    int secondsToWait(const std::string& address);

private:
    using Clock = std::chrono::steady_clock;
    struct Bucket {
        double tokens;
        Clock::time_point filled;
    };
    static constexpr size_t MaxAddresses = 100000;
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;

    void forgetFullBuckets(Clock::time_point now);
};
