#include "core/translate/translation_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <thread>

#include "core/io/json_file.h"
#include "core/log/console.h"
#include "core/translate/cache_key.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace vantorell::translate {
namespace {
using namespace std::chrono_literals;
using testing::ConsoleCapture;
using testing::read_all;
using testing::TempDir;
using Time = text::Clock::time_point;

const Time kStart = *text::parse_iso_local("2025-01-02T10:11:12.345678");

// A clock that stands still until the test moves it.
class TestNow {
public:
    explicit TestNow(Time start = kStart)
        : now_(std::make_shared<std::atomic<Time::rep>>(start.time_since_epoch().count())) {}
    CacheOptions options() const {
        return CacheOptions{[now = now_] { return Time(Time::duration(now->load())); }};
    }
    void advance(Time::duration by) { *now_ += by.count(); }

private:
    std::shared_ptr<std::atomic<Time::rep>> now_;
};

class TranslationCacheTest : public ::testing::Test {
protected:
    std::unique_ptr<TranslationCache> open(const TestNow& now) {
        return std::make_unique<TranslationCache>(dir / ".translation_cache", now.options());
    }
    std::filesystem::path file() const { return dir / ".translation_cache" / "translations.json"; }
    io::Json on_disk() const { return io::read_json_file(file()); }
    std::size_t entries_on_disk() const { return on_disk()["translations"].size(); }
    static void settle(TranslationCache& cache) {
        ASSERT_TRUE(cache.wait_for_background_saves(20s));
    }

    TempDir dir;
    TestNow now;
};

TEST_F(TranslationCacheTest, FirstStoreWritesTheFileInItsLayout) {
    ConsoleCapture console;
    auto cache = open(now);
    cache->save_translation(" Hello World ", "سلام دنیا", "fa");
    settle(*cache);
    EXPECT_EQ(read_all(file()), R"({
  "translations": {
    "00b1a15a6db2f523c4a6eebe2df5b84d": {
      "original_text": " Hello World ",
      "translated_text": "سلام دنیا",
      "target_lang": "fa",
      "source_lang": "auto",
      "created_at": "2025-01-02T10:11:12.345678",
      "last_accessed": "2025-01-02T10:11:12.345678",
      "access_count": 1,
      "expires_at": "2025-02-01T10:11:12.345678"
    }
  },
  "last_modified": "2025-01-02T10:11:12.345678",
  "version": "1.2",
  "stats": {
    "hits": 0,
    "misses": 0,
    "saved_translations": 1,
    "total_requests": 0
  }
})");
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"➕ Add new translation to cache:  Hello World ...",
                                        "📊 The cache was merged: 0 → 1 ورودی (1 جدید)",
                                        "✅ کش ذخیره شد (1 ورودی)"}));
}

TEST_F(TranslationCacheTest, RoundTripAcrossTwoObjectsAndARestart) {
    auto first = open(now);
    auto second = open(now);
    first->save_translation("One", "یک", "fa");
    second->save_translation("  Two  ", "دو 😀", "fa");
    settle(*first);
    settle(*second);
    first->flush(true);  // merges what the second object wrote
    EXPECT_EQ(first->get_translation("two", "fa"), "دو 😀");
    first->flush(true);

    first.reset();
    second.reset();
    auto restarted = open(now);
    EXPECT_EQ(restarted->get_translation("ONE", "fa"), "یک");
    EXPECT_EQ(restarted->get_translation("Two", "fa"), "دو 😀");
    EXPECT_EQ(restarted->get_translation("One", "de"), std::nullopt);
    const CacheStats stats = restarted->get_cache_stats();
    EXPECT_EQ(stats.cache_size, 2u);
    EXPECT_EQ(stats.saved_translations, 2);
    EXPECT_EQ(stats.hits, 3);  // one before the restart, two after
    EXPECT_NE(read_all(file()).find("\"دو 😀\""), std::string::npos) << "kept as it is";
    EXPECT_FALSE(on_disk().contains("created"));
}

TEST_F(TranslationCacheTest, StoresWithinTheIntervalWaitForTheNextSave) {
    auto cache = open(now);
    cache->save_translation("a", "A", "fa");  // saves at once
    settle(*cache);
    EXPECT_EQ(entries_on_disk(), 1u);

    now.advance(1s);
    cache->save_translation("b", "B", "fa");
    settle(*cache);
    EXPECT_EQ(entries_on_disk(), 1u) << "held in memory";
    cache->flush();  // not due yet either
    EXPECT_EQ(entries_on_disk(), 1u);

    now.advance(1s);
    cache->save_translation("c", "C", "fa");
    settle(*cache);
    EXPECT_EQ(entries_on_disk(), 3u);
}

