#pragma once
#include <cstddef>
#include <string>

/// Command ids of the game protocol: the i16 of every frame. A request and
/// its answer share one id; pushes have ids of their own. No two constants
/// share an id. Commands 30 and 58 are two ids with one answer body (a new
/// role); command 600 is both the chat line a player sends and the line the
/// server pushes.

// Session and login.
/// Heartbeat, sent when idle; its answer carries the server clock.
inline constexpr short kCmdHeartbeat = 0;
/// Login with the device or channel account: `str account | u8 type | str uid |
/// str token | ...`; answers the account record.
inline constexpr short kCmdLogin = 2;
/// Enter the game: loads the role record.
inline constexpr short kCmdGameStart = 3;
/// Create a role for a new account.
inline constexpr short kCmdCreatePlayer = 30;
/// A random role name.
inline constexpr short kCmdRandomName = 34;
/// The server's second form of the create answer, read like 30.
inline constexpr short kCmdCreatePlayerAgain = 58;
/// Register the device's push-notification token.
inline constexpr short kCmdPushToken = 1500;

// Tutorial and teaching.
/// Claim a system reward (store review, share).
inline constexpr short kCmdSysReward = 38;
/// Save the tutorial step: `str playerId | i32 step`.
inline constexpr short kCmdSaveGuideStep = 39;
/// The teaching battles are passed: `str playerId | i32 passed`.
inline constexpr short kCmdTeachPassed = 40;
/// Start a teaching lesson's battle: `str playerId | i32 lesson`.
inline constexpr short kCmdStartLesson = 240;
/// Claim the teaching reward: `str playerId`.
inline constexpr short kCmdClaimTeachReward = 242;
/// Skip the teaching battles: `str playerId`; answer `u8 result`, 1 when taken.
inline constexpr short kCmdSkipTeach = 244;
/// Save the teaching progress: `str playerId | i32 teachStep`.
inline constexpr short kCmdTeachProgress = 246;

// Cards and card groups.
/// The role's card list.
inline constexpr short kCmdCardList = 100;
/// Level a card up by feeding it others: `str playerId | str hero playerCardId |
/// i16 n | n × str food playerCardId`.
inline constexpr short kCmdCardLevelup = 102;
/// Save a card group.
inline constexpr short kCmdSaveCardGroup = 103;
/// Make a card group the current one: `str playerId | i32 cardGroupId`; no answer.
inline constexpr short kCmdSetCurCardGroup = 104;
/// Set the card lent to friends as reinforcement: `str playerId | str
/// playerCardId`; answer `u8 result`.
inline constexpr short kCmdSetAid = 105;
/// The role's card groups.
inline constexpr short kCmdCardGroupList = 106;
/// Sell cards: `str playerId | i16 n | n × str playerCardId`; answer `u8 result`
/// and, when 1, `i32 amount`.
inline constexpr short kCmdSellCard = 107;
/// The skill books the role owns: `str playerId`; answer `i16 n | n × skill book`.
inline constexpr short kCmdSkillBookList = 130;
/// Learn a book's skill into an empty slot or in place of a skill: `str
/// playerId | str playerCardId | i32 openLev | str roleCardSplitId`;
/// answer `u8 accepted`, when not 0 `u8 succeeded`.
inline constexpr short kCmdSkillLearn = 132;
/// Raise a card's skill one level with its own books: `str playerId | str
/// playerCardId | i32 openLev`; answer `u8 accepted`, when not 0 `u8 succeeded`.
inline constexpr short kCmdSkillUpgrade = 134;
/// The failed attempts at a skill level: `str playerId | i32 skillId`;
/// answer `i32 luck points`.
inline constexpr short kCmdSkillLuckPoints = 138;
/// Raise a card's skill one level with general books: as kCmdSkillUpgrade.
inline constexpr short kCmdSkillGeneralUp = 178;
/// Extract a card's skill into books (the card is spent): `str playerId |
/// str playerCardId | i32 openLev`; answer `u8 | u8 | i32 | i32`, made when
/// both bytes are not 0.
inline constexpr short kCmdExtractSkill = 136;
/// The skill books' two bulk actions: `str playerId`; no answer of their own
/// (rewards come as kCmdRewardList, the books as kCmdSkillBookList).
inline constexpr short kCmdSkillBooksLeft = 182;
inline constexpr short kCmdSkillBooksRight = 184;
/// Trade a batch of cards for fewer new ones: `str playerId | i16 consumed |
/// i32 kind | i16 received`; answer `u8 ok`, when not 0 `i16 n | n × str
/// consumed playerCardId | i16 m | m × card record`.
inline constexpr short kCmdMergeCards = 190;
/// Deify a card: `str playerId | six × str playerCardId` (the hero, then its
/// materials); answer `u8 ok`, when not 0 `str playerCardId | i32 hp | i32
/// attack | i32 level | i32 | i32 curExp`.
inline constexpr short kCmdDeifyCard = 3001;
/// Evolve a card: `str playerId | str hero | str same-name material | str
/// same-star material` (player card ids); answer `u8 ok`, when not 0 `str
/// playerCardId | i32 hp | i32 attack | i32 level | i32 | i32 curExp`.
inline constexpr short kCmdEvolveCard = 122;
/// The server's second form of the evolve answer, read like 122.
inline constexpr short kCmdEvolveCardAgain = 160;
/// The second evolution of a card: the body and answer of 122.
inline constexpr short kCmdEvilCard = 126;
/// The server's second form of the second-evolution answer, read like 126.
inline constexpr short kCmdEvilCardAgain = 162;
/// The role's card fragments.
inline constexpr short kCmdFragmentList = 110;
/// Push: extra information of the role's cards.
inline constexpr short kCmdCardExtraInfoList = 180;

// Campaign.
/// The chapter list: `str playerId`.
inline constexpr short kCmdStageList = 210;
/// The levels of one chapter: `str playerId | i32 stageId`.
inline constexpr short kCmdLevelList = 211;
/// Claim a chapter's star reward: `str playerId | i32 stageId [| i32 rewardId |
/// i32 rewardStars]`.
inline constexpr short kCmdStageStarReward = 212;
/// The dungeon list: `str playerId`.
inline constexpr short kCmdNightmareStageList = 220;
/// Start a dungeon battle; its wait lasts until the battle scene opens.
inline constexpr short kCmdDungeonBattle = 221;
// Dungeons: the detail screen's requests and the stage model's answers.
/// Reset a dungeon: `str playerId | i32 stageId`; answer `u8 result`.
inline constexpr short kCmdResetDungeon = 222;
/// Sync a dungeon's floors: `str playerId | i32 stageId`; answer `i16 n |
/// n × (i32 floor | i16 m | m × (i32 enemyId | i32 enemyPlace | i32 enemyFace))`.
inline constexpr short kCmdSyncDungeon = 223;
/// The activity dungeons: `str playerId`.
inline constexpr short kCmdActivityDungeons = 225;
/// Sweep a dungeon: `str playerId | i32 stageId`; answer `u8 result`.
inline constexpr short kCmdSweepDungeon = 227;
/// Push: the sweeps left, `i32`.
inline constexpr short kCmdSweepCount = 229;
/// Start a campaign level's battle: `str playerId | i32 levelId | str friendId`;
/// its wait lasts until the battle scene opens.
inline constexpr short kCmdStartLevelBattle = 232;
/// Explore a campaign level: the fields of 232.
inline constexpr short kCmdExploreLevel = 233;
/// Push: a level was passed.
inline constexpr short kCmdLevelPass = 234;
/// The reinforcement helpers offered for a battle: `str playerId`.
inline constexpr short kCmdHelperList = 510;

