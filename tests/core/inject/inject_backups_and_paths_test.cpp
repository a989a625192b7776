// Emptying the backup folder, and which records belong to a file.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/inject/project_paths.h"
#include "core/inject/smart_injector.h"
#include "inject_test_support.h"
#include "support/temp_dir.h"

namespace vantorell::inject {
namespace {
namespace fs = std::filesystem;
using namespace vantorell::inject::testing;
using vantorell::testing::TempDir;

// Lists a folder's entry names sorted, so comparisons do not depend on directory iteration order.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        out.push_back(entry.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(InjectClearBackups, DeletesOnlyBackupsAndTheirMetadata) {
    TempDir dir;
    SmartInjector injector;
    injector.backup_dir = (dir / "store").string();
    // A missing backup folder is not an error: the call succeeds with its own message.
    EXPECT_EQ(to_json(injector.clear_backups()),
              Json::parse(R"({"success": true, "message": "There is no backup folder"})"));

    dir.write("store/a.py.backup.1700000000", "x");
    dir.write("store/a.py.backup.meta.1700000000", "{}");
    dir.write("store/notes.meta.txt", "m");
    EXPECT_EQ(to_json(injector.clear_backups()),
              Json::parse(R"({"success": true, "message": "All backups were deleted"})"));
    EXPECT_FALSE(fs::exists(dir / "store"));  // emptied, so removed

    dir.write("store/a.py.backup.1700000000", "x");
    dir.write("store/keep.txt", "k");
    dir.write("store/.hidden.backup.1", "h");       // a leading dot is not matched by "*"
    dir.write("store/sub.backup.d/inner.backup.2", "i");  // folders and their content stay
    // The folder keeps three entries here, so it is not removed, yet the message matches the case
    // where everything went.
    EXPECT_EQ(injector.clear_backups().message, "All backups were deleted");
    EXPECT_EQ(names_in(dir / "store"),
              (std::vector<std::string>{".hidden.backup.1", "keep.txt", "sub.backup.d"}));
    EXPECT_TRUE(fs::exists(dir / "store/sub.backup.d/inner.backup.2"));

    // Pointing backup_dir at a plain file makes clearing fail; the result then carries an error
    // with a fixed prefix, and its JSON has no message field.
    injector.backup_dir = dir.write("plain-file", "p").string();
    const auto failed = injector.clear_backups();
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.error->rfind("Error in deleting backups: ", 0), 0u);
    EXPECT_FALSE(to_json(failed).contains("message"));
}

// Relative record paths resolve against the project root and ".." parts are folded, so four
// spellings of the same file match; a bare file name, another folder, an empty path or another
// root do not.
TEST(InjectPaths, RecordsBelongToAFileByItsFullPathOnly) {
    struct Case {
        std::string file;
        bool belongs;
    };
    const std::vector<Case> cases = {
        {"src/utils.py", true},       {"./src/utils.py", true},
        {"/p/src/utils.py", true},    {"/p/lib/../src/utils.py", true},
        {"utils.py", false},          {"lib/utils.py", false},
        {"", false},                  {"/other/src/utils.py", false},
    };
    // Each spelling of the root, plain, with a trailing slash or with a ".." detour, must give the
    // same result.
    for (const std::string project : {"/p", "/p/", "/q/../p"}) {
        std::vector<InjectionRecord> records;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            records.push_back(rec(static_cast<int>(i), "T", "U", cases[i].file));
        }
        std::vector<std::string> expected;
        for (const auto& c : cases) {
            if (c.belongs) expected.push_back(c.file);
        }
        std::vector<std::string> got;
        // Matches come back in record order, so the expected list is built in case order.
        for (const auto& r : records_for_file(records, "/p/src/utils.py", project)) {
            got.push_back(r.file);
        }
        EXPECT_EQ(got, expected) << project;
    }
}

}  // namespace
}  // namespace vantorell::inject