TEST_F(TranslationCacheTest, CountersAddOnlyTheEventsOfThisObject) {
    const std::string key = cache_key("hello", "fa");
    dir.write(".translation_cache/translations.json",
              R"({"translations": {")" + key + R"(": {"original_text": "hello",
                  "translated_text": "سلام", "created_at": "2025-01-01T00:00:00",
                  "expires_at": "2025-01-31T00:00:00"}},
                  "stats": {"hits": 5, "misses": 1, "saved_translations": 1,
                            "total_requests": 6}})");
    auto cache = open(now);
    for (const char* text : {"hello", " Hello", "HELLO "}) {
        EXPECT_EQ(cache->get_translation(text, "fa"), "سلام");
    }
    cache->flush(true);
    cache->flush(true);  // no new events: the same figures
    const io::Json stats = on_disk()["stats"];
    EXPECT_EQ(
        stats,
        (io::Json{{"hits", 8}, {"misses", 1}, {"saved_translations", 1}, {"total_requests", 9}}));
    EXPECT_EQ(cache->get_cache_stats().hit_rate, 88.89);
}

TEST_F(TranslationCacheTest, TheLaterStoreWinsWhicheverObjectSavesLast) {
    for (const bool earlier_first : {true, false}) {
        TempDir here;
        TestNow early;
        TestNow late;
        late.advance(1h);
        TranslationCache a(here / "c", early.options());
        TranslationCache b(here / "c", late.options());
        TranslationCache& first = earlier_first ? a : b;
        TranslationCache& second = earlier_first ? b : a;
        first.save_translation("word", earlier_first ? "old" : "new", "fa");
        settle(first);
        second.save_translation("word", earlier_first ? "new" : "old", "fa");
        settle(second);
        a.flush(true);
        b.flush(true);
        const io::Json entry = io::read_json_file(
            here / "c" / "translations.json")["translations"][cache_key("word", "fa")];
        EXPECT_EQ(entry["translated_text"], "new") << "the later store";
        EXPECT_EQ(a.get_translation("word", "fa"), "new");
    }
}

TEST_F(TranslationCacheTest, ExpiredEntriesAreMissesAndLeaveTheFile) {
    auto cache = open(now);
    cache->save_translation("gone", "رفته", "fa");
    cache->save_translation("kept", "مانده", "fa", "auto", 60);
    settle(*cache);
    cache->flush(true);

    ConsoleCapture console;
    now.advance(std::chrono::hours(24 * 31));
    EXPECT_EQ(cache->get_translation("gone", "fa"), std::nullopt);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"⏰ Expired translation removed: gone..."});
    EXPECT_EQ(cache->get_cache_stats().misses, 1);
    EXPECT_EQ(entries_on_disk(), 2u) << "a lookup never writes";
    cache->flush(true);
    EXPECT_EQ(entries_on_disk(), 1u);
    EXPECT_EQ(cache->get_translation("kept", "fa"), "مانده");
}

TEST_F(TranslationCacheTest, AnExpiredKeyStoredAfreshByAnotherObjectStays) {
    auto stale = open(now);
    stale->save_translation("word", "old", "fa");
    settle(*stale);
    now.advance(std::chrono::hours(24 * 31));
    auto fresh = open(now);
    EXPECT_EQ(stale->get_translation("word", "fa"), std::nullopt);
    fresh->save_translation("word", "new", "fa");
    settle(*fresh);
    stale->flush(true);
    EXPECT_EQ(on_disk()["translations"][cache_key("word", "fa")]["translated_text"], "new");
    EXPECT_EQ(stale->get_translation("word", "fa"), "new");
}

TEST_F(TranslationCacheTest, ClearExpiredRemovesAndSavesAtOnce) {
    auto cache = open(now);
    cache->save_translation("short", "a", "fa", "auto", 1);
    cache->save_translation("long", "b", "fa");
    settle(*cache);
    now.advance(std::chrono::hours(48));
    ConsoleCapture console;
    cache->clear_expired();
    EXPECT_TRUE(console.has_prefix("🧹 1 Expired translation removed"));
    EXPECT_EQ(entries_on_disk(), 1u);
    EXPECT_EQ(cache->get_cache_stats().cache_size, 1u);
}

