/*
 * Runs the login session: it holds the account, the chosen server and the player, and turns server
 * messages into state changes, notifications and scene switches. Entry is a chain of replies:
 * login leads to the game start request, game start to the card list request, and the card list
 * opens the main scene. After a reconnect the same handlers take shorter paths, chosen by
 * isStarted_ and road_. A timer advances the server clock and sends heartbeats on an idle link.
 * Handlers read a body front to back, so the order of their reads is the message layout and must
 * not change.
 */
#include "models/MainGameModel.h"

#include <json/value.h>
#include <json/writer.h>

#include <optional>

#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Owned.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TextUtil.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/CardExtraInfo.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/FriendModel.h"
#include "models/InformModel.h"
#include "models/LocalPlayerModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Reward.h"
#include "models/SceneHooks.h"
#include "models/ShopModel.h"
#include "models/SocketModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/AudioConstants.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/LJUserDelegate.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

namespace {

MainGameModel* instance = nullptr;

// Tags on the running scene.
constexpr int kMainMenuScreenTag = 193;
constexpr int kLoadingTag = 1000;

// Reward kinds the reward push acts on.
constexpr int kRewardGold = 2;
constexpr int kRewardCard = 4;
// Gold rewards up to this count raise a notice.
constexpr int kGoldNoticeLimit = 49;
constexpr int kGoldNoticeType = 5;
constexpr int kGameStartNoticeType = 8;

const char* const kNoGuild = "无帮派";

eng::Scene* runningScene()
{
    return eng::SceneRunner::shared().runningScene();
}

bool controllerRunning()
{
    return SceneHooks::shared().runningScene() != SceneHooks::Running::kNone;
}

// Without a hook this does nothing, so message handlers can call it at any time.
void showAlert(const char* text)
{
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.showAlert) hooks.showAlert(text);
}

// The title screen sits on the running scene under tag 193; its own child of
// that tag is hidden once the login road moves on.
void hideMainMenuScreen()
{
    // Each step can come back null, for example when no scene runs or the title screen is already
    // gone, and the function then changes nothing.
    eng::Scene* scene = runningScene();
    eng::Node* screen = scene != nullptr ? scene->childByTag(kMainMenuScreenTag) : nullptr;
    eng::Node* child = screen != nullptr ? screen->childByTag(kMainMenuScreenTag) : nullptr;
    if (child != nullptr) child->setVisible(false);
}

void removeLoading()
{
    if (eng::Scene* scene = runningScene()) scene->removeByTag(kLoadingTag);
}

void switchScene(int target, int page = 0)
{
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.switchScene) hooks.switchScene(target, page);
}

// Gives each role on the device its own setting: key "speed" and player "12" make "speed-12".
// Writer and reader must both build the key here, or a saved value is not found again.
std::string perPlayerKey(const char* key, const std::string& playerId)
{
    return std::string(key) + "-" + playerId;
}

// Fills the game connection's seams. The hooks look the live model up when
// they run, so they never reach a released one.
void installHooks()
{
    SocketClientHooks& hooks = SocketClient::shareSocketClient()->hooks();
    hooks.defaultIp = [] { return instance != nullptr ? TextValue::of(instance->getDefaultIp()) : std::string(); };
    // With no model or no server the result is nullopt, which keeps "nothing chosen" apart from an
    // endpoint with an empty address.
    hooks.chosenServer = []() -> std::optional<SocketClientHooks::Endpoint> {
        Server* server = instance != nullptr ? instance->getServer() : nullptr;
        if (server == nullptr) return std::nullopt;
        return SocketClientHooks::Endpoint{TextValue::of(server->getServerIp()), server->getServerPort()};
    };
    hooks.setLastSendTime = [](const eng::WallTime& now) {
        if (instance != nullptr) instance->setLastSendTime(now);
    };
    hooks.sessionStarted = [] { return instance != nullptr && instance->getIsStarted(); };
    hooks.requestDropped = [](short cmd, const std::string& body) {
        // Without a live model the answer is false, and the request is not kept.
        return instance != nullptr && instance->keepDroppedRequest(cmd, body);
    };
}

}  // namespace

MainGameModel* MainGameModel::sharedMainGameModel()
{
    if (instance == nullptr) {
        // The pointer is set before init() runs, so code reached from init() that asks for the
        // shared model gets this one instead of starting a second.
        instance = new MainGameModel();
        instance->init();
        ModelRegistry::shared().enlist("MainGameModel", ModelRegistry::Lifetime::Session,
                                       &MainGameModel::purgeMainGameModel);
    }
    return instance;
}

