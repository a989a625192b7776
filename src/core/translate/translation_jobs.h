#pragma once
// Runs translation calls on the calling thread, several at once over one HttpMulti: each call
// makes its attempts, waits its back-offs (on the injected clock) and ends early at its
// deadline or when the shared stop flag is raised.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/translate/translate_result.h"
#include "core/translate/wait_clock.h"

namespace vantorell::translate {

struct TranslatorContext {
    std::string site_address;
    std::shared_ptr<WaitClock> clock;
    std::shared_ptr<RandomSource> random;
    std::chrono::milliseconds attempt_timeout{15000};
    // A proxy for one attempt, empty for a direct request.
    std::function<std::string()> pick_proxy;
};

struct JobSpec {
    std::string text;
    std::string dest;
    int max_retries = 3;
    std::optional<WaitClock::time_point> deadline;        // absolute
    std::optional<std::chrono::milliseconds> time_limit;  // counted from the job's start
    // A random pause after the call, outside the concurrency limit, before it reports.
    std::optional<std::pair<double, double>> pause_after_seconds;
};

using JobDone = std::function<void(std::size_t index, TranslateResult result)>;

// Runs `jobs` with at most `max_in_flight` calls at a time, started in order, and reports each
// one as it ends (completion order). A raised `cancel` ends every unfinished job at once; they
// report `cancelled`, except those already pausing after their call.
void run_translation_jobs(const TranslatorContext& context, const std::vector<JobSpec>& jobs,
                          std::size_t max_in_flight, const std::atomic<bool>* cancel,
                          const JobDone& on_done);

}  // namespace vantorell::translate
