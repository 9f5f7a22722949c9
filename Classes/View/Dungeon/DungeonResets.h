#pragma once

class NightmareStage;

/// What the player's VIP level allows for dungeon resets: how many per
/// dungeon and their price. Static operations only; main thread.
class DungeonResets {
public:
    /// Resets allowed per dungeon (`fbResetCnt` of the player's VIP row; 0
    /// without one).
    static int allowed();
    /// The price of the next paid reset of `dungeon`: purchase resetCount + 1
    /// of the VIP row's reset price group.
    static int nextPrice(const NightmareStage& dungeon);
    /// The dungeon's resets are used up and none is free.
    static bool usedUp(const NightmareStage& dungeon);
};