// Unlike sharedMainGameModel(), this never creates the model, so the result can be null.
MainGameModel* MainGameModel::currentMainGameModel()
{
    return instance;
}

void MainGameModel::purgeMainGameModel()
{
    ModelRegistry::retire(instance);
}

bool MainGameModel::init()
{
    const eng::WallTime now = eng::Clock::shared().wallNow();
    eng::Settings& settings = eng::Settings::shared();
    // The device clock serves as the server time until a login or heartbeat reply brings the real
    // one.
    serverTime_ = static_cast<long>(now.sec);
    defaultIp_ = eng::Text::create();
    // True until saveLoginData() has run once on this device; the setting then holds false.
    isFirst_ = settings.getBool(kLoginFirst, true);
    isGreenMode_ = settings.getBool(kGreenModeSelected, false);
    if (isGreenMode_) eng::SceneRunner::shared().setFrameInterval(1.0 / 30);
    loginType_ = settings.getInt(kLoginType, 0);
    apiUId_ = eng::Text::create(settings.getString(kLoginApiUid));
    // The token comes from the secret store, not from the settings like the type and uid; a
    // missing token becomes an empty text.
    apiToken_ = eng::Text::create(eng::SecretStore::shared().get(kLoginApiToken).value_or(std::string()));
    server_ = Server::create();
    server_->initWithUD();
    notificationToken_ = eng::Text::create();
    player_ = Player::create();
    user_ = User::create();
    lastSendTime_ = now;
    lightCardDict_ = eng::Map::create();

    observeCommand(this, kCmdCardList, &MainGameModel::doCardList);
    observeCommand(this, kCmdGameAlert, &MainGameModel::doGameAlert);
    observeCommand(this, kCmdPlayerAsset, &MainGameModel::doPlayerAsset);
    observeCommand(this, kCmdCardGroupList, &MainGameModel::doCardGroupList);
    observeCommand(this, kCmdRewardList, &MainGameModel::doRewardList);
    observeCommand(this, kCmdLogin, &MainGameModel::doGameLogin);
    observeCommand(this, kCmdGameStart, &MainGameModel::doGameStart);
    observeCommand(this, kCmdRewardBox, &MainGameModel::doRewardBox);
    observeCommand(this, kCmdMusouLose, &MainGameModel::doMusouLose);
    observeCommand(this, kCmdHeartbeat, &MainGameModel::doGameHeart);
    observeCommand(this, kCmdVipBonus, &MainGameModel::doVipBonus);
    observeCommand(this, kCmdHomeIcon, &MainGameModel::doQXHomeIcon);
    observeCommand(this, kCmdSynReward, &MainGameModel::doGameSynReward);
    observeCommand(this, kCmdSystemAlert, &MainGameModel::doSystemAlert);
    observeCommand(this, kCmdCardExtraInfoList, &MainGameModel::doCardExtraInfoList);

    installHooks();
    // The reconnect watcher fills its own seam when it is created; it must
    // exist before the first reconnect.
    SocketModel::sharedSocketModel();

    // Uses the same clock reading as serverTime_ above, so the first tick adds just the seconds
    // passed since then.
    lastTickSeconds_ = now.sec;
    eng::Scheduler::shared().addTimer(this, &MainGameModel::gameHeart, kHeartInterval);
    return true;
}

MainGameModel::~MainGameModel()
{
    // Cuts this object's ties to the notification centre and the scheduler before its memory goes;
    // a timer left behind would call gameHeart() on a destroyed model.
    eng::Notifications::shared().forgetAll(this);
    eng::Scheduler::shared().removeAllFor(this);
    if (instance == this) instance = nullptr;
}

std::string MainGameModel::playerId() const
{
    return player_ ? TextValue::of(player_->getPlayerId()) : std::string();
}

// Sends a request whose body is just the current role's id. player_ must already be the intended
// role, because the id is read from it at this moment.
void MainGameModel::sendWithPlayerId(short cmd) const
{
    std::string body;
    ParseUtil::writeString(body, playerId());
    SocketClient::shareSocketClient()->sendData(cmd, body);
}

