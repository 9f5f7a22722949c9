/*
 * Picks the battlefield, the opponent's picture and its evolve status for a battle type.
 * BattlePicture::ofBattleType chooses one helper per type, and each helper reads the model that
 * holds that opponent and returns a fresh value. Nothing is cached, so the models must hold the
 * current opponent before the call, and a later change needs a new call. Helpers fill what they
 * can and return early when a record is missing, which leaves the remaining fields at their
 * defaults.
 */
#include "View/Battle/BattlePicture.h"

#include "engine/core/Text.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/Nanban/NanbanMonsterData.h"
#include "models/NanbanModel.h"
#include "models/Pk/PvpReport.h"
#include "models/PkModel.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/LevelData.h"
#include "models/Stage/MonsterData.h"
#include "models/StageModel.h"

namespace {
constexpr const char* kMountainTerrain = "terrain_02.png";
constexpr const char* kPlainTerrain = "terrain_06.png";
// A replayed report of this type was fought on the mountain.
constexpr int kMountainReportType = 4;

// The terrain is set before the null test, so the battlefield is right even when the monster is
// unknown; picture and evolve then stay 0.
BattlePicture ofMonster(const char* terrain, MonsterData* monster)
{
    BattlePicture picture;
    picture.terrain = terrain;
    if (monster == nullptr) return picture;
    picture.pictureId = monster->getMonsterRes();
    picture.evolve = monster->getPhase();
    return picture;
}

MonsterData* monsterOf(int monsterId)
{
    // Callers pass the result straight on, so ofMonster and ofDldEntry both handle a null row.
    return ConfigDataModel::shareConfigDataModel()->getMonsterData(monsterId);
}

// Goes from the current level to its config row and from there to the monster; a break at either
// step passes null to ofMonster. The empty terrain leaves the battlefield to the layout.
BattlePicture ofCampaignLevel()
{
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    LevelData* row =
        level != nullptr ? ConfigDataModel::shareConfigDataModel()->getLevelData(level->getKey()) : nullptr;
    return ofMonster("", row != nullptr ? monsterOf(row->getMonster()) : nullptr);
}

BattlePicture ofFriend()
{
    BattlePicture picture;
    picture.terrain = kPlainTerrain;
    // Without a current friend the plain terrain is still returned, with no picture.
    if (Friend* buddy = StageModel::sharedStageModel()->getCurFriend()) {
        picture.pictureId = buddy->getPic();
        picture.evolve = buddy->getEvoLveStatus();
    }
    return picture;
}

BattlePicture ofReport()
{
    BattlePicture picture;
    // Set before the null return, so the flag holds even when no report is there.
    picture.badgeFollowsPicture = true;
    PvpReport* report = PkModel::sharedPkModel()->getCurReport();
    // A report of type 4 gives the mountain; any other type, or no report, gives the plain.
    picture.terrain = report != nullptr && report->getType() == kMountainReportType ? kMountainTerrain : kPlainTerrain;
    if (report == nullptr) return picture;
    picture.pictureId = report->getPic();
    picture.evolve = report->getEvolveStatus();
    return picture;
}

BattlePicture ofDldEntry()
{
    DldInfo* entry = MusouModel::sharedMusouModel()->getCurDldInfo();
    BattlePicture picture;
    picture.terrain = kPlainTerrain;
    if (entry == nullptr) return picture;
    // The picture comes from the entry but the evolve status from the monster's row, so a missing
    // row loses only the badge.
    picture.pictureId = entry->getPic();
    if (MonsterData* monster = monsterOf(entry->getMonsterId())) picture.evolve = monster->getPhase();
    return picture;
}

// Sets no terrain, so the layout's battlefield stays. Its monsters come from a config table of
// their own, not the one monsterOf reads.
BattlePicture ofNanbanMonster()
{
    BattlePicture picture;
    picture.badgeFollowsPicture = true;
    const int id = NanbanModel::sharedNanbanModel()->getMonsterId();
    if (NanbanMonsterData* monster = ConfigDataModel::shareConfigDataModel()->getNanbanMonsterData(id)) {
        picture.pictureId = monster->getMonsterPic();
        picture.evolve = monster->getMonsterPhase();
    }
    return picture;
}

BattlePicture ofFriendCard()
{
    BattlePicture picture;
    Friend* buddy = StageModel::sharedStageModel()->getCurFriend();
    Card* card = buddy != nullptr ? buddy->getFriendCard() : nullptr;
    // Both the card and its card data are needed: the picture comes from the data, the evolve
    // status from the card.
    if (card == nullptr || card->getCardData() == nullptr) return picture;
    picture.pictureId = card->getCardData()->getCardRes();
    picture.evolve = card->getEvolveStatus();
    return picture;
}
}  // namespace

// A new battle type falls to the default below unless it gets its own case, and would then show
// the current friend's card.
BattlePicture BattlePicture::ofBattleType(int battleType)
{
    MusouModel* musou = MusouModel::sharedMusouModel();
    switch (battleType) {
        case BattleModel::kBattleTypeStage:
            return ofCampaignLevel();
        case BattleModel::kBattleTypeNightmare:
        case BattleModel::kBattleTypeActivity:
            // Both types read the monster id kept by the stage model, not the current level that
            // ofCampaignLevel uses.
            return ofMonster(kMountainTerrain, monsterOf(StageModel::sharedStageModel()->getCurMonsterId()));
        case BattleModel::kBattleTypeFriend:
        case BattleModel::kBattleTypeFriendAgain:
            return ofFriend();
        case BattleModel::kBattleTypeTowerPass: {
            TowerPassData* pass = musou->getFightTowerPass();
            // Without a pass the monster is null, but the mountain is still shown.
            return ofMonster(kMountainTerrain, pass != nullptr ? monsterOf(pass->getMonster()) : nullptr);
        }
        case BattleModel::kBattleTypeTowerPlayer: {
            BattlePicture picture;
            picture.terrain = kMountainTerrain;
            // Only a head id is taken for a tower player, so evolve stays 0 and no badge is drawn.
            if (MusouPlayer* player = musou->getFightPlayer()) picture.pictureId = player->getPlayerHeadId();
            return picture;
        }
        case BattleModel::kBattleTypeReplay:
            return ofReport();
        case BattleModel::kBattleTypeDld:
            return ofDldEntry();
        case BattleModel::kBattleTypeWorldBoss:
            // The boss is found by an id in the friend model and then looked up like any other
            // monster.
            return ofMonster(kPlainTerrain, monsterOf(FriendModel::sharedFriendModel()->getBossID()));
        case BattleModel::kBattleTypeTeach: {
            BattlePicture picture;
            // Only the picture is set, from the guide model; terrain and evolve keep their
            // defaults.
            picture.pictureId = GuideModel::sharedGuideModel()->getBattleHead();
            return picture;
        }
        case BattleModel::kBattleTypeNanban:
            return ofNanbanMonster();
        default:
            // Catches every type not named above, and gives an empty picture when no friend card
            // is held.
            return ofFriendCard();
    }
}

std::string BattlePicture::pictureFile() const
{
    // Id 12 gives "12_head.png". Id 0 gives an empty name, so no caller asks for "0_head.png".
    return pictureId != 0 ? eng::formatString("%d_head.png", pictureId) : std::string();
}
