// The battle screen's reinforcements: their cool-downs and the head of the
// player reinforcement card; and the refresh at the end of a turn pair.
#include "View/Battle/BattleLayer.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayoutReader.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/Player.h"
#include "util/PictureUtil.h"

namespace {
// The empty reinforcement frame: its ground and its rim.
constexpr const char* kEmptyFrameGround = "100100di.png";
constexpr const char* kEmptyFrameRim = "touxiangkuang.png";

// Null both when no battle is held and when the battle has no such player, so callers test one
// pointer.
Player* downPlayer()
{
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    return battle != nullptr ? battle->getDownPlayer() : nullptr;
}

CardGroup* downGroup()
{
    Player* down = downPlayer();
    return down != nullptr ? down->getBattleCardGroup() : nullptr;
}
}  // namespace

void BattleLayer::showEmptyReinforceFrame()
{
    // The head is detached and its pointer cleared before the holder is tested, so
    // showReinforceHead can build a new head later even when the layout has no holder.
    if (reinforceHead_ != nullptr) reinforceHead_->detach();
    reinforceHead_ = nullptr;
    if (_reinforceHeadNode == nullptr) return;
    _reinforceHeadNode->removeAll();
    for (const char* picture : {kEmptyFrameGround, kEmptyFrameRim}) {
        eng::Sprite* sprite = eng::Sprite::create();
        (void)PictureUtil::showImageOrFrame(sprite, picture);
        _reinforceHeadNode->add(sprite);
    }
}

void BattleLayer::showReinforceHead(Card* reinforcement)
{
    // A head that is already up stays as it is, so repeated calls do not stack heads. Only
    // showEmptyReinforceFrame clears the pointer and lets another one be built.
    if (reinforceHead_ != nullptr) return;
    if (_reinforceHeadNode != nullptr) _reinforceHeadNode->removeAll();
    auto* head = eng::LayoutReader().readAs<CardHeadNode>("cardHeadNode.ccbi");
    if (head == nullptr) return;
    (void)head->init4ReinforceHead(reinforcement);
    reinforceHead_ = head;
    if (_reinforceHeadNode != nullptr) _reinforceHeadNode->add(head);
}

// The flags are independent: init resets and resumes the cards, next counts one turn down, and
// show puts up the head without asking the model. updateTurnInfo passes only next, which leaves
// the frame alone unless the player card has left the hand.
void BattleLayer::updateReinfoceCd(bool init, bool next, bool show)
{
    CardGroup* group = downGroup();
    if (group == nullptr) return;
    BattleModel* model = BattleModel::shareBattleModel();
    Player* down = downPlayer();
    if (eng::List* reinforcements = group->getReinforceCardList()) {
        for (eng::Object* entry : *reinforcements) {
            auto* card = static_cast<Card*>(entry);
            if (init) {
                card->resetBattleData();
                // A card the model does not resume to the hand skips the turn step below as well.
                if (!model->resumeHandCard(card, down)) continue;
            }
            // The count is tested before nextTurn and read again after it, so the head plays the
            // new count, and a card already at 0 is not advanced.
            if (card->getStatus() != Card::kInHand || !next || card->getCurCdTurn() <= 0) continue;
            card->nextTurn();
            if (card->getCardType() == Card::kPlayerReinforce && reinforceHead_ != nullptr)
                reinforceHead_->playCdAction(card->getCurCdTurn());
        }
    }
    Card* player = group->getPlayerReinforceCard();
    // With show set, the resume call is short-circuited away. With init alone, its answer picks
    // between the head and the empty frame.
    if (init || show) {
        if (player == nullptr) {
            showEmptyReinforceFrame();
        } else if (show || model->resumeHandCard(player, down)) {
            showReinforceHead(player);
        } else {
            showEmptyReinforceFrame();
        }
    }
    // Runs after the turn step above. Once the frame is emptied reinforceHead_ is null, so later
    // turns do not rebuild it.
    if (next && player != nullptr && player->getStatus() != Card::kInHand && reinforceHead_ != nullptr)
        showEmptyReinforceFrame();
}

void BattleLayer::updateTurnInfo(int turn)
{
    if (turnLabel_ != nullptr) turnLabel_->setText(eng::formatString("%d", turn));
    curTurn_ = turn;
    if (CardGroup* group = downGroup()) {
        if (eng::List* cards = group->getCardList()) {
            for (eng::Object* entry : *cards) {
                auto* card = static_cast<Card*>(entry);
                // Hand cards advance without a test of their count, unlike the reinforcements,
                // which updateReinfoceCd steps separately below.
                if (card->getStatus() == Card::kInHand) card->nextTurn();
            }
        }
    }
    updateReinfoceCd(false, true, false);
}