// Battle.
/// Push: the battle record of a battle about to start.
inline constexpr short kCmdBattleStart = 500;
/// Hand in a turn's cards: `str downPlayer id | str battleId | i16 n | n × str
/// playerCardId` of the own row; answers both sides' turns.
inline constexpr short kCmdBattleTurn = 501;
/// Push: further turns played automatically.
inline constexpr short kCmdBattleAuto = 502;
/// Push: a battle the server played to its end, with all its turns.
inline constexpr short kCmdBattleAutoEnd = 503;
/// Resume an interrupted battle: `str playerId | str battleId`; answers the
/// battle with its state.
inline constexpr short kCmdBattleResume = 504;
/// The result of a skipped battle.
inline constexpr short kCmdBattleResult = 506;

// Technology.
/// The role's technology list: `str playerId`; answer `i16 n | n × (str
/// roleTechId | i32 techId | i32 techLv)`.
inline constexpr short kCmdTechList = 250;
/// Level a technology up: `str playerId | str roleTechId`; answer `u8 result`.
inline constexpr short kCmdTechLevelup = 251;

// Equipment.
/// The role's equipment: `str playerId`; answer `i16 n | n × (str
/// roleEquipId | i32 equipId | i32 star | i32 level | i32 exp | u8 isLock)`.
inline constexpr short kCmdEquipList = 140;
/// The role's equipment fragments: `str playerId`; answer `i16 n | n × (str
/// roleEquipSplitId | i32 id | str name | str desc | i32 count | i32 needCount)`.
inline constexpr short kCmdEquipSplitList = 152;
/// Put a piece on a card: `str playerId | str playerCardId | str
/// roleEquipId`; answer `u8 result` (1 success).
inline constexpr short kCmdEquipOn = 142;
/// Raise a piece's star with fragments of its kind: `str playerId | str
/// roleEquipId`; answer `u8 result` (1 success).
inline constexpr short kCmdEquipStarUp = 146;
/// Take a piece off its card: `str playerId | str roleEquipId`; answer `u8
/// result` (1 success).
inline constexpr short kCmdEquipOff = 148;
/// Sell pieces: `str playerId | i16 count | str roleEquipId`; answer `u8
/// result | i32 silver` (1 success).
inline constexpr short kCmdEquipSell = 150;
/// Exchange a full set of fragments for their piece: `str playerId | str
/// roleEquipSplitId`; answer `u8 result` (nonzero success).
inline constexpr short kCmdEquipExchange = 154;

// Friends, mail, trophies, chat.
/// A reward list: the sign-in rewards or the friends' mailbox.
inline constexpr short kCmdFriendRewardList = 32;
/// The friend list.
inline constexpr short kCmdMyFriendList = 270;
/// Search a player to befriend.
inline constexpr short kCmdSearchFriend = 272;
/// Send a friend request.
inline constexpr short kCmdFriendRequest = 273;
/// The friend requests waiting for the role's answer: `str playerId`;
/// answer `i16 n | n × request record` (Friend::initWithApplyData).
inline constexpr short kCmdFriendRequestList = 271;
/// Accept or refuse friend requests: `str playerId | u8 op (1 accept, 0
/// refuse) | i16 n | n × str requesterId`; answer `u8 result`, when non-zero
/// `u8 op | i16 n | n × friend record`.
inline constexpr short kCmdFriendReqAnswer = 274;
/// Remove a friend: `str playerId | str friendId`; answer `u8 result`, when
/// non-zero `str friendId`.
inline constexpr short kCmdRemoveFriend = 275;
/// Push: a new friend request, one request record.
inline constexpr short kCmdNewFriendRequest = 276;
/// Push: a player accepted the role's request, one friend record.
inline constexpr short kCmdFriendAccepted = 277;
/// Push: a player removed the role from their friends, `str playerId`.
inline constexpr short kCmdFriendRemovedMe = 278;
/// A friendly PK: `str playerId | str opponentId`; the battle comes as push 500.
inline constexpr short kCmdFriendPk = 280;
/// Decide a guild application: `str playerId | u8 (1 accept, 0 refuse) |
/// str applicantId`; answer `u8 ok`, when non-zero `str applicantId`.
inline constexpr short kCmdGuildDecideApply = 328;
/// Kick a guild member: `str playerId | str memberId`.
inline constexpr short kCmdGuildKick = 332;
/// Hand the guild's leadership over: `str playerId | str memberId`; answer
/// `u8 ok`, when non-zero `i16 n | n × (str playerId | i32 post)`.
inline constexpr short kCmdGuildTransfer = 340;
/// Refuse every applicant to the role's guild: `str playerId`; answer `u8 ok`
/// (a body without it counts as done).
inline constexpr short kCmdGuildRejectAll = 333;
/// Set the role's guild's notice: `str playerId | str guildId | str notice`;
/// answer `u8 ok` (a body without it counts as done).
inline constexpr short kCmdGuildNotice = 334;
/// Bring the members' posts up to date: `str playerId`; answer `u8 ok`, when
/// non-zero `i16 n | n × (str playerId | i32 post)`.
inline constexpr short kCmdGuildPostRefresh = 338;
/// The trophy (mission) list.
inline constexpr short kCmdTrophyList = 300;
/// Claim a trophy's reward.
inline constexpr short kCmdClaimTrophy = 301;
/// Push: a new trophy was reached.
inline constexpr short kCmdNewTrophy = 302;
/// The world boss's window: `str playerId`; answer `i32 start | i32 end`
/// (server seconds).
inline constexpr short kCmdBossTime = 531;
/// The world boss information.
inline constexpr short kCmdBossInfo = 532;
/// Attack the world boss: `str playerId | u8 1`; answer `u8 1`, then the
/// battle push 500 (battle kind 13); a refusal is the alert push.
inline constexpr short kCmdBossAttack = 530;
/// The world boss ranking: `str playerId`; answer `i16 n | n × (str id | str
/// name | i32 pic | u8 evolve | i32 level | i32 score | i32 rank)`.
inline constexpr short kCmdBossRankList = 534;
/// Buy back the boss cool-down: `str playerId`; answer `u8 accepted | i32
/// new reset time`.
inline constexpr short kCmdBossResetCoolDown = 536;
/// Raise the boss bonus: `str playerId | u8 option (1 silver, 2 gold)`;
/// answer `u8 accepted | u8 succeeded`.
inline constexpr short kCmdBossEnhance = 538;
/// Push: a chat line of a channel.
inline constexpr short kCmdTalkInfo = 600;
/// The sign-in state: `str playerId`; answer `i32 signDays | u8 signed
/// today | u8 may take today's reward again`.
inline constexpr short kCmdSignState = 56;
/// The daily tasks: `str playerId`; answer `str desc | i32 activity points |
/// i16 n | n × ActiveReward (task form)`.
inline constexpr short kCmdDailyTrophyList = 306;
/// The events: `str playerId`; answer `i16 n | n × ActiveReward (event form)`.
inline constexpr short kCmdEventList = 314;
/// The event rewards: `str playerId`; answer `i16 n | n × ActiveReward (task
/// form)`.
inline constexpr short kCmdEventRewardList = 316;
// Trophy claims, invitation achievements and the friendly PK's technology.
/// Claim a daily task: `str playerId | i32 trophyId`; answer `u8 result` (0 refused).
inline constexpr short kCmdClaimDailyTrophy = 308;
/// The invitation achievements: `str playerId`; answer `i32 invited players |
/// i16 n | n × (i32 trophyId | i32 progress | u8 got)`.
inline constexpr short kCmdApplyTrophyList = 310;
/// Claim an invitation achievement: `str playerId | i32 trophyId`; answer
/// `u8 result` (0 refused).
inline constexpr short kCmdClaimApplyTrophy = 312;
/// Push: the friendly PK opponent's technology, `i16 n | n × (i32 slot | i32 level)`.
inline constexpr short kCmdFriendPkTech = 520;
/// The recent chat lines: `str playerId`; no answer of its own, the lines
/// come as pushes of kCmdTalkInfo.
inline constexpr short kCmdTalkRecord = 605;
/// The answer to a chat line sent as request kCmdTalkInfo (`str playerId |
/// str text | u8 channel`): `u8 result`, 0 refused, any other accepted.
inline constexpr short kCmdTalkSent = 601;

