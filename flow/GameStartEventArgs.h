#pragma once

#include "framework/event/GameEventArgsOf.h"

namespace tervane {

/// Fired once per level by the main menu's start button (sender: the menu form); starts play.
class GameStartEventArgs final : public framework::GameEventArgsOf<GameStartEventArgs> {
public:
    /// Borrows an instance from the reference pool for `Fire`.
    static GameStartEventArgs* Create();
    void Clear() override {}
};

/// Defined for a game-end notification; nothing fires or handles it.
class GameEndEventArgs final : public framework::GameEventArgsOf<GameEndEventArgs> {
public:
    static GameEndEventArgs* Create();
    void Clear() override {}
};

}  // namespace tervane
