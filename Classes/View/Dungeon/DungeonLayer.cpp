/*
 * Shows the running dungeon's state as "value/limit" counters and leads back to a dungeon list.
 * Loading fills in the name, while update recomputes all four counters from the models and the
 * configuration on each call and keeps nothing between calls. The caller supplies only the floor
 * and the numbers drawn on the shown page. Leaving saves the map before the scene is replaced.
 */
#include "View/Dungeon/DungeonLayer.h"

#include "View/Dungeon/TMXLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/FbMonsterData.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/LevelExpData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/Shop/VipData.h"
#include "models/StageModel.h"
#include "scenes/ClearController.h"
#include "scenes/DungeonController.h"
#include "util/CcbLoaderUtil.h"

namespace {

void setCounter(eng::TextLabel* label, int value, int of)
{
    if (label != nullptr) label->setText(eng::formatString("%d/%d", value, of));
}

/// Configured rows of the dungeon's floor: enemies (face 1) or everything else.
int configuredOnFloor(int stageId, int floor, bool enemies)
{
    int count = 0;
    // Walks the whole monster table on each call, and update calls this twice. Rows of other
    // dungeons or floors, and entries that are not FbMonsterData, are skipped.
    for (const auto& entry : *ConfigDataModel::shareConfigDataModel()->getFbMonsterDict()) {
        auto* row = dynamic_cast<FbMonsterData*>(entry.value);
        if (row == nullptr || row->getFbId() != stageId || row->getFloor() != floor) continue;
        // Counts when both sides agree: enemy faces for true, all other faces for false, so a row
        // of this floor falls in exactly one of the two counts.
        if ((row->getFace() == Enemy::kFaceEnemy) == enemies) ++count;
    }
    return count;
}

}  // namespace

bool DungeonLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_nameLabel", _nameLabel) || bind("_levelLabel", _levelLabel) || bind("_monsterLabel", _monsterLabel) ||
           bind("_treasureLabel", _treasureLabel) || bind("_actionPointLabel", _actionPointLabel);
}

eng::MenuSelector DungeonLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name, {{"onClickBack", &DungeonLayer::onClickBack}});
}

void DungeonLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    if (_nameLabel != nullptr && dungeon != nullptr && dungeon->getStageName() != nullptr)
        _nameLabel->setText(dungeon->getStageName()->str());
    if (DungeonController* scene = DungeonController::sharedDungeonController()) scene->showGuidePicQX(kGuidePicture);
}

void DungeonLayer::update(int floor, int pageEnemies, int pageChests)
{
    NightmareStage* dungeon = StageModel::sharedStageModel()->getCurNightmareStage();
    const int floors = dungeon != nullptr ? static_cast<int>(dungeon->getFloorList()->size()) : 0;
    setCounter(_levelLabel, floor, floors);

    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    PlayerAsset* asset = role != nullptr ? role->getPlayerAsset() : nullptr;
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    const LevelExpData* level = role != nullptr ? config->getLevelExpData(role->getLevel()) : nullptr;
    const VipData* vip = role != nullptr ? config->getVipData(role->getVipLevel()) : nullptr;
    // The limit is the level's action count plus the VIP row's extra: 50 and 10 give 60, and a
    // missing row adds 0.
    const int most = (level != nullptr ? level->getActionCnt() : 0) + (vip != nullptr ? vip->getActivePoint() : 0);
    setCounter(_actionPointLabel, asset != nullptr ? asset->getActionPoint() : 0, most);

    const int stageId = dungeon != nullptr ? dungeon->getStageId() : 0;
    const int enemies = configuredOnFloor(stageId, floor, true);
    const int chests = configuredOnFloor(stageId, floor, false);
    // With 8 configured and 3 drawn on the page this reads "5/8".
    setCounter(_monsterLabel, enemies - pageEnemies, enemies);
    setCounter(_treasureLabel, chests - pageChests, chests);
}

void DungeonLayer::onClickBack(eng::Object*)
{
    if (DungeonController* scene = DungeonController::sharedDungeonController()) {
        // The map has to save before the fade below starts, since it belongs to the scene being
        // left.
        if (TMXLayer* map = scene->getMapLayer()) map->saveToModel();
    }
    // Any stage type other than activity returns to the nightmare list.
    const int page =
        StageModel::sharedStageModel()->getStageType() == kStageTypeActivity ? kActivityListPage : kNightmareListPage;
    eng::SceneRunner::shared().replaceWithFade(
        ClearController::kFadeSeconds, ClearController::createWithTargetController(SceneTarget::kMainGame, page));
}