// Shop.
/// Buy a shop item: `str playerId | u32 shopItemSeqId`.
inline constexpr short kCmdShopBuy = 290;
/// A trade at the hub: `str playerId | i32 kind` (1 free, 2 one gold trade).
inline constexpr short kCmdTrade = 292;
/// The trade counts: `str playerId`; answer `i32 freeTradeTime | i32 unused |
/// i32 vipTrade | i32 price1Trade | i32 price10Trade` (TradeCounts).
inline constexpr short kCmdTradeInfo = 285;
/// Buy action points: `str playerId`; answer `u8 result` (0: not bought,
/// the shop is offered).
inline constexpr short kCmdBuyActionPoints = 60;

// Guilds.
/// The guild list.
inline constexpr short kCmdGuildList = 320;
/// The role's own guild.
inline constexpr short kCmdMyGuild = 321;

// Guild requests, answers and pushes beyond the list and the own guild.
/// Create a guild: `str playerId | str name | i32 emblem (1 to 3)`; answer `u8 ok`.
inline constexpr short kCmdGuildCreate = 322;
/// Search the guilds: `str playerId | str text`; answer `i16 n | n × GuildInfo`.
inline constexpr short kCmdGuildSearch = 324;
/// The guilds the role applied to: `str playerId`; answer `i16 n | n × GuildInfo`.
inline constexpr short kCmdGuildMyApplyList = 325;
/// Apply to a guild: `str playerId | str guildId`; answer `u8 ok`.
inline constexpr short kCmdGuildApply = 326;
/// The applicants to the role's guild: `str playerId | str guildId`; answer
/// `i16 n | n × friend form`.
inline constexpr short kCmdGuildApplyList = 327;
/// Withdraw an application: `str playerId | str guildId`; answer `u8 ok`.
inline constexpr short kCmdGuildWithdraw = 329;
/// The members of the role's guild: `str playerId | str guildId | i32 start |
/// i32 count`; answer `i16 n | n × (friend form | i32 donate | i32 prestige |
/// i32 post)`.
inline constexpr short kCmdGuildMemberList = 330;
/// Leave the role's guild: `str playerId`; answer `u8 ok`.
inline constexpr short kCmdGuildLeave = 331;
/// Dissolve the role's guild (its leader): `str playerId`; answer `u8 ok`.
inline constexpr short kCmdGuildDissolve = 342;
/// The technologies of the role's guild: `str playerId | str guildId`; answer
/// `i16 n | n × (i32 techId | i32 techLev | i32 myTechLev)`.
inline constexpr short kCmdGuildTechList = 348;
/// Push: the role's applications are void (it joined a guild); body not read.
inline constexpr short kCmdGuildApplyClear = 360;
/// Push: an applicant left the role's guild's list: `str playerId`.
inline constexpr short kCmdGuildApplyGone = 362;
/// Push: a guild refused the role: `str guildId`.
inline constexpr short kCmdGuildRejected = 364;
/// Push: posts changed: `i16 n | n × (str playerId | i32 post)`.
inline constexpr short kCmdGuildPostUpdate = 366;
/// Push: a new applicant to the role's guild: the friend form.
inline constexpr short kCmdGuildApplyAdded = 368;
/// Push: a member left the role's guild: `str playerId` (the role's own id: it
/// was removed).
inline constexpr short kCmdGuildMemberLeft = 370;

// Guild growth: donations, scale-up and the technology levels.
/// Donate: `str playerId | u8 kind | i32 amount`; answer `u8 ok`, when
/// non-zero `i32 expAndDonateGain | i32 fundsAndPrestigeGain | i32 memberLimit`.
inline constexpr short kCmdGuildDonate = 336;
/// Enlarge the guild: `str playerId | i32 targetScale`; answer `u8 ok`, when
/// non-zero `i32 donateChange | i32 prestigeChange | i32 scale | i32 memberLimit`.
inline constexpr short kCmdGuildScaleUp = 344;
/// Raise a technology's guild level (the leader): `str playerId | i32 techId`;
/// answer `u8 ok`, when non-zero `i32 fundsCost | i32 techId`, then for the
/// technology asked about `i32 techLev`.
inline constexpr short kCmdGuildTechUpgrade = 346;
/// Buy a technology level for the role: `str playerId | i32 techId`; answer
/// `u8 ok`, when non-zero `i32 donateCost | i32 techId`, then for the
/// technology asked about `i32 myTechLev`.
inline constexpr short kCmdGuildTechBuy = 352;

