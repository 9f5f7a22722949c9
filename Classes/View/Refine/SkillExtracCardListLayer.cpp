/*
 * Builds the picker's card list from the growth model and keeps the marks in a private list until
 * confirm. Loading fills and sorts the shown cards, copies the current queue into the marks, then
 * moves the marked cards to the front before the table is built. Touches change only the marks.
 * The filter refills the shown cards, and selectDone trims and reorders them again. Confirm must
 * store the new queue before it changes layers, because the extraction screen reads it while
 * loading.
 */
#include "View/Refine/SkillExtracCardListLayer.h"

#include <algorithm>

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/UpgradeModel.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// A card without card data counts as 0 stars, so offered() refuses it, since 0 is not above 2.
int starOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getStar() : 0;
}

int cardIdOf(const Card* card)
{
    return card->getCardData() != nullptr ? card->getCardData()->getCardId() : card->getCardId();
}

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

}  // namespace

bool SkillExtracCardListLayer::offered(Card* card)
{
    return card != nullptr && !card->getIsLock() && starOf(card) > kMinStarExclusive;
}

int SkillExtracCardListLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool SkillExtracCardListLayer::isMarked(Card* card) const
{
    return card != nullptr && chosen_->contains(card);
}

void SkillExtracCardListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTextInfo188)));
    ScreenTitle::setUp(this, text(kTitleUpgradeHero), "SkillExtracMainLayer", "skillExtracMainLayer.ccbi", entries);
    // The shown cards go into a new list, so sorting and reordering them leaves the growth model's
    // own list as it is.
    eng::List* shown = eng::List::create();
    if (eng::List* all = growth()->getCardList()) {
        for (std::size_t k = 0; k < all->size(); ++k) {
            auto* card = all->at<Card>(k);
            if (offered(card)) shown->push(card);
        }
    }
    // Five-star cards with ids 20 and 7 and a four-star card with id 1 come out as 7, 20, 1.
    shown->sort([](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        if (starOf(x) != starOf(y)) return starOf(x) > starOf(y);
        return cardIdOf(x) < cardIdOf(y);
    });
    setCards(shown);
    // A copy, so marks that are never confirmed do not reach the growth model's queue.
    chosen_ = eng::List::create();
    if (eng::List* queue = growth()->getRefineryCardList()) {
        for (std::size_t k = 0; k < queue->size(); ++k) chosen_->push(queue->at(k));
    }
    enableConfirm();
    chosenFirst();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
}

// With A, B chosen and C, A, B shown, the first pass gives A, C, B and the second A, B, C. A
// chosen card missing from the shown list is inserted all the same, so a filter cannot hide it.
void SkillExtracCardListLayer::chosenFirst()
{
    eng::List* shown = getCards();
    for (std::size_t i = 0; shown != nullptr && i < chosen_->size(); ++i) {
        eng::Ref<eng::Object> card = chosen_->at(i);
        (void)shown->removeFirst(card.get());
        shown->insert(std::min(i, shown->size()), card.get());
    }
}

void SkillExtracCardListLayer::enableConfirm()
{
    if (TitleLayer* title = titleBar()) title->setSwordEnable(!chosen_->empty());
}

void SkillExtracCardListLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    const bool marked = chosen_->contains(card);
    if (marked) {
        (void)chosen_->removeFirst(card);
    } else {
        // Appending keeps the order of choice, so a card unmarked and marked again goes to the end
        // of the queue.
        chosen_->push(card);
    }
    ScreenText::show(row->getSelected(), !marked);
    enableConfirm();
}

void SkillExtracCardListLayer::menuDelegate(int)
{
    // The filter starts from the model's whole card list, locked and low-star cards included,
    // which is why selectDone checks the cards again.
    if (SelectDiyLayer* filter = SelectDiyLayer::openOn(growth()->getCardList(), getCards(), this))
        filter->setStar345();
}

void SkillExtracCardListLayer::selectDone()
{
    eng::List* shown = getCards();
    if (shown == nullptr) return;
    // Runs from the end so that a removal does not shift the cards still to be checked; an empty
    // list skips the loop.
    for (std::size_t k = shown->size(); k-- > 0;) {
        if (!offered(shown->at<Card>(k))) shown->removeAt(k);
    }
    chosenFirst();
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

void SkillExtracCardListLayer::onClickRight()
{
    if (getIsMoving()) return;
    eng::List* queue = eng::List::create();
    for (std::size_t k = 0; k < chosen_->size(); ++k) queue->push(chosen_->at(k));
    growth()->setRefineryCardList(queue);
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(false);
    changeLayerWithAction("SkillExtracMainLayer", "skillExtracMainLayer.ccbi");
}

const char* SkillExtracCardListLayer::textRightMenuItemLabel()
{
    // The member keeps the text alive, since the returned pointer must outlast this call.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
