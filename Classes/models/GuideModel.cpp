/*
 * Keeps the tutorial's progress in step between the player's role, the local settings and the
 * server. init() merges the stored values and registers for save answers and battle results; later
 * changes are written to the settings, sent as requests, or both. The settings keys contain the
 * player id, so the role has to exist before the first use for the right values to be found. A
 * battle result stays pending in memory and in the settings until it is cleared.
 */
#include "models/GuideModel.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {
// The one live model; the destructor resets it, so the next sharedGuideModel() builds a new one.
GuideModel* instance = nullptr;

// The overlay's tag on the running scene.
constexpr int kGuideOverlayTag = 992;
// Steps that a failed wait does not step back.
constexpr int kKeptSteps[] = {41, 44, 46, 53, 55, 77};
constexpr int kLastTeachBattle = 3;
// A battle result the tour does not react to.
constexpr int kIgnoredResult = 2;

// Null while there is no player, so each user of it checks first.
Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Without a player this is empty, and the settings keys built from it then end at their prefix.
std::string playerId()
{
    Player* player = role();
    return player != nullptr ? TextValue::of(player->getPlayerId()) : std::string();
}

void flushSettings()
{
    if (!eng::Settings::shared().flush()) eng::log("GuideModel: settings not saved");
}

// `str playerId | i32 value`, the body of requests 39, 40 and 246.
void sendIdAndInt(short command, int value)
{
    std::string body;
    ParseUtil::writeString(body, playerId());
    ParseUtil::writeInt(body, value);
    SocketClient::shareSocketClient()->sendData(command, body);
}
}  // namespace

GuideModel* GuideModel::sharedGuideModel()
{
    if (instance == nullptr) {
        // Assigned before init() runs, and enlisted for the session so that the registry can purge
        // it.
        instance = new GuideModel();
        instance->init();
        ModelRegistry::shared().enlist("GuideModel", ModelRegistry::Lifetime::Session, &GuideModel::purgeGuideModel);
    }
    return instance;
}

void GuideModel::purgeGuideModel()
{
    ModelRegistry::retire(instance);
}

bool GuideModel::init()
{
    Player* player = role();
    guideTag_ = player != nullptr ? player->getMaxGuideId() : 0;
    teachStep_ = player != nullptr ? player->getTeachStep() : 0;
    teachPassed_ = player != nullptr && player->getTeachPassed() != 0;
    loadGuidePic();
    const int saved = eng::text::toInt(eng::Settings::shared().getString(guideKey(playerId())));
    // The larger step wins: a role at 12 with 15 saved starts at 15, and 0 in both places becomes
    // 1 below.
    if (saved > guideTag_) guideTag_ = saved;
    if (guideTag_ == 0) guideTag_ = 1;
    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdSaveGuideStep, &GuideModel::doUpdate);
    centre.observe(this, &GuideModel::doResultInfo, kPostBattleResult);
    return true;
}

