#include "HubRoad.h"

#include "RoadFight.h"
#include "TapTargets.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"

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
