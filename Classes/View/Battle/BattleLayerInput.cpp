// The player's side of a turn on the battle screen: touches, the lay-down
// and take-back of chosen cards, the combo preview of the choice, the
// ready reinforcements that join the row at the hand-in and their speech.
#include <algorithm>
#include <vector>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Technology/TechData.h"
#include "models/TechnologyModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BattleController.h"
#include "util/AudioUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {
// The preview sits this far left of the middle card for an even count.
constexpr float kEvenPreviewShift = 32;
constexpr float kTechOutline = 1.0f;
constexpr float kTalkSeconds = 1.5f;
// A speech text equal to this counts as no speech, just like an empty one.
constexpr const char* kNoTalk = "0";
// The campaign's tutorial tag beyond which skipping is offered (the
// variant tutorial reaches it earlier).
constexpr int kSkipGuideTag = 60;
constexpr int kSkipGuideTagVariant = 48;
// A player above this level, or with VIP, may play at speed 3.
constexpr int kFastestSpeedLevel = 19;

// A combo kind: `length` neighbours of the sorted faces, each `step` above
// the one before.
struct ComboKind {
    int kind;
    std::size_t length;
    int step;
};
// Tried in this order; the first the technology model holds and the faces
// make wins.
constexpr ComboKind kComboKinds[] = {{4, 4, 0}, {2, 3, 0}, {3, 3, 1}, {1, 2, 0}};

// Slides a window of `length` over the faces, which must be sorted. For 2, 5, 5, 5 with length 3
// and step 0, the window at 0 fails on 5 - 2 = 3 and the one at 1 succeeds.
bool hasRun(const std::vector<int>& faces, std::size_t length, int step)
{
    if (faces.size() < length) return false;
    for (std::size_t first = 0; first + length <= faces.size(); ++first) {
        bool run = true;
        // A window of n faces needs n - 1 comparisons; the first wrong difference ends it.
        for (std::size_t k = first; k + 1 < first + length && run; ++k) run = faces[k + 1] - faces[k] == step;
        if (run) return true;
    }
    return false;
}

// A node's position is given in its parent's space, so the parent converts it. A node without a
// parent is taken to be in world space already.
eng::Point worldOf(const eng::Node* node)
{
    return node->parent() != nullptr ? node->parent()->localToWorld(node->position()) : node->position();
}

void playTouchSound()
{
    AudioUtil::sharedAudioUtil()->playTouchSound();
}
}  // namespace

// Uses the first touch alone and gives it to one taker: the opponent's area, then the opponent's
// row, the own row and last the hand.
void BattleLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    if (touches.empty() || touches.front() == nullptr) return;
    const eng::Point point = touches.front()->location();
    BattleController* scene = BattleController::sharedBattleController();
    // The opponent's hand opens over anything lying on the upper field.
    if (_oppHpNode != nullptr && point.y > worldOf(_oppHpNode).y) {
        playTouchSound();
        if (scene != nullptr) {
            // The battle is halted before the opponent's cards open.
            scene->pauseTimersAndActions();
            scene->showOppCard();
        }
        return;
    }
    CardNode* tableWidget = oppTableCardNode_ != nullptr ? oppTableCardNode_->clickCard(point) : nullptr;
    if (tableWidget == nullptr && myTableCardNode_ != nullptr) tableWidget = myTableCardNode_->clickCard(point);
    if (tableWidget != nullptr) {
        playTouchSound();
        showPausedDetail(tableWidget->getCard());
        return;
    }
    // The hand ignores touches while isOffMoving_ is set; finishOffMove clears it. Table cards can
    // still be looked at during that time.
    if (!isOffMoving_) touchHand(point);
}

void BattleLayer::touchHand(eng::Point point)
{
    const bool playing = BattleModel::shareBattleModel()->getIsPlaying();
    for (std::size_t k = 0; k < myHandCardList_->size(); ++k) {
        auto* widget = myHandCardList_->at<CardNode>(k);
        // A card that is still moving does not react, even when the touch falls on it.
        if (widget == nullptr || widget->getIsMove() || !widget->cardRect().contains(point)) continue;
        playTouchSound();
        Card* card = widget->getCard();
        if (card == nullptr) continue;
        // A card that cannot be played now shows what it is instead.
        if (card->getCurCdTurn() != 0 || playing || isTurnSent_) {
            showPausedDetail(card);
            return;
        }
        // A second touch on a chosen card takes the choice back.
        if (widget->getIsChoose()) {
            unchooseCard(card);
        } else {
            chooseCard(card);
        }
    }
}