GuideModel::~GuideModel()
{
    // Observers are registered with this object's address, so they must be gone before it is
    // destroyed.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

// The step is flushed locally before the request goes out, so init() can still pick it up if the
// server never stores it.
void GuideModel::update(int step)
{
    eng::Settings::shared().setString(guideKey(playerId()), std::to_string(step));
    flushSettings();
    sendIdAndInt(kCmdSaveGuideStep, step);
}

void GuideModel::doUpdate(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    if (body != nullptr) (void)ParseUtil::readByte(*body, result);
}

void GuideModel::doResultInfo(eng::Object* record)
{
    auto* info = dynamic_cast<ResultInfo*>(record);
    if (info == nullptr || info->getResult() == kIgnoredResult) return;
    resultInfo_ = info;
    if (Player* player = role()) {
        // Only ever raised: replaying level 3 with a maximum of 8 leaves 8.
        if (info->getLevelId() > player->getMaxLevelId()) player->setMaxLevelId(info->getLevelId());
    }
    // Three numbers, each followed by a blank, in the order getCurResultinfo() reads them: level
    // 7, status 1 and result 0 become "7 1 0 ".
    const std::string text = std::to_string(info->getLevelId()) + " " + std::to_string(info->getLevelStatus()) + " " +
                             std::to_string(info->getResult()) + " ";
    eng::Settings::shared().setString(resultKey(playerId()), text);
    flushSettings();
}

ResultInfo* GuideModel::getCurResultinfo()
{
    if (resultInfo_) return resultInfo_.get();
    const std::string saved = eng::Settings::shared().getString(resultKey(playerId()));
    if (saved.empty()) return nullptr;
    std::istringstream numbers(saved);
    int levelId = 0;
    int levelStatus = 0;
    int result = 0;
    // Anything but three numbers is no pending result.
    if (!(numbers >> levelId >> levelStatus >> result)) return nullptr;
    ResultInfo* info = ResultInfo::create();
    info->setLevelId(levelId);
    info->setLevelStatus(levelStatus);
    info->setResult(result);
    // Held from now on, so later calls return this same object without parsing the settings again.
    resultInfo_ = info;
    return info;
}

// Both copies have to go: with the saved text left in place, getCurResultinfo() would bring the
// result back.
void GuideModel::clearCurResultinfo()
{
    resultInfo_ = nullptr;
    eng::Settings::shared().setString(resultKey(playerId()), "");
    flushSettings();
}

void GuideModel::TagReset()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr || scene->childByTag(kGuideOverlayTag) == nullptr) return;
    for (int kept : kKeptSteps) {
        if (guideTag_ == kept) return;
    }
    // From step 45 the tag goes to 44 and then stays, because 44 is one of the kept steps.
    guideTag_ -= 1;
}

bool GuideModel::getIsGuidePic(int n) const
{
    // Pictures count from 1 and the array from 0; the range is tested before the element is read.
    return n >= 1 && n <= kGuidePicCount && guidePic_[n - 1];
}

void GuideModel::setIsGuidePic(int n, bool value)
{
    if (n >= 1 && n <= kGuidePicCount) guidePic_[n - 1] = value;
}

void GuideModel::loadGuidePic()
{
    // Cleared first, because the loop below stops at the end of a short or missing text: "1 0 1 "
    // marks pictures 1 and 3 and leaves the rest unseen.
    for (bool& seen : guidePic_) seen = false;
    const std::string saved = eng::Settings::shared().getString(picKey(playerId()));
    std::istringstream numbers(saved);
    int value = 0;
    for (int n = 0; n < kGuidePicCount && numbers >> value; ++n) guidePic_[n] = value == 1;
}

void GuideModel::saveGuidePic()
{
    std::string text;
    for (bool seen : guidePic_) text += seen ? "1 " : "0 ";
    eng::Settings::shared().setString(picKey(playerId()), text);
    flushSettings();
}

// Only sends the value; teachPassed_ is not touched here.
void GuideModel::saveTeach(int passed)
{
    sendIdAndInt(kCmdTeachPassed, passed);
}

void GuideModel::sendSkipTeach()
{
    std::string body;
    ParseUtil::writeString(body, playerId());
    SocketClient::shareSocketClient()->sendData(kCmdSkipTeach, body);
}

bool GuideModel::isSkipAccepted(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body == nullptr) return false;
    // Read from a copy: the answer's other observers see the whole body.
    eng::Ref<eng::Text> copy(body->clone());
    unsigned char result = 0;
    // The byte is compared only if it could be read, and any value but 1 is a refusal.
    return ParseUtil::readByte(*copy, result) && result == 1;
}

void GuideModel::teachBattleWin()
{
    isBattleLose_ = false;
    if (!isNextLevel_) return;
    // The range check leaves 3 and 4 as they are, while 2 becomes 3. The progress is sent in
    // either case.
    if (teachStep_ >= 0 && teachStep_ < kLastTeachBattle) ++teachStep_;
    sendIdAndInt(kCmdTeachProgress, teachStep_);
}

// The progress stays and nothing is sent; the flag holds until the next win or an explicit setter
// call.
void GuideModel::teachBattleLose()
{
    isBattleLose_ = true;
}
