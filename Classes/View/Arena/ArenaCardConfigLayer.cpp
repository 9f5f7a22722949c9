/*
 * Edits the arena team on a working list and writes it to the arena model only on confirmation.
 * onNodeLoaded fixes the mode from the group: in whole-team mode taps add to and remove from
 * selected_, while in slot mode taps change only the group's chosen card and selected_ is altered
 * in onClickRight. The candidates shown are a separate list, which is trimmed, flagged and ordered
 * before the table is built, and again when the filter reports back through selectDone. commit()
 * ends both modes and returns to the sign-up screen.
 */
#include "View/Arena/ArenaCardConfigLayer.h"

#include <algorithm>

#include "View/Card/SelectDiyLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "scenes/BaseController.h"
#include "util/CardOrder.h"
#include "util/CcbLoaderUtil.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

constexpr int kFamous = 1;
constexpr int kGold = 2;

void alert(const char* key)
{
    // Without a running scene the alert is dropped.
    if (BaseController* scene = BaseController::running()) scene->showAlertBox(key, nullptr);
}

eng::List* teamCards(ArenaCardGroup* group)
{
    return group != nullptr ? group->getCardList() : nullptr;
}

bool inTeam(ArenaCardGroup* group, const Card* card)
{
    eng::List* cards = teamCards(group);
    return cards != nullptr && cards->contains(card);
}

Player* role()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

/// Marks exactly the candidates that are in the team.
void flagTeam(eng::List* candidates, ArenaCardGroup* group, bool flagMembers)
{
    for (eng::Object* entry : *candidates) {
        auto* card = static_cast<Card*>(entry);
        // Each candidate is written, members and others alike, so no flag from an earlier showing
        // survives. With flagMembers false this clears them all.
        card->setIsInCurGroup(flagMembers && inTeam(group, card));
    }
}

/// Removes every team card but `keep` and `alsoKeep` from the candidates.
void dropTeamBut(eng::List* candidates, ArenaCardGroup* group, const Card* keep, const Card* alsoKeep)
{
    eng::List* cards = teamCards(group);
    if (cards == nullptr) return;
    for (eng::Object* member : *cards) {
        if (member != keep && member != alsoKeep) candidates->removeFirst(member);
    }
}

void toFront(eng::List* candidates, Card* card)
{
    // A null card, or one not among the candidates, changes nothing; the card is never added here.
    if (card == nullptr) return;
    const std::size_t at = candidates->indexOf(card);
    if (at != eng::List::npos) candidates->moveToFront(at);
}

}  // namespace

ArenaCardGroup* ArenaCardConfigLayer::team()
{
    return ArenaModel::sharedArenaModel()->getArenaCardGroup();
}

void ArenaCardConfigLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    ArenaCardGroup* group = team();
    // Slot mode implies that a group existed at load time; the slot branches below use the group
    // on that ground.
    slotMode_ = group != nullptr && group->getIsReplace() != 0;
    lastChooseNode_ = nullptr;
    Player* me = role();
    // The candidates are a snapshot because the steps below remove and reorder entries, which must
    // not happen to the player's own list.
    eng::List* candidates =
        me != nullptr && me->getCardList() != nullptr ? me->getCardList()->snapshot() : eng::List::create();
    selected_ = teamCards(group) != nullptr ? teamCards(group)->snapshot() : eng::List::create();

    eng::List* entries = eng::List::create();
    entries->push(eng::Text::create(ScreenText::text("text_info_188")));
    ScreenTitle::setUp(this, ScreenText::text("title_conf_card_group"), "ArenaSignUpLayer", "arenaSignUpLayer.ccbi",
                       entries);

    if (slotMode_) {
        // Cards standing in other slots are taken out, so that one card cannot fill two slots of
        // the same team.
        dropTeamBut(candidates, group, group->getChooseCard(), nullptr);
        flagTeam(candidates, group, false);
        toFront(candidates, group->getReplaceCard());
    } else {
        flagTeam(candidates, group, true);
    }
    // sortData works on getCards(), so the candidates have to be handed over first; the table is
    // built last, from the final order.
    setCards(candidates);
    sortData();
    buildTableView();
    setTouchEnabled(false);
    loadLayerWithAction();
}

