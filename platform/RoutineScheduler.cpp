/*
 * Runs coroutines through one path: Start and ResumeDue both call Step, which resumes a body until
 * its next wait or its end. While iterating_ is above zero a finished or stopped entry keeps its
 * place in entries_, and Compact erases it once the outermost call is done. Entries live behind
 * unique_ptr, so a reference to one survives the growth of entries_ when a body starts another
 * routine.
 */
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace engine {

RoutineId RoutineScheduler::Start(Component& owner, Routine routine, std::uint64_t frame) {
    // Ids count from 1, so 0 stands for no routine.
    if (!routine.Valid())
        return 0;
    const RoutineId id = nextId_++;
    auto entry = std::make_unique<Entry>(Entry{id, &owner, std::move(routine), frame});
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // A count rather than a flag, since a body may call Start itself: the inner call goes from 1
    // to 2 and back, and its Compact leaves the outer Step's entry alone.
    ++iterating_;
    Step(ref, frame);
    --iterating_;
    // A routine that ended in its first step is gone after this.
    Compact();
    return id;
}

namespace {

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

}  // namespace

void RoutineScheduler::Step(Entry& entry, std::uint64_t frame) {
    entry.running = true;
    entry.routine.Promise().wait = RoutineWait::None;
    entry.routine.Resume();
    entry.running = false;
    if (const std::exception_ptr error = std::exchange(entry.routine.Promise().error, nullptr))
        Log::Error("A routine of " + entry.owner->gameObject().Name() +
                   " ended by an exception: " + MessageOf(error));
    entry.waitFrame = frame;
    entry.waited = 0;
    if (entry.routine.Done() || entry.stopped)
        Finish(entry);
}

// A coroutine may be destroyed only while suspended, so a body that stops itself is just marked
// here, and Step calls Finish again once it has suspended or ended.
void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    // Destroying the frame runs the body's scope guards; the entry itself goes at the next compaction.
    if (!entry.running)
        entry.routine = Routine();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && !e->stopped)
            Finish(*e);
    Compact();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.owner == owner && !e.stopped)
            Finish(e);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](auto& e) { return e->id == id && !e->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->stopped; });
}

std::size_t RoutineScheduler::ResumeDue(std::uint64_t frame, double frameTime) {
    std::size_t resumed = 0;
    ++iterating_;
    // Routines started while resuming are appended and have already run their first step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // A stopped entry may have no promise left to read. Started in frame 5, a routine has
        // waitFrame 5 and is first considered in frame 6; with frames of 1/60 s, a wait of 0.05 s
        // then ends in frame 8.
        if (e.stopped || e.waitFrame >= frame)
            continue;
        const auto& promise = e.routine.Promise();
        if (promise.wait == RoutineWait::Seconds) {
            e.waited += frameTime;
            // Sums of 1/60 land a hair below round values; a tolerance keeps "3 frames = 0.05 s" exact.
            if (e.waited + 1e-7 < promise.waitSeconds)
                continue;
        }
        Step(e, frame);
        ++resumed;
    }
    --iterating_;
    Compact();
    return resumed;
}

double RoutineScheduler::SecondsToNextResume() const {
    double soonest = std::numeric_limits<double>::max();
    for (const auto& e : entries_) {
        if (e->stopped || e->running)
            continue;
        const auto& promise = e->routine.Promise();
        // With 0.5 s counted of a 2 s wait this gives 1.5; max turns a negative wait into 0.
        soonest = std::min(soonest, promise.wait == RoutineWait::Seconds
                                        ? std::max(0.0, promise.waitSeconds - e->waited)
                                        : 0.0);
    }
    return soonest;
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0)
        return;
    std::erase_if(entries_, [](const auto& e) {
        if (e->stopped && !e->running) {
            e->routine = Routine();
            return true;
        }
        return false;
    });
}

}  // namespace engine
