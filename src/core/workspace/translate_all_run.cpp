/*
 * Drives a "translate all" run on the window's thread. start sorts the records into cache hits,
 * which it fills in at once, and misses bound for the online pass. A cache-pass worker then
 * replays the hits as progress through posted item_update calls. After that pass, or at once when
 * nothing was cached, the user confirms the online pass, whose worker sends the misses through the
 * batch translator and posts each result back. Every posted call carries the run id and is dropped
 * once the run is replaced or ended, and every path ends in end_run.
 */
#include "core/workspace/translate_all_run.h"

#include <cmath>

#include "core/log/console.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::workspace {
using i18n::StringRecord;
using i18n::StringRecordPtr;

namespace {

// Blank means nothing is left after py_strip, so text made only of whitespace counts as empty.
bool is_blank(const std::string& s) { return text::py_strip(s).empty(); }

// start skips a record when either text field holds non-blank text or the status is the lower-case
// "translated" that this run itself writes.
bool already_translated(const StringRecord& r) {
    return (r.translated && !is_blank(*r.translated)) || !is_blank(r.translation) ||
           r.status == "translated";
}

// A record the user saved in the editor while the run went on keeps the user's text.
bool saved_by_user(const StringRecord& r) { return r.status == "Translated"; }

// Shown with no decimals, the same form as the figures' percent label.
std::string percent_text(double progress) { return text::format_fixed(progress, 0) + "%"; }

}  // namespace

TranslateAllRun::TranslateAllRun(TranslateAllPorts ports, TranslateAllView& view,
                                 run::RunFlagsPtr flags)
    : ports_(std::move(ports)), view_(view), flags_(std::move(flags)) {}

// Seconds since start with one decimal, taken from the same clock that set start_time_.
std::string TranslateAllRun::elapsed_text() const {
    return text::format_fixed(ports_.now_seconds() - start_time_, 1);
}

void TranslateAllRun::start(const i18n::StringRecordList& source, const std::string& lang_code) {
    // An empty source returns before run_id_ changes, so a run already going keeps its id and its
    // posts stay current.
    if (source.empty()) {
        view_.warning("Warning", "No strings found for translation.\nPlease scan first.");
        return;
    }
    // A new run replaces the old one: whatever the old workers still post is ignored.
    ++run_id_;
    // Posts are gated on both run_id_ and active_; clearing active_ also covers a start that
    // returns early because nothing is left to translate.
    active_ = false;
    cache_.reset();
    // A cache that fails to open only disables caching: cache_ stays null, every record goes to
    // the online pass and nothing is saved.
    try {
        cache_ = ports_.open_cache();
    } catch (const std::exception& e) {
        log::console(std::string("⚠️ Cache disabled: ") + e.what());
    }
    lang_code_ = lang_code;
    cached_items_.clear();
    cached_translations_.clear();
    online_items_.clear();
    online_chars_ = 0;
    for (const StringRecordPtr& record : source) {
        // Lookups use the stripped text. Records with blank text or an existing translation go
        // into neither list and are left out of the totals.
        const std::string text = text::py_strip(record->text);
        if (text.empty() || already_translated(*record)) continue;
        std::optional<std::string> hit;
        if (cache_) hit = cache_->get_translation(text, lang_code);
        // A hit is written into the record here, on the window's thread; the cache pass only
        // replays it for the figures and the row.
        if (hit) {
            record->translated = *hit;
            record->translation = *hit;
            record->status = "translated";
            cached_items_.push_back(record);
            cached_translations_.push_back(*hit);
        } else {
            online_items_.push_back(record);
            // Characters are counted in code points of the unstripped text, for the estimate shown
            // in the confirmation.
            online_chars_ += static_cast<std::int64_t>(text::cp_length(record->text));
        }
    }
    // Example: 4 hits and 6 misses give a total of 10, the figure both passes divide by.
    total_to_translate_ = static_cast<int>(cached_items_.size() + online_items_.size());
    translated_count_ = 0;
    start_time_ = ports_.now_seconds();
    // With nothing left to do the run never becomes active, so the buttons are left as they were.
    if (total_to_translate_ == 0) {
        view_.info("Notification", "All strings have already been translated.");
        return;
    }
    active_ = true;
    view_.set_translate_all_enabled(false);
    view_.show_run_figures({"Total: " + std::to_string(total_to_translate_), "Translated: 0",
                            "Remaining: " + std::to_string(total_to_translate_), "0%", 0.0});
    if (!cached_items_.empty()) {
        // Cleared before the worker starts, so a stop left over from an earlier run does not end
        // this pass at once.
        flags_->stop_translation = false;
        view_.set_stop_enabled(true);
        start_cache_pass();
    } else {
        ask_online_confirmation();
    }
}

