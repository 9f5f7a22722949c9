/*
 * Turns each client request into the list of frames to send back: handle() takes the answer, then
 * adds the pushes waiting for the role and, once after entry, a preset fight. answer() serves the
 * few commands that need no role and passes the others to roleCommand(), which reads the player
 * id, checks that the role belongs to the session's account and hands the rest of the body to a
 * handler. Changes are made to the role in place and saved through persist(). Battles are opened
 * in battles_ and found again by player and battle id, and outcomeRewards() books their result.
 * checkData() has to accept the tables beforehand, because later code dereferences rows without
 * testing them again.
 */
#include "GameService.h"

#include <algorithm>
#include <optional>
#include <set>

#include "ActionPoints.h"
#include "ArenaService.h"
#include "BattleRecords.h"
#include "BattleRules.h"
#include "BattleSides.h"
#include "BossService.h"
#include "CampaignRecords.h"
#include "CampaignRules.h"
#include "CardService.h"
#include "ConfigService.h"
#include "DeputyViews.h"
#include "EquipService.h"
#include "EventService.h"
#include "EvolveService.h"
#include "FiveService.h"
#include "GuildGrowth.h"
#include "GuildService.h"
#include "HomeService.h"
#include "MailService.h"
#include "NanbanService.h"
#include "PayService.h"
#include "PkService.h"
#include "ShopService.h"
#include "SignService.h"
#include "SkillService.h"
#include "SocialService.h"
#include "SocialWorld.h"
#include "Strangers.h"
#include "TechRules.h"
#include "TowerService.h"
#include "TradeService.h"
#include "TrophyService.h"
#include "TutorialFights.h"
#include "VipService.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "net/Command.h"
#include "util/BodyWriter.h"
#include "util/ParseUtil.h"

