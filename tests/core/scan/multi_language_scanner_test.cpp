/*
 * Tests MultiLanguageScanner, which loads a JSON table of languages, compiles each one's string
 * and UI patterns, then walks a project folder and collects the literals those patterns capture in
 * files whose suffix a language owns. A scan reports progress through a callback, and a false
 * answer stops it; the result holds string items and, once scanning begins, statistics. The
 * fixture writes the table into one temporary folder and the project into another, and records
 * every event, so tests can check event order and payloads, stop answers, suffix ownership, table
 * faults and whether the thread count changes anything.
 */
#include "core/scan/multi_language_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/io/json_file.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"

namespace vantorell::scan {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using vantorell::testing::ConsoleCapture;
using vantorell::testing::TempDir;

// A small table: two quote styles for Python plus a UI pattern that also catches a literal the
// string patterns catch; JavaScript owning .js; a later entry listing .js and .min.js; entries
// with faults.
const char* kTable = R"json({
  "python": {"name": "Python", "extensions": [".py", ".pyw"],
             "patterns": ["\"([^\"\\n]*)\"", "'([^'\\n]*)'"],
             "gui_patterns": ["text=\"([^\"\\n]*)\""]},
  "javascript": {"name": "JavaScript", "extensions": [".js"], "patterns": ["\"([^\"\\n]*)\""]},
  "upper": {"name": "Upper", "extensions": [".PY"], "patterns": []},
  "jsx": {"name": "JSX", "extensions": [".jsx", ".js", ".min.js"], "patterns": ["`([^`]*)`"]},
  "nogroup": {"extensions": [".ng"], "patterns": ["\"[^\"]*\""]},
  "broken": {"name": "Broken", "extensions": [".br"], "patterns": ["(unclosed", "\"(ok+k)\""],
             "gui_patterns": ["[z-a](x)"]},
  "notanobject": 5
})json";

// One callback call as the fixture records it: its event name and payload.
struct Event {
    std::string name;
    Json data;
};

class ScannerTest : public ::testing::Test {
protected:
    // Each test gets a fresh table file and a scanner built from it, so set_threads and other
    // changes do not carry over between tests.
    void SetUp() override {
        table_path = tables.write("language_patterns.json", kTable);
        scanner = std::make_unique<MultiLanguageScanner>(table_path);
    }

    // Scans the project folder with the optional language list and records every event; events is
    // cleared first so each scan's record stands alone, and answer decides whether the scan goes
    // on.
    PatternScanResult scan(const std::optional<std::vector<std::string>>& languages = {},
                           std::function<bool(const Event&)> answer = {}) {
        events.clear();
        return scanner->scan_project(project.path().string(), languages, true, std::nullopt,
                                     [&](const std::string& name, const Json& data) {
                                         events.push_back({name, data});
                                         // With no answer function every event returns true, so
                                         // the scan runs to its end.
                                         return answer ? answer(events.back()) : true;
                                     });
    }

    std::vector<std::string> texts(const PatternScanResult& r) const {
        std::vector<std::string> out;
        for (const auto& item : r.strings) out.push_back(item.text);
        return out;
    }

    TempDir tables;
    TempDir project;
    fs::path table_path;
    std::unique_ptr<MultiLanguageScanner> scanner;
    std::vector<Event> events;
};

TEST_F(ScannerTest, KeepsCapturesOfThreeCharactersWithALetter) {
    project.write("app.py",
                  "a = \"abc\"\n"
                  "b = \"ab\"\n"
                  "c = \"  ab  \"\n"
                  "d = \"2024\"\n"
                  "e = \"---\"\n"
                  "f = \"a12\"\n"
                  "g = \"۱۲۳\"\n"
                  "h = \"سلا\"\n"
                  "i = \"سل\"\n"
                  "j = \"\"\n");
    const auto result = scan();
    // The minimum of three characters is checked before trimming, so "  ab  " passes and is stored
    // as ab while "ab" fails; digits in any script, punctuation and empty text have no letter and
    // are dropped.
    EXPECT_EQ(texts(result), (std::vector<std::string>{"abc", "ab", "a12", "سلا"}));
    // The kept ab is the trimmed one from the file's third line.
    EXPECT_EQ(result.strings[1].line, 3);
}