// PK.
/// The solo PK opponents: `str playerId`.
inline constexpr short kCmdSoloList = 400;
/// The PK battle reports of one kind: `str playerId | i32 type`; answer `i32
/// type | i16 n | n × PvpReport` (see PvpReport).
inline constexpr short kCmdPkReportList = 404;
/// The role's own PK information: `str playerId`.
inline constexpr short kCmdPkMyInfo = 408;
/// A page of the PK ranking: `str playerId | i32 start | i32 count`, the ranks
/// start + 1 to start + count (start zero-based); answer `i16 n`, then n PK
/// opponent rows (see Friend::initWithPkData).
inline constexpr short kCmdPkRankList = 414;
/// The rob targets: `str playerId`; answer `i16 n | n × (PK opponent row |
/// i32 coin | i32 chip)`.
inline constexpr short kCmdRobList = 416;
/// A solo PK fight: `str playerId | str opponentId`; the battle arrives as
/// the battle push.
inline constexpr short kCmdSoloFight = 402;
/// A report's replay: `str playerId | str reportId`; the battle arrives as the
/// battle push.
inline constexpr short kCmdPkReplay = 406;
/// One more challenge bought: `str playerId`; answer `u8 ok`, when non-zero
/// `i32 challenges left`.
inline constexpr short kCmdPkBuyChallenge = 410;
/// A cool-down cleared: `str playerId | u8 kind (1 solo PK, 2 rob)`; answer
/// `u8 ok`, when non-zero `i32 new cool-down end (server seconds)`.
inline constexpr short kCmdPkClearCoolDown = 412;
/// A rob fight: `str playerId | str targetId`; the battle arrives as the
/// battle push.
inline constexpr short kCmdRobFight = 418;
/// The role's own rob information: `str playerId`; answer `i32 coin | i32
/// chips | i32 challenges left | i32 rob cool-down end`.
inline constexpr short kCmdMyRobInfo = 420;
/// The lucky ranks now: `str playerId`; answer `i16 n | n × LuckyRank`.
inline constexpr short kCmdCurLuckyRank = 430;
/// The lucky-rank winners: `str playerId`; answer `i16 n | n × LuckyRank`.
inline constexpr short kCmdNextLuckyRank = 432;

// Musou.
/// The tower list: `str playerId`; answer `i16 n | n × (i32 towerId | str
/// kingPlayerName) | i32 curTowerPassId | i32 occupied tower id | u8
/// occupied position` (see MusouModel::processTowerList).
inline constexpr short kCmdTowerList = 450;
/// Push: a musou battle was lost.
inline constexpr short kCmdMusouLose = 460;
/// The DLD list: `str playerId`; answer `i32 refresh time | i16 n | n ×
/// DldInfo`.
inline constexpr short kCmdDldList = 464;
/// A new DLD list: `str playerId`; answer as kCmdDldList.
inline constexpr short kCmdDldRefresh = 466;
/// A pass fight: `str playerId | i32 passId`; the battle comes as push 500.
inline constexpr short kCmdTowerPassFight = 452;
/// Push: a pass was cleared: `i32 passId`.
inline constexpr short kCmdTowerPassed = 454;
/// Push: the positions of a tower, as the answer of kCmdTowerOccupyInfo.
inline constexpr short kCmdTowerOccupyPush = 456;
/// Push: an occupation's outcome, as the answer of kCmdTowerOccupy.
inline constexpr short kCmdOccupyResult = 458;
/// Buys musou points: `str playerId | i32 count`; the answer body is not read.
inline constexpr short kCmdBuyMusouPoint = 462;
/// A DLD fight: `str playerId | i32 entry id`; the battle comes as push 500.
inline constexpr short kCmdDldFight = 468;
/// Takes or attacks a position: `str playerId | i32 towerId | i32 position`;
/// answer `u8 result | u8 occupied` (the second byte only when result is 1).
inline constexpr short kCmdTowerOccupy = 470;
/// Push: the tower list, as the answer of kCmdTowerList.
inline constexpr short kCmdTowerListPush = 472;
/// The positions of a tower: `str playerId | i32 towerId`; answer `i16 n |
/// n × MusouPlayer | i32 attack cool-down (ms)`.
inline constexpr short kCmdTowerOccupyInfo = 474;

// Nanban defence.
/// The mode's view, asked with `str playerId | i32 0` or sent after a
/// defence battle with `str playerId | i32 result`; answer `i32 round | i32
/// resets | i32 remaining | i32 cost | i32 record | i32 last result`.
inline constexpr short kCmdNanbanBattleResult = 2005;
/// Saves the defence group: `str playerId | i32 battleCount | i16 n | n ×
/// str playerCardId`; answer `u8 result`.
inline constexpr short kCmdNanbanSaveGroup = 2001;
/// The props shop: `str playerId`; answer `i32 coins | i16 n | n × offer`.
inline constexpr short kCmdNanbanPropsShop = 2015;
/// The owned props: `str playerId`; answer `i16 n | n × (i32 id | str name |
/// i32 count)`.
inline constexpr short kCmdNanbanProps = 2020;
/// The defence view: `str playerId`; answer buffs, round, HP, monster, group.
inline constexpr short kCmdNanbanDefense = 2025;
/// The next round's enemy: `str playerId | i32 round`.
inline constexpr short kCmdNanbanEnemyDetail = 2030;
/// Resets the run: `str playerId | i32 type`; answer `i32 result | i32
/// record | i32 remaining`.
inline constexpr short kCmdNanbanReset = 2035;
/// The defence group: `str playerId`; answer a group record.
inline constexpr short kCmdNanbanGroup = 2040;
/// Uses a prop: `str playerId | i32 propId | i16 n | n × str playerCardId`;
/// answer `u8 result`.
inline constexpr short kCmdNanbanUseProp = 2045;
/// Buys a prop: `str playerId | i32 propId`; answer `u8 result`.
inline constexpr short kCmdNanbanBuyProp = 2050;
/// The VIP reset rules: `str playerId`; answer `i16 n | n × (i32 tier | i32
/// resets | i32 price)`.
inline constexpr short kCmdNanbanVipRules = 2098;
/// Begins the defence battle: `str playerId`; answer `u8 last result`.
inline constexpr short kCmdNanbanBeginDefense = 2099;