// Everything the worker needs is first copied into locals, so the worker reads no member of the
// run; this is captured only for the posted calls, which run on the window's thread.
void TranslateAllRun::start_cache_pass() {
    const auto post = ports_.post;
    const auto flags = flags_;
    const auto pace = ports_.pace;
    const auto items = cached_items_;
    const auto translations = cached_translations_;
    const int total = total_to_translate_;
    const unsigned id = run_id_;
    ports_.spawn([=, this] {
        // Posted calls run on the window's thread and check that this run is still current.
        const auto post_run = [&](std::function<void()> call) {
            post([this, id, call = std::move(call)] {
                if (id == run_id_ && active_) call();
            });
        };
        try {
            for (std::size_t i = 0; i < items.size(); ++i) {
                // Checked between items, so a stop takes effect after the current item at most.
                if (flags->stop_translation) break;
                const int number = static_cast<int>(i) + 1;
                // Example: with 4 cached items and a total of 10, item 2 shows 20%; the cache pass
                // stops short of 100% when online items follow.
                const double progress = static_cast<double>(number) / total * 100.0;
                const auto record = items[i];
                const std::string translation = translations[i];
                // The item's number is passed as the count, so translated_count_ follows this pass
                // exactly instead of by increments.
                post_run([=, this] { item_update(record, true, translation, progress, number); });
                if (number % 10 == 0) {
                    log::console("🧠 Cache pass: " + std::to_string(number) + "/" +
                                 std::to_string(items.size()));
                }
                pace();
            }
            // Posted after every item update, and posts keep their order, so completion runs after
            // the last row is shown. A stop also ends up here.
            post_run([this] { on_cache_complete(); });
        } catch (const std::exception& e) {
            log::console(std::string("❌ Error in cache pass: ") + e.what());
            post_run([this] { translation_failed(); });
        }
    });
}

void TranslateAllRun::item_update(const StringRecordPtr& record, bool success,
                                  const std::string& translation, double progress,
                                  std::optional<int> count) {
    // A count sets the figure (cache pass); without one each success adds one (online pass).
    // Failures leave it unchanged.
    if (success) translated_count_ = count ? *count : translated_count_ + 1;
    // Clamped so the remaining figure never shows a negative number.
    const int remaining = std::max(0, total_to_translate_ - translated_count_);
    view_.show_run_figures({"Total: " + std::to_string(total_to_translate_),
                            "Translated: " + std::to_string(translated_count_),
                            "Remaining " + std::to_string(remaining), percent_text(progress),
                            progress});
    // A record the user saved keeps its text and row; only the figures above change.
    if (saved_by_user(*record)) return;
    if (success) {
        record->translated = translation;
        record->translation = translation;
        record->status = "translated";
    } else {
        record->status = "failed";
    }
    view_.row_updated(*record, success);
}

// Reached only from the cache pass. With misses left it hands over to the confirmation. Otherwise
// the final figures are recounted from the view's active records, so they describe that list and
// not only this run.
void TranslateAllRun::on_cache_complete() {
    if (!online_items_.empty()) {
        ask_online_confirmation();
        return;
    }
    int count = 0;
    const auto active = view_.active_records();
    for (const auto& r : active) {
        const bool has_text = (r->translated && !r->translated->empty()) || !r->translation.empty();
        if (has_text && r->status == "translated") ++count;
    }
    translated_count_ = count;
    // Example: 7 records with text and the run's status among 10 active records show 7 translated
    // out of 10, with 0 remaining.
    total_to_translate_ = std::max(count, static_cast<int>(active.size()));
    view_.show_run_figures({"کل: " + std::to_string(total_to_translate_),
                            "Translated: " + std::to_string(count), "Remaining: 0", "100%", 100.0});
    view_.info("Translation Complete", "✅ " + std::to_string(count) +
                                           " translations applied from cache.\n⏱️ Time: " +
                                           elapsed_text() + " seconds");
    end_run();
}

