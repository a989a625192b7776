/*
 * Tests the local-time stamp formatters and the ISO parser. The fixture pins TZ to UTC so that
 * local time equals UTC and the expected strings hold on any machine, then puts the caller's TZ
 * back after each test.
 */
#include "core/text/time_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace vantorell::text {
namespace {

class TimeStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved_ = tz;
        had_tz_ = tz != nullptr;
        // tzset must follow setenv so the C library rereads TZ before any local-time conversion in
        // the test.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        // Restores the earlier state exactly: TZ is unset again if it was absent, because setting
        // it to an empty value would not be the same.
        if (had_tz_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Whole seconds plus microseconds, the precision the stamps carry.
    static Clock::time_point at(std::time_t secs, long micros) {
        return Clock::from_time_t(secs) + std::chrono::microseconds(micros);
    }

private:
    std::string saved_;
    bool had_tz_ = false;
};

TEST_F(TimeStampTest, FormatsTheProgramsStampForms) {
    const auto t = at(1797262712, 123456);  // 2026-12-14 15:38:32.123456 UTC
    EXPECT_EQ(iso_local(t), "2026-12-14T15:38:32.123456");
    // The fraction is left out only when the microseconds are zero; otherwise six digits are
    // always printed, as 5 becomes .000005.
    EXPECT_EQ(iso_local(at(1797262712, 0)), "2026-12-14T15:38:32");  // no fraction at zero
    EXPECT_EQ(iso_local(at(1797262712, 5)), "2026-12-14T15:38:32.000005");
    EXPECT_EQ(format_local(t, kStampSeconds), "2026-12-14 15:38:32");
    EXPECT_EQ(format_local(t, kStampMinutes), "2026-12-14 15:38");
    EXPECT_EQ(format_local(t, kStampFileName), "20261214_153832");
    EXPECT_DOUBLE_EQ(epoch_seconds(t), 1797262712.123456);
}

TEST_F(TimeStampTest, ParsesIsoTextWithAndWithoutFraction) {
    EXPECT_EQ(parse_iso_local("2026-12-14T15:38:32.123456"), at(1797262712, 123456));
    EXPECT_EQ(parse_iso_local("2026-12-14T15:38:32"), at(1797262712, 0));
    // A short fraction is padded on the right, so .5 reads as 500000 microseconds.
    EXPECT_EQ(parse_iso_local("2026-12-14T15:38:32.5"), at(1797262712, 500000));
    // A space separator, a zone offset, a bare dot, month 13, junk and empty text each yield an
    // empty optional rather than an exception.
    for (const char* bad : {"2026-12-14 15:38:32", "2026-12-14T15:38:32+00:00",
                            "2026-12-14T15:38:32.", "2026-13-14T15:38:32", "garbage", ""}) {
        EXPECT_FALSE(parse_iso_local(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace vantorell::text
