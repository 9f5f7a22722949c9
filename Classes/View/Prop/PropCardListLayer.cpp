/*
 * Lets the player pick which card puts on the current piece, or confirms taking it off, and
 * applies the server's answer locally. Loading copies the player's cards into `cards_`, and three
 * paged tables draw rows from that copy through `cardAt`. A tap sets `chosen_`, which drives both
 * the row marks and the right button. Pressing the button only sends a request; models change when
 * `doEquipOnDone` or `doEquipOffDone` sees success. Both then clear the current piece and the
 * choice before alerting, and the alert's OK changes the screen.
 */
#include "View/Prop/PropCardListLayer.h"

#include <algorithm>

#include "View/Prop/PropCardUnitNode.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "util/AnswerBody.h"
#include "util/BodyWriter.h"
#include "util/CardOrder.h"
#include "util/GameConstants.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr int kPage = TripleTableView::kUnitsPerPage;
constexpr int kSortStar = 0;
constexpr int kSortCd = 1;
constexpr int kSortTime = 2;
constexpr int kSortLocked = 3;

eng::List* ownedCards()
{
    Player* player = MainGameModel::sharedMainGameModel()->getPlayer();
    return player != nullptr ? player->getCardList() : nullptr;
}

// Compares the ids' text, not the objects, so two copies of one piece or card count as the same. A
// missing id matches nothing, not even another missing id.
bool sameId(const eng::Text* a, const eng::Text* b)
{
    return a != nullptr && b != nullptr && a->view() == b->view();
}

// Gives 0 when the piece or its data is missing, so callers can compare types without null checks.
int typeOf(const Equip* piece)
{
    return piece != nullptr && piece->getEquipData() != nullptr ? piece->getEquipData()->getEquipType() : 0;
}

/// The first piece of `card` that `match` accepts, or null.
template <class Match>
Equip* firstPiece(const Card* card, Match match)
{
    eng::List* worn = card->getEquipList();
    if (worn == nullptr) return nullptr;
    for (eng::Object* object : *worn) {
        auto* piece = dynamic_cast<Equip*>(object);
        if (piece != nullptr && match(piece)) return piece;
    }
    return nullptr;
}

// Matches by server id because the card's list may hold a different object for the same piece.
bool wears(const Card* card, const Equip* piece)
{
    return firstPiece(card, [piece](const Equip* e) { return sameId(e->getRoleEquipId(), piece->getRoleEquipId()); }) !=
           nullptr;
}

/// The model's own piece with that piece's server id marked worn or not.
void markWorn(const Equip* piece, bool worn)
{
    if (piece == nullptr) return;
    eng::List* pieces = PropModel::sharedPropModel()->getMyEquipList();
    if (pieces == nullptr) return;
    for (eng::Object* object : *pieces) {
        auto* own = dynamic_cast<Equip*>(object);
        if (own != nullptr && sameId(own->getRoleEquipId(), piece->getRoleEquipId())) own->setIsLock(worn);
    }
}

// Only a result byte of exactly 1 counts as success; an answer with no readable result is treated
// as a failure and changes nothing.
bool succeeded(eng::Object* body)
{
    const std::optional<unsigned char> result = AnswerBody::resultOf(body);
    return result.has_value() && *result == 1;
}

}  // namespace

PropCardListLayer::~PropCardListLayer()
{
    // Observers and the table delegate both point at this layer, so they are cut before the
    // members go; a later answer or table call would otherwise reach a destroyed object.
    eng::Notifications::shared().forgetAll(this);
    // The list exists only once `onNodeLoaded` has run, so a layer that was never loaded stops
    // here.
    if (list_ == nullptr) return;
    list_->setDelegate(nullptr);
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
        ScreenList::release(list_->tableWithTag(tag));
}

void PropCardListLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = ScreenTitle::bar()) bar->setSwordEnable(enabled);
}

