/*
 * Builds the tower scene from two layouts and passes later calls on to them. The top bar is read
 * before the content but added after it, since loading order and drawing order differ. A layout
 * that cannot be read is logged and leaves a null pointer, and init still succeeds.
 */
#include "scenes/MusouController.h"

#include "View/Musou/MusouLayer.h"
#include "View/Musou/MusouTopLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "util/AudioUtil.h"

namespace {
MusouController* live = nullptr;
}

MusouController* MusouController::sharedMusouController()
{
    return live;
}

bool MusouController::init()
{
    if (!BaseController::init()) return false;
    eng::SceneRunner::shared().setProjection(eng::Projection::Default3D);
    // Set before the content loads, so that the content can reach updateTopInfo through
    // sharedMusouController.
    live = this;
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->playBGM("bgm1.m4a");
    audio->resumeBGM();
    // The content fills the top bar while it loads, so the bar comes first.
    musouTopLayer = eng::LayoutReader().readAs<MusouTopLayer>("musouTopLayer.ccbi");
    if (musouTopLayer == nullptr) eng::log("MusouController: musouTopLayer.ccbi could not be read; no top bar");
    musouLayer = eng::LayoutReader().readAs<MusouLayer>("musouLayer.ccbi");
    if (musouLayer != nullptr) {
        add(musouLayer);
    } else {
        eng::log("MusouController: musouLayer.ccbi could not be read; no tower content");
    }
    // Both layers use the default z, so the one added later is drawn on top.
    if (musouTopLayer != nullptr) add(musouTopLayer);
    return true;
}

MusouController::~MusouController()
{
    if (live == this) live = nullptr;
}

void MusouController::updateTopInfo(TowerPassData* pass)
{
    if (musouTopLayer != nullptr) musouTopLayer->updateInfo(pass);
}

void MusouController::showBattleReward()
{
    auto* reward = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
    if (reward == nullptr) {
        eng::log("MusouController: battleRewardLayer.ccbi could not be read; no battle reward");
        return;
    }
    // Each call adds a new reward layer; an earlier one is not removed here.
    add(reward, kBattleRewardZ);
    reward->show4Battle(kBattleRewardKind);
}
