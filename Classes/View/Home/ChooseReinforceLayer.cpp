/*
 * Lets the player pick a reinforcement card from their cards and asks the server to set it.
 * onNodeLoaded copies the card list, puts the current card first, sorts the rest and builds the
 * table; menuDelegate sorts again by another figure. chosen_ holds the picked card and
 * lastChooseNode_ the row showing its mark, and the two have to be kept in step. onClickRight only
 * sends the request: the player's data changes in doSetAid, once the server has agreed.
 */
#include "View/Home/ChooseReinforceLayer.h"

#include <functional>

#include "View/Card/SelectUnitNode.h"
#include "View/Home/TopBarLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using ScreenText::text;

// The edition's own tutorial picture after a reinforcement choice.
constexpr int kEditionGuidePicture = 0;

using Figure = int (*)(const Card*);

int attackOf(const Card* card)
{
    return card->getAttack();
}
int hpOf(const Card* card)
{
    return card->getHp();
}
int levelOf(const Card* card)
{
    return card->getLevel();
}
int createTimeOf(const Card* card)
{
    return card->getCreateTime();
}
// Serves as the second figure where none is wanted: both sides tie and the card id decides.
int none(const Card*)
{
    return 0;
}

// Descending on the first figure, then on the second, then card id ascending.
std::function<bool(eng::Object*, eng::Object*)> order(Figure first, Figure second)
{
    // With attack first and stars second, two cards of 300 attack are ordered by stars, and if
    // those match too, the lower id comes first. The figures are captured by value, so the
    // comparison can outlive this call.
    return [first, second](eng::Object* a, eng::Object* b) {
        auto* x = static_cast<Card*>(a);
        auto* y = static_cast<Card*>(b);
        if (first(x) != first(y)) return first(x) > first(y);
        if (second(x) != second(y)) return second(x) > second(y);
        return CardOrder::cardIdOf(x) < CardOrder::cardIdOf(y);
    };
}

// The card at the head stays there; the rest are sorted.
void sortAfterFirst(eng::List* cards, const std::function<bool(eng::Object*, eng::Object*)>& less)
{
    // With the head fixed, a list of two has just one card left to place, so there is nothing to
    // sort.
    if (cards == nullptr || cards->size() < 3) return;
    // The reference keeps the card alive between its removal and its return, while the list
    // doesn't hold it.
    eng::Ref<eng::Object> first = cards->at(0);
    cards->removeAt(0);
    cards->sort(less);
    cards->insert(0, first.get());
}

}  // namespace

ChooseReinforceLayer::~ChooseReinforceLayer()
{
    eng::Notifications::shared().forgetAll(this);
}

// Compares the objects themselves, not their ids, so the table must list the same card objects
// that chosen_ points to. Null is not marked, even while nothing is chosen.
bool ChooseReinforceLayer::isMarked(Card* card) const
{
    return card != nullptr && card == chosen_.get();
}

int ChooseReinforceLayer::rowType() const
{
    return SelectUnitNode::kTypeCdTurn;
}

void ChooseReinforceLayer::setLastChooseNode(SelectUnitNode* value)
{
    lastChooseNode_ = value;
}

void ChooseReinforceLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    Card* current = role != nullptr ? role->getReinforceCard() : nullptr;
    // Starting with the current card lets the player confirm without tapping a row first.
    chosen_ = current;
    // A separate list of the same card objects, so that sorting here doesn't reorder the player's
    // own list.
    eng::List* cards = eng::List::create();
    if (role != nullptr && role->getCardList() != nullptr) {
        for (std::size_t k = 0; k < role->getCardList()->size(); ++k) cards->push(role->getCardList()->at(k));
    }
    // The current reinforcement card heads the list and stays there.
    if (current != nullptr && cards->contains(current)) {
        cards->removeFirst(current);
        cards->insert(0, current);
    }
    // Must come before sortData and buildTableView, as sortData works on the list stored here.
    setCards(cards);

    eng::List* entries = eng::List::create();
    // The order must match the figure tables in menuDelegate, which picks its sort by the entry's
    // index.
    for (const char* key : {kTitleMenuStar, kTitleMenuAtt, kTitleMenuHp, kTitleMenuLv, kTitleMenuTime}) {
        entries->push(eng::Text::create(text(key)));
    }
    ScreenTitle::setUp(this, text(kTitleChooseReinforce), "HomeLayer", "homeLayer.ccbi", entries);
    sortData();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();

    eng::Notifications& centre = eng::Notifications::shared();
    observeCommand(this, kCmdSetAid, &ChooseReinforceLayer::doSetAid);
    centre.observe(this, &ChooseReinforceLayer::guideSelect, guideStepName(15));
    centre.observe(this, &ChooseReinforceLayer::onClickRight, guideStepName(16));
}

// Gives the same order as menu entry 0, so the screen opens sorted by stars.
void ChooseReinforceLayer::sortData()
{
    sortAfterFirst(getCards(), order(&CardOrder::starOf, &none));
}