void PropCardListLayer::listCards()
{
    // A fresh list each time: the sorts reorder `cards_` in place and must not disturb the
    // player's own card list. It is set before the early return, so callers always find a list,
    // possibly an empty one.
    cards_ = eng::List::create();
    eng::List* owned = ownedCards();
    if (owned == nullptr) return;
    Equip* piece = PropModel::sharedPropModel()->getCurEquip();
    const bool forOff = PropModel::sharedPropModel()->getIsForOff();
    for (std::size_t k = 0; k < owned->size(); ++k) {
        auto* card = owned->at<Card>(k);
        if (card == nullptr) continue;
        // When taking off, cards that do not wear the piece are skipped; without a current piece
        // nothing can match and the list stays empty.
        if (forOff && (piece == nullptr || !wears(card, piece))) continue;
        cards_->push(card);
    }
}

void PropCardListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // The menu reports an entry by its position, so this order has to agree with the `kSort`
    // constants: star 0, cool-down 1, time 2, locked 3.
    eng::List* entries = eng::List::create();
    for (const char* key : {kTitleMenuStar, kTitleMenuCd, kTitleMenuTime, kTitleMenuIngroup})
        entries->push(eng::Text::create(text(key)));
    ScreenTitle::setUp(this, text(kTitleUpgradeHero), "PropMyPropListLayer", "propMyPropListLayer.ccbi", entries);
    if (TitleLayer* bar = ScreenTitle::bar()) bar->updateMenu(kSortLocked);

    listCards();
    if (PropModel::sharedPropModel()->getIsForOff() && !cards_->empty()) {
        // Normally the only one: the card that wears the piece.
        chosen_ = cards_->at<Card>(cards_->size() - 1);
    }
    // When taking off, the card is already chosen and the button works at once; when putting on,
    // it stays disabled until a row is tapped.
    setRightEnabled(chosen_ != nullptr);
    CardOrder::lockedFirst(cards_.get());

    // The cards are listed and sorted and the delegate is set before `prepareTableView`, since the
    // tables take their rows from this layer.
    list_ = TripleTableView::create();
    list_->setDelegate(this);
    add(list_, 0, kPagedTableTag);
    list_->prepareTableView(static_cast<int>(cards_->size()));
    observeCommand(this, kCmdEquipOn, &PropCardListLayer::doEquipOnDone);
    observeCommand(this, kCmdEquipOff, &PropCardListLayer::doEquipOffDone);
    setTouchEnabled(false);
    loadLayerWithAction();
}

