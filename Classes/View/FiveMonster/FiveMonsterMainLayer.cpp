#include "View/FiveMonster/FiveMonsterMainLayer.h"

#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "models/FiveMonsterModel.h"
#include "util/ScreenText.h"

namespace {

using ScreenText::show;

bool hasFeaturedPlayers()
{
    eng::List* fives = FiveMonsterModel::sharedFiveMonsterModel()->getFives();
    return fives != nullptr && fives->size() > 0;
}

}  // namespace

bool FiveMonsterMainLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_fivesNode", _fivesNode) || bind("_menu1Node", _menu1Node) || bind("_fiveInfoLabel", _fiveInfoLabel);
}

void FiveMonsterMainLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    const bool featured = hasFeaturedPlayers();
    show(_fivesNode, featured);
    show(_menu1Node, featured);
    show(_fiveInfoLabel, !featured);
    SlideInLayer::onNodeLoaded(node, loader);
}

int FiveMonsterMainLayer::guidePicture() const
{
    return hasFeaturedPlayers() ? kPictureWithPlayers : kPictureWithoutPlayers;
}
