/*
 * Turns the outcome stored in one battle card into engine actions that animate the card's widget.
 * The bump, shake and number builders look the widget up at the moment they are called, then aim
 * moves at it or ask it for its number effects. Where there is nothing to play they give an empty
 * list or null, so the caller has to accept both. The caller puts the results into its own
 * sequence and runs them.
 */
#include "View/Battle/BattleCardPresenter.h"

#include "View/Battle/CardViewOf.h"
#include "View/Card/CardNode.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "models/Battle/BattleCard.h"

CardNode* BattleCardPresenter::getCardNode() const
{
    Card* card = battleCard_ != nullptr ? battleCard_->getCard() : nullptr;
    return card != nullptr ? cardViewOf(card->getCardVO()) : nullptr;
}

int BattleCardPresenter::getCardStatus() const
{
    Card* card = battleCard_ != nullptr ? battleCard_->getCard() : nullptr;
    return card != nullptr ? card->getStatus() : -1;
}

eng::List* BattleCardPresenter::attackAction() const
{
    eng::List* steps = eng::List::create();
    CardNode* view = getCardNode();
    if (view == nullptr) return steps;
    // The side is the sign of the vertical move: side 1 gives y +10 and back, side -1 gives y -10
    // and back. The card needs no null test here, because getCardNode finds a widget only when
    // there is a card.
    const eng::Point towards(0, kBumpDistance * static_cast<float>(battleCard_->getCard()->getSide()));
    steps->push(
        eng::OnTarget::create(view, eng::Sequence::create({eng::MoveBy::create(kBumpSeconds, towards),
                                                           eng::MoveBy::create(kBumpSeconds, towards * -1.0f)})));
    steps->push(eng::Wait::create(kAfterBumpSeconds));
    return steps;
}

eng::List* BattleCardPresenter::defendAction() const
{
    eng::List* steps = eng::List::create();
    CardNode* view = getCardNode();
    BattleCardState* state = battleCard_ != nullptr ? battleCard_->getCardState() : nullptr;
    if (view == nullptr || state == nullptr || state->getAddHp() >= 0) return steps;
    const eng::Point right(kShakeDistance, 0);
    // Right 5, back, left 5, back: the offsets add up to zero, so the card ends where it stood
    // after 4 x 0.05 = 0.2 s.
    steps->push(eng::OnTarget::create(
        view, eng::Sequence::create(
                  {eng::MoveBy::create(kShakeSeconds, right), eng::MoveBy::create(kShakeSeconds, right * -1.0f),
                   eng::MoveBy::create(kShakeSeconds, right * -1.0f), eng::MoveBy::create(kShakeSeconds, right)})));
    return steps;
}

eng::Action* BattleCardPresenter::changeHpAction(bool big) const
{
    CardNode* view = getCardNode();
    BattleCardState* state = battleCard_ != nullptr ? battleCard_->getCardState() : nullptr;
    if (view == nullptr || state == nullptr || state->getAddHp() == 0) return nullptr;
    return eng::Sequence::create(view->playHpChange(state->getAddHp(), state->getRemainHp(), big));
}

eng::Action* BattleCardPresenter::changeAtkAction() const
{
    CardNode* view = getCardNode();
    BattleCardState* state = battleCard_ != nullptr ? battleCard_->getCardState() : nullptr;
    if (view == nullptr || state == nullptr || state->getAddAttack() == 0) return nullptr;
    return eng::Sequence::create(view->playAttackChange(state->getAddAttack(), state->getRemainAttack()));
}

eng::Action* BattleCardPresenter::changeAtkHpAction(bool big) const
{
    eng::Action* attack = changeAtkAction();
    eng::Action* hp = changeHpAction(big);
    if (attack == nullptr && hp == nullptr) return nullptr;
    // One of the two may still be null here, for example when only the hit points changed; it goes
    // into the list as it is.
    return eng::Sequence::create({attack, hp});
}

eng::List* BattleCardPresenter::buffAction() const
{
    Card* card = battleCard_ != nullptr ? battleCard_->getCard() : nullptr;
    if (card == nullptr) return eng::List::create();
    eng::List* actions = card->updateBuff(battleCard_->getBuffList());
    // Callers can push the result's entries without a null test, whatever updateBuff gave.
    return actions != nullptr ? actions : eng::List::create();
}
