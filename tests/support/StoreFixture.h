#pragma once
// A test of what Setting keeps: its own store in memory, and a log that records without echoing, so
// that the warnings a test provokes are read, not printed.

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/services/MemoryPreferencesStore.h"
#include "services/Setting.h"

namespace hexfuse::testing {

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    engine::MemoryPreferencesStore store;
    Setting::StoreBinding binding = Setting::UseStore(store);
};

}  // namespace hexfuse::testing
