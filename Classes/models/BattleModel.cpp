/*
 * Turns the server's battle commands into changes of one held Battle and posts them on to
 * listeners. A start or resume passes through takeBattle, which replaces battle_ only when the new
 * one was read whole. Turns then arrive by command, or are stored in allTurnData_ at the start and
 * read from it chunk by chunk on request. A nonzero turn result or the result command decides the
 * battle. The isPlaying flag of the battle blocks new starts until it is cleared, and endBattle
 * resets the state for the next one.
 */
#include "models/BattleModel.h"

#include <algorithm>
#include <string>

#include "engine/core/Int.h"
#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/Battle/BattleResumeCard.h"
#include "models/Battle/BattleTurn.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Musou/DldInfo.h"
#include "models/Musou/TowerPassData.h"
#include "models/MusouModel.h"
#include "models/NanbanModel.h"
#include "models/PlayerReward.h"
#include "models/ResultInfo.h"
#include "models/SceneHooks.h"
#include "models/Stage/StageData.h"
#include "models/StageModel.h"
#include "net/ObserveCommand.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/LittleEndian.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/TextValue.h"

namespace {
BattleModel* instance = nullptr;
constexpr const char* kBattleStartSound = "se14.mp3";

}  // namespace

BattleModel* BattleModel::shareBattleModel()
{
    if (instance == nullptr) {
        instance = new BattleModel();
        // The pointer is set before init runs, so a call to shareBattleModel during init gets this
        // object and does not build a second.
        instance->init();
        ModelRegistry::shared().enlist("BattleModel", ModelRegistry::Lifetime::Process, &BattleModel::purgeBattleModel);
    }
    return instance;
}

void BattleModel::purgeBattleModel()
{
    ModelRegistry::retire(instance);
}

bool BattleModel::init()
{
    // An empty battle is held from the start, so the handlers can use battle_ without a null
    // check.
    battle_ = Battle::create();
    observeCommand(this, kCmdBattleTurn, &BattleModel::doBattleCards);
    observeCommand(this, kCmdBattleStart, &BattleModel::doBattleStart);
    observeCommand(this, kCmdBattleAuto, &BattleModel::doBattleAuto);
    observeCommand(this, kCmdBattleResult, &BattleModel::doBattleResult);
    observeCommand(this, kCmdBattleResume, &BattleModel::doBattleResume);
    observeCommand(this, kCmdBattleAutoEnd, &BattleModel::doBattleStartAuto);
    return true;
}

BattleModel::~BattleModel()
{
    // Observers are removed before the object goes, or a later command would call into freed
    // memory.
    eng::Notifications::shared().forgetAll(this);
    // Clearing the pointer lets the next shareBattleModel build a new model.
    if (instance == this) instance = nullptr;
}

// Keeps the level twice: in members for results found in turns, and in the settings for
// doBattleResult. A stage battle needs the stage model's current stage and level to be set.
void BattleModel::recordFoughtLevel()
{
    StageModel* stages = StageModel::sharedStageModel();
    eng::Settings& settings = eng::Settings::shared();
    if (battleType_ == kBattleTypeStage) {
        Level* level = stages->getCurLevel();
        levelId_ = level->getLevelId();
        levelStatus_ = level->getLevelStatus();
        settings.setString(kCurStageName, TextValue::of(stages->getCurStage()->getStageName()));
        settings.setString(kCurLevelName, TextValue::of(level->getLevelName()));
        settings.setInt(kCurLevelId, levelId_);
        settings.setInt(kCurLevelStatus, levelStatus_);
        settings.setInt(kCurLevelStar, level->getLevelStar());
    } else {
        // The zeros and the empty name overwrite what an earlier stage battle saved, so its level
        // is not reported for this one.
        levelId_ = 0;
        levelStatus_ = 0;
        settings.setString(kCurStageName, TextValue::of(stages->getCurNightmareStage()->getStageName()));
        settings.setString(kCurLevelName, "");
        settings.setInt(kCurLevelId, 0);
        settings.setInt(kCurLevelStatus, 0);
        settings.setInt(kCurLevelStar, 0);
    }
    if (!settings.flush()) eng::log("BattleModel: the fought level was not saved");
}