namespace devserver {

namespace {

// Login forms (the u8 after the first field of a login request).
constexpr int kDeviceLogin = 0;
// This form carries two more strings behind the token than the device form, so login() has to know
// the type before it can find the later fields.
constexpr int kChannelLogin = 30;
// The login answer's version field; above 1 tells the client it is too old.
constexpr int kProtocolVersion = 1;
// The login answer's result for a login that cannot be read.
constexpr int kLoginRefused = 2;

}  // namespace

WireFrame GameService::frame(short command, std::string body)
{
    return WireFrame{command, std::move(body)};
}

// Builds the short acknowledgement many commands end with. The handlers here send 1 for done, and
// saveCardGroup() sends 0 for a group it rejects.
WireFrame GameService::byteAnswer(short command, int value)
{
    return frame(command, BodyWriter().u8(value));
}

// The order matters to makeRole(): the cards enter group 1 in this order and the first one becomes
// the reinforce card. The number matters to checkData(), which demands that level 1 allows a group
// of this size. The list must not be empty, as makeRole() takes the front card.
const std::vector<int>& GameService::starterCards()
{
    // One hero with his skills and two militia cards: a start that leaves
    // the campaign somewhere to go.
    static const std::vector<int> cards = {1001, 1015, 1016};
    return cards;
}

// makeRole() deals these in rotation until the spare count is reached, so the list must not be
// empty: its size is the divisor there.
const std::vector<int>& GameService::veteranSpareCards()
{
    static const std::vector<int> cards = {1015, 1016, 1020};
    return cards;
}

// Tests at start what the rest of the class takes for granted, and stops at the first failure with
// a log line naming it. A new card id or level used by makeRole() belongs in here too, since
// makeRole() itself looks nothing up before it builds the cards.
bool GameService::checkData(const GameData& data)
{
    for (int cardId : veteranSpareCards()) {
        if (data.card(cardId) == nullptr) {
            eng::log("devserver: the card table has no spare card %d of a veteran role", cardId);
            return false;
        }
    }
    // Without this row levelOf() would quietly fall back to level 1, and a veteran role would get
    // the card groups of a beginner.
    if (data.level(kVeteranLevel) == nullptr) {
        eng::log("devserver: the level table has no level %d for veteran roles", kVeteranLevel);
        return false;
    }
    for (int cardId : starterCards()) {
        if (data.card(cardId) == nullptr) {
            eng::log("devserver: the card table has no starter card %d", cardId);
            return false;
        }
    }
    for (const Stranger& stranger : Strangers::all()) {
        if (data.card(stranger.cardId) == nullptr) {
            eng::log("devserver: the card table has no card %d for the helper %s", stranger.cardId,
                     stranger.friendId.c_str());
            return false;
        }
    }
    const int firstChapter = data.firstChapter();
    // Both halves are needed: a chapter can exist without a level, in which case firstLevel()
    // gives 0 and the level lookup finds no row.
    if (firstChapter == 0 || data.campaignLevel(data.firstLevel(firstChapter)) == nullptr) {
        eng::log("devserver: the campaign tables have no first chapter with a first level");
        return false;
    }
    const LevelRow* first = data.level(1);
    // makeRole() puts all starter cards into group 1. With three starter cards and a limit of two
    // per group, a new role would hold a group that saveCardGroup() refuses to store again. The
    // row itself is also the fallback that levelOf() dereferences.
    if (first == nullptr || first->cardGroupCnt < 1 || first->cardInGroup < static_cast<int>(starterCards().size())) {
        eng::log("devserver: level 1 of the level table must allow one card group of %zu cards", starterCards().size());
        return false;
    }
    if (!CardService::checkData(data)) return false;
    if (!EvolveService::checkData(data)) return false;
    if (!SocialWorld::checkData(data)) return false;
    if (!PkService::checkData(data)) return false;
    if (!BossService::checkData(data)) return false;
    if (!TowerService::checkData(data)) return false;
    if (!NanbanService::checkData(data)) return false;
    return true;
}

// The saver may be empty, in which case persist() does nothing, but the clock must be callable, as
// it is used right here in the constructor.
GameService::GameService(World& world, const GameData& data, Saver save, Clock clock, unsigned seed)
    : world_(world), data_(data), save_(std::move(save)), clock_(std::move(clock)), names_(seed)
{
    // The parameter has already been moved into the member, so the time has to come from clock_
    // and not from clock.
    bossWindow_ = BossWindow::from(clock_(), std::nullopt);
}

// The order of the frames is fixed here: first the answer, then pushes that waited for the role,
// last the entry fight. The account is looked up after answer() has run, so a login that has just
// set the session's user already counts.
std::vector<WireFrame> GameService::handle(Session& session, const WireFrame& request)
{
    Frames frames = answer(session, request);
    deliverOutbox(session, request.command, frames);
    // The main scene's first request: the client is in the game and its
    // battle model listens.
    if (session.entryFightDue && request.command == kCmdTechList) {
        // The flag is cleared before the account is looked up, so one game entry leads to one
        // fight at most. enterGame() sets it again on the next entry.
        session.entryFightDue = false;
        Account* account = world_.findByUserId(session.userId);
        if (account != nullptr && account->role) frames.push_back(entryFight(*account->role));
    }
    return frames;
}

// Works on the queue of the session's role, keyed by player id. Without a login or a role nothing
// is touched, and the queue stays for a later request. As answer() has already run, a push queued
// for this same role during the request leaves with it.
void GameService::deliverOutbox(const Session& session, short command, Frames& frames)
{
    Account* account = session.userId.empty() ? nullptr : world_.findByUserId(session.userId);
    if (account == nullptr || !account->role) return;
    auto waiting = outbox_.find(account->role->playerId);
    if (waiting == outbox_.end()) return;
    // A role entering the game asks for its lists whole.
    if (command != kCmdGameStart) {
        for (WireFrame& push : waiting->second) frames.push_back(std::move(push));
    }
    // The queue goes in both cases, sent or dropped. Keeping it after a game start would send the
    // pushes with the next request, on top of lists that already contain their news.
    outbox_.erase(waiting);
}

// First of two dispatch steps. A command has to be listed here and again in roleCommand(): listed
// only there it ends in the unhandled case below, listed only here it ends in roleCommand()'s
// final unreadable answer. The body becomes a text that is read front to back, so each reader
// starts where the last one stopped.
GameService::Frames GameService::answer(Session& session, const WireFrame& request)
{
    eng::Text body;
    body.assign(request.body);
    switch (request.command) {
        case kCmdHeartbeat:
            return {frame(kCmdHeartbeat, BodyWriter().i32(Records::wireTime(clock_())))};
        case kCmdLogin:
            return login(session, body);
        case kCmdRandomName:
            // The name is only a suggestion and is not reserved. Another role may take it before
            // this client creates one, which is why createRole() asks isNameTaken() again.
            return {frame(kCmdRandomName,
                          BodyWriter().str(names_.make([&](const std::string& n) { return world_.isNameTaken(n); })))};
        case kCmdCreatePlayer:
            return createRole(session, body);
        case kCmdGameStart:
        case kCmdCardList:
        case kCmdCardGroupList:
        case kCmdSaveCardGroup:
        case kCmdPushToken:
        case kCmdTechList:
        case kCmdTechLevelup:
        case kCmdSaveGuideStep:
        case kCmdTeachPassed:
        case kCmdStartLevelBattle:
        case kCmdStartLesson:
        case kCmdBattleTurn:
        case kCmdBattleResume:
        case kCmdBattleResult:
        case kCmdClaimTeachReward:
        case kCmdSkipTeach:
        case kCmdTeachProgress:
            return roleCommand(session, request.command, body);
        default:
            if (DeputyViews::handles(request.command) || isCampaignCommand(request.command)) {
                return roleCommand(session, request.command, body);
            }
            if (isDungeonCommand(request.command)) return roleCommand(session, request.command, body);
            if (ShopService::handles(request.command)) return roleCommand(session, request.command, body);
            if (SkillService::handles(request.command)) return roleCommand(session, request.command, body);
            if (EquipService::handles(request.command)) return roleCommand(session, request.command, body);
            if (CardService::handles(request.command)) return roleCommand(session, request.command, body);
            if (EvolveService::handles(request.command)) return roleCommand(session, request.command, body);
            if (VipService::handles(request.command) || SignService::handles(request.command)) {
                return roleCommand(session, request.command, body);
            }
            if (HomeService::handles(request.command)) return roleCommand(session, request.command, body);
            if (EventService::handles(request.command) || TradeService::handles(request.command)) {
                return roleCommand(session, request.command, body);
            }
            if (ConfigService::handles(request.command)) return roleCommand(session, request.command, body);
            if (GuildService::handles(request.command)) return roleCommand(session, request.command, body);
            if (ChatService::handles(request.command)) return roleCommand(session, request.command, body);
            if (TrophyService::handles(request.command)) return roleCommand(session, request.command, body);
            if (PkService::handles(request.command)) return roleCommand(session, request.command, body);
            // Handled with the session and the unread body, so no player id is taken off by
            // roleCommand(). The test stands before ArenaService::handles() so that it wins even
            // if that service claims the command too.
            if (request.command == kCmdArenaRounds) return arenaRounds(session, body);
            if (ArenaService::handles(request.command)) return roleCommand(session, request.command, body);
            if (BossService::handles(request.command)) return roleCommand(session, request.command, body);
            if (TowerService::handles(request.command)) return roleCommand(session, request.command, body);
            if (NanbanService::handles(request.command)) return roleCommand(session, request.command, body);
            if (FiveService::handles(request.command)) return roleCommand(session, request.command, body);
            if (MailService::handles(request.command)) return roleCommand(session, request.command, body);
            if (GuildGrowth::handles(request.command)) return roleCommand(session, request.command, body);
            if (SocialService::handles(request.command) || request.command == kCmdFriendRequest) {
                return roleCommand(session, request.command, body);
            }
            if (PayService::handles(request.command)) return roleCommand(session, request.command, body);
            eng::log("devserver: connection %d: command %d (%zu body bytes) is not handled here", session.connection,
                     request.command, request.body.size());
            return {frame(kCmdGameAlert, BodyWriter().str(kSilentError))};
    }
}

// Reads the fields in wire order and ties the connection to an account, which is created on its
// first login. Success sets session.userId, the value by which createRole() and roleCommand()
// later decide what the connection may touch.
GameService::Frames GameService::login(Session& session, eng::Text& body)
{
    std::string mac;
    unsigned char loginType = 0;
    std::string uid;
    std::string token;
    std::string skipped;
    int one = 0;
    int serverId = 0;
    // The reads are joined with && so that the first failing one stops the chain. A later field
    // would otherwise be read from the wrong place.
    bool ok = ParseUtil::readString(body, mac) && ParseUtil::readByte(body, loginType) &&
              ParseUtil::readString(body, uid) && ParseUtil::readString(body, token);
    // For type 30 the order is mac, type, uid, token, product, channel, then the common tail of
    // string, number, string, server id. For type 0 the tail follows the token directly.
    if (ok && loginType == kChannelLogin) {
        ok = ParseUtil::readString(body, skipped) && ParseUtil::readString(body, skipped);  // product, channel
    }
    // The type is tested before the tail is read, so a login of type 5, for instance, fails here
    // without touching the remaining fields.
    ok = ok && (loginType == kDeviceLogin || loginType == kChannelLogin) && ParseUtil::readString(body, skipped) &&
         ParseUtil::readInt(body, one) && ParseUtil::readString(body, skipped) && ParseUtil::readInt(body, serverId);
    // The token is read and dropped, never checked nor kept: no channel
    // would confirm it here (a development server, on loopback unless told
    // otherwise).
    const int now = Records::wireTime(clock_());
    if (!ok || uid.empty()) {
        eng::log("devserver: connection %d: a login that cannot be read (%zu bytes) is refused", session.connection,
                 body.readOffset() + body.size());
        // A failed login also ends an earlier one on the same connection, so later role commands
        // are refused until a login succeeds.
        session.userId.clear();
        // Has the same field order as the successful answer below: version, user id, result, name,
        // role count, time. The client can therefore read both with one parser.
        return {frame(kCmdLogin, BodyWriter().i32(kProtocolVersion).str("").u8(kLoginRefused).str("").i16(0).i32(now))};
    }
    bool created = false;
    Account& account = world_.account(loginType, uid, &created);
    // Only a new account changes the world, so a returning player causes no save here.
    if (created) persist();
    session.userId = account.userId;
    eng::log("devserver: connection %d: login of %s account %s", session.connection, created ? "new" : "known",
             account.userId.c_str());
    BodyWriter answer;
    answer.i32(kProtocolVersion).str(account.userId);
    // With a role the result is 1, the name is empty and one role record follows the count.
    // Without one the result is 0, a free name is suggested for the creation screen and the count
    // is 0. The server time closes both forms.
    if (account.role) {
        answer.u8(1).str("").i16(1).raw(Records::roleBase(*account.role));
    } else {
        answer.u8(0).str(names_.make([&](const std::string& n) { return world_.isNameTaken(n); })).i16(0);
    }
    answer.i32(now);
    return {frame(kCmdLogin, answer)};
}

// The checks run from the request's shape over the account to the values, and the first that fails
// decides the text the player sees. Until the last has passed nothing is changed and no player or
// card id is used up.
GameService::Frames GameService::createRole(Session& session, eng::Text& body)
{
    std::string userId;
    unsigned char sex = 0;
    std::string name;
    unsigned char avatarId = 0;
    if (!(ParseUtil::readString(body, userId) && ParseUtil::readByte(body, sex) && ParseUtil::readString(body, name) &&
          ParseUtil::readByte(body, avatarId))) {
        return unreadable(session, kCmdCreatePlayer);
    }
    // The body names its own user id, and it must equal the one this connection logged in with.
    // The empty test comes first so that an empty id in the body cannot match a connection without
    // a login.
    if (session.userId.empty() || userId != session.userId) return refuse(session, kCmdCreatePlayer, kNotLoggedIn);
    Account* account = world_.findByUserId(userId);
    if (account == nullptr) return refuse(session, kCmdCreatePlayer, kNotLoggedIn);
    if (account->role) return refuse(session, kCmdCreatePlayer, kHasRole);
    // Trimming serves this test only: a name of blanks counts as empty. The length test, the
    // search for duplicates and the stored name use the text as it was sent.
    if (eng::text::trim(name).empty()) return refuse(session, kCmdCreatePlayer, kNameEmpty);
    if (eng::text::utf8Length(name) > NameMaker::kMaxNameLength) return refuse(session, kCmdCreatePlayer, kNameTooLong);
    if (world_.isNameTaken(name)) return refuse(session, kCmdCreatePlayer, kNameTaken);
    if ((avatarId != 1 && avatarId != 2) || (sex != 1 && sex != 2))
        return refuse(session, kCmdCreatePlayer, kBadAvatar);
    account->role = makeRole(name, sex, avatarId);
    persist();
    eng::log("devserver: connection %d: account %s created role %s", session.connection, userId.c_str(),
             account->role->playerId.c_str());
    return {frame(kCmdCreatePlayer, Records::roleBase(*account->role))};
}

// Builds the role without storing or saving it; createRole() does both. The steps depend on each
// other: the level comes before levelOf(), the creation time before action points and cards, and
// group 1 is filled before the veteran's extra cards arrive.
Role GameService::makeRole(const std::string& name, int sex, int avatarId)
{
    Role role;
    role.playerId = world_.newPlayerId();
    role.name = name;
    role.sex = sex;
    role.avatarId = avatarId;
    // Has to be set before the next line, because levelOf() picks its row by role.level and that
    // row decides how many card groups the role gets.
    role.level = veteran_ ? kVeteranLevel : 1;
    const LevelRow& level = levelOf(role);
    role.createTime = clock_();
    role.assets.silver = veteran_ ? kVeteranSilver : kStartSilver;
    role.assets.gold = veteran_ ? kVeteranGold : kStartGold;
    role.assets.techPoint = veteran_ ? kVeteranTechPoints : 0;
    role.assets.musouPoint = TowerService::kStartPoints;
    ActionPoints::fill(role, data_, role.createTime);
    role.campaign = progress_ ? *progress_ : CampaignRules::fresh(data_);
    // A role that starts past campaign levels won their fights.
    for (const ChapterProgress& chapter : role.campaign.chapters) {
        for (const LevelProgress& level : chapter.levels) {
            // One win is counted for each level that has a star. Levels with 3, 0 and 1 stars give
            // 2 wins; the number of stars plays no part.
            if (level.stars() > 0) ++role.goals.wins;
        }
    }
    // Stands after the loop so that wins from a preset campaign are in both counters and none of
    // them appears as a difference between the two.
    role.goals.winsBeforeDay = role.goals.wins;
    for (int cardId : starterCards()) {
        OwnedCard card;
        card.playerCardId = world_.newPlayerCardId();
        card.cardId = cardId;
        card.createTime = role.createTime;
        role.cards.push_back(card);
    }
    // Creates the groups 1 to cardGroupCnt, empty at first. They must exist from the start,
    // because saveCardGroup() accepts only an id that is already a key. With a count of 3 the role
    // has groups 1, 2 and 3, and only the first gets cards.
    for (int id = 1; id <= level.cardGroupCnt; ++id) role.groups[id] = {};
    // At this point role.cards holds just the starter cards. Run after the veteran block, this
    // loop would pull the spare cards into the group as well.
    for (const OwnedCard& card : role.cards) role.groups[1].push_back(card.playerCardId);
    role.currentGroupId = 1;
    role.reinforceCardId = role.cards.front().playerCardId;
    if (featureSwitch_) {
        role.superFeatures = true;
        ++role.shareRewards[1];
    }
    if (veteran_) SocialWorld::veteranStart(role);
    if (veteran_) {
        // As a player who went through the whole guided tour and the teaching.
        role.guideStep = kVeteranGuideStep;
        role.teachPassed = true;
        // Spare cards, in no group, for the card commands to work on.
        const std::vector<int>& spares = veteranSpareCards();
        for (int i = 0; i < kVeteranSpareCount; ++i) {
            OwnedCard card;
            card.playerCardId = world_.newPlayerCardId();
            // The remainder walks round the list: with three spare ids, indexes 0, 1 and 2 give
            // 1015, 1016 and 1020, and index 3 begins again with 1015.
            card.cardId = spares[static_cast<std::size_t>(i) % spares.size()];
            card.createTime = role.createTime;
            role.cards.push_back(card);
        }
        // Cards ready for both evolution stages, in no group either; made a
        // day before the spares, so lists sorted newest first (the sale
        // list) still open on the spares.
        for (const VeteranGrowthCard& growth : EvolveService::veteranCards()) {
            for (int i = 0; i < growth.count; ++i) {
                OwnedCard card;
                card.playerCardId = world_.newPlayerCardId();
                card.cardId = growth.cardId;
                card.level = growth.level;
                card.evolveStatus = growth.evolveStatus;
                card.createTime = role.createTime - EvolveService::kVeteranCardsAge;
                role.cards.push_back(card);
            }
        }
    }
    // The skill screens' card and books.
    if (veteran_) SkillService::veteranStart(role, world_.newPlayerCardId(), role.createTime);
    // The equipment screens' pieces and fragments.
    if (veteran_) EquipService::veteranStart(role);
    return role;
}

// Gate for the commands that act on a role. The player id is the first field and is consumed here,
// so a handler finds the body at its own first field. It gets the role by reference and changes
// the stored one directly.
GameService::Frames GameService::roleCommand(Session& session, short command, eng::Text& body)
{
    std::string playerId;
    if (!ParseUtil::readString(body, playerId)) return unreadable(session, command);
    if (session.userId.empty()) return refuse(session, command, kNotLoggedIn);
    Account* account = world_.findByPlayerId(playerId);
    // An unknown player id and a role of another account get the same refusal. Past this line the
    // role is dereferenced, which relies on findByPlayerId() returning only accounts that hold
    // one.
    if (account == nullptr || account->userId != session.userId) return refuse(session, command, kNotYourRole);
    Role& role = *account->role;
    switch (command) {
        case kCmdGameStart:
            eng::log("devserver: connection %d: role %s enters the game", session.connection, playerId.c_str());
            return enterGame(session, role);
        case kCmdCardList:
            return cardList(role);
        case kCmdCardGroupList:
            return cardGroups(role);
        case kCmdSaveCardGroup:
            return saveCardGroup(role, body);
        case kCmdPushToken:
            // The token would address push notifications; there are none here,
            // so it is not kept.
            return {byteAnswer(kCmdPushToken, 1)};
        case kCmdTechList:
            return {frame(kCmdTechList, TechRules::listAnswer(role, data_))};
        case kCmdTechLevelup:
            return levelUpTech(session, role, body);
        // With step 5 stored, a request for 3 changes nothing and saves nothing, yet is still
        // answered with 1, since the client only waits for the acknowledgement.
        case kCmdSaveGuideStep: {
            int step = 0;
            if (!ParseUtil::readInt(body, step)) return unreadable(session, command);
            // The tutorial goes forward; a step saved again after a retreat
            // keeps the furthest one.
            if (step > role.guideStep) {
                role.guideStep = step;
                persist();
            }
            return {byteAnswer(kCmdSaveGuideStep, 1)};
        }
        // Goes one way only: a non-zero value sets the flag, while 0 is acknowledged without
        // clearing it. Repeating the request causes no further save.
        case kCmdTeachPassed: {
            int passed = 0;
            if (!ParseUtil::readInt(body, passed)) return unreadable(session, command);
            if (passed != 0 && !role.teachPassed) {
                role.teachPassed = true;
                persist();
            }
            return {byteAnswer(kCmdTeachPassed, 1)};
        }
        // Unlike the guide step this value may also go down; the comparison merely avoids a save
        // when the same number comes again.
        case kCmdTeachProgress: {
            int step = 0;
            if (!ParseUtil::readInt(body, step)) return unreadable(session, command);
            // The client counts the lessons won; the last one sent is the role's.
            if (step != role.teachStep) {
                role.teachStep = step;
                persist();
            }
            return {byteAnswer(kCmdTeachProgress, 1)};
        }
        case kCmdStartLevelBattle:
            return startLevelBattle(session, role, body);
        case kCmdStartLesson:
            return startLesson(session, role, body);
        case kCmdBattleTurn:
            return playTurn(session, role, body);
        case kCmdBattleResult:
            return skipBattle(session, role, body);
        case kCmdBattleResume:
            return resumeBattle(session, role, body);
        case kCmdClaimTeachReward:
            return claimTeachReward(session, role);
        case kCmdSkipTeach:
            if (!role.teachPassed) {
                role.teachPassed = true;
                persist();
            }
            return {byteAnswer(kCmdSkipTeach, 1)};
        default:
            if (isCampaignCommand(command)) return campaignCommand(session, command, role, body);
            if (isDungeonCommand(command)) return dungeonCommand(session, command, role, body);
            if (ShopService::handles(command)) return shopCommand(session, command, role, body);
            if (DeputyViews::handles(command)) {
                // An outcome without an answer means the body could not be read, so this is tested
                // first: the last line moves the answer out of the optional and needs it to be
                // there.
                DeputyOutcome outcome = DeputyViews::answer(command, role, data_, body);
                if (!outcome.answer) return unreadable(session, command);
                if (outcome.changed) persist();
                return {std::move(*outcome.answer)};
            }
            if (SkillService::handles(command)) return skillCommand(session, command, role, body);
            if (EquipService::handles(command)) return equipCommand(session, command, role, body);
            if (CardService::handles(command) || EvolveService::handles(command)) {
                return cardCommand(session, command, role, body);
            }
            if (VipService::handles(command)) {
                // Services like this one are built for a single request with the current time.
                // sideCommand() then turns their outcome into frames and a save.
                return sideCommand(session, command, role, VipService(data_, clock_()).answer(command, role, body));
            }
            if (SignService::handles(command)) {
                return sideCommand(session, command, role, SignService(data_, clock_()).answer(command, role));
            }
            if (HomeService::handles(command)) {
                HomeOutcome outcome = HomeService::answer(command, role, body, veteran_);
                if (!outcome.answer) return unreadable(session, command);
                if (outcome.changed) persist();
                return {std::move(*outcome.answer)};
            }
            if (EventService::handles(command)) {
                return sideCommand(session, command, role, EventService::answer(command, role, body));
            }
            if (TradeService::handles(command)) {
                return sideCommand(session, command, role, TradeService(data_, clock_()).answer(command, role, body));
            }
            if (PayService::handles(command)) {
                return sideCommand(session, command, role, PayService(data_).answer(command, role, body));
            }
            if (ConfigService::handles(command)) {
                CardOutcome outcome = ConfigService::answer(command, role, body);
                if (outcome.unreadable) return unreadable(session, command);
                if (outcome.changed) persist();
                return {std::move(*outcome.answer)};
            }
            if (GuildService::handles(command)) return guildCommand(session, command, role, body);
            if (ChatService::handles(command)) return chatCommand(session, command, role, body);
            if (TrophyService::handles(command)) return trophyCommand(session, command, role, body);
            // This test sees the body as well as the command, so the choice can depend on what was
            // sent. It comes before PkService::handles() so that a request both would accept goes
            // to the arena.
            if (isArenaPkCommand(command, body)) return arenaPkCommand(session, command, role, body);
            if (PkService::handles(command)) return pkCommand(session, command, role, body);
            if (ArenaService::handles(command)) return arenaCommand(session, command, role, body);
            if (BossService::handles(command)) return bossCommand(session, command, role, body);
            if (TowerService::handles(command)) return towerCommand(session, command, role, body);
            if (NanbanService::handles(command)) return nanbanCommand(session, command, role, body);
            if (FiveService::handles(command)) return fiveCommand(session, command, role, body);
            if (MailService::handles(command)) return mailCommand(session, command, role, body);
            if (GuildGrowth::handles(command)) return growthCommand(session, command, role, body);
            if (SocialService::handles(command) || command == kCmdFriendRequest) {
                return socialCommand(session, command, role, body);
            }
            // Reached when answer() lets a command through that none of the tests above takes.
            return unreadable(session, command);
    }
}

// The friendly fight is taken out first because it is answered by friendlyPk() and not by the
// social service. For the others the service fills frames and reports changes; if it returns false
// both are dropped and nothing is saved.
GameService::Frames GameService::socialCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    if (command == kCmdFriendPk) return friendlyPk(session, role, body);
    Frames frames;
    bool changed = false;
    if (!SocialService(world_, data_, clock_(), outbox_).answer(role, command, body, frames, changed)) {
        return unreadable(session, command);
    }
    if (changed) persist();
    return frames;
}