void ArenaCardConfigLayer::sortData()
{
    eng::List* candidates = getCards();
    ArenaCardGroup* group = team();
    if (slotMode_ && group != nullptr && group->getReplaceCard() != nullptr && !candidates->empty()) {
        // The replaced card stays on top; the others by star.
        eng::Ref<eng::Object> first(candidates->front());
        // The local reference holds the card between removal and insertion, when the list no
        // longer does.
        candidates->removeAt(0);
        CardOrder::star(candidates);
        candidates->insert(0, first.get());
        return;
    }
    CardOrder::groupFirst(candidates);
}

void ArenaCardConfigLayer::menuDelegate(int)
{
    Player* me = role();
    if (me == nullptr || me->getCardList() == nullptr) return;
    (void)SelectDiyLayer::openOn(me->getCardList(), getCards(), this);
}

void ArenaCardConfigLayer::selectDone()
{
    eng::List* candidates = getCards();
    ArenaCardGroup* group = team();
    if (slotMode_) {
        // The replaced card is kept as well as the chosen one, so the player can still go back to
        // it after filtering.
        dropTeamBut(candidates, group, group->getChooseCard(), group->getReplaceCard());
        flagTeam(candidates, group, false);
        toFront(candidates, group->getChooseCard());
    } else {
        flagTeam(candidates, group, true);
        // The team leads the list in slot order, also where the filter
        // left its cards out.
        eng::List* cards = teamCards(group);
        Player* me = role();
        eng::Map* owned = me != nullptr ? me->getCardDict() : nullptr;
        // Walking from the last slot to the first while inserting at the front gives slot order:
        // for a team A, B, C the inserts are C, B, A and the list begins A, B, C. A size of zero
        // ends the loop at its first test.
        for (std::size_t k = cards != nullptr ? cards->size() : 0; k-- > 0;) {
            auto* member = cards->at<Card>(k);
            eng::Text* id = member != nullptr ? member->getPlayerCardId() : nullptr;
            // The player's own card object is looked up by id and preferred to the team's; the
            // team's object serves only when the player's cards do not yield one.
            Card* own = owned != nullptr && id != nullptr ? owned->get<Card>(id->str()) : nullptr;
            if (own == nullptr) own = member;
            if (own == nullptr) continue;
            // Removing before inserting keeps a card that passed the filter from appearing twice.
            candidates->removeFirst(own);
            candidates->insert(0, own);
        }
    }
    // The old row belongs to the table about to be replaced; rowShown records the new one when the
    // chosen card's row is shown.
    lastChooseNode_ = nullptr;
    buildTableView();
    if (TripleTableView* view = getTableView()) view->setViewTouchEnabled(true);
}

bool ArenaCardConfigLayer::isMarked(Card* card) const
{
    // Slot mode reads the mark from the model's chosen card, whole-team mode from the working
    // list.
    if (slotMode_) {
        ArenaCardGroup* group = team();
        return card != nullptr && group != nullptr && card == group->getChooseCard();
    }
    return selected_->contains(card);
}

void ArenaCardConfigLayer::rowShown(Card* card, SelectUnitNode* row)
{
    // The lock icon tells the team's cards here; the card's own lock is
    // left alone, for selling and feeding rely on it.
    ScreenText::show(row->_lockIcon, inTeam(team(), card));
    // Remembers a row that is shown already marked, so that rowTouched can clear it when another
    // card is picked.
    if (slotMode_ && isMarked(card)) lastChooseNode_ = row;
}

void ArenaCardConfigLayer::mark(SelectUnitNode* row, bool marked)
{
    if (row != nullptr && row->getSelected() != nullptr) row->getSelected()->setVisible(marked);
}