// Shop (ShopModel).
/// The role's reward boxes: `str playerId`; answer `i16 n | n × Treasure`.
inline constexpr short kCmdTreasureList = 50;
/// The mystery shop: `str playerId`; answer `i32 score | str desc | i16 n |
/// n × MysteryShopItem`.
inline constexpr short kCmdMysteryShop = 294;
/// The mystery shop's ranking: `str playerId`; answer `i16 n | n × (str id |
/// str name | i32 head | u8 evolve status | i32 level | i32 score | i32 rank)
/// | i32 rank | i32 score`.
inline constexpr short kCmdMysteryRank = 298;
/// The friend-point shop: `str playerId`; answer `i16 n | n × MysteryShopItem`.
inline constexpr short kCmdFriendPointShop = 289;
/// Push: the card draw's free draws, `i16 n | n × (i32 item | i32 free draws
/// left | i32 free from)`.
inline constexpr short kCmdShopFreeBuy = 293;
/// Push: the mystery shop opened or closed, `u8 open`.
inline constexpr short kCmdMysteryShopOpen = 299;
/// Push: the shop's card status changed, `u8 changed`.
inline constexpr short kCmdShopFreeStatus = 624;

// Goods, treasures and fragments (the shop screens).
/// Buys a mystery-shop row: `str playerId | u32 goods id`; answer `u8 done`.
inline constexpr short kCmdMysteryBuy = 296;
/// Buys a friend-point shop row: `str playerId | u32 goods id`; answer `u8 done`.
inline constexpr short kCmdFriendPointBuy = 288;
/// The paid refresh of a goods shop: `str playerId | u32 shop` (1 mystery,
/// 2 friend points); answer `u8 done`. No screen sends it.
inline constexpr short kCmdGoodsRefresh = 622;
/// Opens one reward box: `str playerId | str roleRewardBoxId`; answer `u8
/// opened`, the rewards by push 9002.
inline constexpr short kCmdOpenTreasure = 52;
/// Exchanges a hero's fragments for the hero: `str playerId | str
/// roleCardSplitId`; answer `u8 done | i32 card id`.
inline constexpr short kCmdFragmentExchange = 112;

// Deputies and fetters (DeputyModel).
/// The deputy view: `str playerId`; answer `i16 n | n × (str playerCardId |
/// i16 k | k × str deputy id, ids only when k is 1 or 2)`.
inline constexpr short kCmdDeputyList = 3002;
/// Set one card's deputies: `str playerId | str playerCardId | u16 n | n ×
/// str deputy id`; answer `u8 result`, 1 when set.
inline constexpr short kCmdSetDeputies = 3003;
/// The fetters active in a card group: `str playerId | i32 groupId`; answer
/// `i16 n | n × (i32 flag | when 1: str playerCardId | Fetters)`.
inline constexpr short kCmdCardGroupFetters = 3004;
/// One card's deputies and fetters: `str playerId | str playerCardId`;
/// answer `i16 n | n × str deputy id (when n is 1 or 2) | 2 × Fetters`.
inline constexpr short kCmdOneCardDeputy = 3005;

// Server pushes of the session.
/// Push: the VIP bonus.
inline constexpr short kCmdVipBonus = 1009;
/// Push: which hub icons show.
inline constexpr short kCmdHomeIcon = 1015;
/// Push: the reward flags of the session.
inline constexpr short kCmdSynReward = 1020;
/// Push: an alert text from the server.
inline constexpr short kCmdGameAlert = 9000;
/// Push: rewards granted to the role.
inline constexpr short kCmdRewardList = 9002;
/// Push: the role's currencies and action points.
inline constexpr short kCmdPlayerAsset = 9003;
/// Push: the reward boxes waiting.
inline constexpr short kCmdRewardBox = 9004;
/// Push: new buttons on the hub.
inline constexpr short kCmdHomeNewBtn = 9005;
/// Push: a system alert.
inline constexpr short kCmdSystemAlert = 9905;

// The hub's own requests.
/// Home information, once per login: `str playerId`; answers `u8 worldBoss |
/// u8 evil | u8 reset4Skills | u8 firstPay | i32 monthDays | u8 doubleGold |
/// i16 n | n × i32 | i32 doubleGoldTime | i32 tournamentStart`.
inline constexpr short kCmdHomeInfo = 1010;
/// The gold big offer's steps: `str playerId` (its answer posts kPostGoldBigOffer).
inline constexpr short kCmdGoldBigOffer = 71;
/// The level fund's rows: `str playerId` (its answer posts kPostGoldPlans).
inline constexpr short kCmdGoldPlans = 73;
// Settings screens.
/// The card catalogue: `str playerId`; answer `i16 n | n × i32 cardId`,
/// the config card ids of every card the role has owned.
inline constexpr short kCmdCardBook = 108;
/// The account binding's result (answer only): `u8 result`, 1 bound.
inline constexpr short kCmdBindResult = 31;

// The reward mailbox and coupon codes.
/// Take one mailbox entry: `str playerId | str rewardId`; answer `u8 result`
/// (0 refused); the items come as push 9002.
inline constexpr short kCmdTakeMailReward = 33;
/// Take every mailbox entry: `str playerId`; answer `u8 result` (0
/// refused); the items come as push 9002.
inline constexpr short kCmdTakeAllMail = 35;
/// Redeem a code: `str playerId | str code | u8 kind (1 gift code, 2
/// invitation code)`; answer `u8 result` (0 refused); the items come as
/// push 9002.
inline constexpr short kCmdRedeemCode = 42;

// The hub's side screens: gold trades and event rewards.
/// The gold trades' results, pushed when the day's prices change: `u8
/// result | i32 unused | i32 price1Trade | i32 price10Trade | i16 n | n ×
/// (i32 silver | i32 multiplier in 1/10000)` (the fields after the result
/// only when it is 1).
inline constexpr short kCmdVipTradeResults = 286;
/// Ten gold trades at once: `str playerId`; answered like kCmdVipTradeResults.
inline constexpr short kCmdVipTradeTen = 287;
/// Claim an event reward: `str playerId | i32 trophyId`; answer `u8 result`
/// (the reward itself comes as a reward push).
inline constexpr short kCmdClaimEventReward = 318;

/// Refining. Each request starts `str playerId`. The card-refining
/// preview: `u16 n | n × str playerCardId`; answer `i16 n | n × reward
/// record | i16` (the last number unused).
inline constexpr short kCmdRefinePreview = 168;
/// Refine cards into rewards: `u16 n (1..4) | n × str playerCardId`;
/// answer `u8 ok`; the rewards come as kCmdRewardList.
inline constexpr short kCmdRefineCards = 164;
/// A card's FM data: `str playerCardId`; answer the FM block (RefineFmInfo).
inline constexpr short kCmdFmInfo = 172;
/// What cleaning a card's FM values returns: `str playerCardId`; answer
/// `i16 n | n × reward record | i16 | FM block`.
inline constexpr short kCmdFmCleanView = 169;
/// Roll new FM changes: `str playerCardId | i32 option (1..3)`; answer `u8 ok`.
inline constexpr short kCmdFmRefine = 174;
/// Keep the rolled FM changes: `str playerCardId`; answer `u8 ok`.
inline constexpr short kCmdFmSave = 176;
/// Remove a card's FM values: `str playerCardId`; answer `u8 ok`.
inline constexpr short kCmdFmClean = 170;