// Common ending for services that return a SideOutcome. The service has already run when this is
// called, so the role carries its changes, and the asset push placed after the service's own
// frames shows the new amounts.
GameService::Frames GameService::sideCommand(const Session& session, short command, Role& role,
                                             const SideOutcome& outcome)
{
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.changed) persist();
    Frames frames = outcome.frames;
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

GameService::Frames GameService::cardCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    // The catalogue keeps every card a card command may have taken away
    // (a refused command takes none and changes nothing).
    const std::vector<OwnedCard> held = role.cards;
    // EvolveService is asked first, so it takes a command both services would claim. Both return
    // the same kind of outcome, which lets the steps below serve either.
    CardOutcome outcome = EvolveService::handles(command)
                              ? EvolveService(data_).answer(command, role, body)
                              : CardService(world_, data_, clock_()).answer(command, role, body);
    // Compares against the copy made before the command, since role.cards may have lost entries by
    // now. It runs before persist() so that the catalogue and the changed cards go into the same
    // save.
    if (outcome.changed) (void)ConfigService::rememberCards(role, held);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    Frames frames;
    if (outcome.answer) frames.push_back(std::move(*outcome.answer));
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

// Treats the outcome in the order cardCommand() uses: unreadable, refused, saved, answered. It
// takes no copy of the cards, as it does not update the card catalogue.
GameService::Frames GameService::equipCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    CardOutcome outcome = EquipService(data_).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) persist();
    Frames frames;
    if (outcome.answer) frames.push_back(std::move(*outcome.answer));
    if (outcome.assetsChanged) frames.push_back(assetPush(role));
    return frames;
}

