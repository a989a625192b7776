/*
 * Tests TranslateAllRun, which translates every pending record of a list. It first fills records
 * whose text is in the translation cache, then asks before sending the rest to the batch
 * translator, and reports through a TranslateAllView. spawn runs the worker, post hands calls back
 * to the view's thread, and translate_batch, pace and now_seconds supply the service, the pause
 * between items and the clock. The fixture runs workers at once and queues posts, so drain()
 * decides when results reach the records and the view. The shared RunFlags carry the user's stop.
 */
#include "core/workspace/translate_all_run.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace vantorell::workspace {
namespace {
using i18n::StringRecord;
using i18n::StringRecordList;
using translate::TranslateResult;
using translate::TranslateStatus;
using vantorell::testing::ConsoleCapture;
using vantorell::testing::TempDir;

// One message box the run asked for: its kind (ask, info or warning), title and text.
struct Box {
    std::string kind, title, text;
};

// Records every view call so tests can check boxes, rows, buttons and refreshes afterwards.
// ask_yes_no answers with answer_yes.
class FakeView : public TranslateAllView {
public:
    void show_run_figures(const RunFigures& f) override { figures.push_back(f); }
    void row_updated(const StringRecord& r, bool success) override {
        rows.push_back(r.text + (success ? " ✓" : " ✗"));
    }
    void set_stop_enabled(bool e) override { stop_enabled = e; }
    void set_translate_all_enabled(bool e) override { translate_all_enabled = e; }
    bool ask_yes_no(const std::string& title, const std::string& text) override {
        boxes.push_back({"ask", title, text});
        return answer_yes;
    }
    void info(const std::string& t, const std::string& x) override { boxes.push_back({"info", t, x}); }
    void warning(const std::string& t, const std::string& x) override {
        boxes.push_back({"warning", t, x});
    }
    void refresh_list() override { ++refreshes; }
    void show_done() override { done = true; }
    void reset_progress() override { reset = true; }
    // The run reads the records still shown from here, and make() sets them.
    StringRecordList active_records() override { return active; }

    std::vector<RunFigures> figures;
    std::vector<std::string> rows;
    std::vector<Box> boxes;
    bool answer_yes = true;
    bool stop_enabled = false;
    bool translate_all_enabled = true;
    int refreshes = 0;
    bool done = false;
    bool reset = false;
    StringRecordList active;

    // Box titles in the order they were shown.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const auto& b : boxes) out.push_back(b.title);
        return out;
    }
};

// Answers per text: a translation, "" for an empty answer, "!error", or "~N" for an answer
// that comes after N seconds (past the item limit it is a time-out).
class FakeTranslator {
public:
    std::map<std::string, std::string> script;
    std::size_t seen_max_in_flight = 0;
    std::vector<translate::TranslateRequest> seen;
    // Called after each result, so a test can set the stop flag between items.
    std::function<void(std::size_t)> after_result;  // e.g. a stop in the middle

    // Goes through the requests in order on the calling thread and calls on_done once per request.
    // Once the cancel flag is set, every later item comes back cancelled.
    void run(const std::vector<translate::TranslateRequest>& requests, std::size_t max_in_flight,
             const std::atomic<bool>* cancel,
             const std::function<void(std::size_t, const TranslateResult&)>& on_done) {
        seen_max_in_flight = max_in_flight;
        seen = requests;
        for (std::size_t i = 0; i < requests.size(); ++i) {
            TranslateResult r;
            if (cancel && *cancel) {
                r.status = TranslateStatus::cancelled;
            } else {
                const std::string answer = script[requests[i].text];
                if (answer.rfind("~", 0) == 0) {
                    const auto delay = std::chrono::seconds(std::stoi(answer.substr(1)));
                    // ~7 against a 5-second limit is a time-out, while ~3 passes as "slow " plus
                    // the text.
                    r.status = requests[i].time_limit && delay > *requests[i].time_limit
                                   ? TranslateStatus::time_limit
                                   : TranslateStatus::ok;
                    if (r.status == TranslateStatus::ok) r.text = "slow " + requests[i].text;
                } else if (answer.rfind("!", 0) == 0) {
                    r.status = TranslateStatus::network;
                    r.error = answer.substr(1);
                } else if (answer.empty()) {
                    r.status = TranslateStatus::no_result;
                } else {
                    r.status = TranslateStatus::ok;
                    r.text = answer;
                }
            }
            on_done(i, r);
            if (after_result) after_result(i);
        }
    }
};

