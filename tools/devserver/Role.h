#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ArenaStanding.h"
#include "Campaign.h"
#include "EquipState.h"
#include "FiveState.h"
#include "NanbanState.h"
#include "PayState.h"
#include "PkStanding.h"
#include "ShopState.h"
#include "SignState.h"
#include "TowerState.h"
#include "VipState.h"

namespace devserver {

/// One card a role owns. Plain value.
struct OwnedCard {
    std::string playerCardId;
    int cardId = 0;
    int level = 1;
    int exp = 0;
    std::int64_t createTime = 0;
    /// 0 to 3; a deified card has 3 (its level cap follows it).
    int evolveStatus = 0;
};

/// A stack of skill books a role holds (SkillService). Plain value.
struct SkillBookStack {
    /// "b" + a number, unique among the role's stacks.
    std::string id;
    int bookId = 0;
    int cnt = 0;
};

/// A role's currencies and points, as the asset push carries them. Plain value.
struct RoleAssets {
    int exp = 0;
    int silver = 0;
    int gold = 0;
    int freeGold = 0;
    int actionPoint = 0;
    int piece = 0;
    int superPiece = 0;
    int friendPoint = 0;
    int techPoint = 0;
    int musouPoint = 0;
};

/// A role's place among the guilds (GuildRules keeps it). Plain value.
struct GuildStanding {
    /// The guild the role is in (a fixed guild's id or a role guild's); empty: none.
    std::string guildId;
    /// 0 leader, 1 second rank, 2 and above members.
    int post = 0;
    int donate = 0;
    int prestige = 0;
    /// The guild the role founded; its name is empty when it founded none.
    std::string foundedName;
    int foundedPic = 1;
    std::string foundedDesc;
    std::int64_t foundedTime = 0;
    /// Ids of the guilds the role applied to and waits on, in order.
    std::vector<std::string> applications;
    /// In the founder's standing, of the guild it founded: the fixed
    /// applicants decided (no longer applying), and those taken in as members.
    std::vector<std::string> settledApplicants;
    std::vector<std::string> takenApplicants;
    /// The role's own level of each technology it bought, by technology id
    /// (GuildGrowth); one never bought is at GuildService::kOwnTechLevel.
    std::map<int, int> ownTechLevels;
};

/// A role's trophies, daily tasks and invitation achievements
/// (TrophyService keeps them). Plain value.
struct RoleGoals {
    /// Battles won since the role was made.
    int wins = 0;
    std::set<int> claimedTrophies;
    std::set<int> claimedInvitations;
    /// The server day (seconds / 86400) the daily tasks below belong to.
    std::int64_t day = 0;
    /// The wins counted before that day began.
    int winsBeforeDay = 0;
    std::set<int> claimedDailyTasks;
};

/// A game role as the server keeps it (saved in the state file). Plain value
/// owned by its account.
struct Role {
    std::string playerId;
    std::string name;
    int sex = 1;
    int avatarId = 1;
    int level = 1;
    std::int64_t createTime = 0;
    RoleAssets assets;
    std::vector<OwnedCard> cards;
    /// Card groups by group id: the player card ids in order.
    std::map<int, std::vector<std::string>> groups;
    int currentGroupId = 1;
    /// Empty when the role has chosen none.
    std::string reinforceCardId;
    /// The deputies each card holds (at most two player card ids, in the
    /// order chosen), by the holder's player card id (DeputyViews).
    std::map<std::string, std::vector<std::string>> deputies;
    /// The tutorial step last saved (command 39), returned as maxGuideId.
    int guideStep = 0;
    bool teachPassed = false;
    /// The teaching progress last sent by a lesson's result screen (command 246).
    int teachStep = 0;
    bool teachRewardClaimed = false;
    /// Chapters, levels and stars (CampaignRules keeps them).
    Campaign campaign;
    /// Server time the action points were last counted at (ActionPoints).
    std::int64_t actionTime = 0;
    /// Levels of the technologies the role has raised, by technology id; a
    /// technology it holds and has not raised is at level 0 (TechRules).
    std::map<int, int> techLevels;
    /// Share rewards still to be had, by share kind (1 to 3; command 38).
    std::map<int, int> shareRewards;
    /// Card table ids of the cards the role has owned, besides those it
    /// holds now; the card catalogue lists both (ConfigService).
    std::set<int> bookCardIds;
    /// The role's guild, its standing there, its applications.
    GuildStanding guild;
    /// Player ids (roles or NPCs) of the role's friends, in the order they
    /// joined (SocialService).
    std::vector<std::string> friendIds;
    /// Player ids of the players whose friend requests wait for the role's
    /// answer, oldest first.
    std::vector<std::string> friendRequestIds;
    /// Trophies claimed, battles won, today's daily tasks, invitation
    /// achievements claimed.
    RoleGoals goals;
    /// The role's PK rank, record, challenges and reports (PkService).
    PkStanding pk;
    /// Ids of the mailbox entries the role has taken (MailService).
    std::vector<std::string> mailTaken;
    /// The gift code was redeemed (MailService).
    bool giftCodeRedeemed = false;
    /// The search id of the player who invited the role; empty: none entered.
    std::string inviterId;
    /// The event rewards the role has claimed (EventService).
    std::set<int> claimedEventRewards;
    /// Server time of the role's last free silver trade; 0: none yet (TradeService).
    std::int64_t lastFreeTrade = 0;
    /// The gold trades of the local day `goldTradeDay` (TradeService).
    int goldTrades = 0;
    int goldTradeDay = 0;
    /// The edition's extra features (the all-rewards page, the share boxes)
    /// are on for the role (--feature-switch).
    bool superFeatures = false;
    /// The role's skill book stacks, in the order they were made.
    std::vector<SkillBookStack> skillBooks;
    /// Failed attempts since the last success, by (player card id, skill id
    /// aimed at) (SkillService).
    std::map<std::pair<std::string, int>, int> skillFailures;
    /// The skills (open level, skill id) of the cards a skill command
    /// changed, by player card id; another card has its table's.
    std::map<std::string, std::vector<std::pair<int, int>>> cardSkills;
    /// The role's equipment pieces and fragments (EquipService).
    RoleEquipment equipment;
    /// The role's tower progress, held position and DLD list (TowerService).
    RoleTower tower;
    /// The role's Nanban defence run (NanbanService).
    RoleNanban nanban;
    /// The role's arena sign-up, team and charm (ArenaService).
    ArenaStanding arena;
    /// The role's tournament team, line-up and worship (FiveService).
    RoleFive five;
    /// The role's treasures, fragments, goods, draws and single items (ShopService).
    RoleShop shop;
    /// The role's gold bought, VIP rewards and gold offers (VipService).
    RoleVip vip;
    /// The role's daily sign-in (SignService).
    RoleSign sign;
    /// What the role bought with money (PayService).
    PayState pay;

    const OwnedCard* findCard(const std::string& playerCardId) const
    {
        for (const OwnedCard& card : cards) {
            if (card.playerCardId == playerCardId) return &card;
        }
        return nullptr;
    }
    OwnedCard* findCard(const std::string& playerCardId)
    {
        return const_cast<OwnedCard*>(static_cast<const Role*>(this)->findCard(playerCardId));
    }
    /// Whether a card is in a card group or the reinforcement: it can be
    /// neither sold nor fed nor traded.
    bool isLocked(const std::string& playerCardId) const
    {
        if (reinforceCardId == playerCardId) return true;
        for (const auto& group : groups) {
            for (const std::string& member : group.second) {
                if (member == playerCardId) return true;
            }
        }
        return false;
    }
};

}  // namespace devserver