GameService::Frames GameService::skillCommand(const Session& session, short command, Role& role, eng::Text& body)
{
    // A full copy taken before the command runs; afterwards a card that was used up can no longer
    // be read from the role.
    const std::vector<OwnedCard> held = role.cards;
    CardOutcome outcome = SkillService(data_).answer(command, role, body);
    if (outcome.unreadable) return unreadable(session, command);
    if (outcome.refusal != nullptr) return refuse(session, command, outcome.refusal);
    if (outcome.changed) {
        // An extracted card stays in the card catalogue.
        (void)ConfigService::rememberCards(role, held);
        persist();
    }
    Frames frames;
    if (outcome.answer) frames.push_back(std::move(*outcome.answer));
    return frames;
}

// Gives nothing both for an unknown level and for a monster that cannot be set up.
// setFightOnEntry() uses this as its test.
std::optional<BattleSide> GameService::levelOpponent(int levelId) const
{
    const CampaignLevelRow* level = data_.campaignLevel(levelId);
    if (level == nullptr) return std::nullopt;
    return BattleSides::monster(level->monsterId, data_, BattleSide::kStageBattle);
}

// Level 0 switches the entry fight off. A level that cannot be fought is logged and rejected, and
// the earlier setting stays in force.
bool GameService::setFightOnEntry(int levelId)
{
    if (levelId != 0 && !levelOpponent(levelId)) {
        eng::log("devserver: no fight on entry: the campaign tables set up no fight on level %d", levelId);
        return false;
    }
    fightOnEntryLevel_ = levelId;
    return true;
}

