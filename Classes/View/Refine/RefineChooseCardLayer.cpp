/*
 * Shows the cards that can be refined or cleaned and lets the player tick several or pick one,
 * depending on the growth model's refine type. The ticks and the pick stay in this screen until
 * they are confirmed. With several cards, confirming asks for a preview, and its answer stores
 * rewards and selection in the growth model and returns to the card refining screen. With a single
 * card, confirming stores the hero and changes the screen at once.
 */
#include "View/Refine/RefineChooseCardLayer.h"

#include <algorithm>

#include "View/Card/SelectUnitNode.h"
#include "View/Refine/RefineCardOrder.h"
#include "View/Refine/RefineTexts.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardExtraInfo.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Refine/RefineRequests.h"
#include "models/Refine/RefineRewards.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "scenes/MainGameController.h"
#include "util/AnswerBody.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// Values of the growth model's refine type. The 2 must agree with RefineCardLayer::kRefineType,
// which that screen writes into the model after a refine.
constexpr int kFmRefine = 1;
constexpr int kCardRefine = 2;
constexpr int kFmClean = 3;

UpgradeModel* growth()
{
    return UpgradeModel::sharedUpgradeModel();
}

const char* titleKeyOf(int refineType)
{
    switch (refineType) {
        case kFmRefine:
            return RefineTexts::kFmRefineName;
        case kFmClean:
            return RefineTexts::kFmCleanName;
        default:
            return RefineTexts::kCardRefineName;
    }
}

bool hasExtraInfo(const Card* card)
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    eng::List* infos = me != nullptr ? me->getCardExtraInfoList() : nullptr;
    // Both ids are compared as text, so they are brought to the same form first. Without a player
    // or an info list the answer is false.
    const std::string id = TextValue::of(card->getPlayerCardId());
    for (std::size_t k = 0; infos != nullptr && k < infos->size(); ++k) {
        auto* info = infos->at<CardExtraInfo>(k);
        if (info != nullptr && TextValue::of(info->getCardId()) == id) return true;
    }
    return false;
}

void alert(const char* key)
{
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(text(key).c_str(), nullptr);
}

}  // namespace

RefineChooseCardLayer::~RefineChooseCardLayer()
{
    // Drops the preview observer, so that a late answer does not reach a destroyed screen.
    eng::Notifications::shared().forgetAll(this);
}

int RefineChooseCardLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool RefineChooseCardLayer::isMarked(Card* card) const
{
    if (card == nullptr) return false;
    // Cards are matched as objects, not by id. The null test above matters for the single pick:
    // with nothing picked, null would equal pick_.
    return picksMany() ? chosen_->contains(card) : card == pick_.get();
}

eng::List* RefineChooseCardLayer::offeredCards() const
{
    eng::List* shown = eng::List::create();
    eng::List* all = growth()->getCardList();
    for (std::size_t k = 0; all != nullptr && k < all->size(); ++k) {
        auto* card = all->at<Card>(k);
        // Nulls are dropped here because the sort comparators dereference each entry, and a card
        // listed twice gets one row.
        if (card == nullptr || shown->contains(card)) continue;
        // Type 3 offers cards that have an extra info entry, whatever their star; the other types
        // go by star alone.
        const bool offered = refineType_ == kFmClean ? hasExtraInfo(card) : CardOrder::starOf(card) > kMinStarExclusive;
        if (offered) shown->push(card);
    }
    return shown;
}

void RefineChooseCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // Read first, because the title, the return screen and the set of offered cards depend on it.
    refineType_ = growth()->getRefineType();
    eng::List* entries = eng::List::create();
    for (const char* key : {kTitleMenuStar, kTitleMenuCd, kTitleMenuLv, kTitleMenuTime, kTitleMenuIngroup})
        entries->push(eng::Text::create(text(key)));
    const bool toCards = refineType_ == kCardRefine;
    ScreenTitle::setUp(this, text(titleKeyOf(refineType_)), toCards ? "RefineCardLayer" : "RefineFMLayer",
                       toCards ? "refineCardLayer.ccbi" : "refineFMLayer.ccbi", entries);
    if (TitleLayer* bar = titleBar()) bar->updateMenu(kShownSortEntry);

    // A working copy: ticking a row changes only this list, so the growth model keeps its earlier
    // selection until a preview answer arrives.
    chosen_ = eng::List::create();
    if (eng::List* chosen = growth()->getSelectList()) chosen_->append(chosen);
    pick_ = growth()->getHero();
    // Nothing chosen yet means nothing to confirm; rowTouched turns the button on again.
    if (picksMany() ? chosen_->empty() : pick_ == nullptr) enableConfirm(false);

    setCards(offeredCards());
    RefineCardOrder::refineOrder(getCards());
    // Must follow the sort, which would scatter the chosen cards again, and come before the table
    // is built from the list.
    chosenFirst();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdRefinePreview, &RefineChooseCardLayer::doGetRewardShow);
}

