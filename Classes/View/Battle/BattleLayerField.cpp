// The battle screen's card moves between the hands, the two table rows and
// the two tombs. Most build actions for the battle scene's turn sequence;
// the returns run inside it and animate on their own widgets.
#include <algorithm>

#include "View/Battle/BattleLayer.h"
#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Sequence.h"
#include "engine/layout/LayoutReader.h"
#include "models/Battle/Battle.h"
#include "models/Battle/BattleTurn.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/Player.h"

namespace {
// Code here compares a side with the opponent's value; any other value is treated as the own side.
constexpr int kOwnSide = 1;
constexpr int kOppSide = -1;
// Cards in the upper line of the own hand: indexes 0 to 4 lie there, later ones in the line at y
// 0.
constexpr int kHandLine = 5;
constexpr float kHandColumn = 50;
constexpr float kHandLeft = -100;
constexpr float kHandTopY = 70;
constexpr float kOppHandStep = 15;
constexpr float kOppHandLeft = -68;
// Where a returning reinforcement flies to, in the own hand's space.
const eng::Point kReinforceHandPoint(150, 0);

// `point` of `from`'s space in `to`'s space.
eng::Point convert(const eng::Node* from, eng::Point point, const eng::Node* to)
{
    // With either node missing the point comes back unconverted, still in the space of `from`.
    if (from == nullptr || to == nullptr) return point;
    return to->worldToLocal(from->localToWorld(point));
}

// The tomb widget leaves the tomb and the card.
void takeOutOfTomb(Card* card)
{
    // The widget is reached through the dead-card link, so the link is cleared after the detach.
    if (CardNode* dead = cardViewOf(card->getDeadCard())) dead->detach();
    card->setDeadCard(nullptr);
}

eng::Point tombPos(int side)
{
    BattleModel* model = BattleModel::shareBattleModel();
    return side == kOppSide ? model->getUpTombPos() : model->getDownTombPos();
}
}  // namespace

// Columns lie 50 apart from x -100. Slot 3 is at (50, 70); slot 7 is column 2 of the lower line,
// at (0, 0). There is no third line: slot 10 goes on as column 5 of the lower one, at x 150.
eng::Point BattleLayer::myHandSlot(int n)
{
    const int column = n < kHandLine ? n : n - kHandLine;
    return eng::Point(kHandColumn * static_cast<float>(column) + kHandLeft, n < kHandLine ? kHandTopY : 0);
}

// A single line that grows to the right: slot 0 is at x -68, slot 4 at -8.
eng::Point BattleLayer::oppHandSlot(int n)
{
    return eng::Point(kOppHandStep * static_cast<float>(n) + kOppHandLeft, 0);
}

TableCardNode* BattleLayer::rowOfSide(int side) const
{
    return side == kOppSide ? oppTableCardNode_.get() : myTableCardNode_.get();
}

// The slot follows from the list index, so running this after a removal closes the gap. A null
// entry is skipped but still takes up its slot.
void BattleLayer::reorderMyHandCard()
{
    for (std::size_t index = 0; index < myHandCardList_->size(); ++index) {
        auto* widget = myHandCardList_->at<CardNode>(index);
        if (widget == nullptr) continue;
        const eng::Point place = myHandSlot(static_cast<int>(index));
        widget->setPosition(place);
        // The stored hand position moves together with the widget, as in addHandWidget, so the two
        // agree after a reorder.
        widget->setHandInitPos(place);
    }
}

void BattleLayer::reorderOppHandCard()
{
    for (std::size_t index = 0; index < oppHandCardList_->size(); ++index) {
        if (auto* widget = oppHandCardList_->at<CardNode>(index))
            widget->setPosition(oppHandSlot(static_cast<int>(index)));
    }
}

// Gives the larger of the two rows' results, not their sum, and 0 when neither row exists.
float BattleLayer::reorderTableCard()
{
    float longest = 0;
    for (TableCardNode* row : {myTableCardNode_.get(), oppTableCardNode_.get()}) {
        if (row != nullptr) longest = std::max(longest, row->reorderTableCard());
    }
    return longest;
}

// Both rows slide in parallel to the same index. The action is only built here; it is for the
// caller to run it.
eng::Action* BattleLayer::moveTable(int index)
{
    eng::List* slides = eng::List::create();
    for (TableCardNode* row : {myTableCardNode_.get(), oppTableCardNode_.get()}) {
        if (row != nullptr) slides->push(row->getMoveTargetAction(index));
    }
    return eng::Parallel::create(slides);
}