bool BattleModel::takeBattle(eng::Text& body)
{
    // A battle still being played back ignores a new start, and so does the
    // saved level: the result of the battle under way is matched against it.
    if (battle_->getIsPlaying()) return false;
    Battle* battle = Battle::create();
    if (!battle->initWithData(&body)) {
        // No battle scene may open on a half-read battle; the one held stays.
        eng::log("BattleModel: battle start cut short; no battle opens");
        return false;
    }
    // On a resume the stage model is filled only later, by restoreResumeContext, so the level
    // saved when the fight began is left alone.
    if (!isResume_) recordFoughtLevel();
    battle_ = battle;
    return true;
}

void BattleModel::openBattleScene()
{
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kBattleStartSound));
    SceneHooks& hooks = SceneHooks::shared();
    // The hook may be unset; then only the sound plays.
    if (hooks.switchScene) hooks.switchScene(SceneTarget::kBattle, 0);
}

void BattleModel::doBattleStart(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // While isResume_ is set, the battle is taken but no scene is opened from here.
    if (takeBattle(*body) && !isResume_) openBattleScene();
}

void BattleModel::doBattleStartAuto(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    if (!takeBattle(*body)) return;
    isAutoEnd_ = true;
    // A 16-bit value lies between the battle and its turns. It is read only to move past it, so
    // that allTurnData_ begins at the first chunk's turn count.
    short dropped = 0;
    (void)ParseUtil::readShort(*body, dropped);
    // The rest of the body, copied: the push's own object is shared with
    // every observer of 503, which may read it further.
    allTurnData_ = eng::Text::create(std::string(body->data(), body->size()));
    if (!isResume_) openBattleScene();
}

void BattleModel::doBattleResume(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    // Set before takeBattle, which checks it to decide whether to record the fought level.
    isResume_ = true;
    if (!takeBattle(*body)) return;
    // A cut leaves the rest at its defaults; the battle goes on with what was read.
    int turn = 0;
    if (RecordFields::i32(*body, turn)) battle_->setTurn(turn);
    // The upper side starts where the lower one ends, so it can be read only after the lower side
    // was read whole.
    if (processResumeCardInfo(*body, battle_->getDownPlayer())) {
        (void)processResumeCardInfo(*body, battle_->getUpPlayer());
    }
    // Mode 0 matches no case in restoreResumeContext, so a body that ends before the mode leaves
    // the battle type as it was.
    int mode = 0;
    int a = 0;
    int b = 0;
    int c = 0;
    if (!RecordFields::byte(*body, mode) || !RecordFields::i32(*body, a) || !RecordFields::i32(*body, b) ||
        !RecordFields::i32(*body, c)) {
        eng::log("BattleModel: resume context cut short (mode %d)", mode);
    }
    restoreResumeContext(mode, a, b, c);
    openBattleScene();
}

// Reads one side as hit points, table, hand and tomb cards, adding each whole card to the player's
// lists at once. A false return means the body's position is no longer usable for what follows;
// cards already added stay.
bool BattleModel::processResumeCardInfo(eng::Text& body, Player* player)
{
    if (player == nullptr) return false;
    int curHp = 0;
    if (!RecordFields::i32(body, curHp)) {
        eng::log("BattleModel: resume side cut before its hit points");
        return false;
    }
    player->setCurHp(curHp);
    const bool tableWhole = readList(body, "BattleModel resume table cards", [player](eng::Text& b) {
        eng::Ref<BattleResumeCard> entry = BattleResumeCard::create();
        eng::Ref<eng::Text> id;
        int attack = 0;
        int hp = 0;
        if (!RecordFields::text(b, id) || !RecordFields::i32(b, attack) || !RecordFields::i32(b, hp)) return false;
        eng::List* buffs = entry->getBuffList();
        const bool buffsWhole = readList(b, "BattleModel resume buffs", [buffs](eng::Text& bb) {
            int buff = 0;
            if (!RecordFields::i32(bb, buff)) return false;
            buffs->push(eng::Int::create(buff));
            return true;
        });
        // The entry is pushed only after its buffs were read whole. If the third of 3 table cards
        // is cut inside its buffs, the list keeps 2.
        if (!buffsWhole) return false;
        entry->setPlayerCardId(id.get());
        entry->setCurAttack(attack);
        entry->setCurHp(hp);
        entry->setStatus(BattleResumeCard::kOnTable);
        player->getResumeTableCardList()->push(entry.get());
        return true;
    });
    if (!tableWhole) return false;
    const bool handWhole = readList(body, "BattleModel resume hand cards", [player](eng::Text& b) {
        eng::Ref<eng::Text> id;
        int cd = 0;
        if (!RecordFields::text(b, id) || !RecordFields::i32(b, cd)) return false;
        BattleResumeCard* entry = BattleResumeCard::create();
        entry->setPlayerCardId(id.get());
        entry->setCurCd(cd);
        entry->setStatus(BattleResumeCard::kInHand);
        player->getResumeHandCardList()->push(entry);
        // The dictionary holds the same entry under its card id, which is how resumeHandCard finds
        // it.
        player->getResumeHandCardDict()->set(id->str(), entry);
        return true;
    });
    if (!handWhole) return false;
    return readList(body, "BattleModel resume tomb cards", [player](eng::Text& b) {
        eng::Ref<eng::Text> id;
        if (!RecordFields::text(b, id)) return false;
        BattleResumeCard* entry = BattleResumeCard::create();
        entry->setPlayerCardId(id.get());
        entry->setStatus(BattleResumeCard::kInTomb);
        player->getResumeDeadCardList()->push(entry);
        return true;
    });
}