TEST_F(ScannerTest, ItemsComeInPatternOrderWithoutDeduplication) {
    project.write("ui.py", "label(text=\"Save file\")\nprint('Hello there')\r\nx = \"Done now\"\rend\n");
    const auto result = scan();
    ASSERT_EQ(result.strings.size(), 4u);
    // Double quotes first, then single quotes, then the UI pattern catching "Save file" again.
    EXPECT_EQ(texts(result),
              (std::vector<std::string>{"Save file", "Done now", "Hello there", "Save file"}));
    EXPECT_EQ(result.strings[1].line, 3);  // CR LF and a lone CR each end one line
    const Json item = to_json(result.strings[0]);
    // The item's keys come in this fixed order, framework holding the table key and language the
    // display name; comparing dumps checks the order as well as the values.
    EXPECT_EQ(item.dump(), Json({{"file", (project / "ui.py").string()},
                                 {"line", 1},
                                 {"text", "Save file"},
                                 {"type", "string"},
                                 {"language", "Python"},
                                 {"framework", "python"},
                                 {"original", "Save file"},
                                 {"translated", ""},
                                 {"approved", false}})
                               .dump());
    ASSERT_TRUE(result.statistics);
    EXPECT_EQ(result.statistics->total_strings, 4);
    ASSERT_EQ(result.statistics->languages.size(), 1u);
    // Only python appears, as ui.py is the only file in the project.
    EXPECT_EQ(result.statistics->languages[0].key, "python");
    EXPECT_EQ(result.statistics->languages[0].files, 1);
}

TEST_F(ScannerTest, OwnershipGoesToTheFirstEntryListingTheLowerCaseSuffix) {
    project.write("lib/a.min.js", "x = \"minified text\"; y = `tpl text`;\n");
    project.write("b.js", "say(\"plain script\")\n");
    project.write("c.jsx", "<b>{`inside jsx`}</b>\n");
    project.write("SHOUT.PY", "x = 'upper case name'\n");

    // Only jsx is chosen: its .js and .min.js files are still owned by JavaScript.
    auto result = scan(std::vector<std::string>{"jsx"});
    std::vector<std::pair<std::string, std::string>> owners;
    for (const auto& item : result.strings) owners.emplace_back(item.text, item.framework);
    EXPECT_EQ(owners, (std::vector<std::pair<std::string, std::string>>{
                          {"plain script", "javascript"},
                          {"inside jsx", "jsx"},
                          {"minified text", "javascript"}}));
    EXPECT_EQ(result.strings[0].language, "JavaScript");

    // A suffix listed in upper case finds SHOUT.PY; the lower-case ".py" decides its owner.
    result = scan(std::vector<std::string>{"upper"});
    ASSERT_EQ(result.strings.size(), 1u);
    EXPECT_EQ(result.strings[0].framework, "python");
}

TEST_F(ScannerTest, EventsInOrderWithTheirPayloads) {
    project.write("a.py", "x = \"first text\"\n");
    project.write("b.txt", "not collected");
    project.write("sub/c.pyw", "y = 'second text'\nz = 'third text'\n");
    const auto result = scan(std::vector<std::string>{"python"});

    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.name);
    // After start_scan come two scan_language events, then for each file two scan_file events
    // followed by a strings_found event, and finally scan_complete; b.txt takes no part.
    EXPECT_EQ(names, (std::vector<std::string>{"start_scan", "scan_language", "scan_language",
                                               "scan_file", "scan_file", "strings_found",
                                               "scan_file", "scan_file", "strings_found",
                                               "scan_complete"}));
    EXPECT_EQ(events[0].data, Json({{"project_name", project.path().filename().string()},
                                    {"scan_type", "full"}}));
    // The first scan_language event carries all and the number of chosen languages; the second
    // gives the files found and their framework keys.
    EXPECT_EQ(events[1].data, Json({{"language", "all"}, {"total_languages", 1}}));
    EXPECT_EQ(events[2].data, Json({{"total_files", 2}, {"frameworks", {"python"}}}));
    // total_strings here is the count before this file is read: the 1 from a.py.
    EXPECT_EQ(events[6].data, Json({{"file_index", 2},
                                    {"total_files", 2},
                                    {"file_path", (project / "sub/c.pyw").string()},
                                    {"total_strings", 1}}));
    EXPECT_EQ(events[7].data["current_language"], "Python");
    // strings_found carries the running total: 1 from a.py plus 2 from c.pyw.
    EXPECT_EQ(events[8].data, Json({{"total_strings", 3}}));
    EXPECT_EQ(events[9].data, Json({{"total_files", 2}, {"total_strings", 3}}));
    EXPECT_EQ(result.statistics->scanned_files, 2);
}

