#include "core/scan/scan_estimate.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vantorell::scan {
namespace {
using vantorell::testing::TempDir;

TEST(ScanEstimate, FromTheSizesOfSampleFiles) {
    TempDir none;
    none.write("notes.rst", std::string(5000, 'x'));
    EXPECT_EQ(estimate_strings_in_project(none.path().string(), "full"), 500);

    TempDir one;
    one.write("a.py", std::string(5000, 'x'));
    EXPECT_EQ(estimate_strings_in_project(one.path().string(), "full"), 100);
    TempDir small;
    small.write("a.py", std::string(60, 'x'));
    EXPECT_EQ(estimate_strings_in_project(small.path().string(), "full"), 10);
    // Characters, not bytes: 2500 Persian letters are 5000 bytes.
    TempDir persian;
    std::string text;
    for (int i = 0; i < 2500; ++i) text += "س";
    persian.write("a.py", text);
    EXPECT_EQ(estimate_strings_in_project(persian.path().string(), "full"), 50);
    // The fallback scan counts only text and data files.
    EXPECT_EQ(estimate_strings_in_project(one.path().string(), "fallback"), 500);
    EXPECT_EQ(estimate_strings_in_project((one / "missing").string(), "full"), 500);
}

TEST(ScanEstimate, ManyCandidatesScaleTheSampleUpToTenfold) {
    TempDir some;
    for (int i = 0; i < 250; ++i) some.write("f" + std::to_string(1000 + i) + ".py", std::string(1000, 'x'));
    // The first 100 give 100 x 20 = 2000; 250 candidates scale it by 2.5.
    EXPECT_EQ(estimate_strings_in_project(some.path().string(), "full"), 5000);

    TempDir many;
    for (int i = 0; i < 1500; ++i) many.write("f" + std::to_string(10000 + i) + ".js", std::string(100, 'x'));
    // 100 x 2 = 200, scaled by at most 10 (not 15).
    EXPECT_EQ(estimate_strings_in_project(many.path().string(), "full"), 2000);

    TempDir large;
    large.write("big.py", std::string(500000, 'x'));  // too large to sample
    large.write("ok.py", std::string(500, 'x'));
    EXPECT_EQ(estimate_strings_in_project(large.path().string(), "full"), 10);
}

}  // namespace
}  // namespace vantorell::scan