// The meaning of a, b and c depends on the mode: stage, level and stars for 1, stage and monster
// for 2, pass for 3, entry and monster for 4, monster for 5. Values a mode does not use are
// ignored.
void BattleModel::restoreResumeContext(int mode, int a, int b, int c)
{
    switch (mode) {
        case 1:
            battleType_ = kBattleTypeStage;
            // The wire value is one above the stars kept in the level: c = 3 gives 2.
            restoreCampaignLevel(a, b, c - 1);
            break;
        case 2:
            battleType_ = kBattleTypeNightmare;
            restoreNightmareFight(a, b);
            break;
        case 3:
            battleType_ = kBattleTypeTowerPass;
            restoreTowerPass(a);
            break;
        case 4:
            battleType_ = kBattleTypeDld;
            isResumeQjj_ = true;
            restoreDldEntry(a, b);
            break;
        case 5:
            battleType_ = kBattleTypeNanban;
            restoreNanbanMonster(a);
            break;
        default:
            break;
    }
}

void BattleModel::restoreCampaignLevel(int stageId, int levelId, int stars)
{
    StageModel* stages = StageModel::sharedStageModel();
    Stage* stage = Stage::create();
    stage->setStageId(stageId);
    StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(stageId);
    // Without a configuration row or a name in it, the stage is still set, with its id alone.
    if (row != nullptr && row->getStageName() != nullptr) {
        stage->setStageName(eng::Text::create(row->getStageName()->str()));
    }
    stages->setCurStage(stage);
    Level* level = Level::create();
    level->setLevelId(levelId);
    level->setLevelStar(stars);
    // The id and stars are set first because the update calls take no arguments and work on the
    // level itself.
    level->updateLevel();
    level->updateLevelStatus();
    stages->setCurLevel(level);
}

void BattleModel::restoreNightmareFight(int stageId, int monsterId)
{
    StageModel* stages = StageModel::sharedStageModel();
    NightmareStage* stage = NightmareStage::create();
    stage->setStageId(stageId);
    stage->updateDesc();
    stages->setCurNightmareStage(stage);
    stages->setCurMonsterId(monsterId);
}

void BattleModel::restoreTowerPass(int passId)
{
    TowerPassData* pass = ConfigDataModel::shareConfigDataModel()->getTowerPassData(passId);
    // Returning before any setter runs keeps the tower's pass, fight and position consistent with
    // each other.
    if (pass == nullptr) {
        eng::log("BattleModel: resumed tower pass %d is not in the configuration; the tower keeps its state", passId);
        return;
    }
    MusouModel* tower = MusouModel::sharedMusouModel();
    // The current pass is the one before the pass being fought: fighting pass 12 makes it 11.
    tower->setCurTowerPassId(pass->getPassId() - 1);
    tower->setFightTowerPass(pass);
    tower->setFightTower(ConfigDataModel::shareConfigDataModel()->getTowerData(pass->getTowerId()));
    tower->setFightOccupyPos(0);
}