void ChooseReinforceLayer::menuDelegate(int index)
{
    // The two tables are read in pairs: index 1 sorts by attack and then stars, index 3 by level
    // alone. A new menu entry needs a figure in both and a higher bound in the check below.
    static const Figure kFirst[] = {&CardOrder::starOf, &attackOf, &hpOf, &levelOf, &createTimeOf};
    static const Figure kSecond[] = {&none, &CardOrder::starOf, &CardOrder::starOf, &none, &none};
    if (index < 0 || index >= 5) return;
    sortAfterFirst(getCards(), order(kFirst[index], kSecond[index]));
    if (TripleTableView* view = getTableView()) {
        // The rows are filled anew: the chosen card's row is found again.
        lastChooseNode_ = nullptr;
        // A new order can change the cards on each page, so the neighbouring tables are refilled
        // along with the current one.
        view->reloadView(TripleTableView::kPrevTableTag);
        view->reloadView(TripleTableView::kCurTableTag);
        view->reloadView(TripleTableView::kNextTableTag);
    }
}

void ChooseReinforceLayer::rowShown(Card* card, SelectUnitNode* row)
{
    // Restores the link that menuDelegate cleared, so that mark can later hide the mark on the
    // right row.
    if (card != nullptr && card == chosen_.get()) lastChooseNode_ = row;
}

void ChooseReinforceLayer::mark(Card* card, SelectUnitNode* row)
{
    // The old mark is hidden before the new one is shown; in the reverse order, marking the same
    // row twice would leave it unmarked.
    if (lastChooseNode_ != nullptr && lastChooseNode_->getSelected() != nullptr) {
        lastChooseNode_->getSelected()->setVisible(false);
    }
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(true);
    chosen_ = card;
    // The row may be null when the card has no visible cell. The choice still counts, and rowShown
    // can supply the row later.
    lastChooseNode_ = row;
}

void ChooseReinforceLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // Tapping the marked row takes the choice back, after which onClickRight sends nothing until
    // another card is picked.
    if (row->getSelected() != nullptr && row->getSelected()->isVisible()) {
        row->getSelected()->setVisible(false);
        chosen_ = nullptr;
        lastChooseNode_ = nullptr;
    } else {
        mark(card, row);
    }
    if (TitleLayer* title = titleBar()) title->updateLeftInfo();
}

void ChooseReinforceLayer::guideSelect(eng::Object*)
{
    constexpr int kGuideRow = 1;
    // Rows count from 0, so this is the second row of the current page.
    Card* card = cardAt(cardIndexOnPage(kGuideRow));
    // With a single card there is no second row to point at.
    if (card == nullptr) return;
    SelectUnitNode* row = nullptr;
    if (eng::TableView* table = currentTable()) {
        if (eng::TableCell* cell = table->visibleCell(kGuideRow)) {
            // A missing cell or one of another kind leaves the row null, and the card is still
            // chosen.
            row = dynamic_cast<SelectUnitNode*>(cell->childByTag(kRowTag));
        }
    }
    mark(card, row);
    if (TitleLayer* title = titleBar()) title->updateLeftInfo();
}

void ChooseReinforceLayer::onClickRight()
{
    if (chosen_ == nullptr) return;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    std::string body;
    // The player id goes before the card id, and the order is part of the message. Nothing changes
    // locally here; the answer arrives in doSetAid.
    ParseUtil::writeString(body, role != nullptr ? TextValue::of(role->getPlayerId()) : std::string());
    ParseUtil::writeString(body, TextValue::of(chosen_->getPlayerCardId()));
    SocketClient::shareSocketClient()->sendData(kCmdSetAid, body);
}

void ChooseReinforceLayer::doSetAid(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char result = 0;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    // An unreadable answer or any result but 1 skips the whole update, leaving the choice as it
    // was for another try.
    if (body != nullptr && ParseUtil::readByte(*body, result) && result == 1 && role != nullptr && chosen_ != nullptr) {
        // Held by reference because the player's hold on the old card may end with the next line,
        // and its lock is still to be updated.
        eng::Ref<Card> old = role->getReinforceCard();
        role->setReinforceCard(chosen_.get());
        chosen_->setIsLock(true);
        // The old card stays locked if it is still in use elsewhere. The check runs after the
        // swap, so it sees the new reinforcement card. Choosing the same card again skips this and
        // keeps its lock.
        if (old != nullptr && old.get() != chosen_.get()) old->setIsLock(role->checkCardInUse(old.get()));
        if (MainGameController* main = MainGameController::sharedMainGameController()) {
            if (TopBarLayer* bar = main->getTopBarLayer()) bar->updateReinforce();
        }
        chosen_ = nullptr;
        changeLayerWithAction("HomeLayer", "homeLayer.ccbi");
    }
    if (auto* scene = BaseController::running()) scene->showGuidePicQX(kEditionGuidePicture);
}

const char* ChooseReinforceLayer::textRightMenuItemLabel()
{
    // Kept in a member because the caller gets a bare pointer, which would dangle if the text were
    // a local. It holds until the next call replaces the text.
    rightCaption_ = text(kMenu5);
    return rightCaption_.c_str();
}

const char* ChooseReinforceLayer::textLeftInfoLabel()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    Card* current = role != nullptr ? role->getReinforceCard() : nullptr;
    if (current == nullptr) {
        leftInfo_ = text(kLeftInfo8);
    } else {
        CardData* data = current->getCardData();
        // Two lines: the caption, then the card's name and level, such as "Name(Lv12)". A card
        // without config data shows just the level part. As above, the member keeps the returned
        // pointer valid.
        leftInfo_ =
            eng::formatString("%s\n%s(Lv%d)", text(kLeftInfo8).c_str(),
                              data != nullptr ? TextValue::of(data->getName1()).c_str() : "", current->getLevel());
    }
    return leftInfo_.c_str();
}
