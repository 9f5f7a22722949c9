#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ArenaSchedule.h"
#include "BattleBook.h"
#include "BattleSide.h"
#include "BossWindow.h"
#include "ChatService.h"
#include "GameData.h"
#include "NameMaker.h"
#include "Records.h"
#include "Session.h"
#include "SideOutcome.h"
#include "SocialService.h"
#include "World.h"
#include "net/WireFrame.h"

namespace eng {
class Text;
}

namespace devserver {

/// The game rules of the development server: turns one request of a
/// session into the frames that answer it (the answer, then any pushes),
/// and keeps the world up to date, saving it after every change. It knows
/// the login road and the commands around it (login, role creation and
/// random names, entering the game, cards and card groups, the push token,
/// the heartbeat and the tutorial saves), keeps each role's campaign
/// (chapters, levels, stars, star rewards, action points, the helpers
/// offered) and starts battles (a campaign level, a lesson) against the
/// monster table and plays their turns; friends with three NPC players
/// (SocialService); the shop (ShopService).
/// Each role's technologies are listed and raised by TechRules.
/// Each role's dungeons (opened by its level passes, fought, cleared,
/// reset, synced and swept) follow DungeonRules (GameServiceDungeon.cpp).
/// PK play (a ladder of generated rivals, solo fights, robs, reports and
/// replays) follows PkService (GameServicePk.cpp).
///
/// Refusals and unknown commands follow one policy: the server answers with
/// the alert push 9000, whose client handler also ends the wait for the
/// request. A refusal carries a readable text; an unknown command or a body
/// that cannot be read gets the text "error", which the client ends the
/// wait on without an alert. Each is logged with the command id and length.
///
/// Plain value used by one thread (the server's network thread).
class GameService {
public:
    using Clock = std::function<std::int64_t()>;  ///< seconds since the epoch
    using Saver = std::function<bool(const World&)>;

    /// Cards every new role starts with, ids of the card table; they form
    /// its first card group, so there are at most as many as a group of
    /// level 1 holds.
    static const std::vector<int>& starterCards();
    /// What a new role starts with, besides its action points (from the
    /// level table).
    static constexpr int kStartSilver = 5000;
    static constexpr int kStartGold = 100;
    /// The teaching reward (command 242), granted once per role.
    static constexpr int kTeachRewardSilver = 2000;
    static constexpr int kTeachRewardGold = 50;
    /// The guide step saved once the guided tour is over: its last step (97)
    /// saves the next one, which has no step of its own.
    static constexpr int kVeteranGuideStep = 98;
    /// What a veteran role starts with besides: its level, gold, technology
    /// points and silver, and kVeteranSpareCount spare cards in no group,
    /// of veteranSpareCards() in turn.
    static constexpr int kVeteranLevel = 25;
    static constexpr int kVeteranGold = 5000;
    static constexpr int kVeteranTechPoints = 3000;
    static constexpr int kVeteranSilver = 50000;
    static constexpr int kVeteranSpareCount = 10;
    static const std::vector<int>& veteranSpareCards();

    /// Whether the game tables hold every card and row the server hands
    /// out (one log line naming what is missing).
    [[nodiscard]] static bool checkData(const GameData& data);

    /// `world` and `data` must outlive the service. `save` is called after
    /// each change of the world; `clock` gives the server time; `seed`
    /// seeds the names.
    GameService(World& world, const GameData& data, Saver save, Clock clock, unsigned seed);