eng::Action* BattleLayer::moveBackTable()
{
    return moveTable(0);
}

// The range belongs to the row on the card's side and includes both ends: with 2 to 6, index 6 is
// shown and 7 is not. A missing widget, card or row counts as not shown.
bool BattleLayer::checkCardIsShow(const CardNode* widget) const
{
    Card* card = widget != nullptr ? widget->getCard() : nullptr;
    TableCardNode* row = card != nullptr ? rowOfSide(card->getSide()) : nullptr;
    if (row == nullptr) return false;
    return row->getMinIndex() <= widget->getTableIndex() && widget->getTableIndex() <= row->getMaxIndex();
}

// Builds one lay-down per playable card, in the order of the turn's ids. The result is never null;
// it is empty when the turn, its ids, the opponent or the opponent's row is missing.
eng::List* BattleLayer::oppPutCard(BattleTurn* turn)
{
    eng::List* layDowns = eng::List::create();
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    Player* opponent = battle != nullptr ? battle->getUpPlayer() : nullptr;
    eng::List* ids = turn != nullptr ? turn->getPutCardList() : nullptr;
    if (opponent == nullptr || ids == nullptr || oppTableCardNode_ == nullptr) return layDowns;
    for (eng::Object* entry : *ids) {
        auto* id = dynamic_cast<eng::Text*>(entry);
        Card* card = id != nullptr ? opponent->getCard4Battle(id->str()) : nullptr;
        // Ids that match no card of the opponent, or a card that is no longer in hand, are passed
        // over without stopping the rest.
        if (card == nullptr || card->getStatus() != Card::kInHand) continue;
        // The card back is fetched before the lay-down is built, and the closure's reference keeps
        // it alive until the callback takes it out of the hand.
        eng::Ref<CardNode> back(cardViewOf(card->getHandCard()));
        eng::Action* layDown = oppTableCardNode_->putCardOnTableAction(card, false);
        // This runs while the list is being built, before any of the returned actions has played.
        card->playMe();
        if (layDown == nullptr) continue;
        layDowns->push(eng::Sequence::create({layDown, eng::CallFunc::create([this, back] {
                                                  if (back != nullptr) removeHandCard(back.get());
                                              })}));
    }
    return layDowns;
}

void BattleLayer::removeHandCard(CardNode* widget)
{
    if (widget == nullptr) return;
    // Detaching and leaving the hand list can each drop a reference, while the widget is still
    // needed for its card and for the search in the list.
    eng::Ref<CardNode> keep(widget);
    widget->detach();
    Card* card = widget->getCard();
    // The card's side picks the hand; a widget without a card is looked for in the own hand.
    eng::List* hand = card != nullptr && card->getSide() == kOppSide ? oppHandCardList_.get() : myHandCardList_.get();
    hand->removeFirst(widget);
    if (card != nullptr) card->playMe();
}

// First half of a return from the tomb: the table widget takes its place in the row but stays
// hidden. addTableCardFromTomb then builds the visible move.
void BattleLayer::readyAddTableCardFromTomb(Card* card)
{
    TableCardNode* row = card != nullptr ? rowOfSide(card->getSide()) : nullptr;
    if (row == nullptr) return;
    // The card is reset before its widget is generated, so whatever the widget takes from it is
    // the reset state with no turns to wait.
    card->resetBattleData();
    card->setCurCdTurn(0);
    CardNode* widget = row->genTableCard(card, true);
    if (widget == nullptr) return;
    row->processCardPosInfo(card);
    widget->setVisible(false);
    row->add(widget);
    card->playMe();
}

void BattleLayer::addTableCardFromTomb(Card* card)
{
    TableCardNode* row = card != nullptr ? rowOfSide(card->getSide()) : nullptr;
    if (row == nullptr) return;
    takeOutOfTomb(card);
    // Preparation may have happened earlier. A card that already has a table widget, current or
    // next, is not prepared again, as that would put a second one into the row.
    if (card->getTableCard() == nullptr && card->getTableCardNext() == nullptr) readyAddTableCardFromTomb(card);
    // The tomb position is a world point, while the lay-down starts from a point in the row's own
    // space.
    const eng::Point from = row->worldToLocal(tombPos(card->getSide()));
    if (eng::Action* layDown = row->putCardOnTableActionOnly(card, from, true)) row->run(layDown);
}

