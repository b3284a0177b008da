// The one clock of the simulator: show clock, the uptime of show version and
// the VTP modification stamp read it. Tests replace its source to get fixed
// times; nothing else in the engine asks the system for the time.
#pragma once

#include <functional>

namespace tw::sim {

// A moment of the local clock, broken down.
struct LocalTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;
    int second = 0;
};

class Clock {
public:
    using Source = std::function<LocalTime()>;

    // Starts on the system's local time and marks the start at once.
    Clock();

    LocalTime now() const { return source_(); }
    // Replaces where the time comes from (tests); the start is kept.
    void replace(Source source) { source_ = std::move(source); }

    // Remembers now() as the moment the simulator window was loaded.
    void mark_start() { started_ = now(); }
    const LocalTime& started() const { return started_; }

    // Whole minutes from the start to now; whole days count, so the value
    // keeps growing across midnight, and a clock set back gives 0.
    long minutes_since_start() const;

private:
    Source source_;
    LocalTime started_;
};

}  // namespace tw::sim
