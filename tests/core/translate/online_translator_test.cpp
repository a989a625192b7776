#include "core/translate/online_translator.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>

#include "core/text/py_text.h"
#include "core/translate/translate_request.h"
#include "fake_translate_service.h"
#include "manual_clock.h"
#include "support/console_capture.h"

namespace vantorell::translate {
namespace {
using testing::FakeTranslateService;
using testing::FixedRandom;
using testing::ManualClock;
using testing::secs;
using Reply = FakeTranslateService::Reply;
using namespace std::chrono_literals;

class OnlineTranslatorTest : public ::testing::Test {
protected:
    std::unique_ptr<OnlineTranslator> make(std::chrono::milliseconds attempt_timeout = 15s,
                                           bool real_clock = false) {
        TranslatorOptions options;
        options.settings.site_address = service.address();
        options.clock = real_clock ? steady_wait_clock() : std::shared_ptr<WaitClock>(clock);
        options.random = random;
        options.attempt_timeout = attempt_timeout;
        return std::make_unique<OnlineTranslator>(options);
    }

    FakeTranslateService service;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<FixedRandom> random = std::make_shared<FixedRandom>(0.5, 2);
};

TEST_F(OnlineTranslatorTest, SendsTheMobilePageRequest) {
    struct Case {
        std::string text, dest, target;
    };
    const Case cases[] = {
        {"a/b c", "zh-CN", "/m?sl=auto&tl=zh-CN&q=a/b%20c"},
        {"سلام", "en", "/m?sl=auto&tl=en&q=%D8%B3%D9%84%D8%A7%D9%85"},
        {" Hi?&x=1 ", "fa", "/m?sl=auto&tl=fa&q=%20Hi%3F%26x%3D1%20"},
        {"Hi", "fa&q=evil", "/m?sl=auto&tl=fa%26q%3Devil&q=Hi"},
    };
    const auto translator = make();
    for (const auto& c : cases) {
        const TranslateResult result = translator->google_translate_async(c.text, c.dest);
        EXPECT_TRUE(result.ok()) << c.text;
        EXPECT_EQ(result.text, text::py_strip(FakeTranslateService::translation_of(c.text)));
        EXPECT_EQ(result.attempts, 1);
        const auto seen = service.requests().back();
        EXPECT_EQ(seen.method, "GET");
        EXPECT_EQ(seen.target, c.target);
        EXPECT_EQ(seen.header_names, (std::set<std::string>{"Accept", "Accept-Encoding", "Host",
                                                            "Referer", "User-Agent"}));
        EXPECT_EQ(seen.user_agent, kUserAgents[2]);
        EXPECT_EQ(seen.referer, service.address() + "/");
        EXPECT_TRUE(seen.host.empty()) << "no proxy is configured";
    }
    EXPECT_TRUE(clock->waits().empty());
}

TEST_F(OnlineTranslatorTest, BlankTextSendsNothing) {
    const auto result = make()->google_translate_async(" \t\u00a0\n", "fa");
    EXPECT_EQ(result.status, TranslateStatus::blank);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(service.requests().size(), 0u);
}

TEST_F(OnlineTranslatorTest, AnyAnswerOtherThan429IsReadAtOnce) {
    struct Case {
        Reply reply;
        TranslateStatus status;
        std::string text;
        long http_status;
    };
    const Case cases[] = {
        {Reply::empty_page, TranslateStatus::no_result, "", 200},
        {Reply::unavailable, TranslateStatus::no_result, "", 503},
        {Reply::unavailable_result, TranslateStatus::ok, "T(hello)", 503},
        {Reply::invalid_utf8, TranslateStatus::bad_body, "", 200},
    };
    const auto translator = make();
    for (const auto& c : cases) {
        const std::size_t before = service.translation_requests();
        service.script({c.reply});
        const auto result = translator->google_translate_async("hello", "fa");
        EXPECT_EQ(result.status, c.status) << to_string(c.status);
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.http_status, c.http_status);
        EXPECT_EQ(result.attempts, 1);
        EXPECT_EQ(service.translation_requests(), before + 1);
    }
    EXPECT_TRUE(clock->waits().empty());
}

TEST_F(OnlineTranslatorTest, RateLimitWaitsAfterEachOfThreeAttempts) {
    service.script({Reply::too_many_requests, Reply::too_many_requests, Reply::too_many_requests});
    const auto result = make()->google_translate_async("hello", "fa");
    EXPECT_EQ(result.status, TranslateStatus::rate_limited);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.attempts, 3);
    const auto seen = service.requests();
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& s : seen) EXPECT_EQ(s.user_agent, kUserAgents[2]);  // one agent per call
    const std::vector<std::pair<double, double>> waits(3, {5.0, 10.0});
    EXPECT_EQ(random->ranges(), waits);
    EXPECT_EQ(clock->waits(), std::vector<WaitClock::Clock::duration>(3, secs(7.5)));
}

