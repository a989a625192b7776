/*
 * Runs a list of translation calls as a single-threaded event loop over one HttpMulti. Runner
 * starts jobs in index order while fewer than max_in_flight hold a slot. Each job moves through
 * waiting, transfer, backoff and pause to done: responses and timers decide whether it tries
 * again, backs off or ends. end() fills in the result and frees the slot, and report() calls the
 * callback, either at once or after the job's pause. The loop waits on network activity for at
 * most kSlice, or sleeps on the injected clock until the next timer. It checks the stop flag on
 * every pass.
 */
#include "core/translate/translation_jobs.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/py_text.h"
#include "core/translate/http_transport.h"
#include "core/translate/result_page.h"
#include "core/translate/translate_request.h"

namespace vantorell::translate {

namespace {

using TimePoint = WaitClock::time_point;

// Longest stretch the loop spends waiting on the network before it looks at the stop flag,
// deadlines and back-off timers again.
constexpr auto kSlice = std::chrono::milliseconds(10);

// Back-off waits in seconds.
constexpr double kRateLimitWaitMin = 5.0, kRateLimitWaitMax = 10.0;
constexpr double kErrorWaitMin = 2.0, kErrorWaitMax = 4.0;

// Turns seconds held as a double into clock ticks, so 2.5 gives 2.5 s. The duration cast truncates
// any fraction below one tick.
WaitClock::Clock::duration seconds(double value) {
    return std::chrono::duration_cast<WaitClock::Clock::duration>(
        std::chrono::duration<double>(value));
}

enum class Phase { waiting, transfer, backoff, pause, done };

// holds_slot is true from a non-blank start until end(). give_up and give_up_error hold the
// outcome of the latest failed attempt, which is reported when no attempt is left.
struct Job {
    Phase phase = Phase::waiting;
    bool holds_slot = false;
    std::string url;
    std::string user_agent;
    std::optional<TimePoint> deadline;
    TimePoint wake{};
    HttpMulti::TransferId transfer = 0;
    TranslateStatus give_up = TranslateStatus::network;  // if the attempts run out
    std::string give_up_error;
    TranslateResult result;
};

class Runner {
public:
    // A max_in_flight of 0 is treated as 1, so the loop can always make progress.
    Runner(const TranslatorContext& context, const std::vector<JobSpec>& specs,
           std::size_t max_in_flight, const std::atomic<bool>* cancel, const JobDone& on_done)
        : ctx_(context),
          specs_(specs),
          jobs_(specs.size()),
          max_in_flight_(std::max<std::size_t>(1, max_in_flight)),
          cancel_(cancel),
          on_done_(on_done) {}

    void run() {
        unfinished_ = jobs_.size();
        while (unfinished_ > 0) {
            if (cancelled()) {
                cancel_all();
                return;
            }
            while (next_ < jobs_.size() && in_slot_ < max_in_flight_) begin(next_++);
            handle_timers(ctx_.clock->now());
            if (unfinished_ == 0) return;
            // Goes back to the top of the loop, where cancel_all ends every job.
            if (cancelled()) continue;

            const auto now = ctx_.clock->now();
            const auto timer = next_timer();
            if (http_.active() > 0) {
                auto wait = kSlice;
                if (timer) {
                    const auto left =
                        std::chrono::duration_cast<std::chrono::milliseconds>(*timer - now);
                    // A timer due in 4 ms limits the wait to 4 ms, one already past gives 0, and
                    // no timer gives the full kSlice.
                    wait = std::clamp(left, std::chrono::milliseconds(0), kSlice);
                }
                for (auto& [id, response] : http_.run_for(wait)) on_response(id, response);
            } else if (timer) {
                // With no transfer running, this sleeps until the soonest wake or deadline. The
                // predicate lets a raised stop flag wake it early.
                ctx_.clock->wait_until(*timer, [this] { return cancelled(); });
            } else if (next_ >= jobs_.size() || in_slot_ >= max_in_flight_) {
                return;  // nothing can move any more (not expected)
            }
        }
    }

private:
    bool cancelled() const {
        return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed);
    }

