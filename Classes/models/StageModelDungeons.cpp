// The stage model's dungeons: the dungeon answers and the explored
// dungeon's save on the device.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/TextUtil.h"
#include "engine/storage/Settings.h"
#include "models/Dungeon/Block.h"
#include "models/Dungeon/Enemy.h"
#include "models/Dungeon/FbSaveLine.h"
#include "models/Dungeon/Floor.h"
#include "models/ModelPosts.h"
#include "models/SceneHooks.h"
#include "models/StageModel.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
/// A list answer's count: without it the answer is dropped whole.
constexpr std::size_t kCountBytes = 2;

// The count is only checked for, not read, so the list reader that runs next still starts at the
// first byte. An object that is not a Text returns null silently; a Text of 0 or 1 bytes also
// returns null but is logged under `what`.
eng::Text* answerBody(eng::Object* object, const char* what)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return nullptr;
    if (body->size() < kCountBytes) {
        eng::log("StageModel: answer %s ends before its count; nothing changes", what);
        return nullptr;
    }
    return body;
}

// Flushing on each store puts the save on disk at once instead of leaving it in memory. A failed
// flush is only logged, so play goes on with the state in memory.
void storeLine(const std::string& key, const std::string& line)
{
    eng::Settings& settings = eng::Settings::shared();
    settings.setString(key, line);
    if (!settings.flush()) eng::log("StageModel: the dungeon save could not be written");
}

// One enemy on one floor is enough for false: floors with 0 and 3 enemies give false. A dungeon
// without floors gives true. The static_cast relies on the floor list holding nothing but Floor
// objects.
bool holdsNoEnemy(NightmareStage& dungeon)
{
    for (eng::Object* f : *dungeon.getFloorList()) {
        if (!static_cast<Floor*>(f)->getEnemyList()->empty()) return false;
    }
    return true;
}
}  // namespace

void StageModel::doNightmareStageList(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // The dungeons read whole before a cut are listed.
    (void)readRecordList<NightmareStage>(*body, "StageModel dungeons", *nightmareStageList_);
    SceneHooks& hooks = SceneHooks::shared();
    if (backBtnType_ == kBackToChapters) {
        // The flag must be set before the call, because changeToStage waits until both first-load
        // answers have arrived, in whichever order they come.
        fbListReady_ = true;
        changeToStage();
    } else if (hooks.changeLayerToFbWithShowTitle) {
        hooks.changeLayerToFbWithShowTitle();
    }
}

void StageModel::doStageActiveList(eng::Object* object)
{
    eng::Text* body = answerBody(object, "225");
    if (body == nullptr) return;
    // Clearing comes after the count check, so a body too short for a count keeps the old list,
    // while a count of 0 leaves it empty.
    stageActiveList_->clear();
    // The activity dungeons read whole before a cut are listed.
    (void)readList(*body, "StageModel activity dungeons", [this](eng::Text& b) {
        NightmareStage* dungeon = NightmareStage::create();
        int start = 0;
        int end = 0;
        // The reads run left to right in wire order and stop at the first failure. The dungeon is
        // pushed only after both times are read, so a half-read one never enters the list.
        if (!dungeon->initWithData(&b) || !RecordFields::i32(b, start) || !RecordFields::i32(b, end)) return false;
        dungeon->setStartTime(start);
        dungeon->setEndTime(end);
        stageActiveList_->push(dungeon);
        return true;
    });
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.changeLayerToStageActive) hooks.changeLayerToStageActive();
}

void StageModel::syncFb(eng::Object* object)
{
    eng::Text* body = answerBody(object, "223");
    if (body == nullptr || curNightmareStage_ == nullptr) return;
    loadSyncFb();
    // This mark makes openFb take the fresh start instead of loadFb, so an older stored line is
    // not laid over the floors just received.
    curNightmareStage_->setIsSyned(true);
    // The floors read whole before a cut are the dungeon's.
    (void)curNightmareStage_->readFloors(*body, Floor::EnemyFields::kIdPlaceFace);
    // Must follow readFloors, since the status is derived from the enemies on the new floors.
    curNightmareStage_->setStageStatus(holdsNoEnemy(*curNightmareStage_) ? NightmareStage::kStatusCleared
                                                                         : NightmareStage::kStatusEntered);
    eng::Notifications::shared().post(kPostFbSynced);
}

