#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/translate/result_page.h"
#include "core/translate/translate_request.h"
#include "core/translate/translate_settings.h"

namespace vantorell::translate {
namespace {

TEST(TranslateRequest, QuotesTheTextLikeThePageExpects) {
    const std::pair<std::string, std::string> cases[] = {
        {"a/b c", "a/b%20c"},      {"سلام", "%D8%B3%D9%84%D8%A7%D9%85"},
        {"Az09_.-~", "Az09_.-~"},  {"a+b&c=d#e?%", "a%2Bb%26c%3Dd%23e%3F%25"},
        {" lead\n", "%20lead%0A"},  // not trimmed
        {"😀", "%F0%9F%98%80"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(quote_text(text), quoted) << text;
    EXPECT_EQ(translate_page_url("http://h:1", "a/b c", "zh-CN"),
              "http://h:1/m?sl=auto&tl=zh-CN&q=a/b%20c");
    EXPECT_EQ(translate_referer("http://h:1"), "http://h:1/");
    EXPECT_EQ(kUserAgents[3],
              std::string("Mozilla/5.0 (iPhone; CPU iPhone OS 14_0 like Mac OS X)..."));
}

TEST(TranslateResultPage, FindsTheFirstResultContainer) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"(<div class="x result-container y">A<b>&amp;B</b>&nbsp;</div>)", "A&B"},
        {R"(<div class="outer"><div class="result-container"> سلام دنیا 😀 </div></div>)",
         "سلام دنیا 😀"},
        {R"(<div class="result-container">one</div><div class="result-container">two</div>)",
         "one"},
        {R"(<p><DIV CLASS="result-container">Up<br>per</DIV>)", "Upper"},
        {"<div class=\"result-container\">a<!-- note -->b\n</div>", "ab"},
        {R"(<div class="result-container"></div>)", ""},
        {R"(<meta charset="iso-8859-1"><div class="result-container">héllo</div>)", "héllo"},
        {R"(<span class="result-container">no</span>)", std::nullopt},
        {R"(<div class="result-containers">no</div>)", std::nullopt},
        {"<html><body>nothing</body></html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(find_result_text(html), text) << html;
}

TEST(TranslateResultPage, DecodesTheBodyWithItsDeclaredCharacterSet) {
    struct Case {
        std::string body, content_type;
        bool ok;
        std::string text;
    };
    const Case cases[] = {
        {"سلام", "text/html", true, "سلام"},
        {"x", "text/html; charset=\"UTF-8\"", true, "x"},
        {"caf\xe9", "text/html; Charset=ISO-8859-1", true, "café"},
        {"a\xff", "text/html; charset=utf-8", false, ""},
        {"x", "text/html; charset=no-such-set", false, ""},
    };
    for (const auto& c : cases) {
        const DecodedBody decoded = decode_body(c.body, c.content_type);
        EXPECT_EQ(decoded.ok, c.ok) << c.content_type;
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(decoded.error.empty(), c.ok);
    }
}

TEST(TranslateSettings, DefaultsAndTheAddressOverride) {
    unsetenv(kSiteAddressVariable);
    const TranslateSettings defaults = translate_settings_from_environment();
    EXPECT_EQ(defaults.site_address, "https://translate.google.com");
    EXPECT_FALSE(defaults.probe_address.empty());
    EXPECT_TRUE(defaults.proxies.empty());

    setenv(kSiteAddressVariable, "http://127.0.0.1:8080/", 1);
    EXPECT_EQ(translate_settings_from_environment().site_address, "http://127.0.0.1:8080");
    setenv(kSiteAddressVariable, "  ", 1);
    EXPECT_EQ(translate_settings_from_environment().site_address, kDefaultSiteAddress);
    unsetenv(kSiteAddressVariable);
}

}  // namespace
}  // namespace vantorell::translate