CardNode* BattleLayer::addHandWidget(Card* card, int side, bool visible)
{
    auto* widget = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    // When the layout yields no card node, nothing has been changed yet: the card keeps its old
    // link and the hand its size.
    if (widget == nullptr) return nullptr;
    eng::Node* holder = side == kOppSide ? _oppHandCardNode : _myHandCardNode;
    eng::List* hand = side == kOppSide ? oppHandCardList_.get() : myHandCardList_.get();
    // Taken before the push, so the old size is the index, and with it the slot, of the new card.
    const int n = static_cast<int>(hand->size());
    if (side == kOppSide) {
        widget->initWithDataBack(card);
        widget->setPosition(oppHandSlot(n));
    } else {
        widget->initWithDataHand(card);
        widget->setPosition(myHandSlot(n));
        widget->setHandInitPos(widget->position());
    }
    card->setHandCard(widget);
    widget->setVisible(visible);
    if (holder != nullptr) holder->add(widget);
    hand->push(widget);
    return widget;
}

// The hand widget is created first because its slot tells the table widget where to fly. The table
// widget stays in the row during the flight and is removed by callbackHandCardFromTable.
void BattleLayer::addHandCardFromTable(Card* card)
{
    TableCardNode* row = card != nullptr ? rowOfSide(card->getSide()) : nullptr;
    if (row == nullptr) return;
    const int side = card->getSide() == kOppSide ? kOppSide : kOwnSide;
    card->resetBattleData();
    // Counted from the value left after the reset: an own card with 3 turns gets 4, an opponent's
    // card stays at 3.
    if (side == kOwnSide) card->setCurCdTurn(card->getCurCdTurn() + 1);
    const bool fighting = card->getCardType() == Card::kOwnCard;
    eng::Point landing;
    if (fighting) {
        // An own card shows in the hand at once; the opponent's back stays hidden until the flight
        // ends.
        CardNode* widget = addHandWidget(card, side, side == kOwnSide);
        if (widget == nullptr) return;
        landing = convert(widget->parent(), widget->position(), row);
    } else {
        // A reinforcement gets no hand widget, so it has no slot to aim at and flies to a fixed
        // point.
        landing = convert(_myHandCardNode, kReinforceHandPoint, myTableCardNode_.get());
    }
    // The closure holds this reference, so the widget survives until the callback has finished
    // with it.
    eng::Ref<CardNode> table(cardViewOf(card->getTableCard()));
    if (table != nullptr) {
        table->run(
            eng::Sequence::create({eng::MoveTo::create(kCardMoveSeconds, landing),
                                   eng::CallFunc::create([this, table] { callbackHandCardFromTable(table.get()); })}));
    }
    if (!fighting) updateReinfoceCd(false, false, true);
}

void BattleLayer::callbackHandCardFromTable(CardNode* tableWidget)
{
    Card* card = tableWidget != nullptr ? tableWidget->getCard() : nullptr;
    if (card == nullptr) return;
    if (TableCardNode* row = rowOfSide(card->getSide())) row->removeTableCardFromAll(tableWidget);
    if (card->getCardType() != Card::kOwnCard) return;
    // Reveals the opponent's card back that was added hidden; for an own card this changes
    // nothing.
    if (CardNode* hand = cardViewOf(card->getHandCard())) hand->setVisible(true);
}

void BattleLayer::addHandCardFromTomb(Card* card)
{
    if (card == nullptr) return;
    const int side = card->getSide() == kOppSide ? kOppSide : kOwnSide;
    takeOutOfTomb(card);
    card->resetBattleData();
    // The tomb halves the wait; an own card waits one turn more.
    const int halved = card->getCurCdTurn() / 2;
    // Whole-number halving drops the odd turn: a wait of 5 gives 2 for the opponent and 3 for the
    // own side. An own card at 0 still waits 1.
    card->setCurCdTurn(side == kOppSide ? halved : halved + 1);
    if (card->getCardType() != Card::kOwnCard) {
        updateReinfoceCd(false, false, true);
        return;
    }
    CardNode* widget = addHandWidget(card, side, true);
    if (widget == nullptr) return;
    // addHandWidget has already placed the card in its slot, so that position is saved as the goal
    // before the widget is put back to the tomb to start its flight.
    const eng::Point target = widget->position();
    if (widget->parent() != nullptr) widget->setPosition(widget->parent()->worldToLocal(tombPos(side)));
    widget->run(eng::MoveTo::create(kCardMoveSeconds, target));
}