// Updates memory and storage together. A null uid or token is stored as an empty text. The token
// goes to the secret store and the rest to the settings, so each needs its own flush. A failed
// flush is only logged: the session goes on with the new values, but they may be missing at the
// next start.
void MainGameModel::saveLoginData(int type, const char* uid, const char* token)
{
    eng::Settings& settings = eng::Settings::shared();
    if (isFirst_) {
        isFirst_ = false;
        settings.setBool(kLoginFirst, false);
    }
    settings.setInt(kLoginType, type);
    loginType_ = type;
    settings.setString(kLoginApiUid, uid != nullptr ? uid : "");
    apiUId_ = eng::Text::create(uid != nullptr ? uid : "");
    eng::SecretStore::shared().set(kLoginApiToken, token != nullptr ? token : "");
    apiToken_ = eng::Text::create(token != nullptr ? token : "");
    if (!settings.flush()) eng::log("MainGameModel: login settings not saved");
    if (!eng::SecretStore::shared().flush()) eng::log("MainGameModel: login token not saved");
}

// Writes the choice to the settings only; server_ stays as it is, so making this server the
// current one is up to the caller. Null leaves the saved choice untouched.
void MainGameModel::saveServer(Server* server)
{
    if (server == nullptr) return;
    eng::Settings& settings = eng::Settings::shared();
    settings.setInt(kLoginServerId, server->getServerId());
    settings.setString(kLoginServerName, TextValue::of(server->getServerName()));
    settings.setString(kLoginServerIp, TextValue::of(server->getServerIp()));
    settings.setInt(kLoginServerPort, server->getServerPort());
    settings.setInt(kLoginServerType, server->getServerType());
    if (!settings.flush()) eng::log("MainGameModel: server choice not saved");
}

void MainGameModel::saveBattleSpeed()
{
    eng::Settings& settings = eng::Settings::shared();
    // Stored under the role's own key, the one doGameStart() reads back, so this must run while
    // player_ is the role the speed belongs to.
    settings.setInt(perPlayerKey(kBattleSpeed, playerId()), battleSpeed_);
    if (!settings.flush()) eng::log("MainGameModel: battle speed not saved");
}

// Builds the role report as one line of JSON. Where the SDK user, role, server or asset record is
// missing, its members become 0 or an empty text, so the keys are the same in every report.
std::string MainGameModel::LJJson(const char* event) const
{
    const eng::ChannelUser* sdkUser = LJUserDelegate::sharedLJUserDelegate()->getUser();
    Json::Value role(Json::objectValue);
    role["_id"] = event != nullptr ? event : "";
    role["roleId"] = sdkUser != nullptr ? sdkUser->userId : std::string();
    role["roleName"] = player_ ? TextValue::of(player_->getPlayerName()) : std::string();
    role["roleLevel"] = player_ ? player_->getLevel() : 0;
    role["zoneId"] = server_ ? server_->getServerId() : 0;
    role["zoneName"] = server_ ? TextValue::of(server_->getServerName()) : std::string();
    role["balance"] = player_ && player_->getPlayerAsset() ? player_->getPlayerAsset()->getGold() : 0;
    role["vip"] = player_ ? player_->getVipLevel() : 0;
    role["partyName"] = kNoGuild;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, role);
}

void MainGameModel::reportRoleData(const char* event) const
{
    eng::ChannelSdk::shared().setExtRoleData(LJJson(event));
}

// True means the groups are already loaded. False means a request has just gone out, and
// doCardGroupList() will set the flag and call the layer hook when the reply arrives. A second
// call before that reply sends the request again.
bool MainGameModel::lazyCardGroupList()
{
    if (isCardGroupCached_) return true;
    sendWithPlayerId(kCmdCardGroupList);
    return false;
}

void MainGameModel::gameHeart(float)
{
    const eng::WallTime now = eng::Clock::shared().wallNow();
    // Adds the seconds that really passed, not a fixed step, so a late tick loses no time: with
    // the last tick at 100 and this one at 107, the server time grows by 7.
    serverTime_ += static_cast<long>(now.sec - lastTickSeconds_);
    lastTickSeconds_ = now.sec;
    // An idle time of 12345678 microseconds becomes 12345 whole milliseconds and is compared as
    // 12.345 seconds. The heartbeat goes out only when the limit is exceeded, not when it is just
    // reached. lastSendTime_ is not moved here; that happens through the connection's
    // setLastSendTime hook.
    const long long idleMillis = (now.micros() - lastSendTime_.micros()) / 1000;
    if (static_cast<double>(idleMillis) / 1000.0 > kHeartIdleSeconds) {
        SocketClient::shareSocketClient()->sendData(kCmdHeartbeat);
    }
}

