#pragma once
#include <string>

#include "engine/core/Geometry.h"

class BattleRewardLayer;

namespace tkclient {

/// How a player reads and leaves the battle reward page, wherever it shows
/// (the main scene's page, or over the dungeon map).
namespace RewardPage {

/// The page counts its numbers up before a tap means "go on".
constexpr unsigned long long kReadFrames = 60;
/// The page's reward lines joined by "; ", or "none".
std::string summary(BattleRewardLayer* page);
/// A point that leaves the page: its middle, or just above the reward list
/// when the list lies there (its icons open previews).
eng::Point goOn(BattleRewardLayer* page);

}  // namespace RewardPage

}  // namespace tkclient
