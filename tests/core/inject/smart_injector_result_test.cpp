// The shapes of a run's result: the normal form with its failed-file and per-file records, and
// the two error forms.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/inject/smart_injector.h"
#include "inject_test_support.h"
#include "support/temp_dir.h"

namespace vantorell::inject {
namespace {
namespace fs = std::filesystem;
using namespace vantorell::inject::testing;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

// The result as JSON with the run's duration set to 0, so that the rest compares exactly.
Json timeless(InjectionRunResult result) {
    // Only durations that are present are zeroed, so a form without times stays without them.
    if (result.execution_time) result.execution_time = 0.0;
    if (result.summary.execution_time) result.summary.execution_time = 0.0;
    return to_json(result);
}

// Expected JSON uses $P for the project path; every $P is replaced before parsing, so "$P/a.py"
// becomes "/tmp/x/a.py" for a project at /tmp/x.
Json with_project(std::string text, const fs::path& project) {
    // The search goes on from the start of the replacement, so occurrences are handled left to
    // right.
    for (std::size_t pos = text.find("$P"); pos != std::string::npos; pos = text.find("$P", pos)) {
        text.replace(pos, 2, project.string());
    }
    return Json::parse(text);
}

// Fresh project and backup folders per test, with the store outside the project.
class SmartInjectorResult : public ::testing::Test {
protected:
    SmartInjectorResult() { injector.backup_dir = (backups / "store").string(); }
    TempDir project;
    TempDir backups;
    SmartInjector injector;
};

// With no records the run still succeeds, with every count zero and every list empty, and the
// injector's stats stay at zero.
TEST_F(SmartInjectorResult, EmptyListSucceedsWithAllCountsZero) {
    const Json got = timeless(injector.smart_inject_project(project.path().string(), {}));
    const Json expected = Json::parse(R"({
      "success": true,
      "results": {"total_files": 0, "processed": 0, "successful": 0, "failed": 0,
                  "total_changes": 0, "details": [], "failed_files": [],
                  "successful_files": [], "warnings": []},
      "summary": {"total_files": 0, "successful": 0, "failed": 0, "total_changes": 0,
                  "total_translations": 0, "successful_translations": 0,
                  "failed_translations": 0, "execution_time": 0.0},
      "failed_files": [], "successful_files": [], "warnings": [], "execution_time": 0.0,
      "message": "✅ 0 Successful file, ❌ 0 File failed", "details": []})");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(to_json(injector.get_injection_stats()),
              Json::parse(R"({"total_injections":0,"successful":0,"failed":0,"restored":0})"));
}

// A missing project gives the error form: the project counts as the one failed file, all records
// count as failed translations, and there is no results block, no warnings and no top-level time.
TEST_F(SmartInjectorResult, ErrorFormsCarryNoRunListsOrTimes) {
    const auto records = std::vector{rec(1, "A", "B", "a.py"), rec(2, "C", "D", "a.py")};
    const std::string missing = (project / "no-such-folder").string();
    EXPECT_EQ(to_json(injector.smart_inject_project(missing, records)),
              with_project(R"({
      "success": false, "error": "The project does not exist", "error_code": "PROJECT_NOT_FOUND",
      "summary": {"total_files": 0, "successful": 0, "failed": 1, "total_changes": 0,
                  "total_translations": 2, "successful_translations": 0,
                  "failed_translations": 2, "execution_time": 0.0},
      "failed_files": [{"file": "$P/no-such-folder", "reason": "The project does not exist"}],
      "successful_files": [], "details": []})",
                           project.path()));
    // The safe run returns the smart run's error form unchanged when the project is missing.
    EXPECT_EQ(to_json(injector.safe_inject_project(missing, records)),
              to_json(injector.smart_inject_project(missing, records)));

    // This error form is built from a project, a record count and a message: error carries a
    // prefix while reason keeps the bare message, and its summary has no execution_time.
    EXPECT_EQ(to_json(safe_run_error_result("proj", 3, "disk on fire")), Json::parse(R"({
      "success": false, "error": "Error in safe injection: disk on fire",
      "error_code": "SAFE_INJECTION_ERROR",
      "summary": {"total_files": 0, "successful": 0, "failed": 1, "total_changes": 0,
                  "total_translations": 3, "successful_translations": 0,
                  "failed_translations": 3},
      "failed_files": [{"file": "proj", "reason": "disk on fire", "error_code": "EXCEPTION"}],
      "successful_files": [], "details": []})"));
}