bool MainGameModel::keepDroppedRequest(short cmd, const std::string& body)
{
    // Passes isStarted_ along, so that the decision can tell a request of a running session from
    // one sent on the way in.
    return road_.keep(cmd, body, isStarted_);
}

void MainGameModel::resumeRoad()
{
    // Sends at most one request, and nothing when none was kept.
    if (std::optional<RoadResume::Request> request = road_.take()) {
        SocketClient::shareSocketClient()->sendData(request->cmd, request->body);
    }
}

// Not a plain query: a true answer also records the login as sent. Call it only where the login
// request really follows, because the next call may answer differently.
bool MainGameModel::roadNeedsLogin()
{
    if (!road_.needsLogin()) return false;
    road_.loginSent();
    return true;
}

void MainGameModel::doGameHeart(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    int time = 0;
    if (body != nullptr && ParseUtil::readInt(*body, time)) serverTime_ = time;
    // The base moves together with serverTime_, or the next tick would count seconds the reply
    // already contains. With the base at 100 and a reply of 500 arriving at 103, the tick at 105
    // adds 2 and gives 502; with the old base it would give 505.
    lastTickSeconds_ = eng::Clock::shared().wallNow().sec;
}

void MainGameModel::doGameLogin(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int version = 0;
    ParseUtil::readInt(*body, version);
    // A version of 2 or more ends here, before anything in the session changes; 0 and 1 go on.
    if (version > 1) {
        eng::Notifications::shared().post(kPostLowVersion);
        return;
    }
    // The record is read even on the two re-login paths that then drop it, because the server time
    // comes after it in the body.
    User* user = User::create();
    user->initWithData(body);
    int time = 0;
    if (ParseUtil::readInt(*body, time)) serverTime_ = time;
    lastTickSeconds_ = eng::Clock::shared().wallNow().sec;

    // Tested before road_, so a session that has started asks for game start again and does not
    // replay an entry request from here.
    if (isStarted_) {
        // The re-login after a reconnect: the session goes on with its role.
        sendWithPlayerId(kCmdGameStart);
        return;
    }
    if (road_.takeLogin()) {
        // The re-login of a road cut off after its login: the account (and
        // the name being edited on the create screen) stays; the road goes
        // on from the request the lost link swallowed.
        resumeRoad();
        return;
    }
    // Only a fresh login gets this far, so only a fresh login replaces the account.
    user_ = user;
    Player* first = user->getPlayerArr()->at<Player>(0);
    // Result 0 leads to the create screen, and result 1 with a role in the list enters with the
    // first role. Anything else, including 1 with an empty list, ends in the alert.
    if (user->getResult() == 0) {
        hideMainMenuScreen();
        switchScene(SceneTarget::kCreatePlayer);
    } else if (user->getResult() == 1 && first != nullptr) {
        // Must come before the send, which takes the role id from player_.
        player_ = first;
        sendWithPlayerId(kCmdGameStart);
    } else {
        // Also an account said to have a role without one in the list: the
        // player must not be left waiting for an entry that cannot come.
        removeLoading();
        showAlert(kAlertInfo17);
    }
}

void MainGameModel::doGameStart(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    Player* role = Player::create();
    role->initWithGameStartData(body);
    // On a re-entry the existing player_ stays, because it carries the cards and groups loaded so
    // far, while the new object holds only what this body brought. Three values are copied over,
    // and the rest of the new object is dropped.
    if (isStarted_ && player_) {
        player_->setVipActionPoint(role->getVipActionPoint());
        player_->setVipTrade(role->getVipTrade());
        player_->setLastBattleId(role->getLastBattleId());
        eng::Notifications::shared().post(kPostReloginDone);
        // A first entry cut off before its card list goes on from there.
        resumeRoad();
        return;
    }
    // The reports, the card list request and the battle speed key below all read player_, so it
    // has to be replaced first.
    player_ = role;
    if (isNewPlayer_) reportRoleData("createRole");
    reportRoleData("enterServer");
    sendWithPlayerId(kCmdCardList);
    DailyModel::sharedDailyModel()->setLastLoginTime(static_cast<long>(eng::Clock::shared().wallSeconds()));
    // A role that has never saved a speed gets 2.
    battleSpeed_ = eng::Settings::shared().getInt(perPlayerKey(kBattleSpeed, playerId()), 2);
    // From here on a login reply counts as a re-login. This is set before the card list arrives,
    // so a link cut in between comes back through the short branch above, where resumeRoad() can
    // send the kept request.
    isStarted_ = true;
    if (role->getHasReward() || role->getHasTrophyReward()) {
        InformModel::sharedInformModel()->showinformLayer(kGameStartNoticeType, false);
    }
}

