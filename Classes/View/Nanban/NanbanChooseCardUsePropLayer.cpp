/*
 * Lists the group's cards that the model's chosen prop can work on, lets the player mark targets
 * and passes the marked cards to the model once an alert is confirmed. Loading fixes the type mark
 * first, because the card filter, the touch handling and the confirm check all read it. The chosen
 * list is the shared state: touches edit it, the row marks and the left caption read it, and the
 * OK handler copies it into the model. That handler serves both the question before the use and
 * the notice after it; the success flag tells them apart.
 */
#include "View/Nanban/NanbanChooseCardUsePropLayer.h"

#include "View/Card/SelectUnitNode.h"
#include "View/Nanban/NanbanPropRow.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "scenes/BaseController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

/// The choose-type of a use on cards picked one by one.
constexpr int kOnPickedCards = 1;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

std::string alertText(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

void alert(const std::string& text, int type = 1, AlertBoxDelegate* delegate = nullptr)
{
    if (auto* scene = BaseController::running()) scene->showAlertBox(text.c_str(), type, delegate);
}

// Missing card data counts as 0 stars, so the sort still has a figure to compare; `card` itself
// must not be null.
int starOf(const Card* card)
{
    const CardData* data = card->getCardData();
    return data != nullptr ? data->getStar() : 0;
}

int cardIdOf(const Card* card)
{
    const CardData* data = card->getCardData();
    return data != nullptr ? data->getCardId() : 0;
}

}  // namespace

NanbanChooseCardUsePropLayer::~NanbanChooseCardUsePropLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

int NanbanChooseCardUsePropLayer::typeMarkOf(PropsInfo* prop)
{
    // The first match wins: target 1 means the role whatever the other two columns hold, and the
    // range counts only when the suit type is not 0. Target 2, suit type 1 and range 0 give mark
    // 2; the same row with range 3 gives mark 3.
    NanbanPropData* row = prop != nullptr ? prop->getNanbanPropData() : nullptr;
    if (row == nullptr) return kNoRow;
    if (row->getPropTaget() == 1) return kOnTheRole;
    if (row->getPropSuitType() == 0) return kOneDeadCard;
    return row->getPropSuitRange() == 0 ? kAllLivingCards : kOneLivingCard;
}

void NanbanChooseCardUsePropLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    // Both lists are replaced before the early return below, so a screen loaded without a chosen
    // prop starts with nothing listed and nothing chosen.
    chosen_ = eng::List::create();
    setTempCardList(eng::List::create());
    lastChooseNode_ = nullptr;
    isSuccess_ = false;
    NanbanModel* model = nanban();
    PropsInfo* prop = model->getChooseToUseProp();
    if (prop == nullptr) {
        eng::log("the choose prop is error");
        return;
    }
    (void)prop->initPropData();
    typeMark_ = typeMarkOf(prop);
    eng::List* group = model->getNanbanCardGroup() != nullptr ? model->getNanbanCardGroup()->getCardList() : nullptr;
    eng::List* listed = getTempCardList();
    for (std::size_t k = 0; group != nullptr && k < group->size(); ++k) {
        auto* card = group->at<Card>(k);
        if (card == nullptr) continue;
        // For mark 1, cards with health 0, 35 and 0 list the first and third; for marks 2 and 3
        // just the second. Marks 0 and 4 match neither half of the test, so the list stays empty.
        const bool dead = card->getNanbanHp() == 0;
        const bool living = card->getNanbanHp() > 0;
        if ((typeMark_ == kOneDeadCard && dead) ||
            ((typeMark_ == kAllLivingCards || typeMark_ == kOneLivingCard) && living)) {
            listed->push(card);
        }
    }
    sortData();
    // Filled before the table is built, so isMarked already answers true for the listed cards. It
    // is a separate list: unmarking a card later does not remove it from the table.
    if (typeMark_ == kAllLivingCards) chosen_->append(listed);
    buildTableView();
    getTableView()->setTitlePageVisible(false);
    eng::Notifications::shared().observe(this, &NanbanChooseCardUsePropLayer::gotUsePropSuccess, kPostNanbanPropUsed);
    ScreenTitle::setUp(this, ScreenText::text(kNanbanChooseUseCard), "NanbanPropsLayer", "nanbanPropsLayer.ccbi");
    setTouchEnabled(false);
    loadLayerWithAction();
}

void NanbanChooseCardUsePropLayer::sortData()
{
    eng::List* listed = getTempCardList();
    if (listed == nullptr) return;
    // The first difference decides: a 2-star card of the current group precedes a 5-star card
    // outside it, and of two 5-star cards outside it, id 12 precedes id 30. Full ties return false
    // both ways, as a sort comparison must.
    listed->sort([](eng::Object* a, eng::Object* b) {
        const auto* left = static_cast<const Card*>(a);
        const auto* right = static_cast<const Card*>(b);
        if (left->getIsInCurGroup() != right->getIsInCurGroup()) return left->getIsInCurGroup();
        if (starOf(left) != starOf(right)) return starOf(left) > starOf(right);
        return cardIdOf(left) < cardIdOf(right);
    });
}

