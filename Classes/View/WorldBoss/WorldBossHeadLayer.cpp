/*
 * When its layout has loaded, sets the title and return target, then starts the entry transition.
 */
#include "View/WorldBoss/WorldBossHeadLayer.h"

#include "View/ScreenTitle.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

void WorldBossHeadLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    ScreenTitle::setUp(nullptr, ScreenText::text(kTitleGuildSearch), "GuildListLayer", "guildListLayer.ccbi");
    loadLayerWithAction();
}
