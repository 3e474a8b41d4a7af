#pragma once
// A test that plays the real game: every GamePlayer operation, and a start that fails the test when the
// battle never comes up.

#include <gtest/gtest.h>

#include "tests/support/GamePlayer.h"

namespace hexfuse::testing {

class GameFixture : public ::testing::Test, public GamePlayer {
protected:
    void StartGame(std::uint64_t seed = 1, std::unique_ptr<engine::Backend> window = nullptr) {
        ASSERT_TRUE(GamePlayer::StartGame(seed, std::move(window))) << "the battle never started";
    }
};

}  // namespace hexfuse::testing
