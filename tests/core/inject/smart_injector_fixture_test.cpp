// Fixture projects run through the smart run: every file must come out byte for byte as the
// fixture's expected tree, and every changed file must have a byte-exact backup.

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

struct FixtureCase {
    const char* name;
    bool success;
    std::size_t successful;
    std::size_t failed;
    std::size_t total_changes;
    std::vector<std::string> methods;    // changes_log methods of the one file, in order
    std::vector<std::string> not_placed; // failed_translations texts
    const char* failed_code;             // error code of the failed file, if any
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class SmartInjectorFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(SmartInjectorFixtures, RewritesExactlyTheTextsAndBacksUpWhatItChanges) {
    const FixtureCase& c = GetParam();
    TempDir project;
    TempDir backups;
    fs::copy(fixture_dir(c.name) / "input", project.path(), fs::copy_options::recursive);
    const auto before = files_under(project.path());

    SmartInjector injector;
    injector.backup_dir = (backups / "store").string();
    const InjectionRunResult result =
        injector.smart_inject_project(project.path().string(), fixture_records(c.name));

    // Nothing else appears in the project: no temporary files, no backups beside sources.
    EXPECT_EQ(files_under(project.path()), files_under(fixture_dir(c.name) / "expected"));

    EXPECT_EQ(result.success, c.success);
    EXPECT_EQ(result.summary.total_files, 1u);
    EXPECT_EQ(result.summary.successful, c.successful);
    EXPECT_EQ(result.summary.failed, c.failed);
    EXPECT_EQ(result.summary.total_changes, c.total_changes);
    EXPECT_EQ(result.summary.total_translations, fixture_records(c.name).size());

    if (c.failed_code) {
        ASSERT_EQ(result.failed_files.size(), 1u);
        EXPECT_EQ(result.failed_files[0].error_code.value_or(""), c.failed_code);
        EXPECT_TRUE(result.details.empty());
    } else {
        ASSERT_EQ(result.details.size(), 1u);
        std::vector<std::string> methods;
        for (const auto& entry : result.details[0].changes_log) methods.push_back(entry.method);
        EXPECT_EQ(methods, c.methods);
        std::vector<std::string> not_placed;
        for (const auto& ref : result.details[0].failed_translations) not_placed.push_back(ref.text);
        EXPECT_EQ(not_placed, c.not_placed);
    }

    // One backup per changed file, holding the file's bytes from before the run.
    std::vector<std::string> backed_up;
    if (fs::exists(backups / "store")) {
        for (const auto& entry : fs::directory_iterator(backups / "store")) {
            const std::string name = entry.path().filename().string();
            if (name.find(".backup.meta.") == std::string::npos) backed_up.push_back(read_all(entry.path()));
        }
    }
    std::vector<std::string> changed_originals;
    const auto after = files_under(project.path());
    for (const auto& [rel, bytes] : before) {
        if (after.at(rel) != bytes) changed_originals.push_back(bytes);
    }
    EXPECT_EQ(backed_up, changed_originals);
}

INSTANTIATE_TEST_SUITE_P(
    Projects, SmartInjectorFixtures,
    ::testing::Values(
        FixtureCase{"python", true, 1, 0, 6, {"line", "line", "line", "line", "line", "line"},
                    {"Not in the file"}, nullptr},
        FixtureCase{"javascript", true, 1, 0, 5,
                    {"context", "context", "context", "context", "context"}, {}, nullptr},
        FixtureCase{"crlf", true, 1, 0, 3, {"line", "line", "line"}, {}, nullptr},
        FixtureCase{"bom", true, 1, 0, 2, {"span", "line"}, {}, nullptr},
        FixtureCase{"non_utf8", false, 0, 1, 0, {}, {}, "ENCODING_ERROR"}),
    [](const ::testing::TestParamInfo<FixtureCase>& param_info) {
        return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace vantorell::inject
