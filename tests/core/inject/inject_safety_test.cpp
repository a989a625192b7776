// What keeps a run from losing or corrupting files: the project limit, links, backups, a stop
// between files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

#include "core/inject/run_writer.h"
#include "core/inject/smart_injector.h"
#include "core/io/json_file.h"
#include "inject_test_support.h"
#include "support/temp_dir.h"

namespace vantorell::inject {
namespace {
namespace fs = std::filesystem;
using namespace vantorell::inject::testing;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

// Backups (not their metadata) in a folder, by file name.
std::map<std::string, std::string> backups_in(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // A store that was never created, because nothing was backed up, gives an empty map;
    // directory_iterator would throw on a missing folder.
    if (!fs::exists(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Metadata files carry ".backup.meta." in their names, so skipping them leaves only the
        // backup copies, keyed and sorted by file name.
        if (name.find(".backup.meta.") == std::string::npos) out[name] = read_all(entry.path());
    }
    return out;
}

// Each test gets a fresh project and a separate scratch folder, and the backup store lives in
// scratch so backups never land in the project and can be counted.
class InjectSafety : public ::testing::Test {
protected:
    // Members are built before this body runs, so scratch already exists when backup_dir is set.
    InjectSafety() { injector.backup_dir = (scratch / "store").string(); }
    TempDir project;
    TempDir scratch;  // the backup store and files outside the project
    SmartInjector injector;
};

// A symlink, an absolute path and a ../ path each point outside the project; each must fail with
// OUTSIDE_PROJECT, leave the outside file as it was, and take no backup.
TEST_F(InjectSafety, NeverWritesOutsideTheProject) {
    const std::string outside_text = "label = \"Save\"\n";
    const fs::path outside = scratch.write("outside.py", outside_text);
    // The link sits inside the project but resolves into scratch, so only resolving links, not the
    // path text, can catch it.
    fs::create_symlink(outside, project / "link.py");
    struct Case {
        std::string file;
        std::string reported;
    };
    // reported is the path the failure names: the link keeps its in-project path, the other two
    // the resolved outside path. For a project at /tmp/A and scratch at /tmp/B, the third entry is
    // "../B/outside.py".
    const std::vector<Case> cases = {
        {"link.py", (project / "link.py").string()},      // a link whose target is outside
        {outside.string(), outside.string()},             // an absolute path outside
        {"../" + outside.lexically_relative(project.path().parent_path()).string(),
         outside.string()},                               // a relative path climbing out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto result = injector.smart_inject_project(project.path().string(),
                                                          {rec(1, "Save", "Sichern", c.file, 1)});
        ASSERT_EQ(result.failed_files.size(), 1u);
        EXPECT_EQ(to_json(result.failed_files[0]),
                  Json({{"file", c.reported},
                        {"reason", "The file is outside the project folder"},
                        {"error_code", "OUTSIDE_PROJECT"},
                        {"translations_count", 1}}));
        // With its only file refused, the run reports no success.
        EXPECT_FALSE(result.success);
    }
    // All three runs have ended here, so the refusal happens before any backup is taken.
    EXPECT_EQ(read_all(outside), outside_text);
    EXPECT_TRUE(backups_in(scratch / "store").empty());
}

// One record uses the real path and one uses a relative link inside the project; the target gets
// both edits and the link is not replaced by a regular file.
TEST_F(InjectSafety, LinkInsideTheProjectGetsItsTargetWrittenAndStaysALink) {
    const fs::path target = project.write("real/strings.py", "a = \"Yes\"\nb = \"No\"\n");
    // The link target is relative, so it resolves against the project folder that holds the link.
    fs::create_symlink("real/strings.py", project / "alias.py");
    // Both names lead to one file: it is backed up once, before the run's first write.
    const auto result = injector.smart_inject_project(
        project.path().string(),
        {rec(1, "Yes", "Ja", "real/strings.py", 1), rec(2, "No", "Nein", "alias.py", 2)});

    // Both names count as successful files, even though they lead to one file on disk.
    EXPECT_EQ(result.summary.successful, 2u);
    EXPECT_TRUE(fs::is_symlink(project / "alias.py"));
    EXPECT_EQ(read_all(target), "a = \"Ja\"\nb = \"Nein\"\n");
    // A single backup holding the bytes from before either edit; a backup taken between the two
    // edits would already contain "Ja".
    const auto kept = backups_in(scratch / "store");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->second, "a = \"Yes\"\nb = \"No\"\n");
}

TEST_F(InjectSafety, BackupGoesToTheCurrentFolderWithItsMetadata) {
    // Without backup_dir, backups go to the process's current folder, which other runs may share,
    // so the loop below keeps only this file's metadata.
    SmartInjector plain;  // backup folder ".kestrovane_backups" of the current folder
    const fs::path file = project.write("m.py", "t = \"Hi\"\n");
    ASSERT_TRUE(plain.smart_inject_project(project.path().string(), {rec(1, "Hi", "Hallo", "m.py", 1)})
                    .success);

    const fs::path store = fs::current_path() / ".kestrovane_backups";
    // Metadata stores the canonical path, so the temporary path is resolved the same way before
    // comparing.
    const fs::path real = fs::canonical(file);
    int found = 0;
    for (const auto& entry : fs::directory_iterator(store)) {
        const std::string name = entry.path().filename().string();
        // rfind(prefix, 0) is 0 only when the name starts with the prefix.
        if (name.rfind("m.py.backup.meta.", 0) != 0) continue;
        const Json meta = io::read_json_file(entry.path());
        // Other runs may have left backups of other m.py files here; only the one naming this file
        // counts.
        if (meta["original_file"] != real.string()) continue;
        ++found;
        std::vector<std::string> keys;
        // The order of the keys is checked, not only the set, so the metadata must keep insertion
        // order.
        for (const auto& item : meta.items()) keys.push_back(item.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"original_file", "backup_time", "backup_size",
                                                  "backup_date"}));
        // A metadata file and its backup share the suffix: m.py.backup.meta.<stamp> pairs with
        // m.py.backup.<stamp>.
        const std::string stamp = name.substr(std::string("m.py.backup.meta.").size());
        EXPECT_EQ(read_all(store / ("m.py.backup." + stamp)), "t = \"Hi\"\n");
        // 9 bytes: t, space, =, space, two quotes, H, i and the newline.
        EXPECT_EQ(meta["backup_size"], 9);
    }
    EXPECT_EQ(found, 1);
}