// Dereferences the opponent and the level row without a test, which holds only because
// setFightOnEntry() has checked the level. The fight goes out as a resumed battle, since the
// client asked for no start and waits for no start answer.
WireFrame GameService::entryFight(Role& role)
{
    const RoleBattle& battle =
        battles_.open(BattleSides::role(role, data_, BattleSide::kStageBattle), *levelOpponent(fightOnEntryLevel_),
                      *data_.campaignLevel(fightOnEntryLevel_), 0);
    eng::log("devserver: role %s enters straight into battle %s on level %d", role.playerId.c_str(),
             battle.battleId.c_str(), fightOnEntryLevel_);
    return frame(kCmdBattleResume, BattleRecords::resume(battle));
}

GameService::Frames GameService::startLesson(const Session& session, Role& role, eng::Text& body)
{
    int lesson = 0;
    if (!ParseUtil::readInt(body, lesson)) return unreadable(session, kCmdStartLesson);
    // The lesson number itself serves as the monster id, so a lesson exists exactly when a monster
    // side can be built for it.
    std::optional<BattleSide> opponent = BattleSides::monster(lesson, data_, BattleSide::kLessonBattle);
    if (!opponent) return refuse(session, kCmdStartLesson, kUnknownLesson);
    // The default level row has level id 0, which marks a fight outside the campaign. The lesson
    // number goes along in its place.
    return startBattle(kCmdStartLesson, role, std::move(*opponent), CampaignLevelRow{}, lesson);
}