void MainGameModel::doCardList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (!player_) return;
    // The message carries the whole collection, so the old cards go first. Clearing the group flag
    // as well makes lazyCardGroupList() ask for the groups again.
    player_->clearAllCard();
    isCardGroupCached_ = false;
    std::string reinforceId;
    // Made outside the body check, so the player gets a group object even when the body is null or
    // is cut before the group record.
    CardGroup* group = CardGroup::create();
    if (body != nullptr) {
        ParseUtil::readString(*body, reinforceId);
        // The role goes on with the cards read whole before a cut.
        const bool cardsWhole = readList(*body, "MainGameModel card list", [this](eng::Text& b) {
            // Outside the autorelease pool, which would visit every card again.
            eng::Ref<Card> card = eng::makeOwned<Card>();
            // A card cut off in the middle returns false here and never reaches the player.
            if (!card->initWithData(&b)) return false;
            player_->addCard(card.get());
            return true;
        });
        if (cardsWhole && !group->initWithData(body)) eng::log("MainGameModel: card list's group record cut short");
    }
    player_->setCardGroup(group);
    player_->setCurCardGroupId(group->getCardGroupId());
    player_->getCardGroupDict()->set(group->getCardGroupId(), group);
    // Must follow the card loop, since it looks the id up among the cards just added, and must
    // precede addLocalPlayer(), which reads the reinforcement card to choose the role's head.
    player_->setReinforceCard(player_->getCardDict()->get<Card>(reinforceId));

    LocalPlayerModel* local = LocalPlayerModel::sharedLocalPlayerModel();
    local->addLocalPlayer(player_);
    local->saveLocalPlayerList();

    // The body is the player id followed by the notification token, in that order.
    std::string tokenBody;
    ParseUtil::writeString(tokenBody, playerId());
    ParseUtil::writeString(tokenBody, TextValue::of(notificationToken_));
    SocketClient::shareSocketClient()->sendData(kCmdPushToken, tokenBody);

    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kSe13));
    hideMainMenuScreen();
    switchScene(SceneTarget::kMainGame, 0);
    // Closed before the notification goes out, so observers that react to the entry find the road
    // already finished.
    road_.finish();
    eng::Notifications::shared().post(kPostEnteredGame);
    (void)FriendModel::sharedFriendModel()->lazyMyFriendList();
}

void MainGameModel::doGameAlert(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    std::string text;
    if (body != nullptr) ParseUtil::readString(*body, text);
    // Popup and loading layer are handled only while a controller runs. The text "error" takes the
    // loading layer away without a popup. The timeout notification below depends on the text alone
    // and goes out in either case.
    if (controllerRunning()) {
        if (text != "error") showAlert(text.c_str());
        removeLoading();
    }
    if (text == "game_1") eng::Notifications::shared().post(kPostTimeout);
}

void MainGameModel::doSystemAlert(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    std::string text;
    if (body != nullptr) ParseUtil::readString(*body, text);
    // Unlike doGameAlert(), this also passes on the text "error", needs no running controller and
    // leaves the loading layer alone.
    showAlert(text.c_str());
}

