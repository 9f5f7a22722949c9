#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GameData.h"
#include "Role.h"

namespace devserver {

/// One granted item of a reward list (no card record follows it).
struct RewardItem {
    /// Reward types the server grants.
    static constexpr int kSilver = 1;
    static constexpr int kGold = 2;
    static constexpr int kExp = 5;

    int rewardType = 0;
    int itemId = 0;
    int count = 0;
};

/// The records the server writes into its answers and pushes, each in the
/// field order the client reads it. Static operations only; every one
/// returns the record's bytes, ready to be placed in a body.
class Records {
public:
    /// How many cards a role's bag holds (the role has no VIP level here).
    static constexpr int kBagSize = 50;

    /// Role base record: str playerId | u8 sex | str playerName | u8 avatarId.
    static std::string roleBase(const Role& role);
    /// The id other players type to find a role: 100000 + the number of its
    /// player id, fixed for the role's life.
    static std::string searchId(const Role& role);
    /// The whole enter-game answer: the role base record and the rest of the
    /// role, the level-dependent values from `level`; `lastBattleId` names
    /// the role's unfinished battle ("" for none).
    static std::string enterGame(const Role& role, const LevelRow& level, const std::string& lastBattleId);
    /// Card record: str playerCardId | i32 cardId | i32 level | i32 curExp |
    /// i32 attack | i32 hp | i32 createTime | u8 isLock | i16 n skills
    /// (i32 openLev | i32 skillId) | i16 0 equipment | u8 evolveStatus.
    static std::string card(const OwnedCard& card, bool isLock, const GameData& data);
    /// The same with `skills` in place of the card table's.
    static std::string card(const OwnedCard& card, bool isLock, const GameData& data,
                            const std::vector<CardSkillRow>& skills);
    /// The same with `equipment` (i16 n | n × equipment record) in place of none.
    static std::string card(const OwnedCard& card, bool isLock, const GameData& data,
                            const std::vector<CardSkillRow>& skills, const std::string& equipment);
    /// Skill list of a card record: i16 n | n × (i32 openLev | i32 skillId).
    static std::string skills(const std::vector<CardSkillRow>& skills);
    /// Card group record: i32 cardGroupId | i16 n | n × str playerCardId.
    static std::string group(int groupId, const std::vector<std::string>& playerCardIds);
    /// Asset record of push 9003 and the three counts after it.
    static std::string assets(const Role& role, const LevelRow& level, int updateTime);
    /// Reward record: u8 rewardType | i32 itemId | i32 count | u8 0.
    static std::string reward(const RewardItem& item);
    /// Push 9002: i16 n | n reward records | i16 `target` (1: the client's
    /// dungeon reward page, 0: none).
    static std::string rewardList(const std::vector<RewardItem>& items, int target);

    /// A time in seconds as the i32 the wire carries (clamped).
    static int wireTime(std::int64_t seconds);
};

}  // namespace devserver