    /// Whether battles are played to their end at once (push 503).
    void setAutoEnd(bool autoEnd) { autoEnd_ = autoEnd; }
    /// Whether new roles start past the tutorial (guide step
    /// kVeteranGuideStep, teaching passed).
    void setVeteran(bool veteran) { veteran_ = veteran; }
    /// Whether new roles have the edition's extra features on (the
    /// all-rewards page, the share boxes) and owe one share of kind 1.
    void setFeatureSwitch(bool on) { featureSwitch_ = on; }
    /// Every entry into the game is followed by a fresh fight on campaign
    /// level `levelId` as answer 504 (0: none). False (one log line) for a
    /// level the tables cannot set up a fight for; nothing changes then.
    [[nodiscard]] bool setFightOnEntry(int levelId);
    /// New roles start with every campaign level before `levelId` passed
    /// with three stars and `levelId` open (0: a fresh campaign). False (one
    /// log line) for a level the campaign does not lead to; nothing changes then.
    [[nodiscard]] bool setProgress(int levelId);
    /// The world boss's window (answer 531); by default it opened a minute
    /// before the service was made and lasts a day (BossWindow::from).
    void setBossWindow(const BossWindow& window) { bossWindow_ = window; }
    /// Where the arena stands (ArenaService); by default sign-up is open
    /// and no next stage is announced.
    void setArenaSchedule(const ArenaSchedule& schedule) { arenaSchedule_ = schedule; }
    /// The arena state push 990 for the role logged in on `session`; none
    /// before a login or without a role.
    std::optional<WireFrame> arenaViewPush(const Session& session) const;
    /// The Nanban view 2005 for the role logged in on `session`; none
    /// before a login or without a role (NanbanRoutes.cpp).
    std::optional<WireFrame> nanbanViewPush(const Session& session) const;
    /// The tournament view 650 for the role logged in on `session`; none
    /// before a login or without a role (FiveRoutes.cpp).
    std::optional<WireFrame> fiveViewPush(const Session& session) const;

    /// A payment the channel's payment service reports (PayCredits.cpp):
    /// the account of the role named in `extra` and the frames to push to
    /// its sessions (1000, the assets); none for extra data naming no role.
    struct ChannelCredit {
        std::string userId;
        std::vector<WireFrame> frames;
    };
    std::optional<ChannelCredit> channelPaid(const std::string& extra, int count);
    /// The frames for one request, in sending order (may be none).
    std::vector<WireFrame> handle(Session& session, const WireFrame& request);

    // The chat (ChatService, GameServiceChat.cpp).
    /// Who hears a chat line besides its sender: a test on a connection's session.
    using Hears = std::function<bool(const Session&)>;
    /// Hands `frames` to every other open connection whose session `hears`.
    using Broadcast =
        std::function<void(int senderConnection, const std::vector<WireFrame>& frames, const Hears& hears)>;
    /// Set by the server that owns the connections; without it a line
    /// reaches its sender only.
    void setBroadcast(Broadcast broadcast) { broadcast_ = std::move(broadcast); }
    /// The link of the chat record's system line (the HTTP site's page).
    void setChatLink(std::string link) { chat_.setSiteLink(std::move(link)); }

    /// Alert texts of the refusals.
    static constexpr const char* kNotLoggedIn = "Log in first.";
    static constexpr const char* kNotYourRole = "That role does not belong to this account.";
    static constexpr const char* kHasRole = "This account already has a role.";
    static constexpr const char* kNameEmpty = "Choose a name first.";
    static constexpr const char* kNameTooLong = "That name is too long.";
    static constexpr const char* kNameTaken = "That name is taken.";
    static constexpr const char* kBadAvatar = "Choose one of the two pictures.";
    static constexpr const char* kRewardClaimed = "The teaching reward has already been claimed.";
    static constexpr const char* kUnknownLevel = "There is no such level.";
    static constexpr const char* kUnknownLesson = "There is no such lesson.";
    static constexpr const char* kUnknownBattle = "That battle is over or unknown.";
    static constexpr const char* kNotYourCards = "Only your own living cards can fight.";
    static constexpr const char* kLevelNotOpen = "That level is not open yet.";
    static constexpr const char* kLevelNotCleared = "Win that level before exploring it.";
    static constexpr const char* kChapterNotOpen = "That chapter is not open yet.";
    static constexpr const char* kUnknownDungeon = "There is no such dungeon.";
    static constexpr const char* kTooFewActionPoints = "You need 2 action points for that.";
    static constexpr const char* kTechNotHeld = "You do not have that technology.";
    static constexpr const char* kTechAtTop = "That technology is at its highest level.";
    static constexpr const char* kTooFewTechPoints = "You need more technology points for that.";
    static constexpr const char* kNoDungeonEnemy = "There is nothing to fight there.";
    static constexpr const char* kNoDungeonReset = "That dungeon cannot be reset again.";
    static constexpr const char* kTooLittleGoldForReset = "You need more gold for that reset.";
    static constexpr const char* kDungeonNotSweepable = "Only a cleared dungeon can be swept.";
    static constexpr const char* kNoSweepLeft = "You have no sweeps left.";
    /// Silver a won lesson brings.
    static constexpr int kBattleRewardSilver = 100;
    /// A won or explored campaign level brings kLevelSilverBase +
    /// kLevelSilverPerChapter × its chapter id silver and kLevelExpPerTier ×
    /// the tier fought experience.
    static constexpr int kLevelSilverBase = 50;
    static constexpr int kLevelSilverPerChapter = 50;
    static constexpr int kLevelExpPerTier = 10;
    /// Silver one claimed chapter star reward (212) brings.
    static constexpr int kStarRewardSilver = 1000;
    /// Turns that end nothing and are a multiple of this come back as push 502.
    static constexpr int kAutoTurnEvery = 5;
    /// The alert text the client takes as a silent failure.
    static constexpr const char* kSilentError = "error";

private:
    using Frames = std::vector<WireFrame>;