void BattleModel::restoreDldEntry(int dldId, int monsterId)
{
    // The entry is new and carries just the two ids; its other fields keep their defaults.
    DldInfo* entry = DldInfo::create();
    entry->setId(dldId);
    entry->setMonsterId(monsterId);
    MusouModel::sharedMusouModel()->setCurDldInfo(entry);
}

void BattleModel::restoreNanbanMonster(int monsterId)
{
    NanbanModel::sharedNanbanModel()->setMonsterId(monsterId);
}

// Tells whether a card belongs in the hand. Outside a resume each card does and is left unchanged;
// in a resume it needs an entry in the player's hand dictionary, from which it takes its
// cool-down.
bool BattleModel::resumeHandCard(Card* card, Player* player)
{
    if (!isResume_) return true;
    if (card == nullptr || player == nullptr) return false;
    auto* entry = player->getResumeHandCardDict()->get<BattleResumeCard>(TextValue::of(card->getPlayerCardId()));
    if (entry == nullptr || entry->getStatus() != BattleResumeCard::kInHand) return false;
    // Negative cool-downs are raised to zero: -2 becomes 0, while 3 stays 3.
    card->setCurCdTurn(std::max(0, entry->getCurCd()));
    return true;
}

bool BattleModel::resumeTableCard(Card* card, BattleResumeCard* entry)
{
    if (card == nullptr || entry == nullptr) return false;
    // The reset comes first so that it cannot undo the values set below.
    card->resetBattleData();
    card->setCurAttack(entry->getCurAttack());
    card->setCurHp(entry->getCurHp());
    // Table records carry no cool-down, so it is set to zero.
    card->setCurCdTurn(0);
    return true;
}

void BattleModel::appendTurn(BattleTurn* turn)
{
    battle_->getBattleTurnList()->push(turn);
    // The battle's turn number follows the turn appended last.
    battle_->setTurn(turn->getTurn());
}

// Each turn goes to the battle's own list and to the caller's list as soon as it is read whole, so
// both hold the same objects. A turn cut short enters neither, but the ones before it stay in
// both.
bool BattleModel::readTurns(eng::Text& body, eng::List& into, const char* what)
{
    return readList(body, what, [this, &into](eng::Text& b) {
        BattleTurn* turn = BattleTurn::create();
        if (!turn->initWithData(&b)) return false;
        appendTurn(turn);
        into.push(turn);
        return true;
    });
}

bool BattleModel::readRewards(eng::Text& body, eng::List& into, const char* what, const char* perRecordLine)
{
    return readList(body, what, [&into, perRecordLine](eng::Text& b) {
        // The line is logged before the reward is read, so a record that turns out to be cut is
        // logged too.
        if (perRecordLine != nullptr) eng::log("%s", perRecordLine);
        PlayerReward* reward = PlayerReward::create();
        if (!reward->initWithData(&b)) return false;
        into.push(reward);
        return true;
    });
}

// Takes one chunk, turns and then rewards, off the front of the body, which leaves a stored body
// at its next chunk. The returned list holds only this chunk's turns.
eng::List* BattleModel::processBattleTurnArr(eng::Text& body)
{
    eng::List* turns = eng::List::create();
    const bool turnsWhole = readTurns(body, *turns, "BattleModel turn chunk");
    for (eng::Object* entry : *turns) {
        auto* turn = static_cast<BattleTurn*>(entry);
        // A zero never clears an earlier result, and the last nonzero one wins: turns with 0 and 2
        // leave 2.
        if (turn->getResult() != 0) battle_->setBattleResult(turn->getResult());
    }
    eng::List* rewards = battle_->getRewardList();
    // Cleared even after a cut, so the list never mixes in rewards from an earlier chunk.
    rewards->clear();
    // After a cut turn the rewards cannot be found; the cut is logged already.
    if (turnsWhole) {
        (void)readRewards(body, *rewards, "BattleModel turn chunk rewards", "i got the reward by 501 at here");
    }
    return turns;
}

void BattleModel::postResult(int result, int levelId, int levelStatus)
{
    ResultInfo* info = ResultInfo::create();
    info->setResult(result);
    info->setLevelId(levelId);
    info->setLevelStatus(levelStatus);
    eng::Notifications::shared().post(kPostBattleResult, info);
}