// The layer hands itself over with the card; onCloseCardDetail is the counterpart that resumes
// playback. Without a scene or a card nothing opens.
void BattleLayer::showPausedDetail(Card* card)
{
    BattleController* scene = BattleController::sharedBattleController();
    if (scene == nullptr || card == nullptr) return;
    scene->showCardDetail(card, this);
}

void BattleLayer::onCloseCardDetail()
{
    if (BattleController* scene = BattleController::sharedBattleController()) scene->resumePlayback();
}

void BattleLayer::finishOnMove()
{
    isOnMoving_ = false;
}

void BattleLayer::finishOffMove()
{
    isOffMoving_ = false;
}

// Gives the id of the first owned combo in table order that the chosen faces make, or 0. With 7,
// 7, 7, 7 the run of four wins if its kind is owned; if not, the same cards still match the run of
// three equal faces.
int BattleLayer::calcTech() const
{
    std::vector<int> faces;
    for (eng::Object* entry : *chosenCardList_) {
        CardData* data = static_cast<Card*>(entry)->getCardData();
        // A card without data is entered as face 0, so there is one face per chosen card.
        faces.push_back(data != nullptr ? data->getFace() : 0);
    }
    // hasRun compares neighbours, so sorting makes the result independent of the order in which
    // the cards were chosen.
    std::sort(faces.begin(), faces.end());
    eng::Map* owned = TechnologyModel::sharedTechnologyModel()->getTechDict();
    if (owned == nullptr) return 0;
    for (const ComboKind& combo : kComboKinds) {
        // The map is keyed by the combo kind, but what is returned is the technology's own id,
        // which picks the name and icon.
        auto* tech = owned->get<Technology>(combo.kind);
        if (tech != nullptr && hasRun(faces, combo.length, combo.step)) return tech->getTechID();
    }
    return 0;
}

// Must run again after each change of the choice, since the preview's place and content are worked
// out from the current list.
void BattleLayer::processTech()
{
    if (_myTechNode == nullptr) return;
    const int techId = calcTech();
    const std::size_t count = chosenCardList_->size();
    if (techId == 0 || count == 0) {
        _myTechNode->setVisible(false);
        return;
    }
    // Of three cards this is index 1, the true middle. Of four it is index 2, one past the middle,
    // so the preview is shifted left by 32 below.
    Card* middle = chosenCardList_->at<Card>(count / 2);
    if (CardNode* widget = middle != nullptr ? cardViewOf(middle->getHandCard()) : nullptr) {
        const float x = worldOf(widget).x;
        // Only x follows the card; y stays as the layout set it. The world x is used unconverted,
        // which relies on the parent's space matching the world's in x.
        _myTechNode->setPosition(eng::Point(count % 2 == 1 ? x : x - kEvenPreviewShift, _myTechNode->position().y));
    }
    if (_myTechLabel != nullptr) {
        TechData* data = ConfigDataModel::shareConfigDataModel()->getTechMainData(techId);
        _myTechLabel->setText(data != nullptr ? TextValue::of(data->getTechName()) : std::string());
        (void)StrokeUtil::createStroke(_myTechLabel, kTechOutline, eng::Rgb{0, 0, 0});
    }
    if (_myTechIcon != nullptr) {
        // If no frame has this name, the icon keeps the picture it had.
        if (eng::Frame* frame = eng::SpriteFrames::shared().find(eng::formatString("tech_%d_1.png", techId)))
            _myTechIcon->setFrame(frame);
    }
    // A pop from the previous choice may still be running and would go on changing the scale. The
    // scale is set to 0 before the node is shown, so it does not flash at full size.
    _myTechNode->stopActions();
    _myTechNode->setScale(0);
    _myTechNode->setVisible(true);
    // Grows to 0.8, then wobbles through 0.7 and 0.9 and settles at 0.8, in 0.35 seconds
    // altogether.
    _myTechNode->run(eng::Sequence::create({eng::ScaleTo::create(0.2f, 0.8f), eng::ScaleTo::create(0.05f, 0.7f),
                                            eng::ScaleTo::create(0.05f, 0.9f), eng::ScaleTo::create(0.05f, 0.8f)}));
}

