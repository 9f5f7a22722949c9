/*
 * Picks the one card whose deputies are to be edited and leaves it in `DeputyModel` for
 * `DeputyCardLayer` to read. Loading copies the model's cards, sorts them by level and builds the
 * pages; the drop-down later sorts that same copy in place and reloads them. `chosen_` ties the
 * rest together: it marks its row, comes first after a new sort and decides whether the right
 * button works.
 */
#include "View/Prop/DeputyLayer.h"

#include "View/Card/SelectUnitNode.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

constexpr int kSortCd = 0;
constexpr int kSortLevel = 1;
constexpr int kSortTime = 2;
// The growth menu's entry that leads here, counted from 0.
constexpr std::size_t kDeputyMenuEntry = 9;

std::string titleText()
{
    eng::List* entries = ConfigDataModel::shareConfigDataModel()->getEvolveList();
    // The index counts from 0, so this is the menu's tenth entry. Without the list or the entry
    // the screen still opens, with an empty title and a log line.
    auto* entry = entries != nullptr ? entries->at<eng::Text>(kDeputyMenuEntry) : nullptr;
    if (entry == nullptr) {
        eng::log("DeputyLayer: the growth menu has no deputy entry; the title stays empty");
        return std::string();
    }
    return entry->str();
}

}  // namespace

DeputyLayer::~DeputyLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

bool DeputyLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_noListLabel", _noListLabel);
}

int DeputyLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

bool DeputyLayer::isMarked(Card* card) const
{
    // Compares pointers, so two cards with equal data are not mistaken for each other.
    return card != nullptr && card == chosen_.get();
}

void DeputyLayer::rowShown(Card*, SelectUnitNode* row)
{
    row->resetAboutDeputy();
    row->showAboutDeputy(1);
}

void DeputyLayer::setRightEnabled(bool enabled)
{
    if (TitleLayer* bar = titleBar()) bar->setSwordEnable(enabled);
}

void DeputyLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    for (const char* key : {kTitleMenuCd, kTitleMenuLv, kTitleMenuTime}) entries->push(eng::Text::create(text(key)));
    ScreenTitle::setUp(this, titleText(), "EvolveListLayer", "evolveListLayer.ccbi", entries);
    // Sets the drop-down to the level entry, to agree with the order the cards are given below.
    if (TitleLayer* bar = titleBar()) bar->updateMenu(kSortLevel);
    // Nothing is chosen yet, so the button starts disabled; `rowTouched` keeps it in step from
    // then on.
    setRightEnabled(false);

    eng::List* held = DeputyModel::sharedDeputyModel()->getDeputyCardList();
    // Works on a snapshot, because `menuDelegate` reorders the list and the model's own order must
    // stay untouched. No list in the model counts as an empty one, which brings up the label for
    // an empty list.
    eng::List* cards = held != nullptr ? held->snapshot() : eng::List::create();
    CardOrder::byKey(cards, &CardOrder::levelOf, false);
    setCards(cards);
    ScreenText::show(_noListLabel, cards->empty());

    buildTableView();
    if (TripleTableView* view = getTableView()) view->setTitlePageVisible(false);
    setTouchEnabled(false);
    loadLayerWithAction();
}

void DeputyLayer::menuDelegate(int tag)
{
    eng::List* cards = getCards();
    if (cards == nullptr) return;
    switch (tag) {
        case kSortCd:
            CardOrder::byKey(cards, &CardOrder::cdTurnOf, true);
            break;
        case kSortLevel:
            CardOrder::byKey(cards, &CardOrder::levelOf, true);
            break;
        case kSortTime:
            CardOrder::byKey(cards, &CardOrder::createTimeOf, true);
            // Turns the whole list round, so the time order runs against the one `byKey` gives
            // with the same flag.
            cards->reverse();
            break;
        default:
            // An unknown tag leaves the order as it is and skips the reload.
            return;
    }
    if (chosen_ != nullptr) {
        // Has to follow the sort, which would put the card back among the others. With cards 5, 3,
        // 8 after sorting and 8 chosen, the list becomes 8, 5, 3.
        const std::size_t at = cards->indexOf(chosen_.get());
        if (at != eng::List::npos) cards->moveToFront(at);
    }
    if (TripleTableView* view = getTableView()) {
        // The previous, current and next tables all draw from this one list. Reloading only the
        // current one would leave the old order on the pages beside it.
        for (int t : {TripleTableView::kPrevTableTag, TripleTableView::kCurTableTag, TripleTableView::kNextTableTag})
            view->reloadView(t);
    }
}

void DeputyLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // `toggleChoice` works on `chosen_` itself, so the button is set after it, from the new state.
    toggleChoice(chosen_, card, row);
    setRightEnabled(chosen_ != nullptr);
}

void DeputyLayer::onClickRight()
{
    // The button is disabled without a choice, but the test stays here because `setDeifyCard`
    // needs a card to hand on.
    if (getIsMoving() || chosen_ == nullptr) return;
    // Stops the list first, so that no further touch changes the choice while the screen is
    // leaving.
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(false);
    // Must come before the change of layer: `DeputyCardLayer` fetches this card while it loads and
    // offers no candidates without one.
    DeputyModel::sharedDeputyModel()->setDeifyCard(chosen_.get());
    changeLayerWithAction("DeputyCardLayer", "deputyCardLayer.ccbi");
}

const char* DeputyLayer::textRightMenuItemLabel()
{
    // The member keeps the text alive for the pointer returned; a temporary would be gone by the
    // time the caller reads it.
    rightCaption_ = text(kMenu8);
    return rightCaption_.c_str();
}