void BattleModel::doBattleCards(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    eng::Ref<eng::List> turns = processBattleTurnArr(*body);
    // The turns are posted before the result, so listeners have the deciding turn when the result
    // arrives.
    eng::Notifications::shared().post(kPostBattleTurns, turns.get());
    if (battle_->getBattleResult() != 0) postResult(battle_->getBattleResult(), levelId_, levelStatus_);
}

// Reads turns alone: no rewards follow them here, and their result fields are not copied to the
// battle.
void BattleModel::doBattleAuto(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    eng::List* turns = eng::List::create();
    // A cut list still plays the turns read whole before it.
    (void)readTurns(*body, *turns, "BattleModel extra turns");
    eng::Notifications::shared().post(kPostBattleTurns, turns);
}

void BattleModel::doBattleResult(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int dropped = 0;
    int result = 0;
    // The first byte is skipped; the second is the result.
    if (!RecordFields::byte(*body, dropped) || !RecordFields::byte(*body, result)) {
        // Without its result byte the answer decides nothing.
        eng::log("BattleModel: battle result cut before its result; nothing decided");
        return;
    }
    battle_->setBattleResult(result);
    eng::List* rewards = battle_->getRewardList();
    rewards->clear();
    // Peeks at the count for the log without consuming it, since readRewards reads it again. The
    // size check is there because the load takes two bytes.
    if (body->size() >= 2) eng::log("the rewardCount is %d", LittleEndian::loadI16(body->data()));
    // The rewards read whole before a cut are shown; the battle is decided.
    (void)readRewards(*body, *rewards, "BattleModel battle result rewards", nullptr);
    eng::Notifications::shared().post(kPostBattleDecided);
    // From here on takeBattle accepts a new start; listeners of the post above still see the
    // battle as playing.
    battle_->setIsPlaying(false);
    eng::Settings& settings = eng::Settings::shared();
    // The level comes from the settings, not the members, because a resume does not fill the
    // members and the settings survive a restart.
    postResult(result, settings.getInt(kCurLevelId), settings.getInt(kCurLevelStatus));
}

void BattleModel::finishAutoEnd()
{
    // Dropped before the post, so a listener that calls one of the two methods below returns at
    // once.
    allTurnData_ = nullptr;
    eng::Notifications::shared().post(kPostBattleDecided);
    battle_->setIsPlaying(false);
}

// Plays one stored chunk per call, just as if it had arrived as a turn command. It does nothing
// once the battle has a result or no turns are stored.
void BattleModel::processAutoEndBattleTurn()
{
    if (allTurnData_ == nullptr || battle_->getBattleResult() != 0) return;
    if (allTurnData_->size() == 0) {
        // The server's turns ran out before a result: the battle ends undecided.
        eng::log("BattleModel: the stored turns ran out before a result");
        finishAutoEnd();
        return;
    }
    // The reference keeps the text alive if a listener ends the battle during the posts. It is the
    // same object, so the bytes read here are gone for the next call.
    eng::Ref<eng::Text> chunk = allTurnData_;
    doBattleCards(chunk.get());
}

// Skips to the end: the remaining chunks are read in one go without posting their turns. Each
// chunk replaces the rewards of the one before, so those of the last chunk read remain. The battle
// is finished even when the stored turns bring no result.
void BattleModel::processAutoEndBattleResult()
{
    if (allTurnData_ == nullptr) return;
    // Every chunk consumes at least its count, so the stored body's end stops the loop.
    while (battle_->getBattleResult() == 0 && allTurnData_->size() > 0) (void)processBattleTurnArr(*allTurnData_);
    if (battle_->getBattleResult() == 0) eng::log("BattleModel: the stored turns ran out before a result");
    finishAutoEnd();
}

void BattleModel::endBattle()
{
    battle_->setIsPlaying(false);
    // Left set, this would keep the next start from recording its level and opening the scene. The
    // battle itself stays held, so its result and rewards can still be read.
    isResume_ = false;
    isPlaying_ = false;
    isAutoEnd_ = false;
    allTurnData_ = nullptr;
    FriendModel::sharedFriendModel()->getPkTechDict()->clear();
}