// Two runs with one injector on one file: each backs up the file as that run found it, so the
// second backup already holds the first run's change.
TEST_F(InjectSafety, EveryRunKeepsItsOwnBackup) {
    const fs::path file = project.write("m.py", "a = \"One\"\nb = \"Two\"\n");
    injector.smart_inject_project(project.path().string(), {rec(1, "One", "Eins", "m.py", 1)});
    injector.smart_inject_project(project.path().string(), {rec(2, "Two", "Zwei", "m.py", 2)});

    std::vector<std::string> states;
    // Backup names are not known in advance, so contents are compared in sorted order.
    for (const auto& [name, bytes] : backups_in(scratch / "store")) states.push_back(bytes);
    std::sort(states.begin(), states.end());
    EXPECT_EQ(states, (std::vector<std::string>{"a = \"Eins\"\nb = \"Two\"\n",
                                                "a = \"One\"\nb = \"Two\"\n"}));
    EXPECT_EQ(read_all(file), "a = \"Eins\"\nb = \"Zwei\"\n");
}

TEST_F(InjectSafety, NoBackupMeansNoWrite) {
    const fs::path file = project.write("m.py", "a = \"One\"\n");
    // An existing regular file cannot serve as the backup folder, so taking the backup fails.
    injector.backup_dir = scratch.write("not-a-folder", "x").string();
    const auto result =
        injector.smart_inject_project(project.path().string(), {rec(1, "One", "Eins", "m.py", 1)});
    EXPECT_EQ(read_all(file), "a = \"One\"\n");
    ASSERT_EQ(result.failed_files.size(), 1u);
    EXPECT_EQ(result.failed_files[0].error_code, "BACKUP_FAILED");
    // The reason must start with this prefix; the rest carries the underlying error.
    EXPECT_EQ(result.failed_files[0].reason.rfind("Error creating backup: ", 0), 0u);
}

