#pragma once
// Keeps every running routine with its owner and resumes each when its wait is over. Engine-internal:
// components reach it through Component::StartRoutine.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineId Start(Component& owner, Routine routine, std::uint64_t frame);
    void Stop(RoutineId id);
    void StopAllOf(const Component* owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RunningCount() const;
    // Adds the frame time to every waiting routine and resumes those whose wait is over, in start order;
    // answers how many it resumed.
    std::size_t ResumeDue(std::uint64_t frame, double frameTime);
    // Seconds until the first routine waiting on time is due: 0 when one waits for the next frame, a
    // very large number when none waits.
    double SecondsToNextResume() const;

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine routine;
        std::uint64_t waitFrame;  // frame in which it last suspended; never resumed in that same frame
        double waited = 0;
        bool stopped = false;
        bool running = false;
    };
    void Step(Entry& entry, std::uint64_t frame);
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
