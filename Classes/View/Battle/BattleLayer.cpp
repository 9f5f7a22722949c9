#include "View/Battle/BattleLayer.h"

#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/Guide/SuperGuideData.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Stage/Level.h"
#include "models/StageModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
constexpr int kCampaignBattle = 1;
constexpr int kTeachingBattle = 14;
// The second tutorial's stop at the first turn of a teaching battle.
constexpr int kSecondGuideBattleStop = 101;
// Automatic play hands in this long after its choices.
constexpr float kAutoHandInSeconds = 0.3f;

// The battle's own participant's battle group.
CardGroup* ownGroup()
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    Player* down = battle != nullptr ? battle->getDownPlayer() : nullptr;
    return down != nullptr ? down->getBattleCardGroup() : nullptr;
}

// Whether the campaign's tutorial stops at the start of turn `turn` of
// the current level.
bool campaignStop(int turn)
{
    Level* level = StageModel::sharedStageModel()->getCurLevel();
    if (level == nullptr || level->getLevelStatus() > 2) return false;
    const int id = level->getLevelId();
    if (GuideModel::sharedGuideModel()->getSuperIOGuild() != 0) return id == 102 && turn == 1;
    if (id == 101 || id == 102) return turn == 1 || turn == 2;
    return id == 103 && turn == 2;
}
}  // namespace

BattleLayer::~BattleLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool BattleLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_terrain", _terrain) || bind("_myAvatar", _myAvatar) || bind("_oppAvatar", _oppAvatar) ||
           bind("_myHpPlaceholder", _myHpPlaceholder) || bind("_oppHpPlaceholder", _oppHpPlaceholder) ||
           bind("_myHpLabel", _myHpLabel) || bind("_oppHpLabel", _oppHpLabel) || bind("_myMaxHpLabel", _myMaxHpLabel) ||
           bind("_oppMaxHpLabel", _oppMaxHpLabel) || bind("_oppSlashLabel", _oppSlashLabel) ||
           bind("_oppHideHpLabel", _oppHideHpLabel) || bind("_myNameLabel", _myNameLabel) ||
           bind("_oppNameLabel", _oppNameLabel) || bind("_myLvLabel", _myLvLabel) || bind("_oppLvLabel", _oppLvLabel) ||
           bind("_myHpNode", _myHpNode) || bind("_oppHpNode", _oppHpNode) || bind("_myHpFlyLabel", _myHpFlyLabel) ||
           bind("_oppHpFlyLabel", _oppHpFlyLabel) || bind("_myTechNode", _myTechNode) ||
           bind("_myTechIcon", _myTechIcon) || bind("_myTechLabel", _myTechLabel) || bind("_myTechBg", _myTechBg) ||
           bind("_turnPlaceholder", _turnPlaceholder) || bind("_myHandCardNode", _myHandCardNode) ||
           bind("_oppHandCardNode", _oppHandCardNode) || bind("_myTableCardPlaceholder", _myTableCardPlaceholder) ||
           bind("_oppTableCardPlaceholder", _oppTableCardPlaceholder) || bind("_nextTurnMenuItem", _nextTurnMenuItem) ||
           bind("_turnOverMenuItem", _turnOverMenuItem) || bind("_autoMenuItem", _autoMenuItem) ||
           bind("_skipMenuItem", _skipMenuItem) || bind("_speedUpMenuItem", _speedUpMenuItem) ||
           bind("_lightMenuNode", _lightMenuNode) || bind("_nextTurnLight", _nextTurnLight) ||
           bind("_turnOverLight", _turnOverLight) || bind("_autoLight", _autoLight) || bind("_skipLight", _skipLight) ||
           bind("_reinforceHeadNode", _reinforceHeadNode) || bind("_reinforceTalkNode", _reinforceTalkNode) ||
           bind("_reinforceTalkLabel", _reinforceTalkLabel) || bind("_reinforceTalkBg", _reinforceTalkBg) ||
           bind("_downTombNode", _downTombNode) || bind("_upTombNode", _upTombNode) ||
           bind("_extraTipNode", _extraTipNode) || bind("_extraTipLabel", _extraTipLabel) ||
           bind("_extraButtonTipNode", _extraButtonTipNode) || bind("_extraButtonTipLabel", _extraButtonTipLabel);
}

eng::MenuSelector BattleLayer::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(
        this, target, name,
        {{"onClickTurnOver", &BattleLayer::onClickTurnOver}, {"onClickAuto", &BattleLayer::onClickAuto}});
}

void BattleLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    setTouchEnabled(true);
    myHandCardList_ = eng::List::create();
    oppHandCardList_ = eng::List::create();
    myTableCardList_ = eng::List::create();
    chosenCardList_ = eng::List::create();
    isSkipping_ = false;
    isOnMoving_ = false;
    isTurnSent_ = false;
    isAutoMode_ = false;
    isMenuUnlit_ = false;
    curTurn_ = 0;
    chosenCount_ = 0;
    oppTableCardNode_ = makeTableRow(_oppTableCardPlaceholder);
    myTableCardNode_ = makeTableRow(_myTableCardPlaceholder);
    if (Battle* battle = BattleModel::shareBattleModel()->getBattle()) initPlayerHandCard(battle->getDownPlayer());
    enableMenu();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &BattleLayer::doGotBattleResult, kPostBattleDecided);
    centre.observe(this, &BattleLayer::doGuideCard1st, guideStepName(6));
    centre.observe(this, &BattleLayer::doGuideCard2nd, guideStepName(7));
    centre.observe(this, &BattleLayer::doGuideCard3rd, guideStepName(54));
    centre.observe(this, &BattleLayer::doGuideCard4th, guideStepName(1001));
    centre.observe(this, &BattleLayer::doGuideCard5th, guideStepName(1002));
    centre.observe(this, &BattleLayer::doGuideUnCard4th, guideStepName(1003));
    centre.observe(this, &BattleLayer::doGuideTalkOk, guideStepName(32));
    centre.observe(this, &BattleLayer::onClickAuto, guideStepName(35));
    centre.observe(this, &BattleLayer::onClickTurnOver, guideStepName(8));
    centre.observe(this, &BattleLayer::processTimeout, kPostTimeout);
}

TableCardNode* BattleLayer::makeTableRow(eng::Node* placeholder)
{
    auto* row = eng::LayoutReader().readAs<TableCardNode>("tableCardNode.ccbi");
    if (row == nullptr) return nullptr;
    row->setBattleLayer(this);
    if (placeholder != nullptr) placeholder->add(row);
    return row;
}

void BattleLayer::onClickAlertOK()
{
    DailyModel::sharedDailyModel()->logoutGame(false);
}

void BattleLayer::processTimeout(eng::Object*)
{
    if (_skipMenuItem != nullptr) _skipMenuItem->setEnabled(true);
    isSkipping_ = false;
}

void BattleLayer::doGotBattleResult(eng::Object*)
{
    if (BattleController* scene = BattleController::sharedBattleController()) {
        scene->showBattleResult(BattleModel::shareBattleModel()->getBattle()->getBattleResult());
    }
}

void BattleLayer::initPlayerHandCard(Player* player)
{
    for (eng::Object* entry : *myHandCardList_) static_cast<CardNode*>(entry)->detach();
    myHandCardList_->clear();
    CardGroup* group = player != nullptr ? player->getBattleCardGroup() : nullptr;
    eng::List* cards = group != nullptr ? group->getCardList() : nullptr;
    if (cards == nullptr) return;
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    for (std::size_t k = 0; k < cards->size() && k < static_cast<std::size_t>(kMaxHand); ++k) {
        Card* card = cards->at<Card>(k);
        if (card == nullptr) continue;
        card->resetBattleData();
        if (battle != nullptr && battle->getBattleCardDict() != nullptr && card->getPlayerCardId() != nullptr) {
            battle->getBattleCardDict()->set(card->getPlayerCardId()->str(), card);
        }
        addHandWidget(card, card->getSide(), true);
    }
}

void BattleLayer::chooseCard(Card* card)
{
    if (card == nullptr || chosenCount_ >= kMaxChosen) return;
    card->chooseMe();
    myTableCardList_->push(card);
    ++chosenCount_;
    chosenCardList_->push(card);
}

void BattleLayer::unchooseCard(Card* card)
{
    if (card == nullptr) return;
    myTableCardList_->removeFirst(card);
    card->unchooseMe();
    --chosenCount_;
    chosenCardList_->removeFirst(card);
}

Card* BattleLayer::handCardAt(std::size_t index) const
{
    auto* widget = myHandCardList_->at<CardNode>(index);
    return widget != nullptr ? widget->getCard() : nullptr;
}

void BattleLayer::guideChoose(std::size_t index)
{
    Card* card = handCardAt(index);
    // A card already on the row is not chosen twice.
    if (card != nullptr && card->getStatus() == Card::kInHand) chooseCard(card);
}

void BattleLayer::doGuideCard1st(eng::Object*)
{
    guideChoose(0);
}

void BattleLayer::doGuideCard2nd(eng::Object*)
{
    guideChoose(1);
}

void BattleLayer::doGuideCard3rd(eng::Object*)
{
    guideChoose(2);
}

void BattleLayer::doGuideCard4th(eng::Object*)
{
    guideChoose(3);
}

void BattleLayer::doGuideCard5th(eng::Object*)
{
    guideChoose(4);
}

void BattleLayer::doGuideUnCard4th(eng::Object*)
{
    Card* card = handCardAt(3);
    if (card != nullptr && card->getStatus() == Card::kChosen) unchooseCard(card);
}

void BattleLayer::doGuideTalkOk(eng::Object*)
{
    onClickTurnOver(nullptr);
}