// The arena (ArenaModel) and the tournament's charm shop.
/// The arena's state, asked by no screen: `str playerId`; answer `u8 stage |
/// i32 next stage time | 2 × (str roleId | i32 kind | i32 head | str name |
/// i32 level) | i32 signed up | i32 kind`.
inline constexpr short kCmdArenaView = 990;
/// The role's arena points: `str playerId`; answer `i32 current | i32 total
/// | i32 convertible | i32 charm`.
inline constexpr short kCmdArenaCharm = 940;
/// Converts the convertible points into charm: `str playerId`; answered like
/// kCmdArenaCharm.
inline constexpr short kCmdArenaConvert = 930;
/// The sign-up view: `str playerId`; answer `i32 best famous | i32 previous
/// famous | i32 best gold | i32 previous gold | u8 signed up | u8 kind`,
/// then, when signed up, `i16 n | n × str playerCardId`.
inline constexpr short kCmdArenaSignUpView = 906;
/// Signs up: `str playerId | u8 kind | i16 n | n × str playerCardId`;
/// answer `u8 result`, 1 signed up.
inline constexpr short kCmdArenaSignUp = 901;
/// Changes the signed-up team: `str playerId | i16 n | n × str
/// playerCardId`; answer `u8 result`, read by the sign-up screen.
inline constexpr short kCmdArenaChangeTeam = 915;
/// The first chart rows: `str playerId | i32 kind | i32 start | i32 count`;
/// answer `i16 n | n × ArenaRank | i32 my score | i32 my rank`.
inline constexpr short kCmdArenaCharts = 910;
/// Further chart rows (the charts screen): as kCmdArenaCharts.
inline constexpr short kCmdArenaChartsPage = 909;
/// An opponent's detail: `str playerId | str roleId`; answer `i32 picture |
/// str name | i32 level | i16 n | n × Card | 4 × i32 technology level`.
inline constexpr short kCmdArenaRoundDetail = 920;
/// The reward texts: `str playerId`; answer `2 × (i32 kind | 3 × str)`.
inline constexpr short kCmdArenaRewards = 941;
/// The knockout of one kind: `i32 kind` (no player id); answer `i16 n | n ×
/// ArenaBattleInfo`.
inline constexpr short kCmdArenaRounds = 970;
/// The role's arena rows, asked by no screen: `str playerId`; answer `i16 n
/// | n × ArenaReport`.
inline constexpr short kCmdArenaReportRows = 1970;
/// The charm shop's list: `str playerId`; answer `i16 n | n × MysteryShopItem`.
inline constexpr short kCmdFiveShopList = 696;
/// The tournament view, also sent unasked: `str playerId`; answer `i16 n | n
/// × Fives (view) | i32 xyCost | i32 timeToWorship | i32 lastCnt | u8
/// signedUp | i32 charm | i32 maxCharm | i32 phase`.
inline constexpr short kCmdFiveView = 650;
/// The role's team and line-up: `str playerId`; answer `u8 signedUp | i32
/// best | i32 last | i16 n | n × Card | i32 teamId | str key | str leaderId |
/// i16 m | m × Fives (member)`.
inline constexpr short kCmdFiveApplyView = 652;
/// Push: a member left the role's team: `str playerId`.
inline constexpr short kCmdFiveKickOther = 655;
/// Push: the role was removed from its team; empty.
inline constexpr short kCmdFiveBeKick = 657;
/// Push: the role's team signed up: `u8 flag`.
inline constexpr short kCmdFiveTeamApply = 661;
/// A new team: `str playerId | str name | str key` (an empty key for none);
/// answer `u8 result | i32` (the i32 only when the result is not 0).
inline constexpr short kCmdFiveCreateTeam = 666;
/// A page of the team list: `str playerId | i32 start | i32 count`; answer
/// `i16 n | n × FiveTeam (list)`.
inline constexpr short kCmdFiveTeamList = 664;
/// The team search; answer `u8 found | FiveTeam (list) when found`.
inline constexpr short kCmdFiveSearch = 668;
/// A team's members: `str playerId | i32 teamId | str key`; answer `u8 result
/// | i32 | i16 n | n × Fives (member)` (after the result only when not 0).
inline constexpr short kCmdFiveTeamInfo = 670;
/// A team's members in the vote's form; answered as kCmdFiveTeamInfo.
inline constexpr short kCmdFiveSupportTeamInfo = 671;
/// The applications to the role's team: `str playerId`; answer `i16 n | n ×
/// Fives (member)`.
inline constexpr short kCmdFiveApplyList = 674;
/// Push: the role's application was accepted: `u8 flag`.
inline constexpr short kCmdFiveApplyPass = 677;
/// Push, round 1: `i32 teamId | i32 rank | i16 n | n × FiveRoundInfo | two
/// winner teams (i16 n | n × Fives (member))`.
inline constexpr short kCmdFiveRound1 = 680;
/// Push, round 2: `i16 n | n × FiveTeam (round 2) | u8 voted`.
inline constexpr short kCmdFiveRound2 = 682;
/// Push, round 3: `i16 n | n × FiveBattleInfo | u8 voted`.
inline constexpr short kCmdFiveRound3 = 684;
/// Push: the tournament has ended; empty.
inline constexpr short kCmdFiveEnd = 700;
/// A worship of a featured player: `str playerId | str roleId`; answer `u8
/// result | i32 nextWorship | i32 charm` (after the result only when not 0).
inline constexpr short kCmdFiveWorship = 690;
/// Collecting the worship gains: `str playerId`; answer `u8 result | i32
/// gainsLeft | i32 collected | i32 charm`.
inline constexpr short kCmdFiveGainWorship = 692;
/// The daily worship: `str playerId`; answer `u8 result | i32 left | i32
/// nextWorship | i32 charm`.
inline constexpr short kCmdFiveDayWorship = 694;
/// The leader signs the role's team up: `str playerId | i32 teamId`; answer
/// `u8 result`.
inline constexpr short kCmdFiveSignUp = 660;
/// The current round of a signed-up team: `str playerId`; the answer carries
/// nothing the client reads (the round pushes follow).
inline constexpr short kCmdFiveCurrentRound = 679;
/// The role's tournament line-up saved: `str playerId | i16 n | n × str
/// playerCardId`; answer `u8 result` (an answer without it counts as done).
inline constexpr short kCmdFiveChangeCards = 658;
/// An encourage attempt: `str playerId | u8 kind` (1 silver, 2 gold); answer
/// `u8 result | u8 outcome | i32 | i32 newLevel` (each after the one before
/// only when it is not 0).
inline constexpr short kCmdFiveEncourage = 662;
/// A charm shop purchase: `str playerId | i32 goodsId`; answer `u8 result`.
inline constexpr short kCmdFiveShopBuy = 698;
/// An application to join the shown team: `str playerId | i32 teamId`;
/// answer `u8 result`.
inline constexpr short kCmdFiveApply = 672;
/// A vote for the shown team in a round: `str playerId | i32 teamId`;
/// answer `u8 result`.
inline constexpr short kCmdFiveSupport = 686;
/// Leaving the role's team: `str playerId`; answer `u8 result`.
inline constexpr short kCmdFiveLeave = 654;
/// The leader removes a member: `str playerId | str memberId`; answer `u8
/// result`.
inline constexpr short kCmdFiveKick = 656;
/// The leader decides an application: `str playerId | str applicantId | u8
/// accept`; answer `u8 result`.
inline constexpr short kCmdFiveDecideApply = 676;

