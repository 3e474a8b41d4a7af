#pragma once
// The player's statistics: the games played to their end and their scores, the highest number reached
// and in how many games, and the merges, explosions, longest chain and time of play of every game. They
// live in the preferences under keys of their own (Setting.h lists them), beside the record and the
// play count, which keep their own meaning.
//
// A game counts when it ends for good, at the game-over screen: a game continued after its first game
// over is one game, and a game left by a restart is none. Merges, explosions and the chain count as they
// happen, in every game but the tutorial's scripted moves. The time of play is the time the board is
// played with no dialog open; it is kept in memory and stored at the end of a game and whenever the
// application is paused, so a frame never writes the preferences for it.
//
// A stored value that this class does not write (a negative count, a score that is no decimal integer
// within the header's range, a number off the board's, a list of scores that is not one) reads as
// none, with a warning, and is replaced by the next count.

#include <cstdint>
#include <vector>

namespace hexfuse {

class Statistics {
public:
    // The chart of the dialog shows the scores of this many last games.
    static constexpr std::size_t ScoresKept = 30;

    struct Summary {
        std::int32_t played = 0;
        std::int64_t best = 0;
        // The total of the scores over the games played, rounded down; 0 before the first game.
        std::int64_t average = 0;
        // 0 before the first game.
        std::int32_t highestNumber = 0;
        // The games that reached highestNumber.
        std::int32_t highestNumberGames = 0;
        std::int32_t merges = 0;
        std::int32_t explosions = 0;
        // The most merges of one move.
        std::int32_t longestChain = 0;
        // Whole seconds, the time not yet stored included.
        std::int64_t playSeconds = 0;
        // Oldest first, at most ScoresKept.
        std::vector<std::int64_t> lastScores;
    };

    static Summary Read();

    // One merge of a move; chain is the move's merges so far, this one included.
    static void CountMerge(std::int32_t chain);
    // Three 8s that exploded; their merge is counted by CountMerge.
    static void CountExplosion();
    // A game ended for good with this score and highest number.
    static void CountGame(std::int64_t score, std::int32_t highestNumber);
    static void AddPlayTime(double seconds);
    // Stores the whole seconds of play added since the last call; the fraction waits for the next.
    static void StorePlayTime();
};

}  // namespace hexfuse
