#include "View/Evolve/SkillNextLayer.h"

#include "View/ScreenTitle.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

void SkillNextLayer::onNodeLoaded(eng::Node* node, eng::NodeLoader* loader)
{
    SlideInLayer::onNodeLoaded(node, loader);
    // Not the bar's delegate: the screen has no buttons of its own.
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleGuildSearch), "GuildListLayer", "guildListLayer.ccbi");
    loadLayerWithAction();
}