// VIP, the gold offers and the daily sign-in (ShopModel, their screens).
/// The VIP counters: `str playerId`; answer `i32 cnt1 | i32 totalCnt1 | i32
/// cnt2 | i32 totalCnt2 | u8 reward1 | u8 reward2`.
inline constexpr short kCmdVipInfo = 317;
/// Push: the VIP detail's rewards, `i32 reward1 | i32 reward2 | i32 reward3
/// | str desc2 | str desc3`.
inline constexpr short kCmdCurVipInfo = 70;
/// The VIP daily reward: `str playerId`; the rewards come as kCmdRewardList.
inline constexpr short kCmdVipDailyReward = 319;
/// The VIP detail's first reward: `str playerId`; answer `u8 result`.
inline constexpr short kCmdVipReward1 = 68;
/// The VIP detail's second or third reward: `str playerId | i32 level | i32
/// which (0 or 1)`; answer `u8 result`.
inline constexpr short kCmdVipRewardBuy = 66;
/// Buys the level fund: `str playerId`; answer `u8 result`.
inline constexpr short kCmdBuyGoldPlan = 74;
/// Claims a fund row: `str playerId | i32 level`; answer `u8 result`, then
/// when not 0 `i32 level`.
inline constexpr short kCmdClaimGoldPlan = 75;
/// Buys the next gold big step: `str playerId`; answer `u8 result`, then
/// when not 0 `i32 end | i32 pot | i32 bought | i32 gained`.
inline constexpr short kCmdBuyGoldBig = 72;
/// Takes the gold big pot: `str playerId`; answer `u8 result`, then when not
/// 0 `i32 end | i32 pot | i32 bought`.
inline constexpr short kCmdTakeGoldBig = 76;
/// Push: the double-gold offer, `u8 on | i16 n | n × i32 | i32 end`.
inline constexpr short kCmdDoubleGold = 1011;
/// Signs in today: `str playerId`; answer `u8 result`, then when not 0 `i32
/// days` (and the variant's `u8 again`).
inline constexpr short kCmdSignIn = 54;

/// The channel-SDK and store deposit answer, also pushed: `u8 result`;
/// credited (1): `str | i32 gold | i32 vipLevel | i32 totalBuyGold`;
/// refused: `str reason`.
inline constexpr short kCmdDeposit = 1000;
/// A store order for the offered super item: `str playerId`; answer `str order`.
inline constexpr short kCmdStoreOrder = 1005;
/// A finished store purchase: `str playerId | str json | str productId`;
/// answered by kCmdDeposit.
inline constexpr short kCmdStoreReceipt = 1007;
/// The offered super item bought with game currency: `str playerId | i32
/// itemId`; its answer is not read.
inline constexpr short kCmdSuperItemBuy = 64;
/// Prepaid codes: `str playerId | str code1 | str code2`; answer `u8 result`.
inline constexpr short kCmdTopUpCodes = 9911;
/// The top-up page for an amount: `str playerId | i32 amount`; answer `u8
/// result`, when not 0 `str address`.
inline constexpr short kCmdTopUpPage = 9913;