void BattleLayer::enableMenu()
{
    isNextTurnEnabled_ = !isAutoMode_;
    isTurnOverEnabled_ = !isAutoMode_;
    isAutoEnabled_ = !isAutoMode_;
}

void BattleLayer::onClickTurnOver(eng::Object* sender)
{
    // A press of the button shown (next turn without a choice, turn over
    // with one) while it is off does nothing.
    if (sender != nullptr && (chosenCount_ == 0 ? !isNextTurnEnabled_ : !isTurnOverEnabled_)) return;
    if (isOnMoving_ || isSkipping_ || isTurnSent_) return;
    isTurnSent_ = true;
    isMenuUnlit_ = true;
    if (BattleModel::shareBattleModel()->getIsPlaying()) return;
    chosenCount_ = 0;
    isNextTurnEnabled_ = false;
    isTurnOverEnabled_ = false;
    isAutoEnabled_ = false;
    if (CardGroup* group = ownGroup()) {
        if (eng::List* reinforcements = group->getReinforceCardList()) {
            for (eng::Object* entry : *reinforcements) {
                auto* card = static_cast<Card*>(entry);
                if (card->getStatus() != Card::kInHand || card->getCurCdTurn() != 0) continue;
                card->playMe();
                myTableCardList_->push(card);
            }
        }
    }
    sendTurnOverData();
}

void BattleLayer::sendTurnOverData()
{
    if (isSkipping_) return;
    if (CardGroup* group = ownGroup()) {
        if (eng::List* cards = group->getCardList()) {
            for (eng::Object* entry : *cards) {
                auto* card = static_cast<Card*>(entry);
                if (card->getStatus() != Card::kChosen) continue;
                if (CardNode* widget = cardViewOf(card->getHandCard())) {
                    myHandCardList_->removeFirst(widget);
                    widget->detach();
                }
                card->playMe();
            }
        }
    }
    reorderMyHandCard();
    chosenCardList_->clear();
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    // An automatic ending plays the stored turns; nothing goes to the server.
    if (battle == nullptr || model->getIsAutoEnd()) return;
    Player* down = battle->getDownPlayer();
    std::string body;
    ParseUtil::writeString(body, down != nullptr ? TextValue::of(down->getPlayerId()) : std::string());
    ParseUtil::writeString(body, TextValue::of(battle->getBattleId()));
    ParseUtil::writeShort(body, static_cast<short>(myTableCardList_->size()));
    for (eng::Object* entry : *myTableCardList_) {
        ParseUtil::writeString(body, TextValue::of(static_cast<Card*>(entry)->getPlayerCardId()));
    }
    SocketClient::shareSocketClient()->sendData(kCmdBattleTurn, body);
}

void BattleLayer::onClickAuto(eng::Object*)
{
    if (!isAutoEnabled_ || isAutoMode_ || isOnMoving_ || isSkipping_) return;
    isAutoMode_ = true;
    isMenuUnlit_ = true;
    autoNextTurn();
}

bool BattleLayer::tutorialStops()
{
    BattleController* scene = BattleController::sharedBattleController();
    if (scene == nullptr) return false;
    const int type = BattleModel::shareBattleModel()->getBattleType();
    if (type == kTeachingBattle) {
        SuperGuideData* step = ConfigDataModel::shareConfigDataModel()->getSuperGuideData(
            GuideModel::sharedGuideModel()->getSuperGuideTag());
        return step != nullptr && step->getSpTag() == kSecondGuideBattleStop && curTurn_ == 1 &&
               scene->showSuperGuideLayer();
    }
    return type == kCampaignBattle && campaignStop(curTurn_) && scene->showGuideLayer();
}

void BattleLayer::autoNextTurn()
{
    isTurnSent_ = false;
    if (tutorialStops()) return;
    if (!isAutoMode_) {
        for (eng::Object* entry : *myHandCardList_) {
            Card* card = static_cast<CardNode*>(entry)->getCard();
            if (card != nullptr && card->getCurCdTurn() == 0) return;  // the player chooses
        }
        onClickTurnOver(nullptr);
        return;
    }
    bool chose = false;
    for (eng::Object* entry : *myHandCardList_) {
        if (chosenCount_ >= kMaxChosen) break;
        Card* card = static_cast<CardNode*>(entry)->getCard();
        if (card == nullptr || card->getCurCdTurn() != 0 || card->getStatus() != Card::kInHand) continue;
        // Automatic choices go onto the row without the technology preview.
        card->chooseMe();
        myTableCardList_->push(card);
        ++chosenCount_;
        chose = true;
    }
    if (!chose) {
        onClickTurnOver(nullptr);
        return;
    }
    run(eng::Sequence::create(
        {eng::Wait::create(kAutoHandInSeconds), eng::CallFunc::create([this] { onClickTurnOver(nullptr); })}));
}