TEST_F(OnlineTranslatorTest, ConnectionTroubleIsRetriedAfterAShortWait) {
    struct Case {
        Reply first;
        std::chrono::milliseconds attempt_timeout;
    };
    // A slow answer runs into the attempt's own time limit; a dropped one is a protocol error.
    const Case cases[] = {{Reply::slow, 300ms}, {Reply::drop, 15000ms}};
    for (const auto& c : cases) {
        FakeTranslateService fresh;
        fresh.script({c.first, Reply::success});
        TranslatorOptions options;
        options.settings.site_address = fresh.address();
        options.clock = std::make_shared<ManualClock>();
        auto draws = std::make_shared<FixedRandom>();
        options.random = draws;
        options.attempt_timeout = c.attempt_timeout;
        const auto result = OnlineTranslator(options).google_translate_async("hello", "fa");
        EXPECT_TRUE(result.ok());
        EXPECT_EQ(result.text, "T(hello)");
        EXPECT_EQ(result.attempts, 2);
        EXPECT_EQ(fresh.translation_requests(), 2u);
        EXPECT_EQ(draws->ranges(), (std::vector<std::pair<double, double>>{{2.0, 4.0}}));
    }
}

TEST_F(OnlineTranslatorTest, GivesUpAfterThreeFailedConnections) {
    TranslatorOptions options;
    options.settings.site_address = "http://127.0.0.1:1";  // nothing listens there
    options.clock = clock;
    options.random = random;
    const auto result = OnlineTranslator(options).google_translate_async("hello", "fa");
    EXPECT_EQ(result.status, TranslateStatus::network);
    EXPECT_EQ(result.attempts, 3);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(clock->waits(), std::vector<WaitClock::Clock::duration>(3, secs(3.0)));
}

TEST_F(OnlineTranslatorTest, DeadlineCutsABackOffShort) {
    service.set_fallback(Reply::too_many_requests);
    const CallLimits limits{clock->now() + 3s, nullptr};
    const auto result = make()->google_translate_async("hello", "fa", limits);
    EXPECT_EQ(result.status, TranslateStatus::time_limit);
    EXPECT_EQ(result.attempts, 1);
    EXPECT_EQ(service.translation_requests(), 1u);
    // The 7.5 s back-off was cut at the deadline.
    EXPECT_EQ(clock->waits(), std::vector<WaitClock::Clock::duration>{secs(3.0)});
}

TEST_F(OnlineTranslatorTest, StopFlagEndsATransferAtOnce) {
    service.set_fallback(Reply::slow);
    const auto translator = make();
    std::atomic<bool> stop{false};
    auto call = std::async(std::launch::async, [&] {
        return translator->google_translate_async("hello", "fa", CallLimits{std::nullopt, &stop});
    });
    ASSERT_TRUE(service.wait_for_requests(1));
    stop = true;
    const auto result = call.get();  // the server still holds its answer
    EXPECT_EQ(result.status, TranslateStatus::cancelled);
    EXPECT_EQ(result.text, "");
    EXPECT_EQ(result.attempts, 1);
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(OnlineTranslatorTest, ConcurrentRunKeepsItsLimitsAndReportsEachTextOnce) {
    std::vector<TranslateRequest> requests;
    for (int i = 0; i < 15; ++i) {
        requests.push_back({"text " + std::to_string(i), "fa", 400ms, 3});
    }
    service.set_rule([](const std::string& text, int) {
        return text == "text 3" ? Reply::slow : Reply::success;
    });
    std::vector<int> reports(requests.size(), 0);
    std::vector<TranslateResult> results(requests.size());
    std::vector<std::size_t> order;
    make(15s, true)->translate_concurrently(requests, 4, nullptr,
                                            [&](std::size_t i, const TranslateResult& r) {
                                                ++reports[i];
                                                results[i] = r;
                                                order.push_back(i);
                                            });
    EXPECT_EQ(reports, std::vector<int>(requests.size(), 1));
    EXPECT_LE(service.max_in_flight(), 4);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (i == 3) {
            EXPECT_EQ(results[i].status, TranslateStatus::time_limit);
            EXPECT_EQ(results[i].text, "");
        } else {
            EXPECT_EQ(results[i].text, "T(text " + std::to_string(i) + ")");
        }
    }
    EXPECT_EQ(order.back(), 3u) << "results come in completion order";
}

TEST_F(OnlineTranslatorTest, StopFlagEndsAConcurrentRun) {
    service.set_fallback(Reply::slow);
    std::vector<TranslateRequest> requests(8, TranslateRequest{"hello", "fa", std::nullopt, 3});
    std::atomic<bool> stop{false};
    std::vector<TranslateStatus> statuses;
    auto run = std::async(std::launch::async, [&] {
        make(15s, true)->translate_concurrently(
            requests, 3, &stop,
            [&](std::size_t, const TranslateResult& r) { statuses.push_back(r.status); });
    });
    ASSERT_TRUE(service.wait_for_requests(3));
    stop = true;
    run.get();
    EXPECT_EQ(statuses, std::vector<TranslateStatus>(8, TranslateStatus::cancelled));
    EXPECT_EQ(service.requests().size(), 3u);
}

TEST_F(OnlineTranslatorTest, BlockingCallChecksTheProxiesFirst) {
    testing::ConsoleCapture console;
    EXPECT_EQ(make()->google_translate("hello", "fa"), "T(hello)");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"⏳ Checking available proxies...",
                                                         "✅ 0 پراکسی سالم یافت شد."}));
}

}  // namespace
}  // namespace vantorell::translate
