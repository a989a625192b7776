/*
 * Supplies the process-wide default WaitClock and RandomSource. The clock waits by sleeping in
 * slices of at most kStopCheck and polling the stop callback before each slice, so a wait ends
 * within about 10 ms of stop turning true. Each factory builds its object once, in a
 * function-local static, and then hands out that same shared instance. The random source guards
 * its single engine with a mutex, so draws from several threads run one at a time.
 */
#include "core/translate/wait_clock.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <thread>

namespace vantorell::translate {
namespace {

// How often a wait looks at its stop condition.
constexpr auto kStopCheck = std::chrono::milliseconds(10);

class SteadyWaitClock final : public WaitClock {
public:
    time_point now() const override { return Clock::now(); }
    void wait_until(time_point until, const std::function<bool()>& stop) override {
        for (;;) {
            // Stop is checked before the deadline, so a stop that is already true returns at once
            // even when until is in the past. An empty function counts as never stopping.
            if (stop && stop()) return;
            const auto left = until - Clock::now();
            if (left <= Clock::duration::zero()) return;
            // Sleeping the smaller of the remaining time and 10 ms keeps the wait from
            // overshooting until: with 25 ms left it sleeps 10, then 10, then 5.
            std::this_thread::sleep_for(std::min<Clock::duration>(
                left, std::chrono::duration_cast<Clock::duration>(kStopCheck)));
        }
    }
};

class SharedRandom final : public RandomSource {
public:
    double uniform(double low, double high) override {
        std::lock_guard lock(mutex_);
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    std::size_t index(std::size_t count) override {
        std::lock_guard lock(mutex_);
        // The distribution's bounds are inclusive, so count - 1 gives [0, count); for count 3 the
        // draw is 0, 1 or 2.
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
    }

private:
    std::mutex mutex_;
    // The engine is seeded once, from std::random_device, when the shared instance is first built.
    std::mt19937_64 engine_{std::random_device{}()};
};

}  // namespace

std::shared_ptr<WaitClock> steady_wait_clock() {
    static const auto clock = std::make_shared<SteadyWaitClock>();
    return clock;
}

std::shared_ptr<RandomSource> shared_random_source() {
    static const auto source = std::make_shared<SharedRandom>();
    return source;
}

}  // namespace vantorell::translate