// Builds the player's side to match the given opponent, opens the battle and sends it. The
// optional helper joins as a reinforcement; an id that Strangers does not know simply adds nobody.
GameService::Frames GameService::startBattle(short command, Role& role, BattleSide opponent,
                                             const CampaignLevelRow& level, int lesson, const std::string& helperId,
                                             const DungeonFight& dungeon)
{
    // Read before the opponent is moved into the battle below; afterwards its fields could no
    // longer be relied on.
    const int battleType = opponent.battleType;
    BattleSide own = BattleSides::role(role, data_, battleType);
    if (const Stranger* helper = Strangers::find(helperId)) {
        own.reinforcements.push_back(BattleSides::fighter(Strangers::card(*helper), data_));
    }
    RoleBattle& battle = battles_.open(std::move(own), std::move(opponent), level, lesson);
    // Must be set before sendBattle(), which may play the whole fight and pay its rewards at once,
    // and would then do so without the dungeon data.
    battle.dungeon = dungeon;
    return sendBattle(command, role, battle);
}

// Has two modes. Normally it acknowledges the request and sends the opening record, and playTurn()
// carries the fight on. With autoEnd_ the battle is played to its end here, so rewards and pushes
// that would follow the last turn have to be handled here too.
GameService::Frames GameService::sendBattle(short command, Role& role, RoleBattle& battle)
{
    eng::log("devserver: role %s starts battle %s", role.playerId.c_str(), battle.battleId.c_str());
    if (!autoEnd_) return {byteAnswer(command, 1), frame(kCmdBattleStart, BattleRecords::battle(battle))};
    // The whole fight at once: the record, then one chunk per turn pair, the
    // last one with the rewards.
    const std::vector<std::vector<TurnRecord>> pairs = BattleRules::playOut(battle);
    BodyWriter body;
    body.raw(BattleRecords::battle(battle)).i16(0);
    // Covers all pairs but the last, each with an empty reward list. With three pairs, indexes 0
    // and 1 are written here and the third below. Writing i + 1 < size() avoids size() - 1, which
    // would wrap round to a huge number for an empty list.
    for (std::size_t i = 0; i + 1 < pairs.size(); ++i) body.raw(BattleRecords::turns(pairs[i], BodyWriter().i16(0)));
    // outcomeRewards() credits the role as well as writing the list, so it may run only once for a
    // finished battle. back() requires that playOut() returned at least one pair.
    body.raw(BattleRecords::turns(pairs.back(), outcomeRewards(role, battle)));
    Frames frames = {byteAnswer(command, 1), frame(kCmdBattleAutoEnd, body)};
    if (battle.result == BattleRules::kWin) {
        for (WireFrame& push : afterWin(role, battle)) frames.push_back(std::move(push));
    }
    // Called after a defeat as well, in contrast to afterWin().
    for (WireFrame& push : pkStandingPush(role, battle)) frames.push_back(std::move(push));
    return frames;
}

