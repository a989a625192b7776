#include <gtest/gtest.h>

#include <memory>

#include "core/translate/online_translator.h"
#include "fake_translate_service.h"
#include "manual_clock.h"
#include "support/console_capture.h"

namespace vantorell::translate {
namespace {
using testing::FakeTranslateService;

constexpr const char* kClosed = "http://user:s3cret@127.0.0.1:1";  // refuses connections

class ProxyTest : public ::testing::Test {
protected:
    std::unique_ptr<OnlineTranslator> make(std::vector<std::string> proxies) {
        TranslatorOptions options;
        // Never resolved: with a proxy, the proxy fetches these.
        options.settings.site_address = "http://translate.example.invalid";
        options.settings.probe_address = "http://probe.example.invalid/";
        options.settings.proxies = std::move(proxies);
        options.clock = std::make_shared<testing::ManualClock>();
        options.random = std::make_shared<testing::FixedRandom>();
        return std::make_unique<OnlineTranslator>(options);
    }

    FakeTranslateService proxy;  // also answers as the translation site behind it
};

TEST_F(ProxyTest, ValidationKeepsTheProxiesThatReachTheProbePage) {
    testing::ConsoleCapture console;
    const auto translator = make({kClosed, proxy.address()});
    EXPECT_TRUE(translator->working_proxies().empty());
    EXPECT_EQ(translator->get_random_proxy(), std::nullopt);

    EXPECT_TRUE(translator->test_proxy(proxy.address()));
    EXPECT_FALSE(translator->test_proxy(kClosed));
    translator->validate_proxies();

    EXPECT_EQ(translator->working_proxies(), std::vector<std::string>{proxy.address()});
    EXPECT_EQ(translator->get_random_proxy(), proxy.address());
    EXPECT_EQ(proxy.requests().back().target, "http://probe.example.invalid/");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"⏳ Checking available proxies...",
                                                         "✅ 1 پراکسی سالم یافت شد."}));
}

TEST_F(ProxyTest, TranslationsGoThroughAWorkingProxy) {
    const auto translator = make({proxy.address()});
    translator->validate_proxies();
    const auto result = translator->google_translate_async("a b", "fa");
    EXPECT_EQ(result.text, "T(a b)");
    const auto seen = proxy.requests().back();
    EXPECT_EQ(seen.target, "http://translate.example.invalid/m?sl=auto&tl=fa&q=a%20b");
    EXPECT_EQ(seen.referer, "http://translate.example.invalid/");
}

TEST_F(ProxyTest, CredentialsAreSentToTheProxyButNeverShown) {
    testing::ConsoleCapture console;
    const std::string with_login =
        "http://user:s3cret@" + proxy.address().substr(std::string("http://").size());
    const auto translator = make({with_login, kClosed});
    translator->validate_proxies();
    EXPECT_EQ(translator->working_proxies(), std::vector<std::string>{with_login});
    EXPECT_FALSE(proxy.requests().back().proxy_authorization.empty());

    proxy.set_fallback(FakeTranslateService::Reply::drop);
    const auto result = translator->google_translate_async("hello", "fa", {}, 1);
    EXPECT_EQ(result.status, TranslateStatus::network);
    EXPECT_EQ(result.error.find("s3cret"), std::string::npos) << result.error;
    for (const auto& line : console.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos);
}

TEST(ProxyUrl, RedactsTheLogin) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:pw@host:8080", "http://***@host:8080"},
        {"http://user:p@ss@host/path?x=@", "http://***@host/path?x=@"},
        {"socks5://host:1080", "socks5://host:1080"},
        {"user:pw@host", "***@host"},
    };
    for (const auto& [url, shown] : cases) EXPECT_EQ(redact_proxy_url(url), shown) << url;
}

}  // namespace
}  // namespace vantorell::translate
