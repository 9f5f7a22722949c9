/*
 * Offers the cards that can still level up, holds at most one choice, and on confirmation makes it
 * the hero of the shared UpgradeModel. Loading and a filter change both pass through
 * showCandidates and then buildTableView, but only loading sorts. Touches and the tutorial's press
 * both choose through choose(), and isMarked answers from chosen_. The model's hero changes only
 * in onClickRight, which also rebuilds the food candidates before the food picker opens.
 */
#include "View/Upgrade/UpgradeHeroSelectLayer.h"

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
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// Equal creation times fall back to the smaller card id. Two cards with equal keys give false both
// ways, as a sort predicate must.
bool newestFirst(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<Card*>(a);
    auto* y = static_cast<Card*>(b);
    if (x->getCreateTime() != y->getCreateTime()) return x->getCreateTime() > y->getCreateTime();
    return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
}

// The lock outranks the stars: a locked two-star card comes before an unlocked five-star one.
// Within one lock state more stars lead, then the smaller card id.
bool lockedFirst(eng::Object* a, eng::Object* b)
{
    auto* x = static_cast<Card*>(a);
    auto* y = static_cast<Card*>(b);
    if (x->getIsLock() != y->getIsLock()) return x->getIsLock();
    if (CardOrder::starOf(x) != CardOrder::starOf(y)) return CardOrder::starOf(x) > CardOrder::starOf(y);
    return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
}

// The tutorial counts as up while the main scene has a child tagged kGuideTag; without a main
// scene the answer is false.
bool tutorialUp()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    return main != nullptr && main->childByTag(BaseController::kGuideTag) != nullptr;
}

}  // namespace

UpgradeHeroSelectLayer::~UpgradeHeroSelectLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool UpgradeHeroSelectLayer::isAtCap(const Card* card)
{
    if (card == nullptr) return false;
    const int status = card->getEvolveStatus();
    // The range test comes first, so levelCap is asked only for statuses 0 to 3. The level is
    // compared for equality: with status 1 and its cap of 15, level 15 is at the cap and level 14
    // is not.
    return status >= 0 && status <= 3 && card->getLevel() == Card::levelCap(status);
}

int UpgradeHeroSelectLayer::allExp(const Card* card, int level)
{
    CardLevelupData* row = card != nullptr
                               ? ConfigDataModel::shareConfigDataModel()->getCardLevelupData(card->getCardId(), level)
                               : nullptr;
    return row != nullptr ? row->getAllExp() : 0;
}

bool UpgradeHeroSelectLayer::isMarked(Card* card) const
{
    return card != nullptr && card == chosen_;
}

int UpgradeHeroSelectLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

void UpgradeHeroSelectLayer::setLeftEnabled(bool enabled)
{
    if (TitleLayer* title = titleBar()) title->setSwordEnable(true, enabled);
}

void UpgradeHeroSelectLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // Must be set before showCandidates runs, which moves this card to the top of the list.
    chosen_ = model->getHero();
    eng::List* owned = model->getCardList();
    // showCandidates removes and sorts in place, so it gets a snapshot and the model's list keeps
    // its cards and their order.
    showCandidates(owned != nullptr ? owned->snapshot() : eng::List::create(), true);

    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(text(kTextInfo188)));
    ScreenTitle::setUp(this, text(kTitleUpgradeHero), "UpgradeMainLayer", "upgradeMainLayer.ccbi", entries);
    if (chosen_ == nullptr) setLeftEnabled(false);
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();

    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &UpgradeHeroSelectLayer::guideSelect, guideStepName(23));
    centre.observe(this, &UpgradeHeroSelectLayer::onClickRight, guideStepName(24));
}

