/*
 * Offers the player's evolved cards as candidates for hero and hands the pick to the shared growth
 * model. Loading and the filter dialog both go through showCandidates, which prunes the list, puts
 * the hero first and installs it, and buildTableView then has to follow to show it. Taps change
 * chosen_ alone; this class writes the model's hero only in onClickRight, just before the switch
 * back to the skill screen, so leaving another way keeps the old hero.
 */
#include "View/Evolve/SkillCardListLayer.h"

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/UpgradeModel.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// Equal stars fall back to the lower card id, which keeps the order fixed: a 5-star with id 30
// precedes a 4-star with id 10, and of two 5-stars id 12 precedes id 30.
bool mostStarsFirst(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<Card*>(a);
    auto* y = static_cast<Card*>(b);
    if (CardOrder::starOf(x) != CardOrder::starOf(y)) return CardOrder::starOf(x) > CardOrder::starOf(y);
    return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
}

}  // namespace

SkillCardListLayer::~SkillCardListLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

int SkillCardListLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool SkillCardListLayer::isMarked(Card* card) const
{
    return card != nullptr && card == chosen_.get();
}

void SkillCardListLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = titleBar()) bar->setSwordEnable(enabled);
}

void SkillCardListLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    chosen_ = model->getHero();
    eng::List* owned = model->getCardList();
    // showCandidates removes entries from the list it gets, so it works on a snapshot and not on
    // the model's own card list.
    showCandidates(owned != nullptr ? owned->snapshot() : eng::List::create(), true);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTextInfo188)));
    ScreenTitle::setUp(this, text(kTitleUpgradeHero), "SkillMainLayer", "skillMainLayer.ccbi", entries);
    if (chosen_ == nullptr) setRightEnabled(false);
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
}

void SkillCardListLayer::showCandidates(eng::List* cards, bool ordered)
{
    // In place: the filter dialog writes into this same list.
    for (std::size_t k = cards->size(); k-- > 0;) {
        // Going from the back, a removal shifts only entries that were already checked.
        auto* card = cards->at<Card>(k);
        if (card == nullptr || card->getEvolveStatus() <= 0) cards->removeAt(k);
    }
    if (ordered) cards->sort(&mostStarsFirst);
    if (Card* hero = UpgradeModel::sharedUpgradeModel()->getHero()) {
        // Holds the hero while it is out of the list, in case the list had the last reference.
        eng::Ref<Card> keep = hero;
        cards->removeFirst(hero);
        cards->insert(0, hero);
    }
    setCards(cards);
}

void SkillCardListLayer::menuDelegate(int)
{
    if (SelectDiyLayer* filter =
            SelectDiyLayer::openOn(UpgradeModel::sharedUpgradeModel()->getCardList(), getCards(), this)) {
        filter->setStar345();
    }
}

void SkillCardListLayer::selectDone()
{
    if (getCards() == nullptr) return;
    // Unsorted, so the order the filter left stands, apart from the hero moving to the front.
    showCandidates(getCards(), false);
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

void SkillCardListLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // Clears the marks on the shown page first, so the early return for a deselected card has no
    // mark left to hide.
    if (eng::TableView* table = currentTable()) {
        for (int idx = 0; idx < TripleTableView::kUnitsPerPage; ++idx) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
            if (shown != nullptr) ScreenText::show(shown->getSelected(), false);
        }
    }
    if (card == chosen_.get()) {
        chosen_ = nullptr;
        setRightEnabled(false);
        return;
    }
    chosen_ = card;
    // The neighbour pages may still show the old choice's mark, so they are redrawn after chosen_
    // changes; the current page was updated by hand above.
    if (TripleTableView* view = getTableView()) {
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    if (row != nullptr) ScreenText::show(row->getSelected(), true);
    setRightEnabled(true);
}

void SkillCardListLayer::onClickRight()
{
    if (getIsMoving()) return;
    UpgradeModel::sharedUpgradeModel()->setHero(chosen_.get());
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(false);
    changeLayerWithAction("SkillMainLayer", "skillMainLayer.ccbi");
}

const char* SkillCardListLayer::textRightMenuItemLabel()
{
    // The returned pointer points into this member, so it stays valid after the call, until the
    // caption is next set.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
