#pragma once
// A clock that only moves when someone waits on it or advances it, and a random source with
// fixed answers that records what it was asked.

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "core/translate/wait_clock.h"

namespace vantorell::testing {

class ManualClock final : public translate::WaitClock {
public:
    time_point now() const override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    // A wait passes at once: the clock jumps to its end (unless already stopped).
    void wait_until(time_point until, const std::function<bool()>& stop) override {
        if (stop && stop()) return;
        std::lock_guard lock(mutex_);
        if (until > now_) {
            waits_.push_back(until - now_);
            now_ = until;
        }
    }
    void advance(Clock::duration by) {
        std::lock_guard lock(mutex_);
        now_ += by;
    }
    std::vector<Clock::duration> waits() const {
        std::lock_guard lock(mutex_);
        return waits_;
    }

private:
    mutable std::mutex mutex_;
    time_point now_{std::chrono::hours(1000)};
    std::vector<Clock::duration> waits_;
};

class FixedRandom final : public translate::RandomSource {
public:
    explicit FixedRandom(double fraction = 0.5, std::size_t pick = 0)
        : fraction_(fraction), pick_(pick) {}

    double uniform(double low, double high) override {
        std::lock_guard lock(mutex_);
        ranges_.emplace_back(low, high);
        return low + fraction_ * (high - low);
    }
    std::size_t index(std::size_t count) override { return pick_ % count; }

    std::vector<std::pair<double, double>> ranges() const {
        std::lock_guard lock(mutex_);
        return ranges_;
    }

private:
    mutable std::mutex mutex_;
    double fraction_;
    std::size_t pick_;
    std::vector<std::pair<double, double>> ranges_;
};

// Seconds as the clock's duration.
inline translate::WaitClock::Clock::duration secs(double value) {
    return std::chrono::duration_cast<translate::WaitClock::Clock::duration>(
        std::chrono::duration<double>(value));
}

}  // namespace vantorell::testing