bool NanbanChooseCardUsePropLayer::isMarked(Card* card) const
{
    return card != nullptr && chosen_->contains(card);
}

void NanbanChooseCardUsePropLayer::rowShown(Card*, SelectUnitNode* row)
{
    row->setNanbanDetail();
}

void NanbanChooseCardUsePropLayer::unmarkShownRows()
{
    // Clears the marks on screen but leaves chosen_ alone, so the caller has to empty that itself.
    // A cell without a SelectUnitNode under the row tag is skipped.
    eng::TableView* table = currentTable();
    if (table == nullptr) return;
    for (int idx : table->visibleIndices()) {
        eng::TableCell* cell = table->visibleCell(idx);
        auto* shown = cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag)) : nullptr;
        if (shown != nullptr) ScreenText::show(shown->getSelected(), false);
    }
}

void NanbanChooseCardUsePropLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    if (typeMark_ == kAllLivingCards) {
        if (chosen_->contains(card)) {
            (void)chosen_->removeFirst(card);
            ScreenText::show(row->getSelected(), false);
        } else {
            chosen_->push(card);
            ScreenText::show(row->getSelected(), true);
        }
    } else if (chosen_->contains(card)) {
        // Touching the chosen card again takes the choice back, which leaves nothing chosen.
        ScreenText::show(row->getSelected(), false);
        chosen_->clear();
        lastChooseNode_ = nullptr;
    } else {
        if (!chosen_->empty()) {
            // The chosen card's row may have been reused for another card
            // as the pages turned: every shown mark goes, and the pages
            // either side are filled again without it.
            if (SelectUnitNode* last = lastChooseNode_.get()) ScreenText::show(last->getSelected(), false);
            unmarkShownRows();
            // Emptied before the reloads below, because isMarked reads this list and would still
            // report the old card as marked.
            chosen_->clear();
            if (TripleTableView* view = getTableView()) {
                view->reloadView(TripleTableView::kPrevTableTag);
                view->reloadView(TripleTableView::kNextTableTag);
            }
        }
        ScreenText::show(row->getSelected(), true);
        chosen_->push(card);
        lastChooseNode_ = row;
    }
    // The left caption counts chosen_, so it is refreshed after each touch; swapping one card for
    // another keeps it at 1.
    if (TitleLayer* bar = titleBar()) bar->updateLeftInfo();
}

void NanbanChooseCardUsePropLayer::onClickRight()
{
    if (getIsMoving()) return;
    // A prop for the role passes with an empty list, since it has no card to pick.
    if (chosen_->empty() && typeMark_ != kOnTheRole) {
        alert(alertText(kAlertNanban3));
        return;
    }
    PropsInfo* prop = nanban()->getChooseToUseProp();
    const std::string name = prop != nullptr ? TextValue::of(prop->getPropsName()) : std::string();
    alert(eng::text::replaceFirst(alertText(kAlertNanban9), "<n>", name), 2, this);
}

const char* NanbanChooseCardUsePropLayer::textRightMenuItemLabel()
{
    // Kept in a member because the caller gets a bare pointer, which must stay valid after the
    // return.
    rightCaption_ = ScreenText::text(kMenu5);
    return rightCaption_.c_str();
}

const char* NanbanChooseCardUsePropLayer::textLeftInfoLabel()
{
    leftInfo_ = eng::formatString("%s%d", ScreenText::text(kLeftInfo1).c_str(), static_cast<int>(chosen_->size()));
    return leftInfo_.c_str();
}

void NanbanChooseCardUsePropLayer::onClickAlertOK()
{
    if (isSuccess_) {
        changeLayerWithAction("NanbanPropsLayer", "nanbanPropsLayer.ccbi");
        return;
    }
    NanbanModel* model = nanban();
    // Marks 2 and 4 are sent unchanged, while 1 and 3 both become 1: whether the single card is
    // dead or living no longer matters here.
    model->setChoosePropType(typeMark_ == kAllLivingCards || typeMark_ == kOnTheRole ? typeMark_ : kOnPickedCards);
    // A copy: the model keeps its cards past this screen's own list.
    eng::List* cards = eng::List::create();
    cards->append(chosen_.get());
    model->setEffectCardList(cards);
    lastChooseNode_ = nullptr;
    // Takes no arguments, so the choose-type and the card list must be in the model by now.
    model->postPropEffectNanban();
}

void NanbanChooseCardUsePropLayer::gotUsePropSuccess(eng::Object*)
{
    NanbanModel* model = nanban();
    model->requestNanbanDefense();
    // Set before the alert is shown, so that its OK leads to the props screen and does not post
    // the use again.
    isSuccess_ = true;
    NanbanPropRow::takeUsedProp(model);
    if (TitleLayer* bar = titleBar()) bar->setSwordEnable(false);
    alert(alertText(kAlertNanban13), 1, this);
}
