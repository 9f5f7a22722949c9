/*
 * Presents the chosen tower before the climb and starts it from the right button. The tower is
 * looked up in MusouModel whenever it is needed instead of being stored, so the labels and the
 * button both follow the model's current choice. The two caption methods return C strings backed
 * by members of this screen.
 */
#include "View/Musou/MusouReadyLayer.h"

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/Musou/Tower.h"
#include "models/Musou/TowerData.h"
#include "models/MusouModel.h"
#include "models/SceneTarget.h"
#include "scenes/BaseController.h"
#include "scenes/ClearController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {
// Null both when no tower is chosen and when the chosen one has no data, so callers need a single
// test.
TowerData* chosenTower()
{
    Tower* tower = MusouModel::sharedMusouModel()->getChooseTower();
    return tower != nullptr ? tower->getTowerData() : nullptr;
}
}  // namespace

MusouReadyLayer::~MusouReadyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool MusouReadyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_towerNameLabel", _towerNameLabel) || bind("_bossNameLabel", _bossNameLabel) ||
           bind("_infoLabel", _infoLabel);
}

void MusouReadyLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    ScreenTitle::setUp(this, ScreenText::text(kTitleMusou), "MusouListLayer", "musouListLayer.ccbi");
    // With no tower the labels keep the text they got from the layout.
    if (TowerData* tower = chosenTower()) {
        ScreenText::setText(_towerNameLabel, TextValue::of(tower->getTowerName()));
        ScreenText::setText(_bossNameLabel, TextValue::of(tower->getTowerBoss()));
        ScreenText::setText(_infoLabel, TextValue::of(tower->getDesc()));
    }
    SlideInLayer::onNodeLoaded(node, loader);
}

void MusouReadyLayer::onClickRight()
{
    TowerData* tower = chosenTower();
    // A tower marked as last ends here with an alert, and the scene stays as it is.
    if (tower != nullptr && tower->getIsLast() == 1) {
        if (auto* scene = BaseController::running())
            scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo45).c_str(), nullptr);
        return;
    }
    eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                               ClearController::createWithTargetController(SceneTarget::kMusou));
}

const char* MusouReadyLayer::textRightMenuItemLabel()
{
    // The text is kept in a member because the returned pointer must outlive this call; a local
    // string would leave it dangling. It holds until the caption is next assigned.
    rightCaption_ = ScreenText::text(kMenu29);
    return rightCaption_.c_str();
}

const char* MusouReadyLayer::textLeftInfoLabel()
{
    // The model has the current pass id and the caption names the one after it: id 4 puts "5" in
    // place of "<towerPass>".
    leftCaption_ = eng::text::replaceFirst(ScreenText::text(kTextInfo43), "<towerPass>",
                                           std::to_string(MusouModel::sharedMusouModel()->getCurTowerPassId() + 1));
    return leftCaption_.c_str();
}
