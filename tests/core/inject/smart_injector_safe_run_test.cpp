// The safe run: the smart run, then the simple method on failed files whose error code it
// retries, and the simple method on its own.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "core/inject/smart_injector.h"
#include "inject_test_support.h"
#include "support/temp_dir.h"

namespace vantorell::inject {
namespace {
namespace fs = std::filesystem;
using namespace vantorell::inject::testing;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

// Files whose name holds ".backup.simple." anywhere under `root`.
std::vector<std::string> side_backups(const fs::path& root) {
    std::vector<std::string> out;
    // The search is recursive, so backups written next to files in subfolders are found too; only
    // names are returned.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".backup.simple.") != std::string::npos) out.push_back(name);
    }
    return out;
}

// A backup store outside the project, so any .backup.simple. file found in the project comes from
// the simple method.
class SmartInjectorSafeRun : public ::testing::Test {
protected:
    SmartInjectorSafeRun() { injector.backup_dir = (scratch / "store").string(); }
    TempDir project;
    TempDir scratch;
    SmartInjector injector;
};

// legacy.py fails because of its encoding and a.py because its text is absent, so the safe and
// smart runs must give the same result once their times are zeroed.
TEST_F(SmartInjectorSafeRun, SameAsTheSmartRunWhenNoFailureIsRetried) {
    // The lone \xe9 byte is not valid UTF-8, so a strict read of the file fails.
    const std::string latin1 = "print(\"Caf\xe9\")\n";
    const fs::path bad = project.write("legacy.py", latin1);
    project.write("a.py", "x = 1\n");
    const std::vector<InjectionRecord> records = {rec(1, "Caf", "Kaffee", "legacy.py", 1),
                                                  rec(2, "Absent", "Fehlt", "a.py", 1)};
    // The safe run goes first and writes neither file, so the smart run sees the same input.
    auto safe = injector.safe_inject_project(project.path().string(), records);
    auto smart = injector.smart_inject_project(project.path().string(), records);
    safe.execution_time = smart.execution_time = 0.0;
    safe.summary.execution_time = smart.summary.execution_time = 0.0;
    EXPECT_EQ(to_json(safe), to_json(smart));
    EXPECT_EQ(read_all(bad), latin1);  // its retry reads strictly too and fails again
    EXPECT_TRUE(side_backups(project.path()).empty());
}

// A file that fails the smart run with "ENCODING_ERROR" and is readable by the time of the retry
// (here it is fixed while the run handles the next file) gets the simple method.
TEST_F(SmartInjectorSafeRun, RetriedFileThatSucceedsMovesToTheSuccessfulFiles) {
    // The lone \xe9 byte makes the smart run's strict read fail with ENCODING_ERROR.
    const fs::path bad = project.write("app/utils.py", "a = \"Caf\xe9\"\nb = \"Tea\"\n");
    project.write("lib/utils.py", "b = \"Tea\"\n");
    project.write("main.py", "m = \"Menu\"\n");
    const std::vector<InjectionRecord> records = {
        rec(1, "Tea", "Tee", "app/utils.py", 2),
        rec(2, "Tea", "Thé", "lib/utils.py", 9),  // same name, another folder: not for app/
        rec(3, "Menu", "Menü", "main.py", 1),
    };
    RunControl control;
    // When the third file is announced, app/utils.py is rewritten as valid UTF-8, ahead of the
    // retry stage.
    control.on_file = [&](const FileProgress& p) {
        if (p.index == 3) project.write("app/utils.py", "a = \"Café\"\nb = \"Tea\"\n");
    };
    const auto result = injector.safe_inject_project(project.path().string(), records, control);

    // The retry uses only records whose file is app/utils.py; otherwise "Thé", meant for
    // lib/utils.py, would also match "Tea" here.
    EXPECT_EQ(read_all(bad), "a = \"Café\"\nb = \"Tee\"\n");
    EXPECT_EQ(read_all(project / "lib/utils.py"), "b = \"Thé\"\n");
    EXPECT_TRUE(side_backups(project.path()).empty());
    EXPECT_TRUE(result.success);
    EXPECT_TRUE(result.failed_files.empty());
    EXPECT_EQ(result.summary.successful, 3u);
    EXPECT_EQ(result.summary.failed, 0u);
    EXPECT_EQ(result.summary.total_changes, 3u);
    EXPECT_EQ(result.summary.successful_translations, 3u);
    // The retried file is added after the smart run's successful files, and its details entry uses
    // the simple form, where file holds only the name.
    EXPECT_EQ(result.successful_files.back(), bad.string());
    EXPECT_EQ(to_json(result.details.back()),
              Json({{"file", "utils.py"},
                    {"full_path", bad.string()},
                    {"changes", 1},
                    {"status", "success_simple"},
                    {"message", "✅ 1 The change was applied in a simple way"},
                    {"method", "simple_inject"}}));
    // The smart run's own counters stay as they were.
    EXPECT_EQ(result.results->failed, 1u);
}

// Same fixture, used for direct simple_inject_file calls.
class InjectSimpleFile : public SmartInjectorSafeRun {};

// Texts are trimmed and the longest goes first, so "Save file" is replaced whole and both lone
// "Save" strings become "Sichern"; the inserted "Save file (Datei)" is not matched again. changes
// counts records applied, so 3 replacements give 2, and the skipped record 3 adds nothing to
// failed_count.
TEST_F(InjectSimpleFile, ReplacesEveryFreeOccurrenceLongestTextFirst) {
    const fs::path file = project.write("m.py", "a = \"Save file\"\nb = \"Save\"\nc = \"Save\"\n");
    const auto result = injector.simple_inject_file(
        file.string(), {rec(1, " Save ", "Sichern", "m.py"),
                        rec(2, "Save file", "Save file (Datei)", "m.py"),
                        rec(3, "Same", " Same ", "m.py")});  // equal once trimmed: skipped
    EXPECT_EQ(read_all(file), "a = \"Save file (Datei)\"\nb = \"Sichern\"\nc = \"Sichern\"\n");
    EXPECT_EQ(to_json(result), Json::parse(R"({"success": true, "changes": 2, "failed_count": 0,
        "failed": [], "message": "✅ 2 The change was applied in a simple way"})"));
    EXPECT_TRUE(side_backups(project.path()).empty());
}

// The file holds the quotes escaped; the plain record text is found in that escaped form, and the
// translation is escaped the same way before it goes in.
TEST_F(InjectSimpleFile, EscapedFormsTakeAnEscapedTranslation) {
    const fs::path file = project.write("m.js", "say(\"He said \\\"hi\\\"\");\n");
    const auto result = injector.simple_inject_file(
        file.string(), {rec(1, "He said \"hi\"", "Il a dit \"salut\"", "m.js"),
                        rec(2, "Nowhere", "Nirgends", "m.js")});
    EXPECT_EQ(read_all(file), "say(\"Il a dit \\\"salut\\\"\");\n");
    EXPECT_EQ(to_json(result), Json::parse(R"({"success": true, "changes": 1, "failed_count": 1,
        "failed": [{"original": "Nowhere", "reason": "Original text not found", "file": ")" +
                                           file.string() + R"("}],
        "message": "✅ 1 The change was applied in a simple way"})"));
}

TEST_F(InjectSimpleFile, CallsThatChangeNothingSaySo) {
    const fs::path file = project.write("m.py", "x = \"A\"\n");
    struct Case {
        InjectionRecord record;
        const char* expected;
    };
    // When text and translation are the same, the result is a success with nothing to do. Absent
    // text gives a failure naming the record. The third outcome has no changes key at all.
    const std::vector<Case> cases = {
        {rec(1, "A", "A", "m.py"), R"({"success": true, "error": "No changes were needed",
                                      "failed": [], "changes": 0})"},
        {rec(1, "B", "C", "m.py"), R"({"success": false, "error": "No changes were made",
            "failed": [{"original": "B", "reason": "Original text not found", "file": "$F"}],
            "changes": 0})"},
        // More than twice as long: the file is left as it was.
        {rec(1, "A", "A much longer text", "m.py"),
         R"({"success": false, "error": "تغییرات بیش از حد زیاد بودند. بازیابی انجام شد.",
             "failed": []})"},
    };
    for (const auto& c : cases) {
        std::string expected = c.expected;
        if (const auto pos = expected.find("$F"); pos != std::string::npos) {
            expected.replace(pos, 2, file.string());
        }
        EXPECT_EQ(to_json(injector.simple_inject_file(file.string(), {c.record})),
                  Json::parse(expected));
        // None of the cases may change the file, so each one starts from the same bytes.
        EXPECT_EQ(read_all(file), "x = \"A\"\n");
        EXPECT_TRUE(side_backups(project.path()).empty());
    }
}

