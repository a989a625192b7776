#include "core/translate/cache_key.h"

#include <gtest/gtest.h>

#include "core/translate/md5.h"

namespace vantorell::translate {
namespace {

TEST(CacheKey, Md5MatchesTheReferenceDigests) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"auto:fa:hello world", "00b1a15a6db2f523c4a6eebe2df5b84d"},
    };
    for (const auto& [data, digest] : cases) EXPECT_EQ(md5_hex(data), digest) << data;
}

TEST(CacheKey, MatchesTheWorkedExample) {
    EXPECT_EQ(cache_key(" Hello World ", "fa"), "00b1a15a6db2f523c4a6eebe2df5b84d");
    EXPECT_EQ(cache_key(" Hello World ", "fa", "auto"), cache_key("hello world", "fa"));
}

TEST(CacheKey, TextsDifferingInCaseOrSurroundingSpaceShareAKey) {
    const std::pair<std::string, std::string> same[] = {
        {"\u00a0Hello\u3000", "hello"},  // Unicode white space, not only ASCII
        {"\x1fHi\x1c", "hi"},            // separators count as white space too
        {"ΣΑΣ", "σας"},                  // final sigma
        {"İstanbul", "i\u0307stanbul"},  // full lower-casing, not the Turkish one
        {" سلام دنیا 😀\n", "سلام دنیا 😀"},
    };
    for (const auto& [a, b] : same) EXPECT_EQ(cache_key(a, "fa"), cache_key(b, "fa")) << a;

    const std::pair<std::string, std::string> different[] = {
        {"\u200bhello", "hello"},  // a zero-width space is no white space
        {"a  b", "a b"},           // inner spaces stay
    };
    for (const auto& [a, b] : different) EXPECT_NE(cache_key(a, "fa"), cache_key(b, "fa")) << a;
    EXPECT_NE(cache_key("hello", "fa"), cache_key("hello", "de"));
    EXPECT_NE(cache_key("hello", "fa", "en"), cache_key("hello", "fa"));
}

}  // namespace
}  // namespace vantorell::translate