TEST_F(InjectSafety, FileChangedSinceItWasReadIsNotOverwritten) {
    const fs::path file = project.write("m.py", "a = \"One\"  # saved meanwhile\n");
    // The writer is told the file holds "a = \"One\"\n", but the disk holds more, so it must throw
    // before it writes or backs anything up.
    RunWriter writer(scratch / "store", fs::canonical(project.path()), io::write_file_atomic);
    EXPECT_THROW(writer.write(fs::canonical(file), "a = \"One\"\n", "a = \"Eins\"\n"),
                 std::runtime_error);
    EXPECT_EQ(read_all(file), "a = \"One\"  # saved meanwhile\n");
    EXPECT_TRUE(backups_in(scratch / "store").empty());
}

TEST_F(InjectSafety, ReadOnlyFileIsLeftAlone) {
    // Root ignores permission bits, so the denial this test needs would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    const fs::path file = project.write("m.py", "a = \"One\"\n");
    // Only read bits are left, so opening the file for writing fails.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto result =
        injector.smart_inject_project(project.path().string(), {rec(1, "One", "Eins", "m.py", 1)});
    EXPECT_EQ(read_all(file), "a = \"One\"\n");
    ASSERT_EQ(result.failed_files.size(), 1u);
    // A denied write is reported as a generic EXCEPTION whose reason names the canonical path and
    // the system message.
    EXPECT_EQ(result.failed_files[0].error_code, "EXCEPTION");
    EXPECT_EQ(result.failed_files[0].reason,
              "Cannot write " + fs::canonical(file).string() + ": Permission denied");
}

// Four files with two records each; a stop asked while the second file is announced lets that file
// finish and starts no further file.
TEST_F(InjectSafety, StoppedRunLeavesEveryFileOriginalOrComplete) {
    std::vector<InjectionRecord> records;
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "f" + std::to_string(i) + ".py";
        project.write(name, "a = \"Open\"\nb = \"Close\"\n");
        // File i gets ids 2i and 2i+1; for example, f2.py gets 4 and 5.
        records.push_back(rec(2 * i, "Open", "Öffnen", name, 1));
        records.push_back(rec(2 * i + 1, "Close", "Schließen", name, 2));
    }
    // The run and the callback share this one flag through the pointer.
    auto stop = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::size_t> announced;
    RunControl control;
    control.stop = stop;
    // Indexes start at 1, and the stop request takes effect only between files.
    control.on_file = [&](const FileProgress& p) {
        announced.push_back(p.index);
        EXPECT_EQ(p.total, 4u);
        if (p.index == 2) stop->store(true);  // asked while the second file is in hand
    };
    const auto result = injector.smart_inject_project(project.path().string(), records, control);

    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(to_json(result)["stopped"], true);
    EXPECT_EQ(announced, (std::vector<std::size_t>{1, 2}));
    // processed and successful are both 2 because f1 and f2 were written in full.
    EXPECT_EQ(result.results->processed, 2u);
    EXPECT_EQ(result.summary.successful, 2u);
    const std::string original = "a = \"Open\"\nb = \"Close\"\n";
    const std::string complete = "a = \"Öffnen\"\nb = \"Schließen\"\n";
    // f3 and f4 keep their bytes, no file is half-translated, and no stray temporary files are
    // left in the project.
    EXPECT_EQ(files_under(project.path()),
              (std::map<std::string, std::string>{
                  {"f1.py", complete}, {"f2.py", complete}, {"f3.py", original}, {"f4.py", original}}));
}

}  // namespace
}  // namespace vantorell::inject