void StageModel::doStageWipeCnt(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    int count = 0;
    // Reading into a local keeps wipeCnt_ unchanged when the body is too short.
    if (body == nullptr || !RecordFields::i32(*body, count)) {
        eng::log("StageModel: push 229 ends before its count; the sweeps left stay %d", wipeCnt_);
        return;
    }
    wipeCnt_ = count;
}

void StageModel::doGotFbClearReward(eng::Object* rewards)
{
    auto* list = dynamic_cast<eng::List*>(rewards);
    if (list == nullptr) return;
    // Stored before the post, so that an observer of the notice already finds the new list.
    fbRewardList_ = list;
    eng::Notifications::shared().post(kPostFbReward);
}

std::string StageModel::fbSaveKey() const
{
    // With no current dungeon the id falls back to 0. Stage 12 and player id 345 give "Fb_12_345",
    // so players sharing a device keep separate saves.
    const int stageId = curNightmareStage_ != nullptr ? curNightmareStage_->getStageId() : 0;
    return eng::formatString("Fb_%d_%s", stageId, playerId().c_str());
}

void StageModel::saveFb()
{
    FbSaveLine state;
    state.floor = floor_;
    state.xmoved = xmoved_;
    state.yMoved = yMoved_;
    state.heroPosX = heroPosX_;
    state.heroPosY = heroPosY_;
    for (eng::Object* object : *allBlocks_) {
        auto* cell = dynamic_cast<Block*>(object);
        // Enemy id 0 marks a cell without an enemy. Such cells stay in allBlocks_ but are not
        // saved, so they are gone after the next loadFb.
        if (cell == nullptr || cell->getEnemyID() == 0) continue;
        state.cells.push_back(FbSaveLine::Cell{cell->getX(), cell->getY(), cell->getEnemyID(), cell->getEnemyPos(),
                                               cell->getEnemyFloor(), cell->getEnemyFace()});
    }
    // Recounting here keeps the counter equal to the saved cells: five cells, two of them with
    // enemy id 0, give 3.
    monsterCount_ = static_cast<int>(state.cells.size());
    storeLine(fbSaveKey(), state.text());
}

void StageModel::loadFb()
{
    const std::optional<FbSaveLine> state = FbSaveLine::parse(eng::Settings::shared().getString(fbSaveKey()));
    if (!state) {
        resetFb();
        return;
    }
    isNewFb_ = false;
    floor_ = state->floor;
    xmoved_ = state->xmoved;
    yMoved_ = state->yMoved;
    heroPosX_ = state->heroPosX;
    heroPosY_ = state->heroPosY;
    monsterCount_ = static_cast<int>(state->cells.size());
    // Emptied first, so that opening another dungeon or the same one again does not mix old cells
    // with the loaded ones.
    allBlocks_->clear();
    for (const FbSaveLine::Cell& saved : state->cells) {
        Block* cell = Block::create();
        cell->setX(saved.column);
        cell->setY(saved.row);
        cell->setEnemyID(saved.enemyId);
        cell->setEnemyPos(saved.place);
        cell->setEnemyFloor(saved.floor);
        cell->setEnemyFace(saved.face);
        allBlocks_->push(cell);
    }
}

void StageModel::loadSyncFb()
{
    isNewFb_ = true;
    xmoved_ = 0;
    yMoved_ = 0;
    floor_ = 1;
    monsterCount_ = 0;
    allBlocks_->clear();
}

void StageModel::resetFb()
{
    loadSyncFb();
    if (curNightmareStage_ != nullptr) curNightmareStage_->resetInfo();
    // Written under the current dungeon's key, so this replaces whatever line loadFb could not
    // use.
    storeLine(fbSaveKey(), "");
}

void StageModel::openFb(NightmareStage* dungeon)
{
    if (dungeon == nullptr) return;
    // Must be set before loadFb, which builds its settings key from the current dungeon and may
    // reset that dungeon's floors.
    curNightmareStage_ = dungeon;
    if (dungeon->getIsSyned()) {
        loadSyncFb();
    } else {
        loadFb();
    }
}

void StageModel::winFbBattle()
{
    for (std::size_t k = 0; k < allBlocks_->size(); ++k) {
        auto* cell = allBlocks_->at<Block>(k);
        if (cell == nullptr || cell->getX() != nextPosX_ || cell->getY() != nextPosY_) continue;
        // Removing shifts the later cells down, which is harmless because the loop returns right
        // after the save.
        allBlocks_->removeAt(k);
        --monsterCount_;
        // saveFb recounts the enemies from the remaining cells, so its count is the one that
        // stays: three enemy cells less the beaten one give 2.
        saveFb();
        return;
    }
}