void ArenaCardConfigLayer::rowTouched(Card* card, SelectUnitNode* row)
{
    // The visible tick is the state that decides whether a touch adds or removes the card.
    const bool marked = row->getSelected() != nullptr && row->getSelected()->isVisible();
    if (slotMode_) {
        ArenaCardGroup* group = team();
        if (marked) {
            mark(row, false);
            lastChooseNode_ = nullptr;
            // Touching the marked row withdraws the choice; confirming then leaves the replaced
            // card out and puts nothing in its place.
            group->setChooseCard(nullptr);
            return;
        }
        // The previous mark goes off before the new one goes on, so at most one row is marked;
        // mark() accepts a null row.
        mark(lastChooseNode_.get(), false);
        mark(row, true);
        lastChooseNode_ = row;
        group->setChooseCard(card);
        return;
    }
    // Unticking is tested before the cap, so with ten cards selected a ticked row can still be
    // released while an eleventh card is refused.
    if (marked) {
        mark(row, false);
        selected_->removeFirst(card);
    } else if (static_cast<int>(selected_->size()) >= kTeamCap) {
        alert("card_7");
        return;
    } else {
        mark(row, true);
        selected_->push(card);
    }
    // The title shows the number of selected cards, which has just changed; slot mode and refused
    // touches return earlier.
    if (TitleLayer* bar = titleBar()) bar->updateLeftInfo();
}

bool ArenaCardConfigLayer::passesStarRule(Card* card)
{
    const int kind = ArenaModel::sharedArenaModel()->getMArenaType();
    const int star = CardOrder::starOf(card);
    // Three stars pass the famous arena and fail the gold one; four stars do the reverse. Any
    // other arena kind passes every card.
    if (kind == kFamous && star > kFamousTopStar) {
        alert("alert_info_129");
        return false;
    }
    if (kind == kGold && star <= kFamousTopStar) {
        alert("alert_info_128");
        return false;
    }
    return true;
}

void ArenaCardConfigLayer::onClickRight()
{
    ArenaCardGroup* group = team();
    if (group == nullptr) return;
    if (slotMode_) {
        Card* chosen = group->getChooseCard();
        Card* replaced = group->getReplaceCard();
        // The rule is checked before selected_ is touched, so a refusal leaves the selection as it
        // was.
        if (chosen != nullptr && !passesStarRule(chosen)) return;
        if (replaced != nullptr) selected_->removeFirst(replaced);
        if (chosen != nullptr) {
            // The index applies to the list after the replaced card has left it: with A, B, C, B
            // replaced at index 1 and D chosen, A, C becomes A, D, C. A negative index counts as
            // 0, and one past the end appends.
            const std::size_t at =
                std::min(static_cast<std::size_t>(std::max(group->getReplaceIndex(), 0)), selected_->size());
            selected_->insert(at, chosen);
        }
        commit();
        return;
    }
    // The first card that breaks the rule stops the confirmation, so only one alert appears.
    for (eng::Object* entry : *selected_) {
        if (!passesStarRule(static_cast<Card*>(entry))) return;
    }
    if (static_cast<int>(selected_->size()) > kTeamCap) {
        alert("card_7");
        return;
    }
    commit();
}

void ArenaCardConfigLayer::commit()
{
    // The model receives its own snapshot; handing over selected_ itself would let the clear below
    // empty the team.
    team()->setCardList(selected_->snapshot());
    selected_->clear();
    changeLayerWithAction("ArenaSignUpLayer", "arenaSignUpLayer.ccbi");
}

const char* ArenaCardConfigLayer::textRightMenuItemLabel()
{
    // The caption is kept in a member because the caller gets a bare pointer, which stays valid
    // only until the next call replaces the text.
    rightCaption_ = ScreenText::text("menu_5");
    return rightCaption_.c_str();
}

const char* ArenaCardConfigLayer::textLeftInfoLabel()
{
    if (slotMode_) return nullptr;
    leftInfo_ = ScreenText::text("left_info_1") + std::to_string(selected_->size());
    return leftInfo_.c_str();
}
