/*
 * Measures uptime as the difference of two minute numbers built from local calendar fields.
 */
#include "sim/app/clock.h"

#include <chrono>
#include <ctime>

namespace tw::sim {

namespace {

LocalTime system_local_time() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Minutes since 1970-01-01 of a broken-down time, seconds ignored.
long minute_number(const LocalTime& t) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{t.year}, month{static_cast<unsigned>(t.month)},
                                        std::chrono::day{static_cast<unsigned>(t.day)}};
    // 1970-01-02 01:05 gives 1 * 1440 + 60 + 5 = 1505.
    return static_cast<long>(day.time_since_epoch().count()) * 1440 + t.hour * 60 + t.minute;
}

}  // namespace

// source_ must be set first, since mark_start() calls it through now().
Clock::Clock() : source_(system_local_time) { mark_start(); }

long Clock::minutes_since_start() const {
    // Seconds drop out before the subtraction, so 10:00:59 to 10:01:00 counts as one minute.
    const long minutes = minute_number(now()) - minute_number(started_);
    return minutes < 0 ? 0 : minutes;
}

}  // namespace tw::sim