    void begin(std::size_t i) {
        const JobSpec& job_spec = specs_[i];
        Job& job = jobs_[i];
        const auto now = ctx_.clock->now();
        job.deadline = job_spec.deadline;
        if (job_spec.time_limit) {
            const TimePoint limit = now + *job_spec.time_limit;
            // The earlier of the two limits applies. For example an absolute deadline at 30 s and
            // a 10 s limit started at 25 s give 30 s.
            job.deadline = job.deadline ? std::min(*job.deadline, limit) : limit;
        }
        // The blank check comes before the slot is taken, so blank input never counts against the
        // concurrency limit.
        if (text::py_strip(job_spec.text).empty()) {
            end(i, TranslateStatus::blank, {}, {});
            return;
        }
        job.holds_slot = true;
        ++in_slot_;
        if (job_spec.max_retries <= 0) {
            end(i, TranslateStatus::network, {}, "no attempt allowed");
            return;
        }
        job.url = translate_page_url(ctx_.site_address, job_spec.text, job_spec.dest);
        // One browser identification is drawn per job and reused for all of its attempts.
        job.user_agent = kUserAgents[ctx_.random->index(kUserAgents.size())];
        // A deadline that has already passed ends the job before any request is sent.
        if (job.deadline && now >= *job.deadline) {
            end(i, TranslateStatus::time_limit, {}, "time limit reached");
            return;
        }
        attempt(i);
    }

    void attempt(std::size_t i) {
        Job& job = jobs_[i];
        HttpRequest request;
        request.url = job.url;
        request.headers = {{"User-Agent", job.user_agent},
                           {"Referer", translate_referer(ctx_.site_address)}};
        // A proxy is picked for each attempt, so retries may go through different proxies.
        request.proxy = ctx_.pick_proxy ? ctx_.pick_proxy() : std::string();
        request.timeout = ctx_.attempt_timeout;
        try {
            job.transfer = http_.start(request);
        } catch (const std::exception& e) {
            // A request that fails to start ends the job at once, with no back-off. It does not
            // count as an attempt.
            end(i, TranslateStatus::network, {}, e.what());
            return;
        }
        ++job.result.attempts;
        job.phase = Phase::transfer;
        // Responses arrive by transfer id. This map leads each one back to its job.
        by_transfer_[job.transfer] = i;
    }

    void back_off(std::size_t i, double low, double high, TranslateStatus status,
                  std::string error) {
        Job& job = jobs_[i];
        job.phase = Phase::backoff;
        // The wake time is drawn uniformly from the range. For example 2 to 4 s after a network
        // error could give 3.1 s.
        job.wake = ctx_.clock->now() + seconds(ctx_.random->uniform(low, high));
        job.give_up = status;
        job.give_up_error = std::move(error);
    }

    void on_response(HttpMulti::TransferId id, const HttpResponse& response) {
        const auto it = by_transfer_.find(id);
        // Ids of transfers already aborted (deadline) are no longer in the map, so their responses
        // are ignored.
        if (it == by_transfer_.end()) return;
        const std::size_t i = it->second;
        by_transfer_.erase(it);
        Job& job = jobs_[i];
        if (response.outcome != HttpResponse::Outcome::answered) {
            back_off(i, kErrorWaitMin, kErrorWaitMax, TranslateStatus::network, response.error);
            return;
        }
        // The status is recorded for every answer, including those that end in a back-off.
        job.result.http_status = response.status;
        if (response.status == 429) {
            back_off(i, kRateLimitWaitMin, kRateLimitWaitMax, TranslateStatus::rate_limited,
                     "status 429");
            return;
        }
        // A body that cannot be decoded, and a missing or empty result element, both end the job
        // without another attempt, whatever the status. A 500 with no result element therefore
        // reports no_result.
        const DecodedBody page = decode_body(response.body, response.content_type);
        if (!page.ok) {
            end(i, TranslateStatus::bad_body, {}, page.error);
            return;
        }
        const auto text = find_result_text(page.text);
        if (text && !text->empty()) {
            end(i, TranslateStatus::ok, *text, {});
        } else {
            end(i, TranslateStatus::no_result, {},
                (text ? "empty result element, status " : "no result element, status ") +
                    std::to_string(response.status));
        }
    }