    static WireFrame frame(short command, std::string body);
    /// An answer of one byte.
    static WireFrame byteAnswer(short command, int value);

    /// The answer to one request, without what follows it on entry.
    Frames answer(Session& session, const WireFrame& request);
    Frames login(Session& session, eng::Text& body);
    Frames createRole(Session& session, eng::Text& body);
    Frames enterGame(Session& session, Role& role);
    Frames cardList(const Role& role);
    Frames cardGroups(const Role& role);
    Frames saveCardGroup(Role& role, eng::Text& body);
    Frames claimTeachReward(const Session& session, Role& role);
    /// Commands whose body starts with the player id of the session's role.
    Frames roleCommand(Session& session, short command, eng::Text& body);
    Frames startLevelBattle(const Session& session, Role& role, eng::Text& body);
    /// Whether `command` is one of the campaign's (GameServiceCampaign.cpp):
    /// 210, 211, 212, 233 and 510.
    static bool isCampaignCommand(short command);
    /// The answer to a campaign command whose body after the player id is `body`.
    Frames campaignCommand(const Session& session, short command, Role& role, eng::Text& body);
    Frames chapterLevels(const Session& session, Role& role, eng::Text& body);
    Frames claimStarReward(const Session& session, Role& role, eng::Text& body);
    Frames exploreLevel(const Session& session, Role& role, eng::Text& body);
    /// The role's campaign, a fresh one for a role saved before campaigns
    /// were kept; one saved before dungeons were kept gets the dungeons its
    /// cleared levels opened.
    Campaign& campaignOf(Role& role);
    /// What a win or an explore of campaign level `levelId` of chapter
    /// `stageId` brings, granted to the role.
    std::vector<RewardItem> grantLevelRewards(Role& role, int levelId, int stageId);
    /// The pushes after a won battle: 9003, then for a campaign level the
    /// role holds the level pass 234 (the campaign raised).
    Frames afterWin(Role& role, const RoleBattle& battle);
    /// The monster campaign level `levelId` fights (its first row names
    /// it); nothing for a level or monster not in the tables.
    std::optional<BattleSide> levelOpponent(int levelId) const;
    /// Files a fresh fight on the entry level and answers its state as 504
    /// (turn 0, every card in hand, mode 1).
    WireFrame entryFight(Role& role);
    Frames startLesson(const Session& session, Role& role, eng::Text& body);
    /// Plays a turn pair (command 501).
    Frames playTurn(const Session& session, Role& role, eng::Text& body);
    /// Plays the rest of a battle at once (command 506).
    Frames skipBattle(const Session& session, Role& role, eng::Text& body);
    /// The reward groups of a fight's end (a win's rewards go to the role).
    std::string outcomeRewards(Role& role, const RoleBattle& battle);
    /// Push 9003 with the role's assets (its action points recovered first).
    WireFrame assetPush(Role& role);
    /// Files the battle and answers `command` with 1, then push 500 (or,
    /// with the automatic end, push 503 and after a win 9003).
    /// A known stranger `helperId` lends its card as a reinforcement.
    /// A dungeon fight names the enemy fought in `dungeon`.
    Frames startBattle(short command, Role& role, BattleSide opponent, const CampaignLevelRow& level, int lesson,
                       const std::string& helperId = std::string(), const DungeonFight& dungeon = DungeonFight());
    /// Answers `command` with 1, then push 500 of the filed `battle` (or,
    /// with the automatic end, push 503 and after a win 9003).
    Frames sendBattle(short command, Role& role, RoleBattle& battle);
    /// Raises a technology (command 251, GameServiceTech.cpp): answer 1,
    /// then push 9003; a refusal is the alert push.
    Frames levelUpTech(const Session& session, Role& role, eng::Text& body);
    /// The state of an unfinished battle (command 504).
    Frames resumeBattle(const Session& session, const Role& role, eng::Text& body);