TEST_F(TranslationCacheTest, BlankStoresAndLookupsLeaveTheDiskAlone) {
    ConsoleCapture console;
    auto cache = open(now);
    cache->save_translation(" \u00a0", "x", "fa");
    cache->save_translation("text", "\t\n", "fa");
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(cache->get_cache_stats().saved_translations, 0);
    EXPECT_EQ(cache->get_translation("text", "fa"), std::nullopt);
    cache.reset();
    EXPECT_FALSE(std::filesystem::exists(file()));

    cache = open(now);
    cache->save_translation("text", "متن", "fa");
    settle(*cache);
    const std::string before = read_all(file());
    EXPECT_EQ(cache->get_translation("text", "fa"), "متن");
    EXPECT_EQ(cache->get_translation("other", "fa"), std::nullopt);
    cache.reset();
    EXPECT_EQ(read_all(file()), before);
}

TEST_F(TranslationCacheTest, ConsoleLinesShowTheFirstFiftyCharacters) {
    const std::string long_text = std::string(45, 'a') + "سلام دنیا 😀 end";  // 61 characters
    auto cache = open(now);
    ConsoleCapture console;
    cache->get_translation(long_text, "fa");
    cache->save_translation(long_text, "one", "fa");
    cache->save_translation(long_text, "two", "fa");
    settle(*cache);
    const std::string shown = std::string(45, 'a') + "سلام ...";
    const auto lines = console.lines();
    EXPECT_EQ(lines[0], "❌ cache miss: " + shown);
    EXPECT_EQ(lines[1], "➕ Add new translation to cache: " + shown);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "⚠️ The translation is already in the cache: " + shown),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "🔁 بهروزرسانی ترجمه: " + shown), lines.end());
}

TEST_F(TranslationCacheTest, StatsCountCharacters) {
    auto cache = open(now);
    cache->save_translation("سلام", "hi", "en");
    cache->save_translation("abc", "x", "fa");
    cache->get_translation("abc", "fa");
    cache->get_translation("nope", "fa");
    cache->get_translation("nope", "de");
    settle(*cache);
    const CacheStats stats = cache->get_cache_stats();
    EXPECT_EQ(stats.cache_size, 2u);
    EXPECT_EQ(stats.hits, 1);
    EXPECT_EQ(stats.misses, 2);
    EXPECT_EQ(stats.total_requests, 3);
    EXPECT_EQ(stats.hit_rate, 33.33);
    EXPECT_EQ(stats.estimated_size_kb, 0.01);  // 10 characters
}

TEST_F(TranslationCacheTest, AnExistingFileKeepsItsOrderAndUnknownKeys) {
    dir.write(".translation_cache/translations.json",
              R"({"version": "1.0", "custom": {"b": 1, "a": [2]}, "translations": {},
                  "stats": {"total_requests": 4}})");
    auto cache = open(now);
    cache->save_translation("x", "y", "fa");
    settle(*cache);
    const io::Json doc = on_disk();
    std::vector<std::string> keys;
    for (const auto& item : doc.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"version", "custom", "translations", "stats",
                                              "last_modified"}));
    EXPECT_EQ(doc["version"], "1.2");
    EXPECT_EQ(doc["custom"], io::Json::parse(R"({"b": 1, "a": [2]})"));
    EXPECT_EQ(
        doc["stats"],
        (io::Json{{"total_requests", 4}, {"hits", 0}, {"misses", 0}, {"saved_translations", 1}}));
}

TEST_F(TranslationCacheTest, AnUnusableFileIsBackedUpBeforeItIsReplaced) {
    struct Case {
        std::string content;
        std::string line;
    };
    const Case cases[] = {
        {"{\"translations\": {", "⚠️ خطا در JSON کش: "},
        {"{\"translations\": {}, \"note\": \"caf\xe9\"}", "⚠️ Error loading cache: "},
        {"[\"a list\"]", "⚠️ Error loading cache: "},
        {"{\"translations\": [\"a list\"]}", "⚠️ Error loading cache: "},
    };
    for (const auto& c : cases) {
        TempDir here;
        const auto damaged = here.write("c/translations.json", c.content);
        const struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, damaged.c_str(), old_times, 0), 0);
        const auto backup = here / "c" / "translations.json.bak";

        ConsoleCapture console;
        TranslationCache cache(here / "c", now.options());
        EXPECT_TRUE(console.has_prefix(c.line)) << c.content;
        EXPECT_TRUE(console.has_prefix("✅ Faulty cache file backed up: "));
        EXPECT_EQ(read_all(backup), c.content);
        struct stat st {};
        ASSERT_EQ(::stat(backup.c_str(), &st), 0);
        EXPECT_EQ(st.st_mtim.tv_sec, 1000000000) << "the copy keeps the file's times";
        EXPECT_EQ(cache.get_cache_stats().cache_size, 0u);
        EXPECT_EQ(read_all(damaged), c.content) << "left in place until the first save";

        cache.save_translation("x", "y", "fa");
        settle(cache);
        EXPECT_EQ(io::read_json_file(damaged)["translations"].size(), 1u);
        EXPECT_EQ(read_all(backup), c.content);
    }
}