TEST_F(ScannerTest, StopAnswers) {
    project.write("a.py", "x = \"first text\"\n");
    project.write("b.py", "x = \"second text\"\n");
    ConsoleCapture console;

    // Stopped at the start: nothing else is sent and the result has no statistics.
    auto result = scan({}, [](const Event& e) { return e.name != "start_scan"; });
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(result.statistics);
    EXPECT_TRUE(result.strings.empty());

    // Stopped at the first file: completion still reported, with statistics.
    result = scan({}, [](const Event& e) { return e.name != "scan_file"; });
    EXPECT_EQ(events.back().name, "scan_complete");
    // The completion event reports only the files and strings finished before the stop, both zero
    // here.
    EXPECT_EQ(events.back().data, Json({{"total_files", 0}, {"total_strings", 0}}));
    ASSERT_TRUE(result.statistics);
    EXPECT_TRUE(result.strings.empty());
    EXPECT_EQ(console.count("🛑 Scan stopped by user"), 1);

    // Stopped at the second file: what the first yielded is kept, nothing beyond it.
    result = scan({}, [](const Event& e) {
        // file_index is one-based, so 2 stops at the second file.
        return !(e.name == "scan_file" && e.data["file_index"] == 2);
    });
    EXPECT_EQ(texts(result), std::vector<std::string>{"first text"});
    EXPECT_EQ(result.statistics->scanned_files, 1);
}

TEST_F(ScannerTest, MissingFolderEmptyFolderAndUnknownLanguages) {
    ConsoleCapture console;
    events.clear();
    // A missing folder sets the error before any event is sent.
    auto result = scanner->scan_project((project / "missing").string(), {}, true, {},
                                        [&](const std::string& n, const Json& d) {
                                            events.push_back({n, d});
                                            return true;
                                        });
    EXPECT_EQ(result.error, "Project path not found");
    EXPECT_TRUE(events.empty());

    // The project folder is still empty here, so the scan completes with zero counts and sends no
    // scan_file event.
    result = scan();
    EXPECT_EQ(events.back().data, Json({{"total_files", 0}, {"total_strings", 0}}));
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const Event& e) { return e.name == "scan_file"; }),
              0);

    // Each unknown language is reported once, and with none left the scan has no statistics but
    // still sends completion with zero counts.
    result = scan(std::vector<std::string>{"cobol", "fortran"});
    EXPECT_FALSE(result.statistics);
    EXPECT_EQ(console.count("⚠️ Language 'cobol' not found in patterns"), 1);
    EXPECT_EQ(console.count("⚠️ Language 'fortran' not found in patterns"), 1);
    EXPECT_EQ(console.count("⚠️ No supported languages to scan"), 1);
    EXPECT_EQ(events.back().data, Json({{"total_files", 0}, {"total_strings", 0}}));
}

TEST_F(ScannerTest, AwkwardFilesOnDisk) {
    project.write("bad.py", std::string("x = \"ab\xff" "c\"\n"));  // the bad byte is dropped
    fs::create_directory(project / "folder.py");                   // found, read as nothing
    project.write("real/target.py", "x = \"through a link\"\n");
    fs::create_symlink(project / "real/target.py", project / "link.py");
    fs::create_directory_symlink(project.path(), project / "loop");  // not followed
    project.write("n.ng", "x = \"no group here\"\n");

    const auto result = scan();
    // The file link is followed, so its literal appears twice, through link.py and through
    // real/target.py; the folder link is not entered, and n.ng adds nothing because its pattern
    // has no capture group.
    EXPECT_EQ(texts(result), (std::vector<std::string>{"abc", "through a link", "through a link"}));
    // Five files count as scanned: bad.py, the folder.py directory, link.py, real/target.py and
    // n.ng.
    EXPECT_EQ(result.statistics->scanned_files, 5);
}

