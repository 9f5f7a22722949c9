/*
 * Turns role, card, group and reward data into the byte strings the server sends. Each function
 * appends fixed fields to a BodyWriter in wire order and hands the bytes back, so larger records
 * nest smaller ones with raw(), as enterGame does with the role base. The short card overloads
 * fill in a default and pass on to the longest one, which does the writing. Nothing is kept
 * between calls and the role is only read.
 */
#include "Records.h"

#include <algorithm>
#include <limits>

#include "engine/core/TextUtil.h"
#include "util/BodyWriter.h"

namespace devserver {
namespace {

// The shares of a kind the role is still owed a reward for (command 38).
int sharesOwed(const Role& role, int kind)
{
    // A kind without an entry counts as 0 owed. Looking it up with find works on the const role
    // and adds no entry to the map.
    auto owed = role.shareRewards.find(kind);
    return owed == role.shareRewards.end() ? 0 : owed->second;
}

}  // namespace

std::string Records::searchId(const Role& role)
{
    // Drops the first character of the player id and adds 100000 to the number left, so "p7" gives
    // "100007". The id must not be empty: substr(1) throws on an empty view.
    return std::to_string(100000 + eng::text::toInt64(std::string_view(role.playerId).substr(1)));
}

int Records::wireTime(std::int64_t seconds)
{
    // Clamping comes before the cast, so a negative time becomes 0 and one past 2147483647 stays
    // at that value instead of wrapping.
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}

std::string Records::roleBase(const Role& role)
{
    return BodyWriter().str(role.playerId).u8(role.sex).str(role.name).u8(role.avatarId);
}

std::string Records::enterGame(const Role& role, const LevelRow& level, const std::string& lastBattleId)
{
    const int superIO = role.superFeatures ? 1 : 0;
    // Index 0 holds kind 1, so owed[2] goes out as sysCntType3.
    const int owed[] = {sharesOwed(role, 1), sharesOwed(role, 2), sharesOwed(role, 3)};
    BodyWriter body;
    // The fields carry no names on the wire. Adding, dropping, resizing or swapping one shifts
    // everything the client reads after it.
    body.raw(roleBase(role))
        .i32(role.level)
        .i32(0)                           // vipLevel
        .u8(role.guideStep == 0 ? 1 : 0)  // isNewBie: until the first tutorial step is saved
        .i32(level.cardInGroup)
        .i32(level.cardGroupCnt)
        .i32(level.hp)
        .str(searchId(role))
        .u8(0)  // hasReward
        .str(lastBattleId)
        .i32(kBagSize)
        .i32(level.friendCnt)
        .i32(0)                     // totalBuyGold
        .u8(0)                      // hasFriendReq
        .i32(role.shop.actionBuys)  // vipActionPoint: today's
        .i32(role.shop.bagBuys)     // vipBag
        .i32(role.shop.friendBuys)  // vipFriend
        .i32(role.campaign.maxLevelId)
        .u8(0)                // hasTrophyReward
        .i32(0)               // vipTrade
        .i32(role.guideStep)  // maxGuideId
        .u8(0)                // bindType
        .u8(0)                // isMusouLose
        .u8(0)                // hasApplyTrophyReward
        .u8(0)                // newEvent
        .str(role.inviterId)  // inviteId
        .u8(superIO)          // quindleSuperIO
        .i32(owed[0])         // sysCntType1
        .i32(owed[1])         // sysCntType2
        .i32(owed[2])         // sysCntType3
        .u8(0)                // shopBuy2
        .u8(0)                // shopBuy3
        .u8(0)                // shopBuy4
        .u8(0)                // shopBuy1
        .u8(0)                // isPaid
        .u8(2)                // payShareSwitch: payment entry on, sharing off
        .u8(0)                // versionSuperIO
        .u8(0)                // hasLevelReward
        .u8(0)                // hasRewardSign
        .u8(0);               // hasTrophyDailyReward
    return body;
}

std::string Records::card(const OwnedCard& card, bool isLock, const GameData& data)
{
    // Uses the card table's skills. For a card whose skills a command changed (Role::cardSkills),
    // the caller has to pass its own list to the next overload.
    return Records::card(card, isLock, data, data.skills(card.cardId));
}

std::string Records::card(const OwnedCard& card, bool isLock, const GameData& data,
                          const std::vector<CardSkillRow>& skills)
{
    // The lone i16 0 is an equipment list with a count of zero and no entries.
    return Records::card(card, isLock, data, skills, BodyWriter().i16(0));
}

std::string Records::card(const OwnedCard& card, bool isLock, const GameData& data,
                          const std::vector<CardSkillRow>& skills, const std::string& equipment)
{
    // Attack and hp are not stored with the card; they are worked out from its id and level at
    // each write.
    const auto [attack, hp] = data.stats(card.cardId, card.level);
    BodyWriter body;
    body.str(card.playerCardId)
        .i32(card.cardId)
        .i32(card.level)
        .i32(card.exp)
        .i32(attack)
        .i32(hp)
        .i32(wireTime(card.createTime))
        .u8(isLock ? 1 : 0)
        .raw(Records::skills(skills))
        .raw(equipment)
        .u8(card.evolveStatus);
    return body;
}

std::string Records::skills(const std::vector<CardSkillRow>& skills)
{
    BodyWriter body;
    // The count goes out in 16 bits ahead of the entries, so the list must stay within 32767.
    body.i16(static_cast<short>(skills.size()));
    for (const CardSkillRow& skill : skills) body.i32(skill.openLev).i32(skill.skillId);
    return body;
}

std::string Records::group(int groupId, const std::vector<std::string>& playerCardIds)
{
    BodyWriter body;
    body.i32(groupId).i16(static_cast<short>(playerCardIds.size()));
    // Ids keep their stored order, which is the order of the cards in the group.
    for (const std::string& id : playerCardIds) body.str(id);
    return body;
}

std::string Records::assets(const Role& role, const LevelRow& level, int updateTime)
{
    // updateTime is written as given, so the caller converts it with wireTime first.
    const RoleAssets& a = role.assets;
    return BodyWriter()
        .str(role.playerId)
        .i32(role.level)
        .i32(a.exp)
        .i32(a.silver)
        .i32(a.gold)
        .i32(a.freeGold)
        .i32(a.actionPoint)
        .i32(a.piece)
        .i32(a.superPiece)
        .i32(a.friendPoint)
        .i32(a.techPoint)
        .i32(a.musouPoint)
        .i32(updateTime)
        .i32(kBagSize)
        .i32(level.friendCnt)
        .i32(0);  // FMPointCount
}

std::string Records::reward(const RewardItem& item)
{
    // The closing 0 says no card record follows; ShopService::grant writes 1 there and appends
    // one.
    return BodyWriter().u8(item.rewardType).i32(item.itemId).i32(item.count).u8(0);
}

std::string Records::rewardList(const std::vector<RewardItem>& items, int target)
{
    BodyWriter body;
    // Two rewards with target 1 give the count 2, two records of 10 bytes each, then 1.
    body.i16(static_cast<short>(items.size()));
    for (const RewardItem& item : items) body.raw(reward(item));
    body.i16(static_cast<short>(target));
    return body;
}

}  // namespace devserver
