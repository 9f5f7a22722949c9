#include "models/BattleModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/storage/Settings.h"
#include "models/Battle/BattleTurn.h"
#include "models/FriendModel.h"
#include "models/PlayerReward.h"
#include "models/ResultInfo.h"
#include "models/SceneHooks.h"
#include "models/StageModel.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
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
    }
    return instance;
}

void BattleModel::purgeBattleModel()
{
    if (instance == nullptr) return;
    BattleModel* old = instance;
    instance = nullptr;
    eng::Notifications::shared().forgetAll(old);
    old->release();
}

bool BattleModel::init()
{
    battle_ = Battle::create();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &BattleModel::doBattleCards, "cmd501");
    centre.observe(this, &BattleModel::doBattleStart, "cmd500");
    centre.observe(this, &BattleModel::doBattleAuto, "cmd502");
    centre.observe(this, &BattleModel::doBattleResult, "cmd506");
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
    battle_ = battle;
    battle->initWithData(body);
    if (isResume_) return;
    AudioUtil::sharedAudioUtil()->playEffect(eng::Text::create(kBattleStartSound));
    SceneHooks& hooks = SceneHooks::shared();
    if (hooks.switchScene) hooks.switchScene(SceneHooks::kBattle, 0);
}

void BattleModel::appendTurn(BattleTurn* turn)
{
    battle_->getBattleTurnList()->push(turn);
    battle_->setTurn(turn->getTurn());
}

eng::List* BattleModel::processBattleTurnArr(eng::Text& body)
{
    eng::List* turns = eng::List::create();
    const int n = RecordFields::count(body);
    for (int k = 0; k < n; ++k) {
        BattleTurn* turn = BattleTurn::create();
        turn->initWithData(&body);
        appendTurn(turn);
        turns->push(turn);
        if (turn->getResult() != 0) battle_->setBattleResult(turn->getResult());
    }
    eng::List* rewards = battle_->getRewardList();
    rewards->clear();
    const int m = RecordFields::count(body);
    for (int k = 0; k < m; ++k) {
        eng::log("i got the reward by 501 at here");
        PlayerReward* reward = PlayerReward::create();
        reward->initWithData(&body);
        rewards->push(reward);
    }
    return turns;
}

void BattleModel::postResult(int result, int levelId, int levelStatus)
{
    ResultInfo* info = ResultInfo::create();
    info->setResult(result);
    info->setLevelId(levelId);
    info->setLevelStatus(levelStatus);
    eng::Notifications::shared().post("got18", info);
}

void BattleModel::doBattleCards(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    eng::Ref<eng::List> turns = processBattleTurnArr(*body);
    eng::Notifications::shared().post("got1", turns.get());
    if (battle_->getBattleResult() != 0) postResult(battle_->getBattleResult(), levelId_, levelStatus_);
}

void BattleModel::doBattleAuto(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    eng::List* turns = eng::List::create();
    const int n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        BattleTurn* turn = BattleTurn::create();
        turn->initWithData(body);
        appendTurn(turn);
        turns->push(turn);
    }
    eng::Notifications::shared().post("got1", turns);
}

void BattleModel::doBattleResult(eng::Object* object)
{
    auto* body = dynamic_cast<eng::Text*>(object);
    if (body == nullptr) return;
    int dropped = 0;
    RecordFields::byte(*body, dropped);
    int result = 0;
    RecordFields::byte(*body, result);
    battle_->setBattleResult(result);
    eng::List* rewards = battle_->getRewardList();
    rewards->clear();
    const int n = RecordFields::count(*body);
    eng::log("the rewardCount is %d", n);
    for (int k = 0; k < n; ++k) {
        PlayerReward* reward = PlayerReward::create();
        reward->initWithData(body);
        rewards->push(reward);
    }
    eng::Notifications::shared().post("got11");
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
