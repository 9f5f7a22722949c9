/*
 * Lets the player edit a copy of the tournament line-up and hands it to the model once the server
 * has agreed. Loading copies the role's cards and the current line-up, touches change chosen_
 * alone, and saving sends the ids in chosen_. The answer then writes chosen_ back to the member
 * entry, the model and the card locks. Cards are matched by player card id rather than by pointer
 * throughout the editing, and the candidates are reordered before each build of the paged list,
 * which shows them in that order.
 */
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"

#include "View/Card/SelectDiyLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "models/Card.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/AnswerBody.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/ParseUtil.h"
#include "util/RequestBody.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

constexpr const char* kRoomName = "FiveMonsterReadyLayer";
constexpr const char* kRoomCcbi = "fiveMonsterReadyLayer.ccbi";

FiveMonsterModel* model()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

std::string idOf(const Card* card)
{
    return card != nullptr ? TextValue::of(card->getPlayerCardId()) : std::string();
}

/// The role's own entry among the team members, or null.
Fives* ownMember()
{
    // An empty own id ends the search at once; otherwise it would match a member whose id is empty
    // too.
    Player* me = role();
    const std::string self = me != nullptr ? TextValue::of(me->getPlayerId()) : std::string();
    eng::List* mates = model()->getTeamMate();
    if (self.empty() || mates == nullptr) return nullptr;
    for (eng::Object* entry : *mates) {
        auto* mate = static_cast<Fives*>(entry);
        if (TextValue::of(mate->getRoleID()) == self) return mate;
    }
    return nullptr;
}

// Replaces the contents of `target` in place, so other holders of that list see the change. The
// copy is taken before the clear so that nothing is lost if both arguments are the same list. A
// null target is skipped, but `from` must not be null.
void refill(eng::List* target, const eng::List* from)
{
    if (target == nullptr) return;
    eng::Ref<eng::List> copy(from->snapshot());
    target->clear();
    for (eng::Object* entry : *copy) target->push(entry);
}

}  // namespace

FiveMonsterChooseCardLayer::~FiveMonsterChooseCardLayer()
{
    // The save's answer is observed with this object as receiver, so the registration has to go
    // before the object does.
    eng::Notifications::shared().forgetAll(this);
}

void FiveMonsterChooseCardLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text("text_info_188")));
    ScreenTitle::setUp(this, ScreenText::text("title_five_10"), kRoomName, kRoomCcbi, entries);

    Player* me = role();
    // A snapshot, because the sorting and moving below would otherwise reorder the role's own card
    // list.
    setCards(me != nullptr && me->getCardList() != nullptr ? me->getCardList()->snapshot() : eng::List::create());
    chosen_ = model()->getMyCards() != nullptr ? model()->getMyCards()->snapshot() : eng::List::create();
    candidateCount_ = static_cast<int>(getCards()->size());
    // The sort has to come before the line-up is moved up, or it would scatter those cards again.
    // The list holds all the role's cards at this point, so searching it by id is enough and no
    // lookup among the owned cards is needed.
    CardOrder::star(getCards());
    chosenToFront(false);

    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
    observeCommand(this, kCmdFiveChangeCards, &FiveMonsterChooseCardLayer::doGotChanged);
}

// Compares ids, since the line-up and the candidates may hold different objects for one card. A
// null card or an empty id yields npos.
std::size_t FiveMonsterChooseCardLayer::chosenIndexOf(const Card* card) const
{
    const std::string id = idOf(card);
    if (id.empty()) return eng::List::npos;
    for (std::size_t k = 0; k < chosen_->size(); ++k) {
        if (idOf(chosen_->at<Card>(k)) == id) return k;
    }
    return eng::List::npos;
}

