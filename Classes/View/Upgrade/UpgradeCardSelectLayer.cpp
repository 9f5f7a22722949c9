#include "View/Upgrade/UpgradeCardSelectLayer.h"

#include "engine/actions/MoveBy.h"

void UpgradeCardSelectLayer::moveBottom()
{
    if (eng::Node* panel = childByTag(kBottomPanelTag)) {
        panel->run(eng::MoveBy::create(kBottomSeconds, eng::Point(0, -kBottomDrop)));
    }
}
