#pragma once

/// The highest `maxLevelId` at which each hub button is still locked: grey,
/// and its press shows the button's alert. The upgrade button is only
/// greyed (in the first tutorial variant), never locked. Constants only.
struct HomeLocks {
    static constexpr int kFb = 105;
    static constexpr int kTrade = 105;
    static constexpr int kTech = 200;
    static constexpr int kDaily = 200;
    static constexpr int kGuild = 202;
    static constexpr int kPk = 204;
    static constexpr int kReport = 204;
    static constexpr int kMusou = 205;
    static constexpr int kEvolve = 206;
    static constexpr int kUpgradeGrey = 104;
    /// The world boss shows on the daily button above this level.
    static constexpr int kWorldBoss = 200;
};