// Side backup names end in the Unix second; this second and the next are both taken, so the backup
// must find another name even if the clock ticks during the call.
TEST_F(InjectSimpleFile, BackupBesideTheFileNeverReplacesAnExistingFile) {
    const fs::path file = project.write("m.py", "x = \"A\"\n");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Someone's files already use the names of this second and the next.
    for (auto s = now; s <= now + 1; ++s) {
        project.write("m.py.backup.simple." + std::to_string(s), "precious");
    }
    std::vector<std::string> present_while_writing;
    // The wrapper looks at the folder during the write: exactly one side backup holding the file's
    // bytes must exist at that moment.
    injector.write_file = [&](const fs::path& path, std::string_view bytes) {
        for (const auto& name : side_backups(project.path())) {
            if (read_all(project / name) == "x = \"A\"\n") present_while_writing.push_back(name);
        }
        return io::write_file_atomic(path, bytes);
    };
    const auto result = injector.simple_inject_file(file.string(), {rec(1, "A", "B", "m.py")});

    EXPECT_TRUE(result.success);
    EXPECT_EQ(present_while_writing.size(), 1u);
    for (auto s = now; s <= now + 1; ++s) {
        EXPECT_EQ(read_all(project / ("m.py.backup.simple." + std::to_string(s))), "precious");
    }
    // Afterwards only the two files that were already there remain, so the backup taken for this
    // call is gone after the successful write.
    EXPECT_EQ(side_backups(project.path()).size(), 2u);  // only the two that were there
}

TEST_F(InjectSimpleFile, FailedWriteEndsWithTheFileAsItWas) {
    const std::string original = "x = \"A\"\ny = 1\n";
    const fs::path file = project.write("m.py", original);
    // A writer that damages the file before it fails: the file is put back from the backup.
    injector.write_file = [&](const fs::path& path, std::string_view) {
        // The stub cuts the file down to a partial line, then reports failure.
        std::ofstream(path, std::ios::trunc) << "x = \"";
        return io::WriteResult{false, "Cannot write " + path.string() + ": Input/output error"};
    };
    const auto result = injector.simple_inject_file(file.string(), {rec(1, "A", "B", "m.py")});

    // The error names the canonical path, which is the path the simple method writes through.
    const std::string error = "Cannot write " + fs::canonical(file).string() + ": Input/output error";
    EXPECT_EQ(to_json(result), Json({{"success", false},
                                     {"error", "Error in simple injection: " + error},
                                     {"failed", {{{"original", "سیستم"}, {"reason", error}}}}}));
    // The file's bytes are restored from the side backup, and that backup is then removed.
    EXPECT_EQ(read_all(file), original);
    EXPECT_TRUE(side_backups(project.path()).empty());
}

}  // namespace
}  // namespace vantorell::inject