// Reached after the cache pass or straight from start; declining ends the run and keeps the cache
// hits already written into the records.
void TranslateAllRun::ask_online_confirmation() {
    const std::string text = "🧠 Cache: " + std::to_string(cached_items_.size()) + "\n🌐 Online: " +
                             std::to_string(online_items_.size()) + " items\n📊 Characters needed: " +
                             text::format_thousands(online_chars_) + "\n\nStart online translation?";
    if (!view_.ask_yes_no("Online Translation", text)) {
        end_run();
        return;
    }
    start_online_pass();
}

// Clears the stop flag and rebases the figures, so online successes count on from the number of
// cache hits.
void TranslateAllRun::start_online_pass() {
    flags_->stop_translation = false;
    view_.set_stop_enabled(true);
    cache_translated_count_ = static_cast<int>(cached_items_.size());
    translated_count_ = cache_translated_count_;
    total_to_translate_ = cache_translated_count_ + static_cast<int>(online_items_.size());

    // requests and source_texts keep the order of online_items_, so the index the batch reports
    // picks the matching record and cache key.
    std::vector<translate::TranslateRequest> requests;
    requests.reserve(online_items_.size());
    std::vector<std::string> source_texts;
    for (const auto& record : online_items_) {
        requests.push_back({text::py_strip(record->text), lang_code_, ports_.item_time_limit, 3});
        source_texts.push_back(record->text);
    }
    const auto post = ports_.post;
    const auto flags = flags_;
    const auto cache = cache_;
    const auto batch = ports_.translate_batch;
    const auto items = online_items_;
    const std::string lang = lang_code_;
    const int cache_count = cache_translated_count_;
    const int total = total_to_translate_;
    const std::size_t max_in_flight = ports_.max_in_flight;
    const unsigned id = run_id_;
    // The handle is kept so the window can wait for this worker when it closes.
    online_thread_ = ports_.spawn([=, this] {
        const auto post_run = [&](std::function<void()> call) {
            post([this, id, call = std::move(call)] {
                if (id == run_id_ && active_) call();
            });
        };
        try {
            OnlineOutcome outcome;
            int finished = 0;
            // The stop flag doubles as the batch's cancel signal; outcome and finished live on
            // this worker's stack and reach the window's thread only by copy.
            batch(requests, max_in_flight, &flags->stop_translation,
                  [&](std::size_t i, const translate::TranslateResult& result) {
                      // Once a stop is seen, every later result is ignored, including its row and
                      // its progress.
                      if (outcome.stopped) return;
                      if (flags->stop_translation) {
                          log::console("🛑 Translation stopped by user");
                          outcome.stopped = true;
                          return;
                      }
                      ++finished;
                      // n is the item's position in the request list and is used only for logging;
                      // finished counts results in the order they arrive.
                      const int n = static_cast<int>(i) + 1;
                      // A result that reports success but is blank after stripping counts as a
                      // failure and is logged as one.
                      const bool success = result.ok() && !text::py_strip(result.text).empty();
                      if (success) {
                          ++outcome.successes;
                          outcome.translated_chars +=
                              static_cast<std::int64_t>(text::cp_length(text::py_strip(result.text)));
                          if (cache) {
                              // A failed save is only logged; the item still counts as translated.
                              try {
                                  cache->save_translation(source_texts[i], result.text, lang);
                              } catch (const std::exception& e) {
                                  log::console(std::string("⚠️ Cache save error: ") + e.what());
                              }
                          }
                      } else if (result.status == translate::TranslateStatus::time_limit) {
                          log::console("⏱️ Item " + std::to_string(n) + " timeout");
                      } else if (result.status == translate::TranslateStatus::blank ||
                                 result.status == translate::TranslateStatus::no_result ||
                                 result.ok()) {
                          log::console("⚠️ Item " + std::to_string(n) + " translation failed");
                      } else {
                          log::console("❌ Item " + std::to_string(n) + " error: " + result.error);
                      }
                      // Example: 4 cache hits, 6 online items and 3 results back give (4 + 3) / 10
                      // × 100 = 70%.
                      const double progress =
                          static_cast<double>(cache_count + finished) / total * 100.0;
                      const auto record = items[i];
                      const std::string translation = success ? result.text : std::string();
                      post_run([=, this] {
                          item_update(record, success, translation, progress, std::nullopt);
                      });
                  });
            // A stop that arrives after the last callback is still reported as a stop.
            if (flags->stop_translation) outcome.stopped = true;
            post_run([=, this] { on_online_complete(outcome); });
        } catch (const std::exception& e) {
            log::console(std::string("❌ Fatal error in translation thread: ") + e.what());
            post_run([this] { translation_failed(); });
        }
    });
}