void PropCardListLayer::reloadAll()
{
    // The pages on both sides are redrawn as well, because a new order moves cards across page
    // borders and an old choice mark may sit on a neighbouring page.
    if (list_ == nullptr) return;
    for (int tag : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
        list_->reloadView(tag);
}

void PropCardListLayer::menuDelegate(int tag)
{
    if (cards_ == nullptr) return;
    switch (tag) {
        case kSortStar:
            CardOrder::byKey(cards_.get(), &CardOrder::starOf, true);
            break;
        // Sorting from the highest down and then reversing puts the lowest cool-down first; cards
        // with equal values are reversed too.
        case kSortCd:
            CardOrder::byKey(cards_.get(), &CardOrder::cdTurnOf, true);
            cards_->reverse();
            break;
        case kSortTime:
            CardOrder::byKey(cards_.get(), &CardOrder::createTimeOf, true);
            break;
        case kSortLocked:
            CardOrder::lockedFirst(cards_.get());
            break;
        // An unknown tag leaves the order alone and skips the redraw.
        default:
            return;
    }
    reloadAll();
}

void PropCardListLayer::onClickRight()
{
    if (getIsMoving()) return;
    PropModel* model = PropModel::sharedPropModel();
    Equip* piece = model->getCurEquip();
    if (piece == nullptr || piece->getRoleEquipId() == nullptr) return;
    // The body starts with the player id. Taking off adds only the piece's id, while putting on
    // adds the card's id and then the piece's id, so the write order matters. Nothing changes
    // locally until the answer comes.
    BodyWriter body;
    body.raw(RequestBody::withPlayerId());
    if (model->getIsForOff()) {
        body.str(piece->getRoleEquipId()->view());
        SocketClient::shareSocketClient()->sendData(kCmdEquipOff, body);
        return;
    }
    if (chosen_ == nullptr || chosen_->getPlayerCardId() == nullptr) return;
    body.str(chosen_->getPlayerCardId()->view()).str(piece->getRoleEquipId()->view());
    SocketClient::shareSocketClient()->sendData(kCmdEquipOn, body);
}

void PropCardListLayer::alert(const char* textKey, AlertBoxDelegate* delegate)
{
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(text(textKey).c_str(), delegate);
}

void PropCardListLayer::doEquipOnDone(eng::Object* body)
{
    if (!succeeded(body)) return;
    PropModel* model = PropModel::sharedPropModel();
    // A counted reference keeps the piece alive after the model's `curEquip` is cleared further
    // down.
    eng::Ref<Equip> piece = model->getCurEquip();
    eng::List* owned = ownedCards();
    if (piece == nullptr || chosen_ == nullptr || owned == nullptr) return;
    // The card is looked up again by id in the player's current list, so the change lands on the
    // object held there even if it is no longer the chosen one.
    Card* target = nullptr;
    for (std::size_t k = 0; k < owned->size() && target == nullptr; ++k) {
        auto* card = owned->at<Card>(k);
        if (card != nullptr && sameId(card->getPlayerCardId(), chosen_->getPlayerCardId())) target = card;
    }
    if (target == nullptr) return;
    const int type = typeOf(piece.get());
    // Must run before the new piece is pushed, or a card with no piece of this type would find the
    // new one and take it off again. The counted reference keeps the old piece valid once the
    // card's list drops it.
    eng::Ref<Equip> replaced = firstPiece(target, [type](const Equip* e) { return typeOf(e) == type; });
    markWorn(piece.get(), true);
    markWorn(replaced.get(), false);
    // The carried piece need not be one of the model's list.
    piece->setIsLock(true);
    if (replaced != nullptr) {
        replaced->setIsLock(false);
        target->getEquipList()->removeFirst(replaced.get());
    }
    // A card that has worn nothing may have no list yet. The removal above needs no such check, as
    // a replaced piece can only have come from an existing list.
    if (target->getEquipList() == nullptr) target->setEquipList(eng::List::create());
    target->getEquipList()->push(piece.get());

    model->setCurEquip(nullptr);
    chosen_ = nullptr;
    setRightEnabled(false);
    listCards();
    CardOrder::lockedFirst(cards_.get());
    if (list_ != nullptr) list_->reloadView(TripleTableView::kCurTableTag);
    alert(kTextInfo212, this);
}

void PropCardListLayer::doEquipOffDone(eng::Object* body)
{
    if (!succeeded(body)) return;
    PropModel* model = PropModel::sharedPropModel();
    // Held by a counted reference, because the ids are still compared while the piece is being
    // removed from the cards' lists.
    eng::Ref<Equip> piece = model->getCurEquip();
    if (piece == nullptr) return;
    piece->setIsLock(false);
    markWorn(piece.get(), false);
    // Goes through every card the player has rather than just the chosen one, so no card is left
    // wearing the piece. What is removed is the card's own object, found by id, which may differ
    // from `piece`.
    if (eng::List* owned = ownedCards()) {
        for (std::size_t k = 0; k < owned->size(); ++k) {
            auto* card = owned->at<Card>(k);
            if (card == nullptr) continue;
            Equip* worn = firstPiece(
                card, [&piece](const Equip* e) { return sameId(e->getRoleEquipId(), piece->getRoleEquipId()); });
            if (worn != nullptr) card->getEquipList()->removeFirst(worn);
        }
    }
    model->setCurEquip(nullptr);
    chosen_ = nullptr;
    setRightEnabled(false);
    if (list_ != nullptr) list_->reloadView(TripleTableView::kCurTableTag);
    alert(kTextInfo213, this);
}

void PropCardListLayer::onClickAlertOK()
{
    changeLayerWithAction("PropMyPropListLayer", "propMyPropListLayer.ccbi");
}

const char* PropCardListLayer::textRightMenuItemLabel()
{
    // The caption is kept in a member because the returned pointer must stay valid after this
    // call; a local string would be gone.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}

// Pages count from 1, and a table's tag gives its distance from the current one: with page 2
// current, a tag one higher means page 3 and one lower means page 1. This relies on the three tags
// being consecutive. Before the list has a page, 1 is assumed.
int PropCardListLayer::pageOf(eng::TableView* table) const
{
    const int current = list_ != nullptr && list_->getPageCount() > 0 ? list_->getPageCount() : 1;
    return current + table->tag() - TripleTableView::kCurTableTag;
}

Card* PropCardListLayer::cardAt(eng::TableView* table, int idx) const
{
    if (cards_ == nullptr || table == nullptr) return nullptr;
    // Turns a row on a page into a place in the whole list. Were a page 10 rows, row 4 of page 3
    // would be (3 - 1) * 10 + 4 = 24. Left of page 1 the result is negative, which means no card.
    const int index = (pageOf(table) - 1) * kPage + idx;
    if (index < 0) return nullptr;
    return cards_->at<Card>(static_cast<std::size_t>(index));
}

int PropCardListLayer::numberOfCellsInTableView(eng::TableView* table)
{
    if (table == nullptr || table->tag() < 0 || cards_ == nullptr) return 0;
    const int page = pageOf(table);
    if (page < 1) return 0;
    // A full page except at the end: were a page 10 rows, 23 cards would give 10, 10 and 3, and
    // page 4 would come to -7, raised to 0.
    return std::clamp(static_cast<int>(cards_->size()) - (page - 1) * kPage, 0, kPage);
}

eng::Size PropCardListLayer::cellSizeForTable(eng::TableView*)
{
    return eng::Size(kRowWidth, kRowHeight);
}

eng::TableCell* PropCardListLayer::tableCellAtIndex(eng::TableView* table, int idx)
{
    eng::TableCell* cell = ScreenList::rowCell(table, kRowLayout);
    auto* row = dynamic_cast<PropCardUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Card* card = cardAt(table, idx);
    if (row != nullptr && card != nullptr) {
        (void)row->initWithCard(card);
        // Has to follow `initWithCard`, which hides the mark. Cells are reused, so the mark is set
        // afresh on each fill.
        ScreenText::show(row->getSelected(), card == chosen_.get());
    }
    return cell;
}

void PropCardListLayer::tableCellTouched(eng::TableView* table, eng::TableCell* cell)
{
    if (getIsMoving() || table == nullptr || cell == nullptr) return;
    // The neighbouring tables can be partly in view during a drag; only the current page accepts a
    // choice.
    if (table->tag() != TripleTableView::kCurTableTag) return;
    auto* row = dynamic_cast<PropCardUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    Card* card = cardAt(table, cell->index());
    // Judged by where the finger went down, which `ccTouchesBegan` stored, not by where it was
    // lifted.
    if (row == nullptr || card == nullptr || !row->isClickBar(touchStart_)) return;
    // Tapping the chosen card again clears the choice, and the button is disabled with it.
    chosen_ = card == chosen_.get() ? nullptr : card;
    reloadAll();
    setRightEnabled(chosen_ != nullptr);
}

PropCardUnitNode* PropCardListLayer::rowOf(Card* card) const
{
    eng::TableView* table = list_ != nullptr ? list_->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    if (table == nullptr || card == nullptr) return nullptr;
    // Only cells on screen are searched, so a card scrolled out of view gives null even when it is
    // on this page.
    for (int idx : table->visibleIndices()) {
        eng::TableCell* cell = table->visibleCell(idx);
        auto* row = cell != nullptr ? dynamic_cast<PropCardUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
        if (row != nullptr && row->getTheCard() == card) return row;
    }
    return nullptr;
}

void PropCardListLayer::ccTouchesBegan(const eng::TouchSet& touches)
{
    // Stored before the touch is passed on, because `tableCellTouched` later reads it.
    if (!touches.empty()) touchStart_ = touches.front()->location();
    if (list_ != nullptr) list_->ccTouchesBegan(touches);
}

void PropCardListLayer::ccTouchesMoved(const eng::TouchSet& touches)
{
    if (list_ != nullptr) list_->ccTouchesMoved(touches);
}

void PropCardListLayer::ccTouchesEnded(const eng::TouchSet& touches)
{
    // While the layer is sliding, the end of a touch is dropped, so it cannot turn into a tap on a
    // row.
    if (getIsMoving()) return;
    if (list_ != nullptr) list_->ccTouchesEnded(touches);
}