// Moves each ready reinforcement from the hand to the own row at once, but only collects the
// speeches in `talks` for the caller to play. Returns whether a card joined; if none did,
// `seconds` and `talks` are left untouched.
bool BattleLayer::playReadyReinforcements(float& seconds, eng::List* talks)
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    Player* down = battle != nullptr ? battle->getDownPlayer() : nullptr;
    CardGroup* group = down != nullptr ? down->getBattleCardGroup() : nullptr;
    eng::List* reinforcements = group != nullptr ? group->getReinforceCardList() : nullptr;
    if (reinforcements == nullptr || myTableCardNode_ == nullptr) return false;
    bool played = false;
    for (eng::Object* entry : *reinforcements) {
        auto* card = static_cast<Card*>(entry);
        // Ready means still in hand with no turns left to wait.
        if (card->getStatus() != Card::kInHand || card->getCurCdTurn() != 0) continue;
        card->playMe();
        // Overwritten for each card, not added up: the caller gets the value of the last card that
        // joined.
        seconds = myTableCardNode_->putCardOnTable(card, true);
        played = true;
        CardData* data = card->getCardData();
        const std::string talk = data != nullptr ? TextValue::of(data->getTalkB()) : std::string();
        if (!talk.empty() && talk != kNoTalk) {
            // The speech plays later, so the closure keeps the card alive until then.
            eng::Ref<Card> keep(card);
            talks->push(eng::CallFunc::create([this, keep] { showReinforceTalk(keep.get()); }));
            // Holds the bubble for 1.5 seconds before it is hidden, so in a sequence the next
            // card's speech starts after this one has gone.
            talks->push(eng::Wait::create(kTalkSeconds));
            talks->push(eng::CallFunc::create(this, &BattleLayer::hideReinforceTalk));
        }
        if (card->getCardType() == Card::kPlayerReinforce) showEmptyReinforceFrame();
    }
    return played;
}

// Looks up the table widget when the speech plays, not when it was queued, so the bubble goes to
// where the card is by then. A card without a table widget shows no bubble.
void BattleLayer::showReinforceTalk(Card* card)
{
    CardNode* widget = card != nullptr ? cardViewOf(card->getTableCard()) : nullptr;
    if (widget == nullptr || _reinforceTalkNode == nullptr) return;
    const eng::Size size = widget->contentSize();
    const eng::Point base = worldOf(widget);
    eng::Point at = base + eng::Point(size.width, size.height / 2);
    if (_reinforceTalkBg != nullptr) {
        // Clears the flip a previous speech may have left; the test below then starts from the
        // normal direction.
        _reinforceTalkBg->setFlippedX(false);
        // Near the right edge the bubble points the other way.
        if (at.x + _reinforceTalkBg->contentSize().width / 2 > eng::SceneRunner::shared().windowSize().width) {
            _reinforceTalkBg->setFlippedX(true);
            // Example: a card 60 wide at x 400 puts the bubble at 460. With a bubble 200 wide and
            // a window of 480, 460 + 100 is past the edge, so it moves to 340.
            at = base + eng::Point(-size.width, size.height / 2);
        }
    }
    // Just x is taken from the card; the height is the one the node already has.
    _reinforceTalkNode->setPosition(eng::Point(at.x, _reinforceTalkNode->position().y));
    _reinforceTalkNode->setVisible(true);
    if (_reinforceTalkLabel != nullptr) {
        CardData* data = card->getCardData();
        _reinforceTalkLabel->setText(data != nullptr ? TextValue::of(data->getTalkB()) : std::string());
    }
}

void BattleLayer::hideReinforceTalk()
{
    if (_reinforceTalkNode != nullptr) _reinforceTalkNode->setVisible(false);
}

// Exactly one of the two button pairs is visible: the turn-over button and its light with at least
// one chosen card, the next-turn pair without.
void BattleLayer::turnMenu()
{
    const bool chosen = chosenCount_ > 0;
    for (eng::Node* shownWithChoice :
         {static_cast<eng::Node*>(_turnOverMenuItem), static_cast<eng::Node*>(_turnOverLight)})
        if (shownWithChoice != nullptr) shownWithChoice->setVisible(chosen);
    for (eng::Node* shownWithout :
         {static_cast<eng::Node*>(_nextTurnMenuItem), static_cast<eng::Node*>(_nextTurnLight)})
        if (shownWithout != nullptr) shownWithout->setVisible(!chosen);
}

void BattleLayer::showTurnButtons(bool active)
{
    // Picture 0 goes with usable buttons and picture 2 with blocked ones. The three flags below
    // are set from the same value, so look and behaviour stay in step.
    const char* state = active ? "0" : "2";
    showButtonPicture(_nextTurnMenuItem, eng::formatString("buchu_btn_%s.png", state));
    showButtonPicture(_turnOverMenuItem, eng::formatString("chu_btn_%s.png", state));
    showButtonPicture(_autoMenuItem, eng::formatString("auto_btn_%s.png", state));
    isNextTurnEnabled_ = active;
    isTurnOverEnabled_ = active;
    isAutoEnabled_ = active;
    // Usable and visible are separate matters: this decides from the choice which of the two turn
    // buttons is seen.
    turnMenu();
}

