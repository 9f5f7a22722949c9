#include "models/GuideModel.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {
GuideModel* instance = nullptr;

// The overlay's tag on the running scene.
constexpr int kGuideOverlayTag = 992;
// Steps that a failed wait does not step back.
constexpr int kKeptSteps[] = {41, 44, 46, 53, 55, 77};
constexpr short kTeachProgressCommand = 246;
constexpr int kLastTeachBattle = 3;

std::string playerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
}
}  // namespace

GuideModel* GuideModel::sharedGuideModel()
{
    if (instance == nullptr) {
        instance = new GuideModel();
        instance->init();
    }
    return instance;
}

void GuideModel::purgeGuideModel()
{
    if (instance != nullptr) instance->release();
}

bool GuideModel::init()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    guideTag_ = role != nullptr ? role->getMaxGuideId() : 0;
    teachStep_ = role != nullptr ? role->getTeachStep() : 0;
    const int saved = eng::text::toInt(eng::Settings::shared().getString("guide_" + playerId()));
    if (saved > guideTag_) guideTag_ = saved;
    if (guideTag_ == 0) guideTag_ = 1;
    return true;
}

GuideModel::~GuideModel()
{
    if (instance == this) instance = nullptr;
}

std::string GuideModel::resultKey()
{
    return "guide_result_" + playerId();
}

ResultInfo* GuideModel::getCurResultinfo()
{
    if (resultInfo_) return resultInfo_.get();
    const std::string saved = eng::Settings::shared().getString(resultKey());
    if (saved.empty()) return nullptr;
    std::istringstream numbers(saved);
    int levelId = 0;
    int levelStatus = 0;
    int result = 0;
    numbers >> levelId >> levelStatus >> result;
    ResultInfo* info = ResultInfo::create();
    info->setLevelId(levelId);
    info->setLevelStatus(levelStatus);
    info->setResult(result);
    resultInfo_ = info;
    return info;
}

void GuideModel::clearCurResultinfo()
{
    resultInfo_ = nullptr;
    eng::Settings::shared().setString(resultKey(), "");
    if (!eng::Settings::shared().flush()) eng::log("GuideModel: settings not saved");
}

void GuideModel::TagReset()
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr || scene->childByTag(kGuideOverlayTag) == nullptr) return;
    for (int kept : kKeptSteps) {
        if (guideTag_ == kept) return;
    }
    guideTag_ -= 1;
}

void GuideModel::teachBattleWin()
{
    isBattleLose_ = false;
    if (!isNextLevel_) return;
    if (teachStep_ >= 0 && teachStep_ < kLastTeachBattle) ++teachStep_;
    std::string body;
    ParseUtil::writeString(body, playerId());
    ParseUtil::writeInt(body, teachStep_);
    SocketClient::shareSocketClient()->sendData(kTeachProgressCommand, body);
}

void GuideModel::teachBattleLose()
{
    isBattleLose_ = true;
}