/// Every constant above, once (the uniqueness check reads it).
inline constexpr short kKnownCommands[] = {
    kCmdHeartbeat,        kCmdLogin,
    kCmdGameStart,        kCmdCreatePlayer,
    kCmdRandomName,       kCmdCreatePlayerAgain,
    kCmdPushToken,        kCmdSysReward,
    kCmdSaveGuideStep,    kCmdTeachPassed,
    kCmdStartLesson,      kCmdClaimTeachReward,
    kCmdSkipTeach,        kCmdTeachProgress,
    kCmdCardList,         kCmdCardLevelup,
    kCmdSaveCardGroup,    kCmdSetAid,
    kCmdCardGroupList,    kCmdSellCard,
    kCmdFragmentList,     kCmdCardExtraInfoList,
    kCmdStageList,        kCmdLevelList,
    kCmdStageStarReward,  kCmdDungeonBattle,
    kCmdStartLevelBattle, kCmdExploreLevel,
    kCmdLevelPass,        kCmdHelperList,
    kCmdBattleStart,      kCmdBattleTurn,
    kCmdBattleAuto,       kCmdBattleResult,
    kCmdBattleAutoEnd,    kCmdBattleResume,
    kCmdTechList,         kCmdTechLevelup,
    kCmdFriendRewardList, kCmdMyFriendList,
    kCmdSearchFriend,     kCmdFriendRequest,
    kCmdTrophyList,       kCmdClaimTrophy,
    kCmdNewTrophy,        kCmdBossTime,
    kCmdBossInfo,         kCmdTalkInfo,
    kCmdShopBuy,          kCmdTrade,
    kCmdGuildList,        kCmdMyGuild,
    kCmdSoloList,         kCmdPkReportList,
    kCmdPkMyInfo,         kCmdPkRankList,
    kCmdRobList,          kCmdTowerList,
    kCmdMusouLose,        kCmdDldList,
    kCmdDldRefresh,       kCmdNanbanBattleResult,
    kCmdVipBonus,         kCmdHomeIcon,
    kCmdSynReward,        kCmdGameAlert,
    kCmdRewardList,       kCmdPlayerAsset,
    kCmdRewardBox,        kCmdHomeNewBtn,
    kCmdSystemAlert,      kCmdDeputyList,
    kCmdSetDeputies,      kCmdCardGroupFetters,
    kCmdOneCardDeputy,    kCmdTreasureList,
    kCmdMysteryShop,      kCmdMysteryShopOpen,
    kCmdShopFreeStatus,   kCmdNightmareStageList,
    kCmdSignState,        kCmdDailyTrophyList,
    kCmdEventList,        kCmdEventRewardList,
    kCmdTalkRecord,       kCmdTradeInfo,
    kCmdBuyActionPoints,  kCmdEquipList,
    kCmdEquipSplitList,   kCmdSetCurCardGroup,
    kCmdSkillBookList,    kCmdMergeCards,
    kCmdDeifyCard,        kCmdResetDungeon,
    kCmdSyncDungeon,      kCmdActivityDungeons,
    kCmdSweepDungeon,     kCmdSweepCount,
    kCmdHomeInfo,         kCmdGoldBigOffer,
    kCmdGoldPlans,        kCmdCardBook,
    kCmdBindResult,       kCmdGuildCreate,
    kCmdGuildSearch,      kCmdGuildMyApplyList,
    kCmdGuildApply,       kCmdGuildApplyList,
    kCmdGuildWithdraw,    kCmdGuildMemberList,
    kCmdGuildLeave,       kCmdGuildDissolve,
    kCmdGuildTechList,    kCmdGuildApplyClear,
    kCmdGuildApplyGone,   kCmdGuildRejected,
    kCmdGuildPostUpdate,  kCmdGuildApplyAdded,
    kCmdGuildMemberLeft,  kCmdFriendRequestList,
    kCmdFriendReqAnswer,  kCmdRemoveFriend,
    kCmdNewFriendRequest, kCmdFriendAccepted,
    kCmdFriendRemovedMe,  kCmdFriendPk,
    kCmdGuildDecideApply, kCmdGuildKick,
    kCmdGuildTransfer,    kCmdSoloFight,
    kCmdPkReplay,         kCmdPkBuyChallenge,
    kCmdPkClearCoolDown,  kCmdRobFight,
    kCmdMyRobInfo,        kCmdCurLuckyRank,
    kCmdNextLuckyRank,    kCmdTalkSent,
    kCmdClaimDailyTrophy, kCmdApplyTrophyList,
    kCmdClaimApplyTrophy, kCmdFriendPkTech,
    kCmdGuildRejectAll,   kCmdGuildNotice,
    kCmdGuildPostRefresh, kCmdTakeMailReward,
    kCmdTakeAllMail,      kCmdRedeemCode,
    kCmdGuildDonate,      kCmdGuildScaleUp,
    kCmdGuildTechUpgrade, kCmdGuildTechBuy,
    kCmdVipTradeResults,  kCmdVipTradeTen,
    kCmdClaimEventReward, kCmdBossAttack,
    kCmdBossRankList,     kCmdBossResetCoolDown,
    kCmdBossEnhance,      kCmdTowerPassFight,
    kCmdTowerPassed,      kCmdTowerOccupyPush,
    kCmdOccupyResult,     kCmdBuyMusouPoint,
    kCmdDldFight,         kCmdTowerOccupy,
    kCmdTowerListPush,    kCmdTowerOccupyInfo,
    kCmdEvolveCard,       kCmdEvilCard,
    kCmdSkillLearn,       kCmdSkillUpgrade,
    kCmdSkillLuckPoints,  kCmdSkillGeneralUp,
    kCmdExtractSkill,     kCmdSkillBooksLeft,
    kCmdSkillBooksRight,  kCmdEvolveCardAgain,
    kCmdEvilCardAgain,    kCmdMysteryRank,
    kCmdFriendPointShop,  kCmdShopFreeBuy,
    kCmdEquipOn,          kCmdEquipStarUp,
    kCmdEquipOff,         kCmdEquipSell,
    kCmdEquipExchange,    kCmdRefinePreview,
    kCmdRefineCards,      kCmdFmInfo,
    kCmdFmCleanView,      kCmdFmRefine,
    kCmdFmSave,           kCmdFmClean,
    kCmdArenaView,        kCmdArenaCharm,
    kCmdArenaConvert,     kCmdArenaSignUpView,
    kCmdArenaSignUp,      kCmdArenaChangeTeam,
    kCmdArenaCharts,      kCmdArenaChartsPage,
    kCmdArenaRoundDetail, kCmdArenaRewards,
    kCmdArenaRounds,      kCmdArenaReportRows,
    kCmdFiveShopList,     kCmdFiveView,
    kCmdFiveApplyView,    kCmdFiveKickOther,
    kCmdFiveBeKick,       kCmdFiveTeamApply,
    kCmdFiveTeamList,     kCmdFiveSearch,
    kCmdFiveTeamInfo,     kCmdFiveSupportTeamInfo,
    kCmdFiveApplyList,    kCmdFiveApplyPass,
    kCmdFiveRound1,       kCmdFiveRound2,
    kCmdFiveRound3,       kCmdFiveEnd,
    kCmdFiveWorship,      kCmdFiveGainWorship,
    kCmdFiveDayWorship,   kCmdFiveSignUp,
    kCmdFiveCurrentRound, kCmdMysteryBuy,
    kCmdFriendPointBuy,   kCmdGoodsRefresh,
    kCmdOpenTreasure,     kCmdFragmentExchange,
    kCmdVipInfo,          kCmdCurVipInfo,
    kCmdVipDailyReward,   kCmdVipReward1,
    kCmdVipRewardBuy,     kCmdBuyGoldPlan,
    kCmdClaimGoldPlan,    kCmdBuyGoldBig,
    kCmdTakeGoldBig,      kCmdDoubleGold,
    kCmdSignIn,           kCmdNanbanSaveGroup,
    kCmdNanbanPropsShop,  kCmdNanbanProps,
    kCmdNanbanDefense,    kCmdNanbanEnemyDetail,
    kCmdNanbanReset,      kCmdNanbanGroup,
    kCmdNanbanUseProp,    kCmdNanbanBuyProp,
    kCmdNanbanVipRules,   kCmdNanbanBeginDefense,
    kCmdDeposit,          kCmdStoreOrder,
    kCmdStoreReceipt,     kCmdSuperItemBuy,
    kCmdTopUpCodes,       kCmdTopUpPage,
    kCmdFiveChangeCards,  kCmdFiveEncourage,
    kCmdFiveShopBuy,      kCmdFiveCreateTeam,
    kCmdFiveApply,        kCmdFiveSupport,
    kCmdFiveLeave,        kCmdFiveKick,
    kCmdFiveDecideApply,
};

/// True when no two entries of kKnownCommands share an id.
constexpr bool knownCommandsAreDistinct()
{
    constexpr std::size_t count = sizeof kKnownCommands / sizeof kKnownCommands[0];
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            if (kKnownCommands[i] == kKnownCommands[j]) return false;
    return true;
}
static_assert(knownCommandsAreDistinct(), "two command constants share an id");

/// The notification a command's answer or push is posted under: "cmd" + id
/// in decimal (a negative id keeps its sign).
std::string commandName(short command);
/// The notification that ends the wait overlay's event `event`: "l" + event.
std::string waitEndName(const std::string& event);
/// The notification that ends the wait for a command: waitEndName(commandName).
std::string commandWaitName(short command);
