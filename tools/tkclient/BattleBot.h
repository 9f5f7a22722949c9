#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class List;
class Node;
}  // namespace eng
class BattleController;
class BattleLayer;

namespace tkclient {

class Trace;

/// Fights the battle on the running battle scene like a player, through
/// the real touch dispatcher: it taps the talks away and the speed button
/// once; then each turn it taps up to five ready hand cards onto the row,
/// one after the other once each has landed, and hands the turn in with
/// the button shown (turn over, or next turn without a card); with
/// `automatic` it taps automatic play once instead and only watches. It
/// waits out each playback and writes one trace line per turn played
/// (the cards laid down, both hit points, the skills used, the deaths),
/// taps the result after its bounce and is done once the scene the
/// result leads to has settled. Reused by every goal that fights. Owned
/// by the bot; main thread.
class BattleBot {
public:
    enum class Status { Fighting, Done, Failed };
    /// Taps a point in design coordinates with a word for the trace.
    using Tap = std::function<void(float x, float y, const std::string& what)>;

    BattleBot(Trace& trace, Tap tap, bool automatic);

    /// One decision after a frame, when the bot's last tap has settled.
    void afterFrame();
    Status status() const { return status_; }
    /// Why the fight failed, or what it ended on.
    const std::string& message() const { return message_; }
    /// What the fight waits for, for a time-out's message.
    std::string waitingFor() const;
    /// 1 won, 2 lost, 0 not decided yet.
    int result() const { return result_; }
    /// "1 turn", "3 turns".
    static std::string turnCount(int turns);
    /// Turn pairs played so far.
    int turnsPlayed() const { return turnsPlayed_; }

private:
    enum class Step { Opening, Choosing, Playing, Result, Leaving };

    void stepOpening(BattleController& scene, BattleLayer& screen);
    void stepChoosing(BattleController& scene, BattleLayer& screen);
    void stepPlaying(BattleController& scene, BattleLayer& screen);
    void stepResult(BattleController& scene);
    void stepLeaving();
    /// A talk is up: it is tapped away (true).
    bool tapTalk(BattleController& scene);
    /// The own turn may be chosen and handed in now.
    static bool inputOpen(const BattleLayer& screen);
    void tapNode(const eng::Node* node, const std::string& what);
    /// The trace line of the turn list just played, with the hit points
    /// last noted.
    void traceTurns();
    /// Both sides' hit points as they stand now.
    void noteHitPoints();
    void fail(const std::string& message);

    Trace& trace_;
    Tap tap_;
    bool automatic_;
    Status status_ = Status::Fighting;
    Step step_ = Step::Opening;
    std::string message_;
    bool speedTapped_ = false;
    bool autoTapped_ = false;
    int cardsTapped_ = 0;
    int turnsPlayed_ = 0;
    int result_ = 0;
    int ownHp_ = 0;
    int oppHp_ = 0;
    unsigned long long stepFrame_ = 0;
    /// The turn list whose playback is being watched, and the last one traced.
    eng::Ref<eng::List> watched_;
    eng::Ref<eng::List> traced_;
};

}  // namespace tkclient
