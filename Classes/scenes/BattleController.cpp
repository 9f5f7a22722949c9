#include "scenes/BattleController.h"

#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/ResultLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneRunner.h"
#include "models/BattleModel.h"
#include "models/DeviceModel.h"
#include "util/AnimationUtils.h"
#include "util/AudioUtil.h"

namespace {
BattleController* live = nullptr;

constexpr int kTallDeviceId = 2;
constexpr float kBandY = 22;
constexpr const char* kBandPicture = "ip5shangxiadi.png";
}  // namespace

BattleController* BattleController::sharedBattleController()
{
    return live;
}

bool BattleController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    eng::SpriteFrames& frames = eng::SpriteFrames::shared();
    if (!frames.addSheet("effect.plist")) eng::log("BattleController: effect.plist is not in the art");
    if (!frames.addSheet("battle.plist")) eng::log("BattleController: battle.plist is not in the art");
    AnimationUtils::loadBladeAnimation();
    AnimationUtils::loadBladeHeroAnimation();
    AnimationUtils::loadChooseCardAnimation();
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM(BattleModel::shareBattleModel()->getBattleType() == BattleModel::kBattleTypeNightmare ? "bgm3.m4a"
                                                                                                         : "bgm2.m4a");
    audio->resumeBGM();

    const bool tall = DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDeviceId;
    if (tall) {
        const eng::Size window = eng::SceneRunner::shared().view().designSize();
        eng::Layer* bands = eng::Layer::create();
        for (float y : {kBandY, window.height - kBandY}) {
            if (eng::Sprite* band = eng::Sprite::create(kBandPicture)) {
                band->setPosition(window.width / 2, y);
                bands->add(band);
            }
        }
        add(bands);
    }

    battleLayer_ = eng::LayoutReader().readAs<BattleLayer>("battleLayer.ccbi");
    if (battleLayer_ == nullptr) {
        eng::log("BattleController: battleLayer.ccbi could not be read; no battle scene");
        return false;
    }
    flyNameLayer_ = eng::LayoutReader().readAs<BattleFlyNameLayer>("battleFlyNameLayer.ccbi");
    techLayer_ = eng::LayoutReader().readAs<BattleTechLayer>("battleTechLayer.ccbi");
    oppCardLayer_ = eng::LayoutReader().readAs<BattleOppCardLayer>("battleOppCardLayer.ccbi");
    talkLayer_ = eng::LayoutReader().readAs<BattleTalkLayer>("battleTalkLayer.ccbi");
    resultLayer_ = eng::LayoutReader().readAs<ResultLayer>("resultLayer.ccbi");
    for (eng::Node* layer : {static_cast<eng::Node*>(battleLayer_), static_cast<eng::Node*>(flyNameLayer_),
                             static_cast<eng::Node*>(techLayer_), static_cast<eng::Node*>(oppCardLayer_),
                             static_cast<eng::Node*>(talkLayer_), static_cast<eng::Node*>(resultLayer_)}) {
        if (layer == nullptr) continue;
        if (tall) layer->setPosition(0, kTallScreenOffset);
        add(layer);
    }
    if (resultLayer_ != nullptr) resultLayer_->setVisible(false);
    BattleModel::shareBattleModel()->setIsPlaying(false);
    return true;
}

BattleController::~BattleController()
{
    if (live == this) live = nullptr;
}

void BattleController::onExit()
{
    eng::Scheduler::shared().setTimeScale(1.0f);
    BaseController::onExit();
}

void BattleController::showBattleResult(int result)
{
    BattleModel::shareBattleModel()->getBattle()->setIsPlaying(false);
    if (resultLayer_ != nullptr) resultLayer_->showResult(result);
}
