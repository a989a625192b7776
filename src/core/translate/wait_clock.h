#pragma once
// Time and chance for the online translator, injectable so that tests need not wait for real
// back-offs or guess random choices.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace vantorell::translate {

class WaitClock {
public:
    using Clock = std::chrono::steady_clock;
    using time_point = Clock::time_point;

    virtual ~WaitClock() = default;
    virtual time_point now() const = 0;
    // Returns at `until`, or sooner once `stop()` turns true (checked often enough that a stop
    // request ends the wait at once).
    virtual void wait_until(time_point until, const std::function<bool()>& stop) = 0;
};

// The steady clock; waits check `stop` every few milliseconds.
std::shared_ptr<WaitClock> steady_wait_clock();

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [low, high].
    virtual double uniform(double low, double high) = 0;
    // Uniform index in [0, count); count > 0.
    virtual std::size_t index(std::size_t count) = 0;
};

// One generator for the whole process, safe to share between threads.
std::shared_ptr<RandomSource> shared_random_source();

}  // namespace vantorell::translate