void BattleLayer::enableMenu()
{
    // In automatic mode the turn buttons stay blocked, while skipping is still judged on its own.
    showTurnButtons(!isAutoMode_);
    enableSkipMenu();
}

void BattleLayer::disableMenu()
{
    // The skip button is left as it was.
    showTurnButtons(false);
}

int BattleLayer::skipGuideThreshold()
{
    return GuideModel::sharedGuideModel()->getSuperIOGuild() != 0 ? kSkipGuideTagVariant : kSkipGuideTag;
}

void BattleLayer::enableSkipMenu()
{
    BattleModel* model = BattleModel::shareBattleModel();
    Battle* battle = model->getBattle();
    // Once the battle has a result, the skip button keeps its present state.
    if (battle == nullptr || battle->getBattleResult() != 0) return;
    const int type = model->getBattleType();
    if (type == BattleModel::kBattleTypeTeach) {
        isSkipEnabled_ = false;
        return;
    }
    // Battle types other than the two handled here may be skipped without further conditions.
    bool allowed = true;
    if (type == BattleModel::kBattleTypeStage) {
        Player* local = MainGameModel::sharedMainGameModel()->getPlayer();
        const bool vip = local != nullptr && local->getVipLevel() > 0;
        // Both parts are needed in a campaign stage: the tutorial tag must be above the threshold,
        // so 60 is not enough where the threshold is 60, and the player must have VIP or an empty
        // hand.
        allowed =
            GuideModel::sharedGuideModel()->getGuideTag() > skipGuideThreshold() && (vip || myHandCardList_->empty());
    }
    showButtonPicture(_skipMenuItem, allowed ? "result_btn_0.png" : "result_btn_2.png");
    isSkipEnabled_ = allowed;
}

// Ends the battle in one of three ways: a known result is shown, an automatic ending is worked out
// by the model, and otherwise the result is requested over the socket.
void BattleLayer::onClickSkip(eng::Object*)
{
    BattleModel* model = BattleModel::shareBattleModel();
    BattleController* scene = BattleController::sharedBattleController();
    if (!isSkipEnabled_) {
        // The text follows the reason for the block: a teaching battle first, then a player past
        // the tutorial threshold, and last one who has not reached it.
        const char* key = model->getBattleType() == BattleModel::kBattleTypeTeach                ? kTextInfo1006
                          : GuideModel::sharedGuideModel()->getGuideTag() > skipGuideThreshold() ? kTextInfo83
                                                                                                 : kTextInfo90;
        if (scene != nullptr)
            scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(key).c_str(), nullptr);
        return;
    }
    // The flag is set before anything else happens, so a second click cannot send the request
    // again.
    if (isSkipping_) return;
    isSkipping_ = true;
    unlightMenu();
    // The playback chain of the turn ends here.
    if (scene != nullptr) scene->stopActions();
    Battle* battle = model->getBattle();
    if (battle == nullptr) return;
    // With the result already here, neither the calculation nor the request is needed.
    if (battle->getBattleResult() != 0) {
        if (scene != nullptr) scene->showBattleResult(battle->getBattleResult());
        return;
    }
    if (model->getIsAutoEnd()) {
        run(eng::CallFunc::create([] { BattleModel::shareBattleModel()->processAutoEndBattleResult(); }));
        return;
    }
    Player* local = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // The two strings are appended in this order, player id and then battle id; without a player
    // the first is empty but still written.
    ParseUtil::writeString(body, local != nullptr ? TextValue::of(local->getPlayerId()) : std::string());
    ParseUtil::writeString(body, TextValue::of(battle->getBattleId()));
    SocketClient::shareSocketClient()->sendData(kCmdBattleResult, body);
}

// Steps through 1, 2, 3 and back to 1; a player who may not use speed 3 goes from 2 straight back
// to 1.
void BattleLayer::onClickSpeedUp(eng::Object*)
{
    MainGameModel* game = MainGameModel::sharedMainGameModel();
    const int speed = game->getBattleSpeed();
    // Covers speed 3 and any unexpected stored value.
    int next = 1;
    if (speed == 1) {
        next = 2;
    } else if (speed == 2) {
        Player* local = game->getPlayer();
        // The level must be above the limit: 19 is refused and 20 accepted, while VIP needs no
        // level.
        if (local != nullptr && (local->getVipLevel() > 0 || local->getLevel() > kFastestSpeedLevel)) {
            next = 3;
        } else if (local != nullptr && local->getQuindleSuperIO()) {
            // This adds a notice and nothing more; the speed still drops from 2 to 1.
            if (BattleController* scene = BattleController::sharedBattleController())
                scene->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo72).c_str(), nullptr);
        }
    }
    processBattleSpeed(next);
}
