/*
 * Gives the roads their shared moves: tapping nodes and picker rows, typing, following a fight and
 * walking back to the hub. Each helper does at most one small step per call and returns at once,
 * so a road calls it again on later frames until it reports true. A false can mean either "not
 * yet" or "failed"; status_ tells them apart.
 */
#include "HubRoad.h"

#include "MainScreen.h"
#include "RoadFight.h"
#include "TapTargets.h"
#include "View/BaseLayer.h"
#include "View/Card/CardPickerLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/HomeLayer.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "util/TripleTableView.h"

namespace tkclient {

unsigned long long HubRoad::firstFrame()
{
    return eng::Clock::shared().frameIndex();
}

bool HubRoad::fightOn(RoadFight& fight, const std::string& stall)
{
    constexpr unsigned long long kStallFrames = 60 * 60;
    switch (fight.afterFrame()) {
        case RoadFight::State::Waiting:
            // The limit is 3600 frames from the last markStep(), so a road must mark its step when
            // it starts waiting. Once the fight reports Fighting, no limit applies here.
            if (!stall.empty() && framesInStep() > kStallFrames) fail(stall);
            return false;
        case RoadFight::State::Fighting:
            return false;
        case RoadFight::State::Failed:
            fail(fight.message());
            return false;
        case RoadFight::State::Done:
            return true;
    }
    return false;
}

bool HubRoad::tapPickerRow(CardPickerLayer* picker, int row, const std::string& what)
{
    // Right of a row's card head, on its bar.
    constexpr float kRowBarX = 200;
    TripleTableView* rows = picker->getTableView();
    eng::TableView* table = rows != nullptr ? rows->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    // Only the height comes from the row; the tap's x is fixed so that it misses the card head.
    const std::optional<eng::Point> centre = table != nullptr ? TapTargets::rowCentre(table, row) : std::nullopt;
    if (!centre) return false;
    tap(kRowBarX, centre->y, what);
    return true;
}

bool HubRoad::towardHub()
{
    // Frames between two taps while the screens slide.
    constexpr unsigned long long kFramesBetweenTaps = 30;
    if (settledMainScreen<HomeLayer>() != nullptr) return true;
    const unsigned long long now = eng::Clock::shared().frameIndex();
    // A tap at frame 1000 allows the next one at 1030 at the earliest, which keeps a second Return
    // from hitting a screen that is already leaving.
    if (settledMainScreen<BaseLayer>() == nullptr || now - lastBackFrame_ < kFramesBetweenTaps) return false;
    lastBackFrame_ = now;
    if (eng::Node* back = mainReturnButton()) {
        const eng::Point at = TapTargets::centreOf(back);
        tap(at.x, at.y, "Return");
        return false;
    }
    BottomBarLayer* bar = MainGameController::sharedMainGameController()->getBottomBarLayer();
    tapNode(TapTargets::bySelector(bar, "onClickHome"), "the bar's home button");
    return false;
}

bool HubRoad::tapNode(eng::Node* node, const std::string& what)
{
    if (node == nullptr || !node->isVisible()) {
        fail("there is no " + what + " to tap");
        return false;
    }
    const eng::Point centre = TapTargets::centreOf(node);
    tap(centre.x, centre.y, what);
    return true;
}

bool HubRoad::typeInto(eng::EditBox* box, const std::string& text, const std::string& what)
{
    // A null box also goes through tapNode, which then fails the road.
    if (box == nullptr || !box->isEditing()) {
        tapNode(box, what);
        return false;
    }
    box->typeText(text);
    box->closeKeyboard();
    return true;
}

void HubRoad::markStep()
{
    stepFrame_ = firstFrame();
}

unsigned long long HubRoad::framesInStep() const
{
    return firstFrame() - stepFrame_;
}

}  // namespace tkclient
