#pragma once
// "Translate all": a cache pass that fills in what the translation cache knows and shows it
// item by item from a worker, then, after a confirmation, an online pass on a second worker
// with at most 10 translations in flight and a time limit per item. The run's logic lives
// here; the window supplies the view, the posting to its thread and the translator.
//
// Every method runs on the user-interface thread. Workers never touch records or run fields:
// they post to that thread, and posts of a run that has ended or been replaced are ignored.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/i18n/string_record.h"
#include "core/run/run_flags.h"
#include "core/run/worker_thread.h"
#include "core/translate/online_translator.h"
#include "core/translate/translation_cache.h"

namespace vantorell::workspace {

struct RunFigures {
    std::string total;       // "Total: 12"
    std::string translated;  // "Translated: 3"
    std::string remaining;   // "Remaining 9"
    std::string percent;     // "25%"
    double progress = 0;     // 0..100
};

class TranslateAllView {
public:
    virtual ~TranslateAllView() = default;
    virtual void show_run_figures(const RunFigures& figures) = 0;
    // A record's row after its item finished: translation and "Translated", or the failure marks.
    virtual void row_updated(const i18n::StringRecord& record, bool success) = 0;
    virtual void set_stop_enabled(bool enabled) = 0;
    virtual void set_translate_all_enabled(bool enabled) = 0;
    virtual bool ask_yes_no(const std::string& title, const std::string& text) = 0;
    virtual void info(const std::string& title, const std::string& text) = 0;
    virtual void warning(const std::string& title, const std::string& text) = 0;
    // Rebuilds the list and its figures through the filters.
    virtual void refresh_list() = 0;
    // The bar at 100 and the percent label "100%" in the success colour.
    virtual void show_done() = 0;
    // The bar at 0 and the percent label "0%" (a run that failed).
    virtual void reset_progress() = 0;
    // The list the run works on when it ends: the filtered records, else the found ones.
    virtual i18n::StringRecordList active_records() = 0;
};

using TranslateBatch = std::function<void(
    const std::vector<translate::TranslateRequest>& requests, std::size_t max_in_flight,
    const std::atomic<bool>* cancel,
    const std::function<void(std::size_t, const translate::TranslateResult&)>& on_done)>;

struct TranslateAllPorts {
    run::PostFn post;  // to the user-interface thread, in order
    std::function<std::shared_ptr<run::WorkerThread>(std::function<void()>)> spawn =
        [](std::function<void()> task) { return run::WorkerThread::start(std::move(task)); };
    std::function<std::shared_ptr<translate::TranslationCache>()> open_cache = [] {
        return std::make_shared<translate::TranslationCache>();
    };
    TranslateBatch translate_batch;
    // The cache pass's pause between items, so the list shows them one by one.
    std::function<void()> pace = [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); };
    std::function<double()> now_seconds = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    std::chrono::milliseconds item_time_limit{5000};
    std::size_t max_in_flight = 10;
};

class TranslateAllRun {
public:
    TranslateAllRun(TranslateAllPorts ports, TranslateAllView& view, run::RunFlagsPtr flags);

    // "Translate all" over `source` into `lang_code`.
    void start(const i18n::StringRecordList& source, const std::string& lang_code);
    // "Stop": asks the running passes to end.
    void stop();

    bool active() const { return active_; }
    // The cache the current or last run opened; none before a run or when it could not open.
    std::shared_ptr<translate::TranslationCache> translation_cache() const { return cache_; }
    std::shared_ptr<run::WorkerThread> translate_thread() const { return online_thread_; }
    const std::string& current_lang_code() const { return lang_code_; }
    int translated_count() const { return translated_count_; }

private:
    struct OnlineOutcome {
        int successes = 0;
        std::int64_t translated_chars = 0;
        bool stopped = false;
    };

    void start_cache_pass();
    void item_update(const i18n::StringRecordPtr& record, bool success,
                     const std::string& translation, double progress, std::optional<int> count);
    void on_cache_complete();
    void ask_online_confirmation();
    void start_online_pass();
    void on_online_complete(const OnlineOutcome& outcome);
    void translation_completed(bool show_success);
    void translation_failed();
    void end_run();
    std::string elapsed_text() const;

    TranslateAllPorts ports_;
    TranslateAllView& view_;
    run::RunFlagsPtr flags_;

    // State of the run in progress.
    unsigned run_id_ = 0;
    bool active_ = false;
    std::shared_ptr<translate::TranslationCache> cache_;
    std::string lang_code_;
    i18n::StringRecordList cached_items_;
    std::vector<std::string> cached_translations_;
    i18n::StringRecordList online_items_;
    std::int64_t online_chars_ = 0;
    int total_to_translate_ = 0;
    int translated_count_ = 0;
    int cache_translated_count_ = 0;
    double start_time_ = 0;
    std::shared_ptr<run::WorkerThread> online_thread_;
};

}  // namespace vantorell::workspace
