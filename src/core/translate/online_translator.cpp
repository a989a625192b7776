/*
 * Implements OnlineTranslator on top of run_translation_jobs. Each translation call turns its
 * inputs into JobSpec entries plus a TranslatorContext built from the options, and
 * run_translation_jobs reports each job's index and result through a callback. The working proxy
 * list is a shared pointer to an immutable vector. validate_proxies replaces it whole under
 * proxies_mutex_, and readers copy the pointer under the same mutex, so a reader keeps the list it
 * picked up while a new one is stored. All waits and random choices go through the options' clock
 * and random source.
 */
#include "core/translate/online_translator.h"

#include "core/log/console.h"
#include "core/translate/http_transport.h"
#include "core/translate/progress_bar.h"
#include "core/translate/translation_jobs.h"

namespace vantorell::translate {
namespace {

// Pauses of the batch operation, in seconds.
constexpr std::pair<double, double> kBatchPause{1.2, 2.5};
// Pause after each one-by-one retry in bulk_translate, drawn uniformly between the two bounds.
constexpr std::pair<double, double> kRetryPause{1.0, 2.0};

// Converts fractional seconds to the clock's own duration; duration_cast truncates toward zero.
WaitClock::Clock::duration seconds(double value) {
    return std::chrono::duration_cast<WaitClock::Clock::duration>(
        std::chrono::duration<double>(value));
}

// Each attempt goes through a random working proxy, or direct when there is none.
TranslatorContext context_of(const OnlineTranslator& translator) {
    // The proxy lambda captures the translator by reference, so the context must not outlive it.
    // Each attempt reads whatever list validate_proxies stored last, and an empty string means
    // direct, as in HttpRequest::proxy.
    const TranslatorOptions& o = translator.options();
    return TranslatorContext{o.settings.site_address, o.clock, o.random, o.attempt_timeout,
                             [&translator] { return translator.get_random_proxy().value_or(""); }};
}

// A null flag means no stop was requested. The load is relaxed because only the flag's own value
// is used.
bool raised(const std::atomic<bool>* flag) {
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

}  // namespace

// The proxy list starts empty, so every attempt goes direct until validate_proxies runs.
OnlineTranslator::OnlineTranslator(TranslatorOptions options)
    : options_(std::move(options)),
      working_proxies_(std::make_shared<const std::vector<std::string>>()) {
    options_.settings.site_address = normalise_site_address(options_.settings.site_address);
    // The rest of the class uses clock and random without null checks, so a missing one is
    // replaced by the shared default.
    if (!options_.clock) options_.clock = steady_wait_clock();
    if (!options_.random) options_.random = shared_random_source();
}

TranslateResult OnlineTranslator::google_translate_async(std::string_view text,
                                                         std::string_view dest,
                                                         const CallLimits& limits,
                                                         int max_retries) const {
    // One job with one slot in flight. The deadline from limits goes on the job and the stop flag
    // on the run; time_limit stays unset.
    JobSpec job_spec;
    job_spec.text = std::string(text);
    job_spec.dest = std::string(dest);
    job_spec.max_retries = max_retries;
    job_spec.deadline = limits.deadline;
    TranslateResult result;
    const TranslatorContext context = context_of(*this);
    run_translation_jobs(context, {job_spec}, 1, limits.cancel,
                         [&](std::size_t, TranslateResult r) { result = std::move(r); });
    return result;
}

void OnlineTranslator::translate_concurrently(
    const std::vector<TranslateRequest>& requests, std::size_t max_in_flight,
    const std::atomic<bool>* cancel,
    const std::function<void(std::size_t, const TranslateResult&)>& on_done) const {
    // Maps each request to a JobSpec field by field. Only the per-request time_limit is set, no
    // deadline, and job index i is request i.
    std::vector<JobSpec> specs;
    specs.reserve(requests.size());
    for (const auto& request : requests) {
        JobSpec job_spec;
        job_spec.text = request.text;
        job_spec.dest = request.dest;
        job_spec.max_retries = request.max_retries;
        job_spec.time_limit = request.time_limit;
        specs.push_back(std::move(job_spec));
    }
    const TranslatorContext context = context_of(*this);
    run_translation_jobs(context, specs, max_in_flight, cancel,
                         [&](std::size_t i, TranslateResult r) { on_done(i, r); });
}

std::vector<std::string> OnlineTranslator::bulk_translate(const std::vector<std::string>& texts,
                                                          std::string_view dest,
                                                          int /*max_concurrent*/,
                                                          std::size_t chunk_size,
                                                          const std::atomic<bool>* cancel) {
    // A fixed concurrency replaces max_concurrent: 20 for more than 100 texts, else 10. With the
    // default chunk of 10, a whole chunk starts at once.
    const std::size_t concurrency = texts.size() > 100 ? 20 : 10;
    // A zero chunk size would leave start unchanged in the loop below, so the loop would never
    // end.
    if (chunk_size == 0) chunk_size = 1;
    validate_proxies();
    std::vector<std::string> results(texts.size());
    const TranslatorContext context = context_of(*this);

    // Ceiling division: 25 texts in chunks of 10 give 3 chunks.
    const std::size_t chunks = (texts.size() + chunk_size - 1) / chunk_size;
    ConsoleProgressBar batching("Batching", chunks);
    // Chunks run one after another. The flag is tested here between chunks, and
    // run_translation_jobs also receives it to end a running chunk.
    for (std::size_t start = 0; start < texts.size() && !raised(cancel); start += chunk_size) {
        const std::size_t end = std::min(texts.size(), start + chunk_size);
        std::vector<JobSpec> specs;
        for (std::size_t i = start; i < end; ++i) {
            JobSpec job_spec;
            job_spec.text = texts[i];
            job_spec.dest = std::string(dest);
            job_spec.pause_after_seconds = kBatchPause;
            specs.push_back(std::move(job_spec));
        }
        run_translation_jobs(
            context, specs, concurrency, cancel,
            [&](std::size_t i, TranslateResult r) { results[start + i] = std::move(r.text); });
        batching.advance();
    }

    // An empty text marks a failure, so a text whose translation is genuinely empty is retried as
    // well.
    std::vector<std::size_t> failed;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].empty()) failed.push_back(i);
    }
    // After a stop nothing is retried; the partial results are returned.
    if (failed.empty() || raised(cancel)) return results;
    log::console("🔁 Retry for " + std::to_string(failed.size()) + " خط...");
    ConsoleProgressBar retrying("Retrying", failed.size());
    for (const std::size_t i : failed) {
        if (raised(cancel)) break;
        // Each retry is a full call with the default retry count and no deadline, one text at a
        // time.
        results[i] = google_translate_async(texts[i], dest, CallLimits{std::nullopt, cancel}).text;
        const auto until = options_.clock->now() +
                           seconds(options_.random->uniform(kRetryPause.first, kRetryPause.second));
        // The pause ends early once the stop flag rises.
        options_.clock->wait_until(until, [cancel] { return raised(cancel); });
        retrying.advance();
    }
    return results;
}

