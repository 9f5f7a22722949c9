#pragma once
#include <string>

/// The checks the tower screens run before a tower fight or an occupation,
/// over the tower model's state. Static operations only; main thread.
class MusouAttackRule {
public:
    /// What became of a touched position.
    enum class Outcome {
        Sent,       ///< a free position: 470 went out at once
        Refused,    ///< a held position that cannot be attacked now; show alertText
        OpenScene,  ///< a held position to attack: open the tower scene in occupy mode
    };
    /// An outcome with the text of its one-button alert (Refused only).
    struct Verdict {
        Outcome outcome = Outcome::Refused;
        std::string alertText;
    };

    /// True when the player has the one musou point a pass fight or an
    /// attack costs.
    static bool hasPointForFight();
    /// The question shown without a point: alert_info_64 with the gold of one point.
    static std::string buyOnePointText();
    /// True when the position held ranks above `position` of the tower
    /// fought (a higher tower, or the same tower and a lower position
    /// number): the player is asked before going on.
    static bool holdsBetterPosition(int position);
    /// Takes or attacks `position` of the tower fought: sets it as the
    /// position fought, sends 470 for a free one, refuses a held one in its
    /// cool-down, its protection or held by the player, and otherwise sets
    /// the holder as the opponent.
    static Verdict attackPosition(int position);
};
