// Regression tests of the pattern table that ships with the program: every pattern compiles,
// every language of the scan tab has an entry, and for the languages people localise most a
// sample source yields the texts a user wants and not the code around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/io/json_file.h"
#include "core/scan/multi_language_scanner.h"
#include "core/text/py_text.h"
#include "support/console_capture.h"

namespace vantorell::scan {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using vantorell::testing::ConsoleCapture;

const fs::path kTable = VANTORELL_SOURCE_TABLE;
const fs::path kFixtures = fs::path(VANTORELL_FIXTURES) / "patterns";

TEST(ShippedTable, EveryEntryLoadsAndCompiles) {
    ConsoleCapture console;
    MultiLanguageScanner scanner(kTable);
    for (const auto& line : console.lines()) {
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
    const auto& languages = scanner.compiled_patterns().languages();
    ASSERT_EQ(languages.size(), 190u);
    EXPECT_EQ(languages.front().key, "python");
    const auto& py = languages.front().extensions;
    EXPECT_NE(std::find(py.begin(), py.end(), ".py"), py.end());
    EXPECT_NE(std::find(py.begin(), py.end(), ".pyw"), py.end());

    std::set<std::string> keys;
    for (const auto& lang : languages) {
        keys.insert(lang.key);
        EXPECT_FALSE(lang.patterns.empty() && lang.gui_patterns.empty()) << lang.key;
        for (const auto& ext : lang.extensions) {
            EXPECT_EQ(ext, text::py_lower(ext)) << lang.key << " lists " << ext;
        }
    }
    EXPECT_EQ(keys.size(), 190u);
}

class ShippedTableSample : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedTableSample, FindsTheTextsAndNotTheCode) {
    const fs::path folder = kFixtures / GetParam();
    const Json expected = io::read_json_file(folder / "expected.json");
    MultiLanguageScanner scanner(kTable);
    const auto result = scanner.scan_project(folder.string());

    const std::string sample = (folder / expected["file"].get<std::string>()).string();
    std::multiset<std::string> found;
    std::set<std::pair<std::int64_t, std::string>> occurrences;
    for (const auto& item : result.strings) {
        if (item.file != sample) continue;
        EXPECT_EQ(item.framework, GetParam()) << "the sample belongs to another language";
        found.insert(item.text);
        // Two patterns catching one literal would list it twice.
        EXPECT_TRUE(occurrences.emplace(item.line, item.text).second)
            << "caught twice on line " << item.line << ": " << item.text;
    }
    for (const auto& text : expected["must_find"]) {
        EXPECT_TRUE(found.count(text.get<std::string>())) << "missed: " << text;
    }
    for (const auto& text : expected["must_not_find"]) {
        EXPECT_FALSE(found.count(text.get<std::string>())) << "found code: " << text;
    }
}

std::vector<std::string> sample_languages() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kFixtures, ec)) {
        if (fs::exists(entry.path() / "expected.json")) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedTableSample, ::testing::ValuesIn(sample_languages()),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace vantorell::scan