void MainGameModel::doRewardList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    eng::log("i have got the reward");
    eng::List* rewards = eng::List::create();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Reads one reward per call and returns false when the record is cut. Side effects happen as
    // each reward is read, so a later cut does not undo cards already added or notices already
    // raised.
    auto take = [this, rewards, config](eng::Text& b) {
        Reward* reward = Reward::create();
        if (!reward->initWithData(&b)) return false;
        rewards->push(reward);
        // A card reward joins the player's cards at once. Gold raises a notice only for small
        // amounts: a count of 49 does, 50 does not, though both stay in the posted list.
        if (reward->getRewardType() == kRewardCard) {
            if (player_) player_->addCard(reward->getExtCard());
        } else if (reward->getRewardType() == kRewardGold && reward->getCount() <= kGoldNoticeLimit) {
            eng::Text* title = eng::Text::create(config->getText(kInform5));
            // Only the first "<money>" in the configured text is replaced, so a reward of 30 puts
            // "30" in its place.
            eng::Text* desc = eng::Text::create(
                eng::text::replaceFirst(config->getText(kInformDesc5), "<money>", std::to_string(reward->getCount())));
            // On the main game scene the notice is shown right away; on other scenes it is handed
            // to addInform(), so it does not open over them from here.
            if (SceneHooks::shared().runningScene() == SceneHooks::Running::kMainGame) {
                InformModel::sharedInformModel()->showInformLayer(title, desc, kGoldNoticeType);
            } else {
                InformModel::sharedInformModel()->addInform(title, desc, kGoldNoticeType);
            }
        }
        return true;
    };
    // A cut list still shows the rewards read whole; its target is lost
    // with the rest of the body, so it goes to the default screen.
    short target = 0;
    if (body != nullptr && readList(*body, "MainGameModel reward list", take)) ParseUtil::readShort(*body, target);
    // Only target 1 selects the dungeon notification; every other value, including the initial 0,
    // selects the general one.
    eng::Notifications::shared().post(target == 1 ? kPostDungeonRewardList : kPostRewardList, rewards);
}

void MainGameModel::doPlayerAsset(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    PlayerAsset* asset = player_ ? player_->getPlayerAsset() : nullptr;
    // The checks run left to right: updateWithData() comes last because it needs both pointers,
    // and it also moves the read position to the counts read below. If it fails, neither the level
    // nor the counts change and nothing is posted.
    if (body == nullptr || asset == nullptr || !asset->updateWithData(body)) return;
    // Only a higher level is a level-up; a correction downwards is not.
    if (asset->getLevel() > player_->getLevel()) {
        // Set ahead of processLevelUp(), so that call runs with the new level in place. Going from
        // 7 to 8 takes this branch; going from 8 to 7 only reaches the plain setLevel() below.
        player_->setLevel(asset->getLevel());
        player_->processLevelUp();
        player_->setIsLevelUp(true);
    }
    player_->setLevel(asset->getLevel());
    if (player_->getIsLevelUp()) reportRoleData("levelUp");
    int value = 0;
    // Each count is stored only if its read succeeds, so a short body leaves the remaining limits
    // at their earlier values. The order is bag, friends, then the point count.
    if (ParseUtil::readInt(*body, value)) player_->setMaxBagCount(value);
    if (ParseUtil::readInt(*body, value)) player_->setMaxFriendCount(value);
    if (ParseUtil::readInt(*body, value)) player_->setFMPointCount(value);
    eng::Notifications::shared().post(kPostAssetsChanged);
}

void MainGameModel::doRewardBox(eng::Object*)
{
    // The flag is set before the post, so an observer that looks at the player sees it. Without a
    // player the notification still goes out.
    if (player_) player_->setHasReward(true);
    eng::Notifications::shared().post(kPostSocialDotOn);
}

void MainGameModel::doMusouLose(eng::Object*)
{
    if (player_) player_->setIsMusouLose(true);
    eng::Notifications::shared().post(kPostMusouLost);
}

void MainGameModel::doVipBonus(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    ShopModel* shop = ShopModel::sharedShopModel();
    bool bought = false;
    // The flags arrive in the order 2, 3, 4, 1. Sorting these lines by number would give each flag
    // to the wrong item.
    if (RecordFields::flag(*body, bought)) shop->setHasbuy2(bought);
    if (RecordFields::flag(*body, bought)) shop->setHasbuy3(bought);
    if (RecordFields::flag(*body, bought)) shop->setHasbuy4(bought);
    if (RecordFields::flag(*body, bought)) shop->setHasbuy1(bought);
}

void MainGameModel::doQXHomeIcon(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // The fields read whole stay, but no offer opens on a half-read push (a
    // flag read stays set for a later screen) and the hub is not told.
    if (body == nullptr || !readHomeIcons(*body)) {
        eng::log("MainGameModel: home icons push cut short; nothing shown");
        return;
    }
    SceneHooks& hooks = SceneHooks::shared();
    // During a battle the offer waits for a later screen.
    if (isNewSuperItem_ && hooks.runningScene() != SceneHooks::Running::kBattle) {
        // Cleared before the hook runs, so one push opens the offer once; in a battle the branch
        // is skipped and the flag stays set.
        isNewSuperItem_ = false;
        if (hooks.showSuperItemAlert) hooks.showSuperItemAlert();
    }
    eng::Notifications::shared().post(kPostOffersChanged);
}

