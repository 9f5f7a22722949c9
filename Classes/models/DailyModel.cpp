#include "models/DailyModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/CardGroupModel.h"
#include "models/FiveMonsterModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/GuildModel.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "models/PropModel.h"
#include "models/SceneHooks.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {

DailyModel* instance = nullptr;

constexpr short kSysRewardCommand = 38;
constexpr int kStoreReviewReward = 4;

// The session models in the order the logout releases them; the next use of
// each builds a fresh one.
struct SessionModel {
    const char* name;
    void (*release)();
};
constexpr SessionModel kSessionModels[] = {
    {"MainGameModel", &MainGameModel::purgeMainGameModel},
    {"StageModel", &StageModel::purgeStageModel},
    {"UpgradeModel", &UpgradeModel::purgeUpgradeModel},
    {"TechnologyModel", &TechnologyModel::purgeTechnologyModel},
    {"CardGroupModel", &CardGroupModel::purgeCardGroupModel},
    {"FriendModel", &FriendModel::purgeFriendModel},
    {"GuideModel", &GuideModel::purgeGuideModel},
    {"GuildModel", &GuildModel::purgeGuildModel},
    {"PkModel", &PkModel::purgePkModel},
    {"MusouModel", &MusouModel::purgeMusouModel},
    {"InformModel", &InformModel::purgeInformModel},
    {"PropModel", &PropModel::purgePropModel},
    {"FiveMonsterModel", &FiveMonsterModel::purgeFiveMonsterModel},
    {"SelectModel", &SelectModel::purgeSelectModel},
};

}  // namespace

DailyModel* DailyModel::sharedDailyModel()
{
    if (instance == nullptr) {
        instance = new DailyModel();
        instance->init();
    }
    return instance;
}

void DailyModel::purgeDailyModel()
{
    if (instance == nullptr) return;
    // Released for good even while someone still holds it: it stops
    // observing and ticking now (the scheduler held a reference of its own).
    DailyModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    eng::Scheduler::shared().removeAllFor(old);
    old->release();
}

bool DailyModel::init()
{
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &DailyModel::doStoreReview, "storeReview");
    centre.observe(this, &DailyModel::doGainSysReward, "cmd38");
    return true;
}

DailyModel::~DailyModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void DailyModel::doStoreReview(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    ParseUtil::writeInt(body, kStoreReviewReward);
    SocketClient::shareSocketClient()->sendData(kSysRewardCommand, body);
    reviewRequested_ = true;
}

void DailyModel::doGainSysReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (!reviewRequested_ || body == nullptr) return;
    eng::Ref<eng::Text> copy = body->clone();
    unsigned char result = 0;
    if (ParseUtil::readByte(*copy, result)) eng::log("DailyModel: store review reward answered %d", result);
}

void DailyModel::logoutGame(bool firstLogin)
{
    SocketClient::shareSocketClient()->disconnect();
    if (MainGameModel* session = MainGameModel::currentMainGameModel()) {
        eng::Scheduler::shared().removeAllFor(session);
    }
    std::string released;
    for (const SessionModel& model : kSessionModels) {
        model.release();
        released += released.empty() ? model.name : std::string(", ") + model.name;
    }
    eng::log("DailyModel: logout released %s", released.c_str());
    ShopModel::sharedShopModel()->resetVale();
    if (firstLogin) {
        eng::Settings::shared().setBool(kLoginFirst, true);
        if (!eng::Settings::shared().flush()) eng::log("DailyModel: settings not saved at logout");
    }
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.switchScene) hooks.switchScene(SceneHooks::kTitle, 0);
}