    Frames refuse(const Session& session, short command, const char* text);
    Frames unreadable(const Session& session, short command);
    /// The card commands (CardService): its answer, the save and, when the
    /// silver changed, push 9003.
    Frames cardCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The skill commands (SkillService): its answer or refusal and the save.
    Frames skillCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The equipment commands (EquipService); a sale pushes the assets after its answer.
    Frames equipCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The guild commands (GuildService, GameServiceGuild.cpp): its frames and the save.
    Frames guildCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The friend commands (SocialService); the friendly PK is fought (friendlyPk).
    /// The mailbox and code commands (MailService, GameServiceMail.cpp): the
    /// answer, then after a grant the reward-list push 9002 and 9003.
    Frames mailCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The guild growth commands (GuildGrowth, GameServiceGrowth.cpp): its
    /// answer or refusal, the save and, when the role paid, push 9003.
    Frames growthCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The friend commands (SocialService); the friendly PK is refused.
    Frames socialCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The shop commands (ShopService, ShopRoutes.cpp): the reward push,
    /// push 9003 when the role paid or gained, then the answer; the save.
    Frames shopCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The goal commands (TrophyService, GameServiceGoals.cpp): for a
    /// granted claim the reward push 9002 and push 9003, then the answer.
    Frames trophyCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// A friendly PK (command 280, GameServiceGoals.cpp): against a friend's
    /// leader card, battle type 3; no answer of its own: push 520 with the
    /// friend's technology levels, then the battle push 500 (or the
    /// automatic end). Refused against a player who is no friend.
    Frames friendlyPk(const Session& session, Role& role, eng::Text& body);
    /// Appends the pushes waiting for the session's role (dropped on entry).
    void deliverOutbox(const Session& session, short command, Frames& frames);
    Role makeRole(const std::string& name, int sex, int avatarId);
    const LevelRow& levelOf(const Role& role) const;
    bool isLocked(const Role& role, const std::string& playerCardId) const;
    int nextAssetStamp();
    void persist();

    // The dungeons (GameServiceDungeon.cpp).
    /// Whether `command` is one of the dungeons': 220, 221, 222, 223, 225,
    /// 227 and the action-point purchase 60.
    static bool isDungeonCommand(short command);
    /// The answer to a dungeon command whose body after the player id is `body`.
    Frames dungeonCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// Fights an enemy or opens a chest (221): 2 action points.
    Frames dungeonFight(const Session& session, Role& role, eng::Text& body);
    /// Resets a dungeon (222): free once, else for gold within the VIP limit.
    Frames resetDungeon(const Session& session, Role& role, eng::Text& body);
    /// What is left of a dungeon (223).
    Frames syncDungeon(const Session& session, Role& role, eng::Text& body);
    /// Sweeps a cleared dungeon (227): its reward for a sweep.
    Frames sweepDungeon(const Session& session, Role& role, eng::Text& body);
    /// The activity dungeon (225), offered from the start of the hour.
    Frames activityDungeons(Role& role);
    /// Answers the action-point purchase (60) with 0 (nothing is sold here)
    /// and fills the pool all the same, then push 9003.
    Frames buyActionPoints(Role& role);
    /// Push 229 of a new session: the role's sweeps, refilled.
    WireFrame sweepCountOnEntry(Role& role);
    /// The frames a dungeon's clear brings (9002 with its reward for the
    /// dungeon reward page); none while enemies are left. The fight against
    /// `fight` was won or its chest opened.
    Frames winDungeonFight(Role& role, const DungeonFight& fight);
    /// The frames of an event or trade command's outcome (the asset push
    /// after them when the role's assets changed).
    Frames sideCommand(const Session& session, short command, Role& role, const SideOutcome& outcome);

