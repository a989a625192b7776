/*
 * Tests the shell's text and geometry helpers without a running window: status-bar strings for
 * progress, counters and the current file, centring a window rectangle, the layout of the guide
 * text, and UI config lookups with their fallback values. Each case calls one function and
 * compares the string or number it returns.
 */
#include <gtest/gtest.h>

#include "config/ui_config.h"
#include "core/shell/guide_text.h"
#include "core/shell/status_text.h"
#include "core/shell/window_geometry.h"
#include "core/text/py_text.h"
#include "core/text/utf8.h"

namespace vantorell::shell {
namespace {

TEST(StatusText, ProgressIsClampedAndShownAsWholePercent) {
    struct Case {
        double progress;
        double bar;
        const char* text;
    };
    // Progress is clamped to 0..100 for the bar, and the label truncates toward zero rather than
    // rounding. So 99.99 shows 99٪, and -5 and 150 become 0 and 100.
    for (const Case& c : {Case{-5, 0, "0٪"}, Case{150, 100, "100٪"}, Case{42.7, 42.7, "42٪"},
                          Case{99.99, 99.99, "99٪"}}) {
        EXPECT_DOUBLE_EQ(clamp_progress(c.progress), c.bar);
        EXPECT_EQ(percent_text(c.progress), c.text);
    }
}

TEST(StatusText, CountersFollowTheScanType) {
    // An empty or unrecognised scan type falls back to the Strings label with 📝. The type gui
    // switches to Elements and fallback to 🔄, and counts get comma thousands separators.
    EXPECT_EQ(strings_counter_text(0, "gui"), "🎯 Elements: 0");
    EXPECT_EQ(strings_counter_text(1200000, ""), "📝 Strings: 1,200,000");
    EXPECT_EQ(strings_counter_text(1234, "fallback"), "🔄 Strings: 1,234");
    EXPECT_EQ(strings_counter_text(5, "full"), "📝 Strings: 5");
    EXPECT_EQ(files_counter_text(12345), "📁 Files: 12,345");
    // For full the prefix is the 🔍 icon plus one space; any other type gives an empty prefix.
    EXPECT_EQ(scan_type_prefix("full") + "🔍 x", "🔍 🔍 x");
    EXPECT_EQ(scan_type_prefix("other"), "");
}

TEST(StatusText, LongFilePathsKeepTheirEnd) {
    const std::string sixty(60, 'a');
    EXPECT_EQ(current_file_text(sixty), "🔍 Processing: " + sixty);
    // 61 code points, mostly Persian: the cut counts characters, not bytes.
    const std::string long_path = "b" + std::string() + [] {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "س";
        return s;
    }();
    const std::string shown = current_file_text(long_path);
    // 61 code points exceed the 60-point limit, so the label keeps "..." followed by the last 57
    // code points, 3 + 57 = 60, cut by characters so no multi-byte letter is split.
    EXPECT_EQ(shown, "🔍 Processing: ..." + text::cp_right(long_path, 57));
    // Both a missing path and an empty path blank the label rather than printing the bare prefix.
    EXPECT_EQ(current_file_text(std::nullopt), "");
    EXPECT_EQ(current_file_text(std::string()), "");
    EXPECT_EQ(current_language_text(std::string("Python")), "🌐 Language: Python");
}

TEST(WindowGeometry, CentresWithWholeHalves) {
    // Halves are taken by integer division: 1921/2 = 960 and 1001/2 = 500 give x = 460, and 1081/2
    // = 540 and 601/2 = 300 give y = 240.
    const Rect r = centred(1921, 1081, 1001, 601);
    EXPECT_EQ(r.x, 960 - 500);
    EXPECT_EQ(r.y, 540 - 300);
    // The expected sizes pin the minimum rule: width 1 comes back as 1024 and is centred from that
    // width, height 600 is kept, and height 99 comes back as 768.
    const Rect small = centred_with_minimum(1920, 1080, 1, 600);
    EXPECT_EQ(small.width, 1024);
    EXPECT_EQ(small.height, 600);
    EXPECT_EQ(small.x, 960 - 512);
    EXPECT_EQ(centred_with_minimum(1920, 1080, 500, 99).height, 768);
}

TEST(GuideText, LayoutOfTheGuide) {
    const std::string guide = guide_text();
    // rfind with position 0 is a starts-with check, and the eight-space indentation and blank
    // lines are part of the asserted layout.
    EXPECT_EQ(guide.rfind("\n        🔍 Deza Rariziv Azuravu Guide\n\n        📁 **Project Selection:**\n", 0),
              0u);
    EXPECT_NE(guide.find("        • Press Enter to save or Escape to cancel\n\n        🔍 **Filter"),
              std::string::npos);
    const std::string tail = "        • Inject to Individual Files\n        ";
    // The guide must end with its last bullet, a newline and eight trailing spaces.
    EXPECT_EQ(guide.substr(guide.size() - tail.size()), tail);
}

TEST(UiConfig, LookupsFallBackToNormal) {
    const auto& config = config::ui_config();
    EXPECT_EQ(config.WINDOW_TITLE, "Deza rariziv azuravu - Vantorell");
    // Unknown font, button and padding names fall back to the normal entries: the size-10 regular
    // font, 10x32 buttons and padding 10, and padding with no argument also gives 10.
    EXPECT_EQ(config.get_font("title"), (config::FontSpec{"Tahoma", 14, true}));
    EXPECT_EQ(config.get_font("nonsense"), (config::FontSpec{"Tahoma", 10, false}));
    EXPECT_EQ(config.get_button_size("xlarge"), std::make_pair(14, 44));
    EXPECT_EQ(config.get_button_size("huge"), std::make_pair(10, 32));
    EXPECT_EQ(config.get_padding("large"), 15);
    EXPECT_EQ(config.get_padding("missing"), 10);
    EXPECT_EQ(config.get_padding(), 10);
}

}  // namespace
}  // namespace vantorell::shell
