/*
 * Tests write_file_atomic and read_file on a real temporary folder. A new file gets the default
 * mode under the current umask, and a replaced file keeps its mode, its owner and any symlink
 * pointing at it. A failed write names the target in its error and leaves no temporary file
 * behind. read_file returns binary content with embedded zero bytes and throws on a missing file.
 */
#include "core/io/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace vantorell::io {
namespace {
namespace fs = std::filesystem;
using vantorell::testing::read_all;
using vantorell::testing::TempDir;

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    // Keeps only the permission bits, dropping the file-type bits of st_mode.
    return st.st_mode & 07777;
}

// Nothing but the expected entries is left in the folder (no temporary files).
std::size_t entries_in(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

TEST(AtomicFile, WritesNewFileAndReplacesExistingOneKeepingItsMode) {
    TempDir dir;
    const fs::path file = dir / "out.txt";
    ASSERT_TRUE(write_file_atomic(file, "first"));
    EXPECT_EQ(read_all(file), "first");
    // umask can only be read by setting it, so it is set and at once restored; under umask 022 the
    // new file is expected at 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(mode_of(file), 0666 & ~mask);

    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_file_atomic(file, "second, longer text\n"));
    EXPECT_EQ(read_all(file), "second, longer text\n");
    EXPECT_EQ(mode_of(file), 0600u);
    // One entry means the replacement left no temporary file in the folder.
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(AtomicFile, KeepsTheOwnerWhenAllowedTo) {
    // Only root may chown a file to another user, so other runs skip.
    if (::geteuid() != 0) GTEST_SKIP() << "only a privileged run can hand a file to another owner";
    TempDir dir;
    const fs::path file = dir.write("owned.txt", "old");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(write_file_atomic(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

TEST(AtomicFile, FollowsSymlinkToItsTarget) {
    TempDir dir;
    const fs::path target = dir.write("real/target.json", "old");
    const fs::path link = dir / "link.json";
    fs::create_symlink(target, link);
    ASSERT_TRUE(write_file_atomic(link, "new"));
    // The link must survive as a link, with the new content going to its target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_all(target), "new");
}

TEST(AtomicFile, FailureLeavesNothingBehindAndSaysWhy) {
    TempDir dir;
    const auto missing_parent = write_file_atomic(dir / "no/such/folder/f.txt", "x");
    EXPECT_FALSE(missing_parent);
    EXPECT_NE(missing_parent.error.find("f.txt"), std::string::npos);

    fs::create_directory(dir / "a_folder");
    dir.write("a_folder/keep.txt", "kept");
    const auto onto_folder = write_file_atomic(dir / "a_folder", "x");
    EXPECT_FALSE(onto_folder);
    EXPECT_EQ(read_all(dir / "a_folder/keep.txt"), "kept");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(AtomicFile, ReadFileReportsMissingFile) {
    TempDir dir;
    EXPECT_EQ(read_file(dir.write("b.bin", std::string("a\0b", 3))), std::string("a\0b", 3));
    EXPECT_THROW(read_file(dir / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace vantorell::io
