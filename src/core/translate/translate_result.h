#pragma once
// What one online translation call gives back, and the limits a caller puts on it.

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "core/translate/wait_clock.h"

namespace vantorell::translate {

enum class TranslateStatus {
    ok,            // `text` holds the translation
    blank,         // blank input; nothing was sent
    no_result,     // the page had no (or an empty) result element, whatever its status
    rate_limited,  // status 429 on every attempt
    network,       // connection errors or time-outs on every attempt
    bad_body,      // the answer could not be decoded
    time_limit,    // the caller's deadline passed first
    cancelled,     // the caller's stop flag was raised
};

struct TranslateResult {
    std::string text;  // empty unless ok
    TranslateStatus status = TranslateStatus::no_result;
    std::string error;     // detail for messages; never holds proxy credentials
    int attempts = 0;      // requests sent
    long http_status = 0;  // of the last answer, 0 when none came

    bool ok() const { return status == TranslateStatus::ok; }
};

const char* to_string(TranslateStatus status);

struct CallLimits {
    // The call ends by then, in the middle of a transfer or a back-off wait.
    std::optional<WaitClock::time_point> deadline;
    // Raised by another thread: the call ends at once. Must outlive the call.
    const std::atomic<bool>* cancel = nullptr;
};

}  // namespace vantorell::translate