    void handle_timers(TimePoint now) {
        for (std::size_t i = 0; i < next_; ++i) {
            Job& job = jobs_[i];
            const bool running = job.phase == Phase::transfer || job.phase == Phase::backoff;
            // The deadline is checked before the wake time, so a job with both past ends with
            // time_limit. A pausing job has already ended and is not cut off here.
            if (running && job.deadline && now >= *job.deadline) {
                if (job.phase == Phase::transfer) {
                    http_.abort(job.transfer);
                    // Removing the id makes any late response for this transfer one that
                    // on_response ignores.
                    by_transfer_.erase(job.transfer);
                }
                end(i, TranslateStatus::time_limit, {}, "time limit reached");
            } else if (job.phase == Phase::backoff && now >= job.wake) {
                // The job gives up only after its last back-off has run out. With max_retries 3,
                // it ends after the wait that follows the third failed attempt.
                if (job.result.attempts < specs_[i].max_retries) {
                    attempt(i);
                } else {
                    end(i, job.give_up, {}, job.give_up_error);
                }
            } else if (job.phase == Phase::pause && now >= job.wake) {
                report(i);
            }
        }
    }

    std::optional<TimePoint> next_timer() const {
        std::optional<TimePoint> soonest;
        const auto consider = [&](TimePoint t) { soonest = soonest ? std::min(*soonest, t) : t; };
        // Only started jobs can have timers. Transfers add just their deadline, and waiting or
        // done jobs add nothing.
        for (std::size_t i = 0; i < next_; ++i) {
            const Job& job = jobs_[i];
            if (job.phase == Phase::backoff || job.phase == Phase::pause) consider(job.wake);
            if ((job.phase == Phase::backoff || job.phase == Phase::transfer) && job.deadline) {
                consider(*job.deadline);
            }
        }
        return soonest;
    }

    void end(std::size_t i, TranslateStatus status, std::string text, std::string error) {
        Job& job = jobs_[i];
        job.result.status = status;
        job.result.text = std::move(text);
        job.result.error = std::move(error);
        // The slot is freed even when a pause follows, so the next job can start during the pause.
        if (job.holds_slot) {
            job.holds_slot = false;
            --in_slot_;
        }
        // The pause is drawn uniformly between the pair's first and second values, in seconds.
        if (const auto& pause = specs_[i].pause_after_seconds) {
            job.phase = Phase::pause;
            job.wake =
                ctx_.clock->now() + seconds(ctx_.random->uniform(pause->first, pause->second));
            return;
        }
        report(i);
    }

    void report(std::size_t i) {
        jobs_[i].phase = Phase::done;
        --unfinished_;
        // The callback runs on this thread, inside the loop, as each job finishes.
        on_done_(i, jobs_[i].result);
    }

    // Jobs are reported in index order, including those never begun. A pausing job keeps the
    // result it already has.
    void cancel_all() {
        for (std::size_t i = 0; i < jobs_.size(); ++i) {
            Job& job = jobs_[i];
            if (job.phase == Phase::done) continue;
            if (job.phase == Phase::transfer) http_.abort(job.transfer);
            if (job.phase != Phase::pause) {
                job.result.status = TranslateStatus::cancelled;
                job.result.text.clear();
                job.result.error = "cancelled";
            }
            report(i);
        }
        by_transfer_.clear();
    }

    // References to the caller's context, specs and callback. run_translation_jobs keeps all of
    // them alive for the whole run.
    const TranslatorContext& ctx_;
    const std::vector<JobSpec>& specs_;
    std::vector<Job> jobs_;
    std::size_t max_in_flight_;
    const std::atomic<bool>* cancel_;
    const JobDone& on_done_;

    HttpMulti http_;
    std::unordered_map<HttpMulti::TransferId, std::size_t> by_transfer_;
    // next_ is the index of the next job to begin, in_slot_ counts jobs holding a slot, and
    // unfinished_ counts jobs not yet reported.
    std::size_t next_ = 0;
    std::size_t in_slot_ = 0;
    std::size_t unfinished_ = 0;
};

}  // namespace

void run_translation_jobs(const TranslatorContext& context, const std::vector<JobSpec>& jobs,
                          std::size_t max_in_flight, const std::atomic<bool>* cancel,
                          const JobDone& on_done) {
    // An empty list returns without any callback.
    if (jobs.empty()) return;
    Runner(context, jobs, max_in_flight, cancel, on_done).run();
}

}  // namespace vantorell::translate