    // The chat (GameServiceChat.cpp).
    /// Its frames for the sender; an accepted line also goes to its audience.
    Frames chatCommand(const Session& session, short command, Role& role, eng::Text& body);
    ChatService chat_;
    Broadcast broadcast_;
    // PK play (GameServicePk.cpp).
    /// The PK commands (PkService): its answer and push 9003, or the battle
    /// of a fight or replay it starts; the save.
    Frames pkCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The reward groups of a PK battle (none); an ended fight is settled
    /// first (ranks, takings, its report).
    std::string pkFightEnded(Role& role, const RoleBattle& battle);
    /// After a PK fight has ended: push 408 (solo) or 420 (rob) with the
    /// role's new standing; nothing for a replay or another battle.
    Frames pkStandingPush(const Role& role, const RoleBattle& battle) const;

    // The world boss (GameServiceBoss.cpp).
    /// The world boss commands (BossService): its answer and push 9003, or
    /// the battle of an attack; the save.
    Frames bossCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The reward groups of a boss battle (none); an ended one is settled
    /// first (the boss's HP, the role's damage and cool-down).
    std::string bossFightEnded(Role& role, const RoleBattle& battle);

    // The tower and the DLD list (TowerRoutes.cpp).
    /// The tower commands (TowerService): its answer and push 9003, or the
    /// battle a fight starts (the attack's answer 470 then says (1, 0)); the save.
    Frames towerCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The pushes a won tower battle brings (454, 458 or none); the save.
    Frames towerWinPushes(Role& role, const RoleBattle& battle);

    // The Nanban defence mode (NanbanRoutes.cpp).
    /// The Nanban commands (NanbanService): its answer and, after a paid
    /// reset, push 9003, or the defence battle 2099 starts; the save.
    Frames nanbanCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The reward groups of a defence battle (none); an ended one is
    /// settled first (the round, or the role's HP and a fallen card).
    std::string nanbanFightEnded(Role& role, const RoleBattle& battle);

    // The five-player tournament (FiveRoutes.cpp).
    /// The tournament commands (FiveService): its frames, then push 9003
    /// when a purchase granted silver, gold or action points; the save.
    Frames fiveCommand(const Session& session, short command, Role& role, eng::Text& body);

    World& world_;
    const GameData& data_;
    Saver save_;
    Clock clock_;
    NameMaker names_;
    int lastAssetStamp_ = 0;
    BattleBook battles_;
    bool autoEnd_ = false;
    bool veteran_ = false;
    bool featureSwitch_ = false;
    int fightOnEntryLevel_ = 0;
    /// The campaign new roles start with; none: a fresh one.
    std::optional<Campaign> progress_;
    /// Pushes for roles other than the one asking (SocialService).
    Outbox outbox_;
    BossWindow bossWindow_;

    // The arena (GameServiceArena.cpp).
    /// The arena commands with a player id (ArenaService): its answer or
    /// refusal, and the save.
    Frames arenaCommand(const Session& session, short command, Role& role, eng::Text& body);
    /// The knockout (970), whose body holds only the kind: for the role
    /// logged in on `session`.
    Frames arenaRounds(const Session& session, eng::Text& body);
    /// Whether a PK command is the arena's: the report list of type 20
    /// (404) or the replay of one of its reports (406).
    static bool isArenaPkCommand(short command, const eng::Text& body);
    /// That command: the arena's report list, or the replay's battle.
    Frames arenaPkCommand(const Session& session, short command, Role& role, eng::Text& body);
    ArenaSchedule arenaSchedule_;
};

}  // namespace devserver
