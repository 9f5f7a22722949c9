#pragma once
// Wire bodies of the session's records, built with the game's own writers,
// for scripted answers in tests. Header-only.
#include <string>
#include <vector>

#include "support/game/Body.h"

namespace eng::test {

/// One owned card as the card record carries it.
struct CardRow {
    std::string playerCardId = "pc-1";
    int cardId = 1001;
    int level = 1;
    int curExp = 0;
    int attack = 100;
    int hp = 300;
    int createTime = 0;
    int isLock = 0;
    std::vector<std::pair<int, int>> skills;  ///< (openLev, skillId)
    int evolveStatus = 0;
};

/// A card row with the fields the card lists sort and filter on.
inline CardRow cardRow(const char* playerCardId, int cardId, int createTime, int isLock = 0)
{
    CardRow row;
    row.playerCardId = playerCardId;
    row.cardId = cardId;
    row.createTime = createTime;
    row.isLock = isLock;
    return row;
}

/// A role as the enter-game answer carries it (the fields tests vary; the
/// rest are written as zero or empty).
struct RoleRow {
    std::string playerId = "p-1";
    int sex = 1;
    std::string playerName = "Liu Bei";
    int avatarId = 1;
    int level = 5;
    int vipLevel = 0;
    int cardCount = 4;
    int groupCount = 1;
    int hp = 1250;
    int hasReward = 0;
    int vipActionPoint = 0;
    int vipTrade = 0;
    std::string lastBattleId;
    /// Past the tutorial's last step: the hub opens without the tutorial
    /// overlay. A new player's is 0.
    int maxGuideId = 98;
    int quindleSuperIO = 1;
    int payShareSwitch = 1;
    int hasTrophyReward = 0;
};

/// `str playerId | u8 sex | str playerName | u8 avatarId`.
inline std::string roleBaseRecord(const RoleRow& role)
{
    return Body().str(role.playerId).u8(role.sex).str(role.playerName).u8(role.avatarId);
}

/// The whole enter-game answer (command 3).
inline std::string gameStartRecord(const RoleRow& r)
{
    Body b;
    b.raw(roleBaseRecord(r));
    b.i32(r.level).i32(r.vipLevel).u8(0).i32(r.cardCount).i32(r.groupCount).i32(r.hp).str("s-" + r.playerId);
    b.u8(r.hasReward).str(r.lastBattleId).i32(60).i32(20).i32(0).u8(0);
    b.i32(r.vipActionPoint).i32(0).i32(0).i32(101).u8(r.hasTrophyReward).i32(r.vipTrade).i32(r.maxGuideId);
    b.u8(0).u8(0).u8(0).u8(0).str("inv").u8(r.quindleSuperIO).i32(0).i32(0).i32(0);
    b.u8(0).u8(0).u8(0).u8(0).u8(0).u8(r.payShareSwitch).u8(0).u8(0).u8(0).u8(0);
    return b;
}

/// The account part of the login answer with these roles.
inline std::string loginAnswer(int version, const std::string& userId, int result, const std::vector<RoleRow>& roles,
                               int serverTime)
{
    Body b;
    b.i32(version).str(userId).u8(result).str("Zhao Yun").i16(static_cast<short>(roles.size()));
    for (const RoleRow& role : roles) b.raw(roleBaseRecord(role));
    b.i32(serverTime);
    return b;
}

/// The card record.
inline std::string cardRecord(const CardRow& c)
{
    Body b;
    b.str(c.playerCardId).i32(c.cardId).i32(c.level).i32(c.curExp).i32(c.attack).i32(c.hp).i32(c.createTime);
    b.u8(c.isLock).i16(static_cast<short>(c.skills.size()));
    for (auto [openLev, skillId] : c.skills) b.i32(openLev).i32(skillId);
    b.i16(0).u8(c.evolveStatus);
    return b;
}

/// The group record `i32 cardGroupId | i16 n | n × str playerCardId`.
inline std::string groupRecord(int groupId, const std::vector<std::string>& ids)
{
    Body b;
    b.i32(groupId).i16(static_cast<short>(ids.size()));
    for (const std::string& id : ids) b.str(id);
    return b;
}

/// The card list answer (command 100).
inline std::string cardListAnswer(const std::string& reinforceId, const std::vector<CardRow>& cards, int groupId,
                                  const std::vector<std::string>& groupIds)
{
    Body b;
    b.str(reinforceId).i16(static_cast<short>(cards.size()));
    for (const CardRow& card : cards) b.raw(cardRecord(card));
    b.raw(groupRecord(groupId, groupIds));
    return b;
}

/// The asset record of push 9003 (without the three trailing counts).
inline std::string assetRecord(const std::string& playerId, int level, int gold, int updateTime)
{
    return Body().str(playerId).i32(level).i32(0).i32(0).i32(gold).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(
        updateTime);
}

}  // namespace eng::test
