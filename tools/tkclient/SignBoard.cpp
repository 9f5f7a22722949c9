/*
 * Walks the daily sign-in board through one small step machine, called once per frame. While
 * afterFrame returns true the board holds the turn; false hands it back with the step at None. The
 * usual path is Opening, Signing, Reward, Closing, and a day already signed goes from Opening
 * straight to Closing. What is on screen is looked up afresh on each call by popup tag, so no
 * popup pointer is kept between frames, and stepFrame_ times the waits inside a step.
 */
#include "SignBoard.h"

#include <utility>

#include "RewardPage.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/OtherSystems/SigninLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Clock.h"
#include "models/FriendModel.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

// Used both before the first tap on the board and between two tries at closing it.
constexpr unsigned long long kOpenFrames = 12;
// The day's reward follows the sign-in answer; the board stays until it
// has come or this long has passed.
constexpr unsigned long long kRewardWaitFrames = 60;

// Gives null when there is no main scene, when nothing carries the tag, or when the node under the
// tag is of another type, so callers need a single null test.
template <class T>
T* popupOf(MainGameController* main, int tag)
{
    return main != nullptr ? dynamic_cast<T*>(main->childByTag(tag)) : nullptr;
}

}  // namespace

SignBoard::SignBoard(Trace& trace, HubRoad::Tap tap) : trace_(trace), tap_(std::move(tap)) {}

// Entering the step that is already current is allowed and restarts its frame count; Reward and
// Closing use this to space out their repeated taps.
void SignBoard::enter(Step step)
{
    step_ = step;
    stepFrame_ = eng::Clock::shared().frameIndex();
}

unsigned long long SignBoard::framesInStep() const
{
    return eng::Clock::shared().frameIndex() - stepFrame_;
}

std::string SignBoard::waitingFor() const
{
    switch (step_) {
        case Step::None:
            return "nothing";
        case Step::Opening:
            return "the sign-in board to open";
        case Step::Signing:
            return "the answer to the daily sign-in";
        case Step::Reward:
            return "the sign-in reward to close";
        case Step::Closing:
            return "the sign-in board to close";
    }
    return "?";
}

bool SignBoard::afterFrame()
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // Another scene running means the popups are no longer in front, so the step is dropped here;
    // otherwise up() would go on reporting a board.
    if (main == nullptr || BaseController::running() != main) {
        step_ = Step::None;
        return false;
    }
    auto* board = popupOf<SigninLayer>(main, BaseController::kSignPopupTag);
    auto* reward = popupOf<BattleRewardLayer>(main, BaseController::kRewardPopupTag);
    FriendModel* friends = FriendModel::sharedFriendModel();
    switch (step_) {
        case Step::None:
            if (board == nullptr) return false;
            trace_.line("bot", "the sign-in board opened on day " + std::to_string(friends->getsignDays()) +
                                   (friends->getIsSigned() ? ", signed already" : ""));
            enter(Step::Opening);
            return true;
        case Step::Opening:
            if (board == nullptr) {
                step_ = Step::None;
                return false;
            }
            if (framesInStep() < kOpenFrames) return true;
            if (friends->getIsSigned()) {
                enter(Step::Closing);
                return true;
            }
            if (eng::Node* sign = TapTargets::bySelector(board, "onClickSign")) {
                const eng::Point at = TapTargets::centreOf(sign);
                tap_(at.x, at.y, "sign in");
            }
            enter(Step::Signing);
            return true;
        case Step::Signing:
            if (reward != nullptr) {
                enter(Step::Reward);
                return true;
            }
            // Both conditions must hold before the reward is given up on. If Signing began at
            // frame 1000 and the answer came at 1010 without a reward popup, the board is closed
            // from frame 1060 on.
            if (!friends->getIsSigned() || framesInStep() < kRewardWaitFrames) return true;
            enter(Step::Closing);
            return true;
        case Step::Reward: {
            if (reward == nullptr) {
                enter(Step::Closing);
                return true;
            }
            if (framesInStep() < RewardPage::kReadFrames) return true;
            trace_.line("bot", "signed in on day " + std::to_string(friends->getLastSignDays()) + ": " +
                                   RewardPage::summary(reward));
            const eng::Point goOn = RewardPage::goOn(reward);
            tap_(goOn.x, goOn.y, "the sign-in reward");
            // Stays in Reward and starts the reading time again, so a popup that is still up after
            // the tap gets another one. Only its disappearance leads on to Closing.
            enter(Step::Reward);
            return true;
        }
        case Step::Closing: {
            if (board == nullptr) {
                step_ = Step::None;
                return false;
            }
            if (framesInStep() < kOpenFrames) return true;
            if (eng::Node* close = TapTargets::bySelector(board, "onClickClose")) {
                const eng::Point at = TapTargets::centreOf(close);
                tap_(at.x, at.y, "close the sign-in board");
            }
            // Tries again 12 frames later if the board is still there; the step ends when the
            // board is gone, not when the button was tapped.
            enter(Step::Closing);
            return true;
        }
    }
    return false;
}

}  // namespace tkclient
