#pragma once
// The long-lived host of background routines (the remote score log runs its request on it). It lives in
// the boot scene next to DontDestroyOnLoad, so a reload of the battle scene never cuts a request short.
// It also carries, across that reload, which game the next battle plays.

#include <optional>
#include <string>
#include <utility>

#include "platform/Component.h"
#include "platform/SingleInstance.h"

namespace hexfuse {

class GameCtrl : public engine::Component, public engine::SingleInstance<GameCtrl, "GameCtrl"> {
public:
    // What the next battle scene plays: a new or stored normal game (a new play), the normal game
    // stored when the daily game began (no new play: it goes on), or the daily game of a UTC date.
    struct NextBattle {
        std::optional<std::string> dailyDate;
        bool countsAsPlay = true;
    };
    void PlayNext(NextBattle next) { next_ = std::move(next); }
    // The request, once: a later battle (a restart, the next run) is a normal new play again.
    NextBattle TakeNext() { return std::exchange(next_, NextBattle{}); }

private:
    NextBattle next_;
};

}  // namespace hexfuse
