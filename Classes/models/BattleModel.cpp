#include "models/BattleModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/Battle/BattleTurn.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/PlayerReward.h"
#include "models/ResultInfo.h"
#include "models/SceneHooks.h"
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
    battle_ = Battle::create();
    observeCommand(this, kCmdBattleTurn, &BattleModel::doBattleCards);
    observeCommand(this, kCmdBattleStart, &BattleModel::doBattleStart);
    observeCommand(this, kCmdBattleAuto, &BattleModel::doBattleAuto);
    observeCommand(this, kCmdBattleResult, &BattleModel::doBattleResult);
    return true;
}

BattleModel::~BattleModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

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

void BattleModel::doBattleStart(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    if (!isResume_) recordFoughtLevel();
    // A battle still being played back ignores a new start.
    if (battle_->getIsPlaying()) return;
    Battle* battle = Battle::create();
    if (!battle->initWithData(body)) {
        // No battle scene may open on a half-read battle; the one held stays.
        eng::log("BattleModel: battle start cut short; no battle opens");
        return;
    }
    battle_ = battle;
    if (isResume_) return;
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kBattleStartSound));
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.switchScene) hooks.switchScene(SceneTarget::kBattle, 0);
}

void BattleModel::appendTurn(BattleTurn* turn)
{
    battle_->getBattleTurnList()->push(turn);
    battle_->setTurn(turn->getTurn());
}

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
        if (perRecordLine != nullptr) eng::log("%s", perRecordLine);
        PlayerReward* reward = PlayerReward::create();
        if (!reward->initWithData(&b)) return false;
        into.push(reward);
        return true;
    });
}

eng::List* BattleModel::processBattleTurnArr(eng::Text& body)
{
    eng::List* turns = eng::List::create();
    const bool turnsWhole = readTurns(body, *turns, "BattleModel turn chunk");
    for (eng::Object* entry : *turns) {
        auto* turn = static_cast<BattleTurn*>(entry);
        if (turn->getResult() != 0) battle_->setBattleResult(turn->getResult());
    }
    eng::List* rewards = battle_->getRewardList();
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
    eng::Notifications::shared().post(kPostBattleTurns, turns.get());
    if (battle_->getBattleResult() != 0) postResult(battle_->getBattleResult(), levelId_, levelStatus_);
}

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
    if (!RecordFields::byte(*body, dropped) || !RecordFields::byte(*body, result)) {
        // Without its result byte the answer decides nothing.
        eng::log("BattleModel: battle result cut before its result; nothing decided");
        return;
    }
    battle_->setBattleResult(result);
    eng::List* rewards = battle_->getRewardList();
    rewards->clear();
    if (body->size() >= 2) eng::log("the rewardCount is %d", LittleEndian::loadI16(body->data()));
    // The rewards read whole before a cut are shown; the battle is decided.
    (void)readRewards(*body, *rewards, "BattleModel battle result rewards", nullptr);
    eng::Notifications::shared().post(kPostBattleDecided);
    battle_->setIsPlaying(false);
    eng::Settings& settings = eng::Settings::shared();
    postResult(result, settings.getInt(kCurLevelId), settings.getInt(kCurLevelStatus));
}

void BattleModel::endBattle()
{
    battle_->setIsPlaying(false);
    isResume_ = false;
    isPlaying_ = false;
    isAutoEnd_ = false;
    FriendModel::sharedFriendModel()->getPkTechDict()->clear();
}