// Each test gets a new run, view, translator and cache folder, and the clock starts at 0.
class TranslateAllRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        TranslateAllPorts ports;
        ports.post = [this](std::function<void()> call) { queue.push_back(std::move(call)); };
        // Workers run at once on the test's thread; their posts wait in the queue.
        ports.spawn = [](std::function<void()> task) {
            task();
            return std::shared_ptr<run::WorkerThread>();
        };
        // Each open reads the same cache folder that seed_cache writes, so seeded entries are
        // found.
        ports.open_cache = [this] {
            return std::make_shared<translate::TranslationCache>(cache_dir.path() / "cache");
        };
        ports.translate_batch = [this](const auto& requests, std::size_t max, const auto* cancel,
                                       const auto& on_done) {
            translator.run(requests, max, cancel, on_done);
        };
        ports.pace = [this] {
            if (pace_hook) pace_hook();
        };
        // Every call advances the clock by half a second.
        ports.now_seconds = [this] { return clock_seconds += 0.5; };
        run = std::make_unique<TranslateAllRun>(ports, view, flags);
    }

    // Runs posted calls in order until none is left, including any calls they post themselves.
    void drain() {
        while (!queue.empty()) {
            auto call = std::move(queue.front());
            queue.pop_front();
            call();
        }
    }

    // Numbers the records from 1, marks them untranslated and makes them the view's active list.
    StringRecordList make(std::initializer_list<std::string> texts) {
        StringRecordList out;
        int id = 0;
        for (const auto& t : texts) {
            auto r = std::make_shared<StringRecord>();
            r->id = ++id;
            r->text = t;
            r->status = "untranslated";
            out.push_back(r);
        }
        view.active = out;
        return out;
    }

    void seed_cache(const std::string& text, const std::string& translation) {
        translate::TranslationCache cache(cache_dir.path() / "cache");
        cache.save_translation(text, translation, "fa");
        // Flushing writes the entry to disk before the run opens its own cache.
        cache.flush(true);
    }

    TempDir cache_dir;
    FakeView view;
    FakeTranslator translator;
    run::RunFlagsPtr flags = std::make_shared<run::RunFlags>();
    std::deque<std::function<void()>> queue;
    std::function<void()> pace_hook;
    double clock_seconds = 0;
    std::unique_ptr<TranslateAllRun> run;
};

TEST_F(TranslateAllRunTest, NothingToTranslate) {
    // An empty list ends at once with a message box.
    run->start({}, "fa");
    EXPECT_EQ(view.boxes.at(0).text, "No strings found for translation.\nPlease scan first.");

    // All three are skipped: blank text, a record that already has a translation, and one saved as
    // Translated.
    auto records = make({"   ", "Done already", "Saved in editor"});
    records[1]->translation = "انجام";
    records[2]->status = "Translated";
    records[2]->translation = "ذخیره";
    run->start(records, "fa");
    EXPECT_EQ(view.boxes.back().title, "Notification");
    EXPECT_EQ(view.boxes.back().text, "All strings have already been translated.");
    EXPECT_TRUE(translator.seen.empty());
    EXPECT_FALSE(run->active());
}

TEST_F(TranslateAllRunTest, EverythingFromTheCache) {
    seed_cache("Open file", "باز کردن فایل");
    seed_cache("Save", "ذخیره");
    // The leading and trailing spaces do not stop " Open file " from matching the cached "Open
    // file".
    auto records = make({" Open file ", "Save"});
    run->start(records, "fa");
    // Filled in at once, shown one by one from the worker.
    EXPECT_EQ(records[0]->translation, "باز کردن فایل");
    EXPECT_EQ(records[0]->status, "translated");
    drain();
    EXPECT_EQ(view.rows, (std::vector<std::string>{" Open file  ✓", "Save ✓"}));
    ASSERT_EQ(view.boxes.size(), 1u);  // no confirmation
    EXPECT_EQ(view.boxes[0].title, "Translation Complete");
    EXPECT_EQ(view.boxes[0].text.rfind("✅ 2 translations applied from cache.\n⏱️ Time: ", 0), 0u);
    EXPECT_EQ(view.figures.back().total, "کل: 2");
    EXPECT_EQ(view.refreshes, 0);  // the list is not rebuilt
    EXPECT_FALSE(view.stop_enabled);
    EXPECT_TRUE(view.translate_all_enabled);
}

