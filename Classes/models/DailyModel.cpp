/*
 * Runs two flows on one process-wide object: the store-review reward and the logout. The review
 * post reaches doStoreReview, which sends command 38; the answer comes back to doGainSysReward
 * through the observer set in init, and reviewRequested_ links the two. The logout closes the
 * connection first, then releases the session models, resets the models that stay alive, and asks
 * for the title scene last.
 */
#include "models/DailyModel.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/storage/Settings.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "models/PropModel.h"
#include "models/SceneHooks.h"
#include "models/SelectModel.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/TextValue.h"

namespace {

DailyModel* instance = nullptr;

constexpr int kStoreReviewReward = 4;

// The order the logout releases the session models in; each model enlists
// itself with the registry when it is first built.
const std::vector<const char*> kLogoutOrder = {
    "MainGameModel", "StageModel", "UpgradeModel",     "TechnologyModel", "CardGroupModel",
    "FriendModel",   "GuideModel", "GuildModel",       "PkModel",         "MusouModel",
    "InformModel",   "PropModel",  "FiveMonsterModel", "SelectModel",
};

}  // namespace

DailyModel* DailyModel::sharedDailyModel()
{
    if (instance == nullptr) {
        // The pointer is set before init() runs, so a nested call to sharedDailyModel() finds this
        // object and does not build a second one.
        instance = new DailyModel();
        instance->init();
        ModelRegistry::shared().enlist("DailyModel", ModelRegistry::Lifetime::Process, &DailyModel::purgeDailyModel);
    }
    return instance;
}

void DailyModel::purgeDailyModel()
{
    ModelRegistry::retire(instance);
}

bool DailyModel::init()
{
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &DailyModel::doStoreReview, kPostStoreReview);
    observeCommand(this, kCmdSysReward, &DailyModel::doGainSysReward);
    return true;
}

DailyModel::~DailyModel()
{
    // Withdraws the observers that init registered, so that no later post is delivered to a
    // destroyed object.
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

void DailyModel::doStoreReview(eng::Object*)
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // Without a player the id is still written, as an empty string, so the reward number keeps its
    // place in the body.
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    ParseUtil::writeInt(body, kStoreReviewReward);
    SocketClient::shareSocketClient()->sendData(kCmdSysReward, body);
    // Stays true for the rest of this object's life, logouts included.
    reviewRequested_ = true;
}

void DailyModel::doGainSysReward(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    // An answer 38 that comes before any review request is ignored here, as is a post whose object
    // is not a text.
    if (!reviewRequested_ || body == nullptr) return;
    eng::Ref<eng::Text> copy = body->clone();
    unsigned char result = 0;
    if (ParseUtil::readByte(*copy, result)) eng::log("DailyModel: store review reward answered %d", result);
}

const std::vector<const char*>& DailyModel::logoutOrder()
{
    return kLogoutOrder;
}

void DailyModel::logoutGame(bool firstLogin)
{
    SocketClient::shareSocketClient()->disconnect();
    // There may be no session model, and then no timers to remove. They must go before the purge
    // below, while the object they belong to still exists.
    if (MainGameModel* session = MainGameModel::currentMainGameModel()) {
        eng::Scheduler::shared().removeAllFor(session);
    }
    std::string released;
    for (const std::string& name : ModelRegistry::shared().purgeSession(logoutOrder())) {
        released += released.empty() ? name : ", " + name;
    }
    eng::log("DailyModel: logout released %s", released.c_str());
    // These three are not in the logout order, so they outlive the purge and their session values
    // have to be reset one by one.
    ShopModel::sharedShopModel()->resetVale();
    DeputyModel::sharedDeputyModel()->resetViews();
    NanbanModel::resetAtLogout();
    if (firstLogin) {
        eng::Settings::shared().setBool(kLoginFirst, true);
        // A failed save is only logged; the logout still goes on to the title scene.
        if (!eng::Settings::shared().flush()) eng::log("DailyModel: settings not saved at logout");
    }
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.switchScene) hooks.switchScene(SceneTarget::kTitle, 0);
}
