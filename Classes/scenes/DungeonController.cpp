/*
 * Assembles the dungeon scene from a head-up screen and a map, shifts both on the tall device and
 * starts the dungeon music. The reward, friend box and clear info are opened later by calls on the
 * finished scene. A file-level pointer gives other code access to the live scene from init until
 * its destructor.
 */
#include "scenes/DungeonController.h"

#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/TMXLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/InformLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/Textures.h"
#include "engine/layout/LayoutReader.h"
#include "models/DeviceModel.h"
#include "models/InformModel.h"
#include "models/StageModel.h"
#include "util/AudioUtil.h"
#include "util/PictureUtil.h"

namespace {
DungeonController* live = nullptr;
constexpr int kTallDevice = 2;
/// The tall screen's band: the head-up screen and the map move up by it.
constexpr float kTallShift = 44;
constexpr float kTallBandMiddle = 22;
constexpr const char* kTallBand = "ip5shangxiadi.png";

bool tallScreen()
{
    return DeviceModel::sharedDeviceModel()->getDeviceId() == kTallDevice;
}

/// The two bands above and below the map on the tall screen.
eng::Layer* tallBands(eng::Size window)
{
    eng::Layer* bands = eng::Layer::create();
    // For a window 568 high the bands are centred at 22 and 546, the same distance from the lower
    // and the upper edge.
    for (float y : {kTallBandMiddle, window.height - kTallBandMiddle}) {
        eng::Sprite* band = eng::Sprite::create();
        (void)PictureUtil::showImageOrFrame(band, kTallBand);
        band->setPosition(window.width / 2, y);
        bands->add(band);
    }
    return bands;
}
}  // namespace

DungeonController* DungeonController::sharedDungeonController()
{
    return live;
}

bool DungeonController::init()
{
    if (!BaseController::init()) return false;
    // Set before the layers are read, so code that runs while they load can already reach this
    // scene.
    live = this;
    const bool tall = tallScreen();
    if (auto* headUp = eng::LayoutReader().readAs<DungeonLayer>("dungeonLayer.ccbi")) {
        add(headUp, DungeonLayer::kZ, DungeonLayer::kTag);
        if (tall) headUp->setPosition(0, kTallShift);
    } else {
        eng::log("DungeonController: dungeonLayer.ccbi could not be read; no head-up screen");
    }
    map_ = TMXLayer::create();
    add(map_, 0, kMapTag);
    if (tall) {
        // Added to the position the map chose for itself, whereas the head-up screen is placed at
        // a fixed height.
        map_->setPositionY(map_->positionY() + kTallShift);
        add(tallBands(contentSize()));
    }
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM("bgm3.m4a");
    // Ends a pause an earlier scene may have left, as the create-player scene does.
    audio->resumeBGM();

    // The same rule as the main scene's: the banner comes up when notices
    // wait and the model lets a banner show now.
    if (InformModel::sharedInformModel()->mayShowBanner()) InformLayer::openOn(this);
    return true;
}

DungeonController::~DungeonController()
{
    // During a change of scene a newer dungeon scene may already have registered itself; the
    // comparison keeps this destructor from erasing that entry.
    if (live == this) live = nullptr;
    eng::SpriteFrames::shared().dropUnused();
    eng::Textures::shared().dropUnused();
}

void DungeonController::showBattleReward()
{
    auto* reward = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
    if (reward == nullptr) {
        eng::log("DungeonController: battleRewardLayer.ccbi could not be read; no battle reward");
        return;
    }
    add(reward, kBattleRewardZ);
    reward->show4Battle(kBattleRewardKind);
}

void DungeonController::showFriendBox()
{
    auto* box = eng::LayoutReader().readAs<FriendBoxLayer>("friendBoxLayer.ccbi");
    if (box == nullptr) {
        eng::log("DungeonController: friendBoxLayer.ccbi could not be read; no friend box");
        return;
    }
    add(box, kFriendBoxZ);
    box->playShowAction();
}

void DungeonController::showClearInfo()
{
    StageModel* stages = StageModel::sharedStageModel();
    // The map is told only when no monsters remain and the stage model does not report a new
    // dungeon; otherwise the call does nothing.
    if (stages->getMonsterCount() == 0 && !stages->getIsNewFb() && map_ != nullptr) map_->showClearInfo();
}
