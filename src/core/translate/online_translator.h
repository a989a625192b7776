#pragma once
// The online translator: one text into a target language through the public web translation
// site's mobile page, with retries and back-offs; a batch operation; a proxy list with a
// health test.
//
// Every call blocks the calling thread (the GUI calls it from worker threads) and is
// thread-safe. A failed translation gives an empty text; the result says why.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/translate/translate_result.h"
#include "core/translate/translate_settings.h"
#include "core/translate/wait_clock.h"

namespace vantorell::translate {

struct TranslatorOptions {
    TranslateSettings settings = translate_settings_from_environment();
    std::shared_ptr<WaitClock> clock = steady_wait_clock();         // back-offs, deadlines
    std::shared_ptr<RandomSource> random = shared_random_source();  // agent, proxy, waits
    std::chrono::milliseconds attempt_timeout{15000};
    std::chrono::milliseconds probe_timeout{5000};
};

// One text of a concurrent run.
struct TranslateRequest {
    std::string text;
    std::string dest;
    // Counted from the moment the request gets its slot (the translate-all run's 5 s).
    std::optional<std::chrono::milliseconds> time_limit;
    int max_retries = 3;
};

class OnlineTranslator {
public:
    explicit OnlineTranslator(TranslatorOptions options = {});

    // One call: up to `max_retries` attempts. Status 429 waits 5-10 s and tries again; a
    // connection error or time-out waits 2-4 s and tries again; any other answer is read at
    // once. The deadline and the stop flag end it in the middle of a transfer or a wait.
    TranslateResult google_translate_async(std::string_view text, std::string_view dest,
                                           const CallLimits& limits = {},
                                           int max_retries = 3) const;

    // Several calls at once on the calling thread, at most `max_in_flight` in flight, started
    // in order. `on_done(index, result)` runs on the calling thread as each call ends. A
    // raised `cancel` ends all unfinished calls at once (reported as cancelled).
    void translate_concurrently(
        const std::vector<TranslateRequest>& requests, std::size_t max_in_flight,
        const std::atomic<bool>* cancel,
        const std::function<void(std::size_t, const TranslateResult&)>& on_done) const;

    // Checks the proxies, then translates in chunks of `chunk_size` with a pause of 1.2-2.5 s
    // after each call, then retries the failures one by one. Translations in input order,
    // empty where a text failed. `max_concurrent` is accepted and not used (each chunk bounds
    // the concurrency).
    std::vector<std::string> bulk_translate(const std::vector<std::string>& texts,
                                            std::string_view dest, int max_concurrent = 3,
                                            std::size_t chunk_size = 10,
                                            const std::atomic<bool>* cancel = nullptr);

    // Checks the proxies, then makes one call. Empty on failure.
    std::string google_translate(std::string_view text, std::string_view dest);

    // True when the probe address answers 200 through the proxy within the probe time-out.
    bool test_proxy(const std::string& proxy_url) const;
    // Tests every entry of PROXIES at once and keeps those that passed, in list order.
    void validate_proxies();
    std::optional<std::string> get_random_proxy() const;
    std::vector<std::string> working_proxies() const;

    const TranslatorOptions& options() const { return options_; }

private:
    TranslatorOptions options_;
    mutable std::mutex proxies_mutex_;
    std::shared_ptr<const std::vector<std::string>> working_proxies_;
};

// The process-wide translator, configured from the settings and the environment at first use.
OnlineTranslator& default_online_translator();

}  // namespace vantorell::translate
