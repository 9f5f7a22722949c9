#pragma once

namespace eng {
class Action;
class List;
}  // namespace eng
class BattleCard;
class CardNode;

/// What one card of an action or technology plays on its current widget:
/// bumps, shakes, flying numbers and buff changes, as actions for the
/// playback's turn sequence (each already aimed at the widget, so the
/// sequence may run on the scene). A plain value over a card the caller
/// keeps alive. Main thread only.
class BattleCardPresenter {
public:
    explicit BattleCardPresenter(BattleCard* battleCard) : battleCard_(battleCard) {}

    /// Distance and times of the attacker's bump and the defender's shake.
    static constexpr float kBumpDistance = 10;
    static constexpr float kBumpSeconds = 0.1f;
    static constexpr float kAfterBumpSeconds = 0.3f;
    static constexpr float kShakeDistance = 5;
    static constexpr float kShakeSeconds = 0.05f;

    /// The card's current widget (tomb, table or hand), or null.
    CardNode* getCardNode() const;
    /// 0 hand, 1 chosen, 2 table, 3 dead; -1 without a card.
    int getCardStatus() const;
    /// Two steps: the bump towards the other side and back, then a wait.
    /// Empty without a widget.
    eng::List* attackAction() const;
    /// The shake of a card that lost hit points; empty otherwise.
    eng::List* defendAction() const;
    /// The flying hit-point number as one sequence; null when nothing changed.
    eng::Action* changeHpAction(bool big) const;
    /// The flying attack number as one sequence; null when nothing changed.
    eng::Action* changeAtkAction() const;
    /// Attack change, then hit-point change; null when both are null.
    eng::Action* changeAtkHpAction(bool big) const;
    /// The widget's buff effects brought to the card's buff list (zero to
    /// two actions).
    eng::List* buffAction() const;

private:
    BattleCard* battleCard_;
};