// Plays one exchange: the cards the player puts down and what follows from them. All checks come
// before play(), so a refused request leaves the battle as it was and the client can try again.
GameService::Frames GameService::playTurn(const Session& session, Role& role, eng::Text& body)
{
    std::string battleId;
    short count = 0;
    if (!ParseUtil::readString(body, battleId) || !ParseUtil::readShort(body, count)) {
        return unreadable(session, kCmdBattleTurn);
    }
    // A negative count is treated as 0. Cast directly, -1 would become an enormous size and the
    // vector could not be allocated.
    std::vector<std::string> ids(static_cast<std::size_t>(std::max<short>(count, 0)));
    for (std::string& id : ids) {
        if (!ParseUtil::readString(body, id)) return unreadable(session, kCmdBattleTurn);
    }
    RoleBattle* battle = battles_.find(role.playerId, battleId);
    // A result other than 0 means the fight is over. Refusing it here keeps a repeated request
    // from collecting the rewards a second time.
    if (battle == nullptr || battle->result != 0) return refuse(session, kCmdBattleTurn, kUnknownBattle);
    if (!BattleRules::ownsLiving(*battle, ids)) return refuse(session, kCmdBattleTurn, kNotYourCards);
    // The tour saves its step only once its first battle has started, so
    // whether the opponent holds out is settled turn by turn.
    battle->opponent.holdsOutThrough = TutorialFights::holdOutThrough(role.guideStep, battle->levelId);
    battle->opponent.sparesOpposingSide = TutorialFights::sparesRole(role.guideStep, battle->levelId);
    const std::vector<TurnRecord> turns = BattleRules::play(*battle, ids);
    // Only an undecided fight takes this branch. If it is decided on such a turn, the ordinary
    // answer below is used, because only that one carries the rewards.
    if (battle->result == 0 && battle->turn % kAutoTurnEvery == 0) {
        // Every fifth turn comes back as the automatic pair: an empty answer
        // that ends the client's wait, then push 502.
        BodyWriter pair;
        pair.i16(static_cast<short>(turns.size()));
        for (const TurnRecord& turn : turns) pair.raw(BattleRecords::turn(turn));
        return {frame(kCmdBattleTurn, BattleRecords::turns({}, BodyWriter().i16(0))), frame(kCmdBattleAuto, pair)};
    }
    // Runs after an undecided turn too. An ordinary fight then gets the empty list, but
    // outcomeRewards() calls the pk, boss and nanban handlers before it looks at the result, so
    // these must cope with a result of 0.
    Frames frames = {frame(kCmdBattleTurn, BattleRecords::turns(turns, outcomeRewards(role, *battle)))};
    if (battle->result == BattleRules::kWin) {
        for (WireFrame& push : afterWin(role, *battle)) frames.push_back(std::move(push));
    }
    for (WireFrame& push : pkStandingPush(role, *battle)) frames.push_back(std::move(push));
    return frames;
}

// Plays the rest of the fight in one go and reports only how it ended; the turn records are thrown
// away. From there it settles the battle as playTurn() does after a last turn, and the same test
// for a finished battle keeps that from happening twice.
GameService::Frames GameService::skipBattle(const Session& session, Role& role, eng::Text& body)
{
    std::string battleId;
    if (!ParseUtil::readString(body, battleId)) return unreadable(session, kCmdBattleResult);
    RoleBattle* battle = battles_.find(role.playerId, battleId);
    if (battle == nullptr || battle->result != 0) return refuse(session, kCmdBattleResult, kUnknownBattle);
    (void)BattleRules::playOut(*battle);
    const int result = battle->result;
    Frames frames = {frame(kCmdBattleResult, BodyWriter().u8(0).u8(result).raw(outcomeRewards(role, *battle)))};
    if (result == BattleRules::kWin) {
        for (WireFrame& push : afterWin(role, *battle)) frames.push_back(std::move(push));
    }
    for (WireFrame& push : pkStandingPush(role, *battle)) frames.push_back(std::move(push));
    return frames;
}

// Sends an open battle again, for a client that came back after losing it. enterGame() supplies
// the id. Nothing is changed, so asking repeatedly does no harm.
GameService::Frames GameService::resumeBattle(const Session& session, const Role& role, eng::Text& body)
{
    std::string battleId;
    if (!ParseUtil::readString(body, battleId)) return unreadable(session, kCmdBattleResume);
    const RoleBattle* battle = battles_.find(role.playerId, battleId);
    if (battle == nullptr || battle->result != 0) return refuse(session, kCmdBattleResume, kUnknownBattle);
    return {frame(kCmdBattleResume, BattleRecords::resume(*battle))};
}

// Credits the role and returns the reward part of a battle answer. The special fights are told
// apart first, as they have their own handling for defeats as well. After a win in a lesson the
// role gains the fixed silver, and the text holds one player entry with one item.
std::string GameService::outcomeRewards(Role& role, const RoleBattle& battle)
{
    if (battle.pk.kind != 0) return pkFightEnded(role, battle);
    if (battle.opponent.battleType == BattleSide::kBossBattle) return bossFightEnded(role, battle);
    if (battle.nanban.round != 0) return nanbanFightEnded(role, battle);
    // A lost fight and one still running both end here with a list of length 0. The client still
    // needs the count, as it reads the field in either case.
    if (battle.result != BattleRules::kWin) return BodyWriter().i16(0);
    std::vector<RewardItem> items;
    if (battle.levelId != 0) {
        items = grantLevelRewards(role, battle.levelId, battle.stageId);
    } else {
        role.assets.silver += kBattleRewardSilver;
        items.push_back(RewardItem{RewardItem::kSilver, 0, kBattleRewardSilver});
    }
    // Saved before the list is written, so rewards the client is told about have already been
    // handed to the saver.
    persist();
    BodyWriter body;
    body.i16(1).str(role.playerId).i16(static_cast<short>(items.size()));
    for (const RewardItem& item : items) body.raw(Records::reward(item));
    return body;
}

// Brings the action points up to the present before sending, so the client does not see the amount
// from the last time they were computed. Each call uses up a new stamp.
WireFrame GameService::assetPush(Role& role)
{
    ActionPoints::recover(role, data_, clock_());
    return frame(kCmdPlayerAsset, Records::assets(role, levelOf(role), nextAssetStamp()));
}

// Brings the role up to date first and builds the frames afterwards, so that the role record shows
// the refreshed values. The record has to be the first frame; the pushes behind it refer to a role
// the client must already know.
GameService::Frames GameService::enterGame(Session& session, Role& role)
{
    const LevelRow& level = levelOf(role);
    // Noted before the next call, which is made for its effect of giving the role a campaign.
    // Together with the points noted below it tells whether this entry changed anything worth a
    // save.
    const bool hadCampaign = !role.campaign.chapters.empty();
    (void)campaignOf(role);
    const int points = role.assets.actionPoint;
    ActionPoints::fill(role, data_, clock_());
    if (!hadCampaign || points != role.assets.actionPoint) persist();
    // The shop's free draw and the mystery shop's flag; a new day first
    // clears the purchases of the day the role record counts.
    Frames shopPushes = ShopService(world_, data_, clock_()).entryPushes(role);
    Frames frames;
    const RoleBattle* open = battles_.unfinished(role.playerId);
    frames.push_back(frame(kCmdGameStart, Records::enterGame(role, level, open ? open->battleId : std::string())));
    // What every new session gets after the role record: its assets, and
    // the offer, icon and reward flags (all off: nothing is on offer here).
    frames.push_back(assetPush(role));
    frames.push_back(frame(kCmdVipBonus, BodyWriter().u8(0).u8(0).u8(0).u8(0)));
    frames.push_back(HomeService::homeIcons(veteran_, clock_()));
    frames.push_back(frame(kCmdSynReward, BodyWriter().u8(0).u8(0).u8(0).u8(0).u8(0)));
    frames.push_back(sweepCountOnEntry(role));
    for (WireFrame& push : shopPushes) frames.push_back(std::move(push));
    frames.push_back(frame(kCmdCardExtraInfoList, BodyWriter().i16(0)));
    // Only arms the fight. handle() sends it with the technology list request, because the client
    // is still loading when this answer arrives.
    session.entryFightDue = fightOnEntryLevel_ != 0;
    return frames;
}