void UpgradeHeroSelectLayer::showCandidates(eng::List* cards, bool ordered)
{
    // In place: the filter dialog writes into this same list.
    for (std::size_t k = cards->size(); k-- > 0;) {
        // Walking from the end keeps the indices still to be visited valid after a removal.
        auto* card = cards->at<Card>(k);
        if (card == nullptr || isAtCap(card)) cards->removeAt(k);
    }
    // The filter's order stands; the first showing has its own.
    if (ordered) cards->sort(tutorialUp() ? &newestFirst : &lockedFirst);
    if (chosen_ != nullptr && cards->contains(chosen_)) {
        // chosen_ holds no reference of its own, so this one keeps the card alive between its
        // removal and its return at index 0.
        eng::Ref<Card> keep = chosen_;
        cards->removeFirst(chosen_);
        cards->insert(0, chosen_);
    }
    setCards(cards);
}

void UpgradeHeroSelectLayer::menuDelegate(int)
{
    (void)SelectDiyLayer::openOn(UpgradeModel::sharedUpgradeModel()->getCardList(), getCards(), this);
}

void UpgradeHeroSelectLayer::selectDone()
{
    if (getCards() == nullptr) return;
    showCandidates(getCards(), false);
    buildTableView();
}

void UpgradeHeroSelectLayer::choose(Card* card, SelectUnitNode* row)
{
    // Set before the reloads, so that isMarked already answers for the new card. The current page
    // is not reloaded: its row gets the mark directly, and a null row is simply skipped.
    chosen_ = card;
    if (TripleTableView* view = getTableView()) {
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(true);
    setLeftEnabled(true);
}

void UpgradeHeroSelectLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // A capped card is refused with an alert, and the present choice stays as it was.
    if (isAtCap(card)) {
        if (auto* scene = BaseController::running()) {
            scene->showAlertBox(kAlertInfo7, nullptr);
        }
        return;
    }
    // Clears the marks of the visible rows by hand, because the page being touched is not
    // reloaded. The touched row gets its mark back in choose(); a touch on the chosen card leaves
    // it cleared and drops the choice.
    if (eng::TableView* table = currentTable()) {
        for (int idx : table->visibleIndices()) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
            if (shown != nullptr && shown->getSelected() != nullptr) shown->getSelected()->setVisible(false);
        }
    }
    if (card != chosen_) {
        choose(card, row);
    } else {
        chosen_ = nullptr;
        setLeftEnabled(false);
    }
}

void UpgradeHeroSelectLayer::guideSelect(eng::Object*)
{
    // A non-zero getSuperIOGuild selects card 10101, zero selects 336. If no candidate has that
    // id, the choice does not change.
    const int wanted =
        GuideModel::sharedGuideModel()->getSuperIOGuild() != 0 ? kSecondVariantGuideCardId : kGuideCardId;
    eng::List* cards = getCards();
    if (cards == nullptr) return;
    for (std::size_t k = 0; k < cards->size(); ++k) {
        auto* card = cards->at<Card>(k);
        if (card == nullptr || CardOrder::cardIdOf(card) != wanted) continue;
        choose(card, rowOf(card));
        return;
    }
}

void UpgradeHeroSelectLayer::onClickRight()
{
    if (getIsMoving()) return;
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    eng::List* food = model->getCardList2();
    if (food == nullptr) {
        food = eng::List::create();
        model->setCardList2(food);
    }
    // The list object is reused, so the candidates of an earlier hero have to go before the new
    // ones are pushed.
    food->clear();
    model->setHero(chosen_);
    if (eng::List* owned = model->getCardList()) {
        for (std::size_t k = 0; k < owned->size(); ++k) {
            auto* card = owned->at<Card>(k);
            if (card != nullptr && card != chosen_ && !card->getIsLock()) food->push(card);
        }
    }
    // The new hero may have been picked as food earlier; taking it out keeps it from being fed to
    // itself.
    if (eng::List* picked = model->getSelectList(); picked != nullptr && chosen_ != nullptr) {
        picked->removeFirst(chosen_);
    }
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(false);
    changeLayerWithAction("UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi");
    if (MainGameController* main = MainGameController::sharedMainGameController()) main->moveBottomDown();
}

const char* UpgradeHeroSelectLayer::textRightMenuItemLabel()
{
    // The member owns the characters behind the returned pointer, which stays valid until the
    // caption is next assigned or the screen is destroyed.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
