/*
 * Tests OnlineTranslator::bulk_translate against the local fake service, with a manual clock and a
 * recording fixed random source passed in through TranslatorOptions. The fixture points the
 * translator at the fake's address. Each test shapes the replies with set_rule, then checks four
 * things: the results in input order, the order and number of requests the service saw, the ranges
 * asked of the random source, and the lines printed to the console.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/translate/online_translator.h"
#include "core/translate/progress_bar.h"
#include "fake_translate_service.h"
#include "manual_clock.h"
#include "support/console_capture.h"

namespace vantorell::translate {
namespace {
using testing::FakeTranslateService;
using Reply = FakeTranslateService::Reply;

class BulkTranslateTest : public ::testing::Test {
protected:
    BulkTranslateTest() {
        TranslatorOptions options;
        options.settings.site_address = service.address();
        options.clock = std::make_shared<testing::ManualClock>();
        // The fixture keeps its own pointer to the same FixedRandom so the test can read back
        // which ranges the translator asked for.
        options.random = random;
        translator = std::make_unique<OnlineTranslator>(options);
    }

    FakeTranslateService service;
    std::shared_ptr<testing::FixedRandom> random = std::make_shared<testing::FixedRandom>();
    std::unique_ptr<OnlineTranslator> translator;
};

TEST_F(BulkTranslateTest, EmptyListSendsNothing) {
    testing::ConsoleCapture console;
    EXPECT_TRUE(translator->bulk_translate({}, "fa").empty());
    EXPECT_EQ(service.requests().size(), 0u);
    // Even with no texts, the proxy check and its summary line are printed, and the progress bar
    // shows zero iterations.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"⏳ Checking available proxies...",
                                        "✅ 0 پراکسی سالم یافت شد.", "Batching: 0it"}));
}

TEST_F(BulkTranslateTest, RunsChunksOfTenThenRetriesTheFailuresOneByOne) {
    std::vector<std::string> texts;
    for (int i = 0; i < 25; ++i) texts.push_back("t" + std::to_string(i));
    // t3, t17 and t24 fail once; t9 always fails.
    service.set_rule([](const std::string& text, int earlier) {
        if (text == "t9") return Reply::unavailable;
        if ((text == "t3" || text == "t17" || text == "t24") && earlier == 0) {
            return Reply::empty_page;
        }
        return Reply::success;
    });
    testing::ConsoleCapture console;
    const auto results = translator->bulk_translate(texts, "fa");

    ASSERT_EQ(results.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A text that fails in both passes comes back as an empty string in its own position, so
        // results stay aligned with the input.
        EXPECT_EQ(results[i], i == 9 ? "" : "T(" + texts[i] + ")");
    }
    const auto seen = service.requests();
    // 25 first-pass requests plus 4 retries (t3, t9, t17, t24) make 29; t9 is retried once and not
    // again.
    ASSERT_EQ(seen.size(), 29u);
    // Sets are compared because requests within one chunk run concurrently and may reach the
    // service in any order; only which texts fall in each block of the request log matters.
    const auto texts_of = [&](std::size_t from, std::size_t to) {
        std::set<std::string> out;
        for (std::size_t i = from; i < to; ++i) out.insert(seen[i].query.at("q"));
        return out;
    };
    const auto expected = [&](std::size_t from, std::size_t to) {
        return std::set<std::string>(texts.begin() + static_cast<long>(from),
                                     texts.begin() + static_cast<long>(to));
    };
    // A chunk starts only when the one before has finished.
    EXPECT_EQ(texts_of(0, 10), expected(0, 10));
    EXPECT_EQ(texts_of(10, 20), expected(10, 20));
    EXPECT_EQ(texts_of(20, 25), expected(20, 25));
    const std::vector<std::string> retried = {seen[25].query.at("q"), seen[26].query.at("q"),
                                              seen[27].query.at("q"), seen[28].query.at("q")};
    // The retries run one at a time, in the input order of the failed texts.
    EXPECT_EQ(retried, (std::vector<std::string>{"t3", "t9", "t17", "t24"}));
    EXPECT_LE(service.max_in_flight(), 10);

    const auto ranges = random->ranges();
    // Each of the 25 first-pass requests draws one value from 1.2..2.5, and each of the 4 retries
    // one from 1.0..2.0.
    EXPECT_EQ(std::count(ranges.begin(), ranges.end(), std::make_pair(1.2, 2.5)), 25);
    EXPECT_EQ(std::count(ranges.begin(), ranges.end(), std::make_pair(1.0, 2.0)), 4);

    const std::vector<std::string> lines = console.lines();
    // The first two lines are the proxy check and its result. The rest is 3 chunk steps for 25
    // texts, the retry notice, and 4 single retry steps.
    const std::vector<std::string> progress(lines.begin() + 2, lines.end());
    EXPECT_EQ(progress, (std::vector<std::string>{
                            progress_line("Batching", 0, 3), progress_line("Batching", 1, 3),
                            progress_line("Batching", 2, 3), progress_line("Batching", 3, 3),
                            "🔁 Retry for 4 خط...", progress_line("Retrying", 0, 4),
                            progress_line("Retrying", 1, 4), progress_line("Retrying", 2, 4),
                            progress_line("Retrying", 3, 4), progress_line("Retrying", 4, 4)}));
}

TEST(BulkProgressLine, DrawsTheShareDone) {
    EXPECT_EQ(progress_line("Batching", 0, 3), "Batching:   0%|          | 0/3");
    // 2/3 is 66 percent, truncated, and fills 6 of the 10 cells; the percentage is right-aligned
    // in three columns.
    EXPECT_EQ(progress_line("Batching", 2, 3), "Batching:  66%|██████    | 2/3");
    EXPECT_EQ(progress_line("Retrying", 4, 4), "Retrying: 100%|██████████| 4/4");
}

}  // namespace
}  // namespace vantorell::translate