bool MainGameModel::readHomeIcons(eng::Text& b)
{
    // The || chain reads the flags in message order and stops at the first failure, so fields
    // behind a cut keep their earlier values.
    if (!RecordFields::flag(b, isSignReward_) || !RecordFields::flag(b, isLevelMession_) ||
        !RecordFields::flag(b, isFirstPay_) || !RecordFields::flag(b, isActiveReward_) ||
        !RecordFields::flag(b, isDailyReward_) || !RecordFields::flag(b, isDailyMession_) ||
        !RecordFields::flag(b, isVipReward_)) {
        return false;
    }
    // Each value goes to the shop as soon as it is read, not at the end: a cut after the
    // description leaves the new id and description next to the earlier price.
    ShopModel* shop = ShopModel::sharedShopModel();
    int number = 0;
    std::string text;
    bool flag = false;
    if (!RecordFields::i32(b, number)) return false;
    shop->setSuperItemId(number);
    if (!ParseUtil::readString(b, text)) return false;
    shop->setSuperItemDesc(eng::Text::create(text));
    if (!RecordFields::i32(b, number)) return false;
    shop->setSuperItemPrice(number);
    if (!RecordFields::i32(b, number)) return false;
    shop->setSuperItemTime(number);
    // The type takes a single byte, unlike the 32-bit numbers around it; reading it at another
    // width would shift every field after it.
    if (!RecordFields::byte(b, number)) return false;
    shop->setSuperItemType(number);
    if (!RecordFields::i32(b, number)) return false;
    shop->setSuperGoldTime(number);
    // Two flags in a row with different homes: the first stays in this model for doQXHomeIcon(),
    // the second goes to the shop.
    if (!RecordFields::flag(b, isNewSuperItem_) || !RecordFields::flag(b, flag)) return false;
    shop->setGoldPlan(flag);
    if (!RecordFields::i32(b, number)) return false;
    shop->setGoldBigTime(number);
    if (!RecordFields::flag(b, flag)) return false;
    shop->setIsGoldBig(flag);
    return true;
}

void MainGameModel::doGameSynReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr || !player_) return;
    bool flag = false;
    // Each flag read is taken over as it is, so false here clears a reward mark that doRewardBox()
    // set earlier. Flags missing from a short body leave their marks unchanged.
    if (RecordFields::flag(*body, flag)) player_->setHasReward(flag);
    if (RecordFields::flag(*body, flag)) player_->setHasTrophyDailyReward(flag);
    if (RecordFields::flag(*body, flag)) player_->setHasTrophyReward(flag);
    if (RecordFields::flag(*body, flag)) player_->setHasLevelReward(flag);
    if (RecordFields::flag(*body, flag)) player_->setHasEventReward(flag);
}

void MainGameModel::doCardExtraInfoList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (!player_) return;
    eng::List* list = player_->getCardExtraInfoList();
    // The player's own list is emptied and refilled in place. This comes before the body check, so
    // a null body leaves the list empty.
    list->clear();
    if (body == nullptr) return;
    (void)readRecordList<CardExtraInfo>(*body, "MainGameModel card extra info", *list);
}

void MainGameModel::doCardGroupList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (!player_) return;
    // The groups read whole before a cut are stored and shown.
    if (body != nullptr) {
        (void)readList(*body, "MainGameModel card groups", [this](eng::Text& b) {
            CardGroup* group = CardGroup::create();
            if (!group->initWithData(&b)) return false;
            // Stored under the group's own id, next to the groups already there; the dictionary is
            // not cleared first, so the current group set by doCardList() is still present if this
            // message lacks it.
            player_->getCardGroupDict()->set(group->getCardGroupId(), group);
            return true;
        });
    }
    // Set for a cut or null body too, so lazyCardGroupList() answers true from now on, until the
    // next card list clears the flag. It is set before the layer hook, so a layer that asks while
    // opening does not send the request again.
    isCardGroupCached_ = true;
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.changeLayerToCardGroup) hooks.changeLayerToCardGroup();
}