TEST_F(TranslateAllRunTest, DecliningTheOnlinePassKeepsTheCacheItems) {
    seed_cache("Cached text", "متن");
    auto records = make({"Cached text", "Needs the service", "More of it"});
    view.answer_yes = false;
    run->start(records, "fa");
    drain();
    ASSERT_EQ(view.boxes.size(), 1u);
    EXPECT_EQ(view.boxes[0].title, "Online Translation");
    // The 27 characters needed are the two texts sent online, 17 plus 10.
    EXPECT_EQ(view.boxes[0].text,
              "🧠 Cache: 1\n🌐 Online: 2 items\n📊 Characters needed: 27\n\nStart online translation?");
    EXPECT_EQ(records[0]->translation, "متن");
    EXPECT_TRUE(records[1]->translation.empty());
    EXPECT_FALSE(view.stop_enabled);
    EXPECT_TRUE(translator.seen.empty());
}

TEST_F(TranslateAllRunTest, MixedResultsAreAppliedAndCached) {
    auto records = make({"Hello world", "Empty answer", "Broken link", "Too slow", "Slow but fine"});
    // Scripted answers: a translation, an empty answer, a network error, 7 seconds and 3 seconds.
    translator.script = {{"Hello world", "سلام دنیا"}, {"Empty answer", ""}, {"Broken link", "!refused"},
                         {"Too slow", "~7"}, {"Slow but fine", "~3"}};
    ConsoleCapture console;
    run->start(records, "fa");
    drain();

    // Up to 10 requests are in flight, each with a limit of 5 seconds.
    EXPECT_EQ(translator.seen_max_in_flight, 10u);
    ASSERT_EQ(translator.seen.size(), 5u);
    EXPECT_EQ(translator.seen[0].time_limit, std::chrono::milliseconds(5000));
    EXPECT_EQ(records[0]->translation, "سلام دنیا");
    EXPECT_EQ(records[0]->translated, "سلام دنیا");
    EXPECT_EQ(records[1]->status, "failed");
    EXPECT_TRUE(records[1]->translation.empty());
    EXPECT_EQ(records[3]->status, "failed");
    EXPECT_EQ(records[4]->translation, "slow Slow but fine");
    // Item numbers in the console are 1-based positions in the batch.
    EXPECT_EQ(console.count("⏱️ Item 4 timeout"), 1);
    EXPECT_EQ(console.count("⚠️ Item 2 translation failed"), 1);
    EXPECT_EQ(console.count("❌ Item 3 error: refused"), 1);

    EXPECT_EQ(view.titles(), (std::vector<std::string>{"Online Translation",
                                                       "Translation Partially Complete",
                                                       "Translation Complete"}));
    // The 55 characters are all five source texts: 11 + 12 + 11 + 8 + 13.
    EXPECT_EQ(view.boxes[1].text.substr(0, view.boxes[1].text.find("\n⏱️")),
              "✅ Translated 2 of 5 items\n📊 Used 27 of 55 characters");
    EXPECT_NE(view.boxes[2].text.find("• Translated strings: 2\n"), std::string::npos);
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_TRUE(view.done);

    // Every success is in the cache file after the run.
    translate::TranslationCache reread(cache_dir.path() / "cache");
    EXPECT_EQ(reread.get_translation("Hello world", "fa"), "سلام دنیا");
    EXPECT_EQ(reread.get_translation("Slow but fine", "fa"), "slow Slow but fine");
    EXPECT_FALSE(reread.get_translation("Too slow", "fa"));
}

