#pragma once
#include <vector>

namespace eng {
class Action;
class List;
}  // namespace eng
class BattleAction;
class BattleCard;
class BattleController;
class BattleTech;
class BattleTurn;

/// Builds one turn of the battle scene into one action sequence: the
/// opponent's placements, the technologies, every action with its skill
/// effects, hits, numbers, buffs and card moves, the hit points of both
/// participants, the table return, the ending and the banner. Building
/// already moves the rows' shown windows and readies returns from the
/// tomb, as the later steps of the turn expect. One builder per turn; it
/// refers to the scene's layers, which the scene keeps. Main thread only.
class BattleTurnPlayback {
public:
    /// A skill action of these ids also hits the attacker.
    static constexpr int kSpecialSkillFirst = 351;
    static constexpr int kSpecialSkillLast = 360;
    static constexpr int kSpecialSkill2First = 861;
    static constexpr int kSpecialSkill2Last = 870;
    /// Waits after a table scroll, a placement and the card moves.
    static constexpr float kScrollWaitSeconds = 0.5f;
    static constexpr float kPlacedWaitSeconds = 0.5f;
    static constexpr float kHandMoveWaitSeconds = 0.2f;
    static constexpr float kTableMoveWaitSeconds = 0.5f;

    /// `turnIndex` 0 for the own turn, 1 for the opponent's.
    BattleTurnPlayback(BattleController& scene, int turnIndex) : scene_(scene), turnIndex_(turnIndex) {}

    /// The whole turn; its last step calls the scene's finish of the turn.
    eng::Action* processBattleTurn(BattleTurn* turn);
    /// The steps of one technology.
    eng::List* processBattleTech(BattleTech* tech);
    /// The steps of one action.
    eng::List* processBattleAction(BattleAction* action);
    /// The steps of skill phase 0 or 1 over `targets` (BattleCard);
    /// `big` is set by a large skill effect on a target.
    eng::List* processSkill(BattleCard* attacker, eng::List* targets, BattleAction* action, bool& big, int phase);

    /// Some step scrolled a table away from its first slot.
    bool getIsTableMoved() const { return isTableMoved_; }
    /// An action of this skill id also hits its attacker.
    static bool isSpecialSkill(int skillId);

private:
    /// The scroll to `index` and its wait onto `steps`; the table counts as moved.
    void addTableScroll(eng::List* steps, int index);
    /// The scroll of the shared rule over `touched`, or nothing.
    void addScrollOver(eng::List* steps, const std::vector<BattleCard*>& touched);
    /// The scroll to `card` when it lies on the table out of sight.
    void addScrollToCard(eng::List* steps, BattleCard* card);
    void addCardMoves(eng::List* steps, const std::vector<BattleCard*>& targets);
    void addPlayerHp(eng::List* steps, BattleAction* action);
    /// A sound effect as an instant step.
    static eng::Action* soundStep(const char* file);

    BattleController& scene_;
    int turnIndex_;
    bool isTableMoved_ = false;
};