// One run over a file that partly applies, a file without usable translations, a missing file,
// a record without a file and a repeated record.
TEST_F(SmartInjectorResult, FilesSucceedFailOrGoMissingEachWithItsRecord) {
    // a.py has one record that can be placed and one that cannot, b.py has only untranslated
    // records, gone.py does not exist, and record 6 has no file.
    const fs::path a = project.write("a.py", "x = \"One\"\ny = \"Two\"\n");
    const fs::path b = project.write("b.py", "z = \"Blank\"\n");
    const std::vector<InjectionRecord> records = {
        rec(1, "One", "Eins", "a.py", 1),
        rec(2, "Three", "Drei", "a.py", 2),
        rec(1, "One", "Uno", "a.py", 1),  // the same record again: taken once
        rec(3, "Blank", "   ", "b.py", 1),  // blank: counts as untranslated
        rec(4, "Blank", std::nullopt, "b.py", 1),
        rec(5, "Gone", "Weg", "gone.py", 1),
        rec(6, "An orphan text that is rather long, longer than forty", "Waise", ""),
    };
    const InjectionRunResult result = injector.smart_inject_project(project.path().string(), records);

    // Only the first copy of record 1 is applied, so "Eins" goes in and "Uno" does not.
    EXPECT_EQ(read_all(a), "x = \"Eins\"\ny = \"Two\"\n");
    EXPECT_EQ(read_all(b), "z = \"Blank\"\n");
    // total_files 3 counts a, b and gone.py; processed 2 leaves out the unread gone.py;
    // total_translations 6 is 7 records minus the duplicate; failed_translations is 6 minus 1
    // placed, which is 5; b.py's untranslated records give a translations_count of 0; and the
    // warning keeps the first 40 characters of the orphan text.
    EXPECT_EQ(timeless(result), with_project(R"({
      "success": true,
      "results": {"total_files": 3, "processed": 2, "successful": 1, "failed": 2,
                  "total_changes": 1,
        "details": [
          {"file": "a.py", "full_path": "$P/a.py", "changes": 1, "status": "success",
           "failed_translations": [{"id": 2, "text": "Three"}],
           "changes_log": [{"method": "line", "id": 1, "text": "One"}]},
          {"file": "b.py", "full_path": "$P/b.py", "changes": 0, "status": "no_changes",
           "failed_translations": [], "changes_log": []}],
        "failed_files": [
          {"file": "$P/b.py", "reason": "No injection was done", "translations_count": 0},
          {"file": "$P/gone.py", "reason": "The file does not exist",
           "error_code": "FILE_NOT_FOUND", "translations_count": 1}],
        "successful_files": ["$P/a.py"],
        "warnings": ["Translation without file: An orphan text that is rather long, long"]},
      "summary": {"total_files": 3, "successful": 1, "failed": 2, "total_changes": 1,
                  "total_translations": 6, "successful_translations": 1,
                  "failed_translations": 5, "execution_time": 0.0},
      "failed_files": [
          {"file": "$P/b.py", "reason": "No injection was done", "translations_count": 0},
          {"file": "$P/gone.py", "reason": "The file does not exist",
           "error_code": "FILE_NOT_FOUND", "translations_count": 1}],
      "successful_files": ["$P/a.py"],
      "warnings": ["Translation without file: An orphan text that is rather long, long"],
      "execution_time": 0.0,
      "message": "✅ 1 Successful file, ❌ 2 File failed",
      "details": [
          {"file": "a.py", "full_path": "$P/a.py", "changes": 1, "status": "success",
           "failed_translations": [{"id": 2, "text": "Three"}],
           "changes_log": [{"method": "line", "id": 1, "text": "One"}]},
          {"file": "b.py", "full_path": "$P/b.py", "changes": 0, "status": "no_changes",
           "failed_translations": [], "changes_log": []}]})",
                                             project.path()));
}

// A file that was read but where no record could be placed counts as failed, yet it keeps a
// details entry listing the unplaced record.
TEST_F(SmartInjectorResult, RunWhereEveryFileFailedIsNoSuccess) {
    project.write("a.py", "x = 1\n");
    const auto result =
        injector.smart_inject_project(project.path().string(), {rec(1, "Absent", "Fehlt", "a.py")});
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.message, "✅ 0 Successful file, ❌ 1 File failed");
    ASSERT_EQ(result.details.size(), 1u);
    EXPECT_EQ(result.details[0].failed_translations.size(), 1u);
}

TEST_F(SmartInjectorResult, FailedWriteLeavesTheFileAsItWasAndReportsTheError) {
    const std::string original = "title = \"Save\"\r\n";
    const fs::path file = project.write("ui.py", original);
    // The stub reports failure without touching the disk, so what is checked is the report and the
    // backup taken before the attempt.
    injector.write_file = [](const fs::path& path, std::string_view) {
        return io::WriteResult{false, "Cannot write " + path.string() + ": No space left on device"};
    };
    const auto result = injector.smart_inject_project(project.path().string(),
                                                      {rec(1, "Save", "Sichern", "ui.py", 1)});

    EXPECT_EQ(read_all(file), original);
    EXPECT_FALSE(result.success);
    // A failed write leaves processed at 0 and adds no details entry, unlike a file where nothing
    // matched.
    EXPECT_EQ(result.results->processed, 0u);
    EXPECT_TRUE(result.details.empty());
    const std::string error = "Cannot write " + file.string() + ": No space left on device";
    ASSERT_EQ(result.failed_files.size(), 1u);
    // traceback holds a line naming the file, then the error text.
    EXPECT_EQ(to_json(result.failed_files[0]),
              Json({{"file", file.string()},
                    {"reason", error},
                    {"error_code", "EXCEPTION"},
                    {"traceback", {"File \"" + file.string() + "\"", error}}}));
    // The backup taken before the attempt holds the file as it was.
    std::vector<std::string> kept;
    // The store must exist here, because the backup is taken before the write attempt.
    for (const auto& entry : fs::directory_iterator(backups / "store")) {
        if (entry.path().filename().string().find(".meta.") == std::string::npos) {
            kept.push_back(read_all(entry.path()));
        }
    }
    // The backup keeps the CRLF ending byte for byte.
    EXPECT_EQ(kept, std::vector<std::string>{original});
}

}  // namespace
}  // namespace vantorell::inject