// Joins data from several places into one record per card: the lock, the skills it holds and the
// equipment worn. The current group comes after the cards, so its ids refer to cards the client
// has already read.
GameService::Frames GameService::cardList(const Role& role)
{
    BodyWriter body;
    body.str(role.reinforceCardId).i16(static_cast<short>(role.cards.size()));
    for (const OwnedCard& card : role.cards) {
        body.raw(Records::card(card, isLocked(role, card.playerCardId), data_,
                               SkillService::heldSkills(role, card, data_),
                               EquipService::worn(role, card.playerCardId)));
    }
    // Looks the group up with find() because the role is const here and a missing group must not
    // be created. It is then sent as an empty group under its id, so the message keeps its shape.
    auto current = role.groups.find(role.currentGroupId);
    body.raw(Records::group(role.currentGroupId,
                            current == role.groups.end() ? std::vector<std::string>() : current->second));
    return {frame(kCmdCardList, body)};
}

GameService::Frames GameService::cardGroups(const Role& role)
{
    BodyWriter body;
    body.i16(static_cast<short>(role.groups.size()));
    for (const auto& [id, ids] : role.groups) body.raw(Records::group(id, ids));
    return {frame(kCmdCardGroupList, body)};
}

// Replaces a group as a whole or not at all. The ids are gathered in a local list and stored only
// once each has passed; any fault, even a body that cannot be read, gives the answer 0 and leaves
// the old group alone.
GameService::Frames GameService::saveCardGroup(Role& role, eng::Text& body)
{
    int groupId = 0;
    short count = 0;
    std::vector<std::string> ids;
    bool ok = ParseUtil::readInt(body, groupId) && ParseUtil::readShort(body, count);
    const LevelRow& level = levelOf(role);
    // An empty group is refused, and so is an id the role has no group for. The upper limit comes
    // from the role's level and also bounds the loop below.
    ok = ok && count >= 1 && count <= level.cardInGroup && role.groups.count(groupId) == 1;
    std::set<std::string> seen;
    for (short i = 0; ok && i < count; ++i) {
        std::string id;
        // Three things must hold: the id can be read, the role owns the card, and insert() finds
        // it new. For the ids a, b, a the third insert reports false, the loop ends and the group
        // is rejected.
        ok = ParseUtil::readString(body, id) && role.findCard(id) != nullptr && seen.insert(id).second;
        ids.push_back(id);
    }
    if (!ok) return {byteAnswer(kCmdSaveCardGroup, 0)};
    role.groups[groupId] = ids;
    persist();
    return {byteAnswer(kCmdSaveCardGroup, 1)};
}

// Pays the reward once per role. The flag and the amounts are set before the single save, so
// neither can be stored without the other.
GameService::Frames GameService::claimTeachReward(const Session& session, Role& role)
{
    if (role.teachRewardClaimed) return refuse(session, kCmdClaimTeachReward, kRewardClaimed);
    role.teachRewardClaimed = true;
    role.assets.silver += kTeachRewardSilver;
    role.assets.gold += kTeachRewardGold;
    persist();
    BodyWriter rewards;
    rewards.i16(2)
        .raw(Records::reward(RewardItem{RewardItem::kSilver, 0, kTeachRewardSilver}))
        .raw(Records::reward(RewardItem{RewardItem::kGold, 0, kTeachRewardGold}))
        .i16(0);  // target: not the campaign's reward page
    // The reward list and the new assets, then the answer that ends the
    // client's wait for the claim.
    return {frame(kCmdRewardList, rewards), assetPush(role), byteAnswer(kCmdClaimTeachReward, 1)};
}

// Answers under the alert command and not under the request's own, so the client shows the text.
// It changes nothing itself; callers use it before they touch the role.
GameService::Frames GameService::refuse(const Session& session, short command, const char* text)
{
    eng::log("devserver: connection %d: command %d refused: %s", session.connection, command, text);
    return {frame(kCmdGameAlert, BodyWriter().str(text))};
}

// Used when a field is missing or broken. The client gets the silent error text and no reason; the
// command number is found in the log only.
GameService::Frames GameService::unreadable(const Session& session, short command)
{
    eng::log("devserver: connection %d: command %d with a body that cannot be read", session.connection, command);
    return {frame(kCmdGameAlert, BodyWriter().str(kSilentError))};
}

// A role whose level has no row is treated as level 1. The second dereference is covered by
// checkData(), which insists on that row.
const LevelRow& GameService::levelOf(const Role& role) const
{
    const LevelRow* level = data_.level(role.level);
    return level ? *level : *data_.level(1);
}

bool GameService::isLocked(const Role& role, const std::string& playerCardId) const
{
    return role.isLocked(playerCardId);
}

// Gives strictly rising stamps. With the clock at 100 and the last stamp also 100 the result is
// 101, and another call in that second gives 102. Once the clock shows 105 the stamp is 105 again.
int GameService::nextAssetStamp()
{
    // The client applies an asset push only when its stamp is newer than the
    // last one, so two pushes within one second still both count.
    lastAssetStamp_ = std::max(Records::wireTime(clock_()), lastAssetStamp_ + 1);
    return lastAssetStamp_;
}

// Hands the whole world to the saver, so a later success also covers changes from a save that
// failed. A failure is logged but not reported to the caller: the change stays in force and the
// client gets its normal answer.
void GameService::persist()
{
    if (save_ && !save_(world_)) {
        eng::log("devserver: the change is kept in memory only until a later save succeeds");
    }
}

}  // namespace devserver
