/*
 * Checks that a time stamp is written as day.month.year in the local zone and without leading
 * zeros, both for a given stamp and for the current date. The clock is replaceable, so the current
 * date can be tested with a fixed stamp. One test changes the time zone of the whole process and
 * has to put it back.
 */
#include "engine/services/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using engine::LocalTime;

namespace {

// Builds a local time stamp, as the ranking screen would see it on that day.
std::time_t localStamp(int year, int month, int day, int hour, int minute) {
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    // Lets mktime work out whether daylight saving applies on that day; a fixed 0 could shift the
    // stamp by an hour.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

struct DateCase {
    int year, month, day, hour, minute;
    const char* expected;
};

void PrintTo(const DateCase& value, std::ostream* out) {
    *out << value.expected;
}

class LocalTimeTest : public testing::TestWithParam<DateCase> {
protected:
    // The clock is shared static state, so the fixed one must not reach later tests.
    void TearDown() override { LocalTime::setClock(nullptr); }
};

TEST_P(LocalTimeTest, FormatsDayMonthYearWithoutLeadingZeros) {
    const DateCase& date = GetParam();
    const std::time_t stamp = localStamp(date.year, date.month, date.day, date.hour, date.minute);
    EXPECT_EQ(LocalTime::formatDate(stamp), date.expected);
    LocalTime::setClock([stamp] { return stamp; });
    EXPECT_EQ(LocalTime::getCurrentDate(), date.expected);
}

// One minute before and the exact start of a new year check the day boundary, and 29 February
// covers a leap year.
INSTANTIATE_TEST_SUITE_P(Dates, LocalTimeTest,
                         testing::Values(DateCase{2026, 3, 7, 12, 0, "7.3.2026"},
                                         DateCase{2026, 12, 31, 23, 59, "31.12.2026"},
                                         DateCase{2027, 1, 1, 0, 0, "1.1.2027"},
                                         DateCase{2028, 2, 29, 8, 30, "29.2.2028"}));

TEST(LocalTimeZoneTest, UsesTheLocalZoneNotUtc) {
    // 23:30 UTC on 31 Dec is already New Year in Berlin.
    const char* previous = std::getenv("TZ");
    // Copied because the setenv below may invalidate the pointer from getenv.
    const std::string saved = previous ? previous : "";
    // POSIX offsets count westwards, so "-1" means one hour ahead of UTC. The stamp thus falls at
    // 00:30 on 1 January.
    setenv("TZ", "CET-1", 1);
    tzset();
    EXPECT_EQ(LocalTime::formatDate(static_cast<std::time_t>(1798759800)), "1.1.2027");
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        // A variable that was unset is removed again, since an empty TZ is not the same as none.
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