TEST_F(TranslateAllRunTest, EveryOnlineItemFailing) {
    auto records = make({"First text", "Second text"});
    // A network error and an empty answer mean no item succeeds.
    translator.script = {{"First text", "!down"}, {"Second text", ""}};
    run->start(records, "fa");
    drain();
    // The failure box is not followed by a success box; the list is still refreshed.
    EXPECT_EQ(view.titles(), (std::vector<std::string>{"Online Translation", "Translation Failed"}));
    EXPECT_EQ(view.refreshes, 1);
    EXPECT_EQ(records[0]->status, "failed");
    EXPECT_FALSE(view.stop_enabled);
    EXPECT_TRUE(view.translate_all_enabled);
}

TEST_F(TranslateAllRunTest, StopInTheCachePassStillAsksForTheRest) {
    for (const char* t : {"c one", "c two", "c three"}) seed_cache(t, "x");
    auto records = make({"c one", "c two", "c three", "online one"});
    // The first pace call comes after the first cached item and sets the stop.
    pace_hook = [this] { flags->stop_translation = true; };
    view.answer_yes = false;
    run->start(records, "fa");
    drain();
    EXPECT_EQ(view.rows.size(), 1u);  // the pass ended after its first item
    // The stop ends the cache pass, but the run still asks about the online item, and declining
    // ends it.
    EXPECT_EQ(view.titles(), std::vector<std::string>{"Online Translation"});
}

TEST_F(TranslateAllRunTest, StopInTheOnlinePassLeavesTheRestUnchanged) {
    auto records = make({"one text", "two text", "three text"});
    translator.script = {{"one text", "یک"}, {"two text", "دو"}, {"three text", "سه"}};
    // The stop is set after the first result, so the second and third answers never reach their
    // records.
    translator.after_result = [this](std::size_t i) {
        if (i == 0) flags->stop_translation = true;
    };
    ConsoleCapture console;
    run->start(records, "fa");
    drain();
    EXPECT_EQ(records[0]->translation, "یک");
    // Items after the stop keep their text and untranslated status.
    EXPECT_TRUE(records[1]->translation.empty());
    EXPECT_EQ(records[1]->status, "untranslated");
    EXPECT_EQ(console.count("🛑 Translation stopped by user"), 1);
    EXPECT_EQ(view.titles(), (std::vector<std::string>{"Online Translation",
                                                       "Translation Partially Complete", "Stop"}));
    EXPECT_EQ(view.boxes.back().text, "Automatic translation stopped");
    // A stopped run does not rebuild the list.
    EXPECT_EQ(view.refreshes, 0);

    // A stop before anything succeeded is reported as a stop only.
    view.boxes.clear();
    records = make({"four text"});
    translator.script = {{"four text", "!down"}};
    translator.after_result = [this](std::size_t) { flags->stop_translation = true; };
    run->start(records, "fa");
    drain();
    EXPECT_EQ(view.titles(), (std::vector<std::string>{"Online Translation", "Stop"}));
}

TEST_F(TranslateAllRunTest, EditorSaveDuringTheRunWinsAndOldRunsAreIgnored) {
    auto records = make({"Edited meanwhile", "Other text"});
    translator.script = {{"Edited meanwhile", "from service"}, {"Other text", "دیگر"}};
    run->start(records, "fa");
    // The user saves the first record in the editor before the results are applied.
    records[0]->translation = "user text";
    records[0]->status = "Translated";
    drain();
    EXPECT_EQ(records[0]->translation, "user text");
    EXPECT_EQ(records[1]->translation, "دیگر");

    // A run replaced by a new one: its queued posts change nothing.
    auto first = make({"Alpha text"});
    translator.script = {{"Alpha text", "آلفا"}};
    view.answer_yes = true;
    run->start(first, "fa");
    // The first run's results are still waiting in the queue.
    const std::size_t queued = queue.size();
    ASSERT_GT(queued, 0u);
    auto second = make({"Beta text"});
    translator.script["Beta text"] = "بتا";
    // Starting again before draining makes the first run's queued posts do nothing.
    run->start(second, "fa");
    drain();
    // Online results reach records only through posts, so the first run's record stays empty.
    EXPECT_TRUE(first[0]->translation.empty());
    EXPECT_EQ(second[0]->translation, "بتا");
}

}  // namespace
}  // namespace vantorell::workspace