TEST_F(TranslationCacheTest, AFileDamagedAfterLoadingIsBackedUpBeforeTheSave) {
    auto cache = open(now);
    dir.write(".translation_cache/translations.json", "{broken");
    ConsoleCapture console;
    cache->save_translation("x", "y", "fa");
    settle(*cache);
    EXPECT_TRUE(console.has_prefix("⚠️ Error reading disk cache: "));
    EXPECT_EQ(read_all(dir / ".translation_cache" / "translations.json.bak"), "{broken");
    EXPECT_EQ(entries_on_disk(), 1u);
}

TEST_F(TranslationCacheTest, AFileThatCannotBeReadIsNeverOverwritten) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    ConsoleCapture console;
    auto cache = open(now);
    EXPECT_TRUE(console.has_prefix("⚠️ Error loading cache: "));
    cache->save_translation("x", "y", "fa");
    settle(*cache);
    EXPECT_TRUE(console.has_prefix("⚠️ Error reading disk cache: "));
    EXPECT_TRUE(console.has_prefix("❌ Error in safe cache storage: "));
    EXPECT_FALSE(console.has_prefix("✅ کش ذخیره شد"));
    EXPECT_TRUE(std::filesystem::is_directory(file()));

    std::filesystem::remove(file());
    now.advance(2s);
    cache->flush();  // still dirty: the failed save kept the changes
    EXPECT_EQ(entries_on_disk(), 1u);
}

TEST_F(TranslationCacheTest, ConcurrentSavesOfTwoObjectsLoseNothing) {
    constexpr int kRounds = 25;
    constexpr int kPerObject = 40;
    log::set_console_sink([](std::string_view) {});
    for (int round = 0; round < kRounds; ++round) {
        TempDir here;
        CacheOptions eager;
        eager.save_interval = 0ms;  // every store starts a save
        TranslationCache a(here / "c", eager);
        TranslationCache b(here / "c", eager);
        const auto fill = [](TranslationCache& cache, const std::string& tag) {
            for (int i = 0; i < kPerObject; ++i) {
                cache.save_translation(tag + std::to_string(i), "t" + std::to_string(i), "fa");
            }
        };
        std::thread ta(fill, std::ref(a), "a");
        std::thread tb(fill, std::ref(b), "b");
        ta.join();
        tb.join();
        settle(a);
        settle(b);
        a.flush(true);
        b.flush(true);
        TranslationCache check(here / "c", eager);
        ASSERT_EQ(check.get_cache_stats().cache_size, 2u * kPerObject) << "round " << round;
        ASSERT_EQ(check.get_cache_stats().saved_translations, 2 * kPerObject);
    }
    log::set_console_sink({});
}

TEST_F(TranslationCacheTest, ABackgroundSaveOutlivesItsObject) {
    std::mutex mutex;
    std::condition_variable saved;
    bool done = false;
    log::set_console_sink([&](std::string_view line) {
        if (line.rfind("✅ کش ذخیره شد", 0) != 0) return;
        std::lock_guard lock(mutex);
        done = true;
        saved.notify_all();
    });
    open(now)->save_translation("x", "y", "fa");  // the object is gone at once
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(saved.wait_for(lock, 20s, [&] { return done; }));
    }
    log::set_console_sink({});
    EXPECT_EQ(entries_on_disk(), 1u);
}

TEST(TranslationCacheFolder, DefaultsToAFolderUnderTheCurrentOne) {
    TranslationCache cache;
    EXPECT_EQ(cache.cache_file(),
              std::filesystem::path(".translation_cache") / "translations.json");
    EXPECT_TRUE(std::filesystem::is_directory(".translation_cache"));

    TempDir here;
    EXPECT_THROW(TranslationCache(here / "missing" / "deeper"), std::filesystem::filesystem_error);
    here.write("plain", "");
    EXPECT_THROW(TranslationCache(here / "plain"), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace vantorell::translate