std::string OnlineTranslator::google_translate(std::string_view text, std::string_view dest) {
    // Every call first probes all configured proxies, then translates.
    validate_proxies();
    return google_translate_async(text, dest).text;
}

bool OnlineTranslator::test_proxy(const std::string& proxy_url) const {
    HttpRequest request;
    request.url = options_.settings.probe_address;
    request.proxy = proxy_url;
    request.timeout = options_.probe_timeout;
    try {
        // A thrown exception, a failed or timed-out transfer, or any status other than 200 all
        // count as a failed test.
        const HttpResponse response = http_get(request);
        return response.outcome == HttpResponse::Outcome::answered && response.status == 200;
    } catch (const std::exception&) {
        return false;
    }
}

void OnlineTranslator::validate_proxies() {
    log::console("⏳ Checking available proxies...");
    const auto& proxies = options_.settings.proxies;
    std::vector<bool> passed(proxies.size(), false);
    try {
        // One probe per proxy on a single HttpMulti, polled in 100 ms slices until none is active.
        // ids[i] belongs to proxies[i], so a linear search maps each finished transfer back to its
        // list position.
        HttpMulti http;
        std::vector<HttpMulti::TransferId> ids;
        for (const auto& proxy : proxies) {
            HttpRequest request;
            request.url = options_.settings.probe_address;
            request.proxy = proxy;
            request.timeout = options_.probe_timeout;
            ids.push_back(http.start(request));
        }
        while (http.active() > 0) {
            for (const auto& [id, response] : http.run_for(std::chrono::milliseconds(100))) {
                for (std::size_t i = 0; i < ids.size(); ++i) {
                    if (ids[i] == id) {
                        passed[i] = response.outcome == HttpResponse::Outcome::answered &&
                                    response.status == 200;
                    }
                }
            }
        }
    } catch (const std::exception&) {
        // A proxy that could not even be tried does not pass.
    }
    // Built before the lock is taken, so the lock covers only the pointer swap. If an exception
    // stopped the probes, the proxies whose answers had already arrived still count.
    auto working = std::make_shared<std::vector<std::string>>();
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        if (passed[i]) working->push_back(proxies[i]);
    }
    // Read here because working is moved into the member below.
    const std::size_t count = working->size();
    {
        std::lock_guard lock(proxies_mutex_);
        working_proxies_ = std::move(working);
    }
    log::console("✅ " + std::to_string(count) + " پراکسی سالم یافت شد.");
}

// The pointer is copied under the lock and indexed outside it. The copy keeps that list alive even
// if validate_proxies replaces it meanwhile.
std::optional<std::string> OnlineTranslator::get_random_proxy() const {
    std::shared_ptr<const std::vector<std::string>> list;
    {
        std::lock_guard lock(proxies_mutex_);
        list = working_proxies_;
    }
    if (list->empty()) return std::nullopt;
    return (*list)[options_.random->index(list->size())];
}

std::vector<std::string> OnlineTranslator::working_proxies() const {
    // Returns a copy of the current list, taken under the lock.
    std::lock_guard lock(proxies_mutex_);
    return *working_proxies_;
}

// Built once on the first call with default options, which read the environment at that moment,
// even if several threads call it at once.
OnlineTranslator& default_online_translator() {
    static OnlineTranslator translator;
    return translator;
}

}  // namespace vantorell::translate