void FiveMonsterChooseCardLayer::chosenToFront(bool owned)
{
    eng::List* candidates = getCards();
    Player* me = role();
    eng::Map* dict = owned && me != nullptr ? me->getCardDict() : nullptr;
    // Walks backwards because each card goes to the very top: with A, B, C chosen, C is moved
    // first, then B, then A, which leaves A, B, C leading. The test happens before the decrement,
    // so the unsigned index stops cleanly at 0 and an empty line-up skips the loop.
    for (std::size_t k = chosen_->size(); k-- > 0;) {
        const std::string id = idOf(chosen_->at<Card>(k));
        if (id.empty()) continue;
        if (owned) {
            // The filter may have left the card out: it leads the list all the same.
            Card* own = dict != nullptr ? dict->get<Card>(id) : nullptr;
            if (own == nullptr) continue;
            // Holds the card across the removal, when the candidates' reference to it is gone and
            // the insertion has not yet happened.
            eng::Ref<Card> keep(own);
            candidates->removeFirst(own);
            candidates->insert(0, own);
            continue;
        }
        for (std::size_t at = 0; at < candidates->size(); ++at) {
            if (idOf(candidates->at<Card>(at)) != id) continue;
            candidates->moveToFront(at);
            // Stops at the first match; the move has shifted the entries, so the scan's position
            // no longer means the same card.
            break;
        }
    }
}

bool FiveMonsterChooseCardLayer::isMarked(Card* card) const
{
    return chosenIndexOf(card) != eng::List::npos;
}

void FiveMonsterChooseCardLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    const std::size_t at = chosenIndexOf(card);
    eng::Sprite* mark = row->getSelected();
    if (at != eng::List::npos) {
        if (mark != nullptr) mark->setVisible(false);
        // Removed by position, as the object in chosen_ need not be the one that was touched.
        chosen_->removeAt(at);
    } else {
        // A sixth card is refused without a word: the line-up holds five.
        if (static_cast<int>(chosen_->size()) >= kLineUpCap) return;
        if (mark != nullptr) mark->setVisible(true);
        chosen_->push(card);
    }
    if (TitleLayer* bar = titleBar()) {
        bar->updateLeftInfo();
        // The flag follows the line-up's size: removing the last card passes false, adding one
        // again passes true.
        bar->setSwordEnable(!chosen_->empty());
    }
}

void FiveMonsterChooseCardLayer::menuDelegate(int)
{
    Player* me = role();
    if (me == nullptr || me->getCardList() == nullptr) return;
    (void)SelectDiyLayer::openOn(me->getCardList(), getCards(), this);
}

void FiveMonsterChooseCardLayer::selectDone()
{
    // Runs before the count is taken, since it can add cards back: if the filter leaves 10
    // candidates and 2 chosen cards are not among them, the count becomes 12.
    chosenToFront(true);
    candidateCount_ = static_cast<int>(getCards()->size());
    buildTableView();
    // Fetched after the rebuild, so the setting reaches the view that is now in place.
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

void FiveMonsterChooseCardLayer::onClickRight()
{
    std::string body = RequestBody::withPlayerId();
    // The count goes before the ids and must equal the number of strings that follow; both come
    // from chosen_, and an entry without an id still writes an empty string.
    ParseUtil::writeShort(body, static_cast<short>(chosen_->size()));
    for (eng::Object* entry : *chosen_) ParseUtil::writeString(body, idOf(static_cast<Card*>(entry)));
    SocketClient::shareSocketClient()->sendData(kCmdFiveChangeCards, body);
}

const char* FiveMonsterChooseCardLayer::textRightMenuItemLabel()
{
    // Kept in a member because the returned pointer refers to its characters; a local string would
    // be gone on return. The pointer holds until the next call assigns the caption anew.
    rightCaption_ = ScreenText::text("menu_8");
    return rightCaption_.c_str();
}

void FiveMonsterChooseCardLayer::doGotChanged(eng::Object* answer)
{
    // A refused save must not lock cards the server did not take; a body
    // without a result is the older answer, which meant done.
    const std::optional<unsigned char> result = AnswerBody::resultOf(answer);
    if (result && *result == 0) return;
    if (Fives* me = ownMember()) {
        if (me->getCardList() != nullptr) refill(me->getCardList(), chosen_.get());
    }
    eng::List* lineUp = model()->getMyCards();
    if (lineUp != nullptr) {
        // Unlocking comes before locking, because a card may be in both line-ups. Going from A, B
        // to B, C unlocks A and B, then locks B and C; the other way round B would end up
        // unlocked. It also has to precede the refill, which drops the old entries from this list.
        for (eng::Object* entry : *lineUp) static_cast<Card*>(entry)->setIsLock(false);
    }
    for (eng::Object* entry : *chosen_) static_cast<Card*>(entry)->setIsLock(true);
    refill(lineUp, chosen_.get());
    changeLayerWithAction(kRoomName, kRoomCcbi);
}