// No successes show a warning unless the run was stopped; 3 of 6 shows the partial message and 6
// of 6 the complete one. All three go on to translation_completed, which adds statistics only when
// something was translated.
void TranslateAllRun::on_online_complete(const OnlineOutcome& outcome) {
    view_.set_stop_enabled(false);
    const int s = outcome.successes;
    const int n = static_cast<int>(online_items_.size());
    if (s == 0) {
        // A stop is reported as a stop, not as a network problem.
        if (!outcome.stopped) {
            view_.warning("Translation Failed",
                          "No items were translated.\nPlease check your internet connection and "
                          "try again.");
        }
    } else if (s < n) {
        view_.info("Translation Partially Complete",
                   "✅ Translated " + std::to_string(s) + " of " + std::to_string(n) +
                       " items\n📊 Used " + text::format_thousands(outcome.translated_chars) +
                       " of " + text::format_thousands(online_chars_) + " characters\n⏱️ Time: " +
                       elapsed_text() + " seconds");
    } else {
        view_.info("Translation Complete",
                   "✅ " + std::to_string(s) + " items translated successfully\n📊 Characters used: " +
                       text::format_thousands(outcome.translated_chars) + "\n⏱️ Time: " +
                       elapsed_text() + " seconds");
    }
    translation_completed(s > 0);
}

// Reached only after the online pass; a set stop flag shows the stop notice in place of the done
// state and the list refresh.
void TranslateAllRun::translation_completed(bool show_success) {
    try {
        if (flags_->stop_translation) {
            view_.info("Stop", "Automatic translation stopped");
        } else {
            view_.show_done();
            view_.refresh_list();
            if (show_success) {
                const double elapsed = ports_.now_seconds() - start_time_;
                const auto minutes = static_cast<long>(elapsed / 60);
                const auto seconds = static_cast<long>(std::fmod(elapsed, 60.0));
                // Example: 90 seconds and 30 translated, cache hits included, give 1 minute and 30
                // seconds at 30 / 1.5 = 20.0 strings/min; an elapsed time of zero gives 0.
                const double speed = elapsed > 0 ? translated_count_ / (elapsed / 60.0) : 0.0;
                view_.info("Translation Complete",
                           "Automatic translation completed successfully!\n\n📊 Final Statistics:\n"
                           "• Translated strings: " + std::to_string(translated_count_) +
                               "\n• Total time: " + std::to_string(minutes) + " minutes and " +
                               std::to_string(seconds) + " seconds\n• Average speed: " +
                               text::format_fixed(speed, 1) + " strings/min");
            }
        }
    } catch (const std::exception& e) {
        // An error while reporting is logged and replaced by a plain notice, and the run still
        // ends below.
        log::console(std::string("⚠️ Error in _translation_completed: ") + e.what());
        view_.info("Complete", "Translation finished");
    }
    end_run();
}

// Used by both workers on an exception: the bar returns to 0 with no message.
void TranslateAllRun::translation_failed() {
    view_.reset_progress();
    end_run();
}

void TranslateAllRun::end_run() {
    // Every path of a run ends here; once active_ is false, any later post of this run does
    // nothing.
    active_ = false;
    view_.set_stop_enabled(false);
    view_.set_translate_all_enabled(true);
    if (cache_) {
        // Written off the window's thread: a large cache takes a moment to save.
        auto cache = cache_;
        // The handle is copied into the task, so the cache outlives a later start that replaces
        // cache_.
        ports_.spawn([cache] { cache->flush(true); });
    }
}

// Only signals the workers, which see the flag between items. The run then ends through their
// completion posts, and Translate all stays disabled until then.
void TranslateAllRun::stop() {
    flags_->stop_translation = true;
    view_.set_stop_enabled(false);
}

}  // namespace vantorell::workspace
