/*
 * Queues notices and opens the banner when the scene, the role's flag and the tutorial allow it. A
 * notice given only by type gets its texts from the configuration first, and both ways of showing
 * or queueing one end in addInform. The queue belongs to one session object, built on first use
 * and enlisted for purging at that moment.
 */
#include "models/InformModel.h"

#include <string>

#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/Inform.h"
#include "models/MainGameModel.h"
#include "models/ModelRegistry.h"
#include "models/Player.h"
#include "models/SceneHooks.h"

namespace {
InformModel* sharedModel = nullptr;
// The tutorial's forced part ends after this step.
constexpr int kForcedGuideLastStep = 48;
}  // namespace

InformModel* InformModel::sharedInformModel()
{
    if (sharedModel == nullptr) {
        sharedModel = new InformModel();
        sharedModel->init();
        ModelRegistry::shared().enlist("InformModel", ModelRegistry::Lifetime::Session, &InformModel::purgeInformModel);
    }
    return sharedModel;
}

void InformModel::purgeInformModel()
{
    ModelRegistry::retire(sharedModel);
}

InformModel* InformModel::currentInformModel()
{
    return sharedModel;
}

bool InformModel::init()
{
    informList_ = eng::List::create();
    return true;
}

InformModel::~InformModel()
{
    // Only the shared instance clears the pointer, so destroying another one leaves the live queue
    // reachable.
    if (sharedModel == this) {
        sharedModel = nullptr;
    }
}

void InformModel::addInform(eng::Text* title, eng::Text* desc, int type)
{
    Inform* inform = Inform::create();
    // A null title or description leaves the notice's initial text in place.
    if (title != nullptr) inform->setTitle(title);
    if (desc != nullptr) inform->setDesc(desc);
    inform->setType(type);
    informList_->push(inform);
}

bool InformModel::mayShowBanner() const
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    if (player == nullptr || !player->getQuindleSuperIO()) return false;
    GuideModel* guide = GuideModel::sharedGuideModel();
    // With the tutorial flag set, step 48 still blocks the banner and step 49 allows it; with the
    // flag at 0 the step does not matter.
    return !(guide->getSuperIOGuild() != 0 && guide->getGuideTag() <= kForcedGuideLastStep);
}

void InformModel::showInformLayer(eng::Text* title, eng::Text* desc, int type)
{
    // Queued before the checks, so every early return below leaves the notice waiting instead of
    // losing it.
    addInform(title, desc, type);
    SceneHooks& hooks = SceneHooks::shared();
    const SceneHooks::Running running = hooks.runningScene();
    if (running != SceneHooks::Running::kMainGame && running != SceneHooks::Running::kDungeon) return;
    if (!mayShowBanner()) return;
    if (hooks.openNoticeBanner) hooks.openNoticeBanner();
}

void InformModel::showinformLayer(int type, bool show)
{
    std::string title;
    std::string desc;
    // Type 3 reads "inform_3" and "inform_desc_3"; type 9 skips the lookup but is still queued,
    // with empty texts.
    if (type >= 1 && type <= 8) {
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        title = config->getText("inform_" + std::to_string(type));
        desc = config->getText("inform_desc_" + std::to_string(type));
    }
    if (show) {
        showInformLayer(eng::Text::create(title), eng::Text::create(desc), type);
    } else {
        addInform(eng::Text::create(title), eng::Text::create(desc), type);
    }
}
