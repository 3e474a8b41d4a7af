#pragma once
// The current UTC time, from one place, so that a test can set the date.

#include <chrono>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint UtcNow() const = 0;
};

class SystemClock : public Clock {
public:
    TimePoint UtcNow() const override { return std::chrono::system_clock::now(); }
};

// Stands still at the time it is given.
class FixedClock : public Clock {
public:
    explicit FixedClock(TimePoint now) : now_(now) {}
    void Set(TimePoint now) { now_ = now; }
    TimePoint UtcNow() const override { return now_; }

private:
    TimePoint now_;
};

}  // namespace engine
