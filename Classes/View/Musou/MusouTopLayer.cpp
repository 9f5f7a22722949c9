/*
 * Shows who is being fought in the tower scene and what the fight brings, and leads back out of
 * it. A non-zero fight position in MusouModel means a player's position is being attacked; zero
 * means a pass is being climbed. updateInfo uses this to choose between the holder's name and the
 * pass with its reward, and onClickBack uses it to choose the page to return to.
 */
#include "View/Musou/MusouTopLayer.h"

#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerData.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/SceneTarget.h"
#include "scenes/ClearController.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"
#include "util/ScreenText.h"

namespace {

constexpr const char* kSmallPiece = "suipian11.png";
constexpr const char* kLargePiece = "suipian22.png";

// A missing text becomes an empty string, so a label is cleared instead of keeping an old name.
std::string textOf(const eng::Text* text)
{
    return text != nullptr ? text->str() : std::string();
}

}  // namespace

bool MusouTopLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_towerNameLabel", _towerNameLabel) || bind("_defenceNameLabel", _defenceNameLabel) ||
           bind("_rewardNode", _rewardNode) || bind("_pieceSprite", _pieceSprite) || bind("_techSprite", _techSprite);
}

eng::MenuSelector MusouTopLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickBack", &MusouTopLayer::onClickBack}});
}

void MusouTopLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    setTouchEnabled(true);
    CcbLoaderUtil::parseText(this);
}

void MusouTopLayer::updateInfo(TowerPassData* pass)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    TowerData* tower = model->getFightTower();
    ScreenText::setText(_towerNameLabel, tower != nullptr ? textOf(tower->getTowerName()) : std::string());
    // A fight for a position shows no pass reward and returns before `pass` is read, so `pass` may
    // be null here.
    if (model->getFightOccupyPos() != 0) {
        MusouPlayer* holder = model->getFightPlayer();
        ScreenText::setText(_defenceNameLabel, holder != nullptr ? textOf(holder->getPlayerName()) : std::string());
        ScreenText::show(_rewardNode, false);
        return;
    }
    ScreenText::setText(_defenceNameLabel, pass != nullptr ? textOf(pass->getPassName()) : std::string());
    if (pass == nullptr) {
        ScreenText::show(_rewardNode, false);
        return;
    }
    // 1 is the small piece alone, 2 the small piece with the tech sprite, 3 the large piece with
    // the tech sprite. Another value leaves both sprites as they were, and the reward node is
    // still shown.
    switch (pass->getRewardDesc()) {
        case 1:
            showPiece(kSmallPiece, false);
            break;
        case 2:
            showPiece(kSmallPiece, true);
            break;
        case 3:
            showPiece(kLargePiece, true);
            break;
        default:
            break;
    }
    ScreenText::show(_rewardNode, true);
}

void MusouTopLayer::showPiece(const char* frame, bool withTech)
{
    if (_pieceSprite != nullptr) (void)PictureUtil::showFrame(_pieceSprite, frame);
    ScreenText::show(_pieceSprite, true);
    // Set either way, so going from a pass with reward 2 to one with reward 1 hides the tech
    // sprite again.
    ScreenText::show(_techSprite, withTech);
}

void MusouTopLayer::onClickBack(eng::Object*)
{
    MusouModel* model = MusouModel::sharedMusouModel();
    ClearController* next = nullptr;
    // With no towers in the list neither musou page is asked for, and the main scene is opened
    // without a page.
    if (model->getTowerInfoList()->size() == 0) {
        next = ClearController::createWithTargetController(SceneTarget::kMainGame);
    } else {
        // Leaving a fight for position 2 returns to the positions page; leaving a climb, where the
        // position is 0, returns to the tower list.
        const int page = model->getFightOccupyPos() != 0 ? kPositionsPage : kTowerListPage;
        next = ClearController::createWithTargetController(SceneTarget::kMainGame, page);
    }
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds, next);
}