void RefineChooseCardLayer::chosenFirst()
{
    eng::List* shown = getCards();
    if (shown == nullptr) return;
    if (!picksMany()) {
        const std::size_t at = pick_ != nullptr ? shown->indexOf(pick_.get()) : eng::List::npos;
        if (at != eng::List::npos) shown->moveToFront(at);
        return;
    }
    // Chosen cards come first, in the order they are shown.
    std::size_t front = 0;
    // With A B C D shown and D, B chosen, B moves to 0 and gives B A C D, then D moves to 1 and
    // gives B D A C. As front never exceeds k, a move shifts only entries already visited, and
    // none is skipped.
    for (std::size_t k = 0; k < shown->size(); ++k) {
        // Holds a reference across the removal, since the list's own reference may be the last
        // one.
        eng::Ref<eng::Object> card = shown->at(k);
        if (!chosen_->contains(card.get())) continue;
        shown->removeAt(k);
        shown->insert(front++, card.get());
    }
}

void RefineChooseCardLayer::enableConfirm(bool enabled)
{
    if (TitleLayer* bar = titleBar()) bar->setSwordEnable(enabled);
}

void RefineChooseCardLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    if (picksMany()) {
        // Locked cards are listed but cannot be ticked for card refining, which uses them up.
        if (card->getIsLock()) {
            alert(RefineTexts::kCardLocked);
            return;
        }
        // Tested before the limit, so a card can still be unticked when the selection is full.
        if (chosen_->contains(card)) {
            (void)chosen_->removeFirst(card);
            ScreenText::show(row->getSelected(), false);
        } else if (static_cast<int>(chosen_->size()) >= kMaxChosen) {
            alert(RefineTexts::kFourCardsChosen);
            return;
        } else {
            chosen_->push(card);
            ScreenText::show(row->getSelected(), true);
        }
        enableConfirm(!chosen_->empty());
        return;
    }
    // Only one card may be picked, so the marks on the current page are cleared before the new one
    // is set. Cells that are absent or hold no such row are skipped.
    if (eng::TableView* table = currentTable()) {
        for (int idx = 0; idx < TripleTableView::kUnitsPerPage; ++idx) {
            eng::TableCell* cell = table->visibleCell(idx);
            auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
            if (shown != nullptr) ScreenText::show(shown->getSelected(), false);
        }
    }
    // A second tap on the picked card clears the pick.
    if (card == pick_.get()) {
        pick_ = nullptr;
        ScreenText::show(row->getSelected(), false);
        enableConfirm(false);
        return;
    }
    pick_ = card;
    // The loop above reaches only the current page. The neighbouring pages are reloaded after
    // pick_ has changed, in case one of them still marks the previous card.
    if (TripleTableView* view = getTableView()) {
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
    ScreenText::show(row->getSelected(), true);
    enableConfirm(true);
}

void RefineChooseCardLayer::menuDelegate(int tag)
{
    eng::List* shown = getCards();
    // A null list is accepted here, and below it gives npos, so shown is not dereferenced in that
    // case.
    RefineCardOrder::byEntry(shown, tag);
    if (Card* hero = growth()->getHero()) {
        const std::size_t at = shown != nullptr ? shown->indexOf(hero) : eng::List::npos;
        // Done after sorting, because the sort would move the hero back among the others.
        if (at != eng::List::npos) shown->moveToFront(at);
    }
    if (TripleTableView* view = getTableView()) {
        // The order changed for the whole list, so the previous, current and next pages all hold
        // outdated rows.
        for (int t : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            view->reloadView(t);
    }
}

void RefineChooseCardLayer::onClickRight()
{
    if (getIsMoving()) return;
    if (picksMany()) {
        // The screen stays open until the answer comes; doGetRewardShow then stores the selection
        // and leaves.
        RefineRequests::sendCards(kCmdRefinePreview, chosen_.get());
        return;
    }
    // Stored before the change of screen, so the next screen can find the hero in the model.
    growth()->setHero(pick_.get());
    changeLayerWithAction("RefineFMLayer", "refineFMLayer.ccbi");
}

void RefineChooseCardLayer::doGetRewardShow(eng::Object* answer)
{
    // Only card refining asks for a preview; the FM pickers ignore one.
    eng::Ref<eng::Text> body = AnswerBody::copyOf(answer);
    if (body == nullptr || !picksMany()) return;
    eng::List* rewards = eng::List::create();
    (void)RefineRewards::read(*body, *rewards);
    growth()->setRefineRewardList(rewards);
    // The model gets a list of its own rather than chosen_, so ticks made while this screen slides
    // out do not alter the stored selection.
    eng::List* chosen = eng::List::create();
    chosen->append(chosen_.get());
    growth()->setSelectList(chosen);
    // Comes last because the card refining screen draws its slots from the stored selection and
    // rewards as soon as it loads.
    changeLayerWithAction("RefineCardLayer", "refineCardLayer.ccbi");
}

const char* RefineChooseCardLayer::textRightMenuItemLabel()
{
    // Kept in a member so that the returned pointer outlives this call; the next call may replace
    // the buffer.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