TEST_F(ScannerTest, TableLoadingAndItsFailures) {
    {
        ConsoleCapture console;
        MultiLanguageScanner loaded(table_path);
        // The count covers all seven top-level keys, notanobject among them, though it gets no
        // compiled entry; the sample names the first five keys in table order.
        EXPECT_EQ(console.count("✅ Loaded 7 language patterns"), 1);
        EXPECT_EQ(console.count("📋 Sample languages: python, javascript, upper, jsx, nogroup"), 1);
        EXPECT_TRUE(console.has_prefix("⚠️ Error compiling pattern for broken: "));
        EXPECT_TRUE(console.has_prefix("⚠️ Error compiling GUI pattern for broken: "));
        const CompiledLanguage* broken = loaded.compiled_patterns().find("broken");
        ASSERT_NE(broken, nullptr);
        // broken keeps only the pattern that compiled, and its failures are printed, not thrown.
        EXPECT_EQ(broken->patterns.size(), 1u);
        // An entry without a name takes its key as its name.
        EXPECT_EQ(loaded.compiled_patterns().find("nogroup")->name, "nogroup");
        EXPECT_EQ(loaded.compiled_patterns().find("notanobject"), nullptr);
    }
    {
        ConsoleCapture console;
        const fs::path bad = tables.write("bad.json", "{\"python\": [");
        MultiLanguageScanner fallback(bad);
        EXPECT_TRUE(console.has_prefix("❌ Error loading patterns: "));
        // A table that fails to parse leaves one built-in language with three patterns.
        ASSERT_EQ(fallback.compiled_patterns().languages().size(), 1u);
        EXPECT_EQ(fallback.compiled_patterns().languages()[0].patterns.size(), 3u);
    }
    {
        ConsoleCapture console;
        // Both candidate table paths are missing, so the built-in patterns are used.
        MultiLanguageScanner none(tables / "absent.json", tables / "also-absent.json");
        EXPECT_EQ(console.count("⚠️ Patterns file not found. Using default Python patterns."), 1);
        project.write("p.py", "print(\"hello world\")\n");
        const auto result = none.scan_project(project.path().string());
        // The built-in patterns overlap: the literal is caught by two of them.
        EXPECT_EQ(result.strings.size(), 2u);
    }
}

TEST_F(ScannerTest, SameResultWithOneThreadOrManyAndOnRepeat) {
    for (int i = 0; i < 120; ++i) {
        std::string body;
        // File i gets i mod 7 literals, so every seventh file has none.
        for (int j = 0; j < i % 7; ++j) body += "t = \"text " + std::to_string(i) + "_" + std::to_string(j) + "\"\n";
        // Files go into nine folders, and each file whose number is a multiple of three, f0
        // included, is .js, the rest .py.
        project.write("d" + std::to_string(i % 9) + "/f" + std::to_string(i) + (i % 3 ? ".py" : ".js"), body);
    }
    // The same project is scanned with one thread and then eight; the result and every event must
    // match, and a third scan must repeat it.
    scanner->set_threads(1);
    const Json single = to_json(scan());
    const auto single_events = events;
    scanner->set_threads(8);
    const Json many = to_json(scan());
    EXPECT_EQ(single, many);
    ASSERT_EQ(single_events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(single_events[i].name, events[i].name);
        EXPECT_EQ(single_events[i].data, events[i].data);
    }
    EXPECT_EQ(to_json(scan()), many);

    // A stop in the middle keeps exactly the files before it, however many threads run ahead.
    const auto stopped = scan({}, [](const Event& e) {
        return !(e.name == "scan_file" && e.data["file_index"] == 60);
    });
    // Stopping at file 60 leaves files 1 to 59 scanned.
    EXPECT_EQ(stopped.statistics->scanned_files, 59);
    for (const auto& item : stopped.strings) {
        // The second-last event is the stopped file's scan_file event with its path, so every kept
        // item must come from a path that sorts before it.
        EXPECT_LT(item.file, events[events.size() - 2].data["file_path"].get<std::string>());
    }
}

}  // namespace
}  // namespace vantorell::scan
