// The event bus: listeners named by target and handler, tokens that remove what they added, and what a
// listener that adds or removes listeners during a post sees.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/events/EventBus.h"

using engine::EventBus;
using engine::EventListener;
using engine::Subscription;

namespace {

// Two handlers of the same signature on one target, so that tests can tell listeners apart by
// handler alone.
struct Counter {
    int calls = 0;
    int others = 0;
    void Hit(const void*, const void*) { ++calls; }
    void Other(const void*, const void*) { ++others; }
};

// Posting must not register the name as a side effect, which is why HasEvent is asked after the
// post.
TEST(EventBus, APostNobodyRegisteredForDoesNothing) {
    EventBus bus;
    bus.Post("Nobody");
    EXPECT_FALSE(bus.HasEvent("Nobody"));
}

TEST(EventBus, AListenerMadeAfreshRemovesTheOneAdded) {
    EventBus bus;
    Counter c;
    Subscription first = bus.Add("E", EventListener::Of<&Counter::Hit>(&c));
    // Listeners are compared by target and handler, so one built anew finds the one added before.
    // The first token is still held when the second listener goes in, and must not make it count
    // twice.
    EXPECT_TRUE(bus.Remove("E", EventListener::Of<&Counter::Hit>(&c)));
    Subscription second = bus.Add("E", EventListener::Of<&Counter::Hit>(&c));
    bus.Post("E");
    EXPECT_EQ(c.calls, 1);
    EXPECT_EQ(bus.ListenerCount("E"), 1u);
}

TEST(EventBus, ListenersDifferByTargetAndByHandler) {
    EventBus bus;
    Counter a, b;
    Subscription s1 = bus.Add("E", EventListener::Of<&Counter::Hit>(&a));
    Subscription s2 = bus.Add("E", EventListener::Of<&Counter::Other>(&a));
    Subscription s3 = bus.Add("E", EventListener::Of<&Counter::Hit>(&b));
    // This pair was never added, though b is the target of s3 and Other the handler of s2.
    // Matching on just one half would wrongly remove one of those.
    EXPECT_FALSE(bus.Remove("E", EventListener::Of<&Counter::Other>(&b)));
    EXPECT_TRUE(bus.Remove("E", EventListener::Of<&Counter::Hit>(&a)));
    bus.Post("E");
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(a.others, 1);
    EXPECT_EQ(b.calls, 1);
}

TEST(EventBus, TheNameKeepsAnEmptyEventAfterItsLastListener) {
    EventBus bus;
    Counter c;
    { Subscription s = bus.Add("E", EventListener::Of<&Counter::Hit>(&c)); }
    // The token's scope has ended and taken the listener with it. The name stays known with a
    // count of 0, unlike a name that was only posted.
    EXPECT_TRUE(bus.HasEvent("E"));
    EXPECT_EQ(bus.ListenerCount("E"), 0u);
    bus.Post("E");
    EXPECT_EQ(c.calls, 0);
}

TEST(EventBus, ATokenOutlivingTheBusOrItsListenerIsHarmless) {
    Counter c;
    Subscription kept;
    {
        EventBus bus;
        kept = bus.Add("E", EventListener::Of<&Counter::Hit>(&c));
        EXPECT_TRUE(bus.Remove("E", EventListener::Of<&Counter::Hit>(&c)));
        // Removed by hand first: the token's reset removes nothing else.
        Subscription again = bus.Add("E", EventListener::Of<&Counter::Hit>(&c));
        // An equal listener has been added since, so this shows that a token stands for its own
        // registration and not for whatever has the same target and handler.
        kept.Reset();
        EXPECT_EQ(bus.ListenerCount("E"), 1u);
        // Moving the live token out of the block makes it outlast the bus, with its listener still
        // registered when the bus goes.
        kept = std::move(again);
    }
    kept.Reset();  // the bus is gone
}

TEST(EventBus, SenderAndDataReachTheListener) {
    EventBus bus;
    // It keeps the bare pointers it is handed, so the test can compare addresses and show that
    // sender and data arrive unswapped.
    struct Probe {
        const void* sender = nullptr;
        const void* data = nullptr;
        void On(const void* s, const void* d) {
            sender = s;
            data = d;
        }
    } probe;
    Subscription s = bus.Add("E", EventListener::Of<&Probe::On>(&probe));
    int x = 0, y = 0;
    bus.Post("E", &x, &y);
    EXPECT_EQ(probe.sender, &x);
    EXPECT_EQ(probe.data, &y);
}

// A listener that changes the registrations of the name being posted.
struct Meddler {
    EventBus* bus = nullptr;
    // A pointer to the optional, because the meddler is set up before the victim is added.
    // Resetting the optional destroys the token, and that removes the victim in the middle of the
    // post.
    std::optional<Subscription>* victimToken = nullptr;
    Counter* newcomer = nullptr;
    // The tokens are kept here because a dropped one would remove the newcomer again at once.
    std::vector<Subscription> added{};
    int calls = 0;
    void RemoveVictim(const void*, const void*) {
        ++calls;
        victimToken->reset();
    }
    void AddNewcomer(const void*, const void*) {
        ++calls;
        added.push_back(bus->Add("E", EventListener::Of<&Counter::Hit>(newcomer)));
    }
    void RemoveSelf(const void*, const void*) {
        ++calls;
        // Removal goes through the bus by an equal listener, while the test still holds the token.
        bus->Remove("E", EventListener::Of<&Meddler::RemoveSelf>(this));
    }
};

TEST(EventBus, AListenerRemovedDuringAPostIsNotCalledByIt) {
    EventBus bus;
    Counter victim;
    std::optional<Subscription> victimToken;
    Meddler m{.bus = &bus, .victimToken = &victimToken, .newcomer = nullptr};
    // The meddler is added first so that it is called first. With the victim ahead of it, the
    // removal would come too late to show anything.
    Subscription first = bus.Add("E", EventListener::Of<&Meddler::RemoveVictim>(&m));
    victimToken = bus.Add("E", EventListener::Of<&Counter::Hit>(&victim));
    bus.Post("E");
    EXPECT_EQ(m.calls, 1);
    EXPECT_EQ(victim.calls, 0);
}

TEST(EventBus, AListenerAddedDuringAPostWaitsForTheNextOne) {
    EventBus bus;
    Counter newcomer;
    Meddler m{.bus = &bus, .victimToken = nullptr, .newcomer = &newcomer};
    Subscription first = bus.Add("E", EventListener::Of<&Meddler::AddNewcomer>(&m));
    bus.Post("E");
    EXPECT_EQ(newcomer.calls, 0);
    // The meddler adds the newcomer again during this post too, but the count of 1 shows that only
    // the registration from the first post was called.
    bus.Post("E");
    EXPECT_EQ(newcomer.calls, 1);
}

TEST(EventBus, AListenerMayRemoveItselfWhileCalled) {
    EventBus bus;
    Counter after;
    Meddler m{.bus = &bus, .victimToken = nullptr, .newcomer = nullptr};
    Subscription self = bus.Add("E", EventListener::Of<&Meddler::RemoveSelf>(&m));
    // This one stands right behind the listener that removes itself. Its 2 calls in two posts show
    // that the removal does not make the running post skip the next listener.
    Subscription next = bus.Add("E", EventListener::Of<&Counter::Hit>(&after));
    bus.Post("E");
    bus.Post("E");
    EXPECT_EQ(m.calls, 1);
    EXPECT_EQ(after.calls, 2);
}

}  // namespace
