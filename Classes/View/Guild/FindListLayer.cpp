/*
 * Supplies the inherited guild table with the model's search results and the search screen's
 * title.
 */
#include "View/Guild/FindListLayer.h"

#include "models/GuildModel.h"
#include "util/GameConstants.h"

eng::List* FindListLayer::guildList() const
{
    return GuildModel::sharedGuildModel()->getSearchList();
}

const char* FindListLayer::titleKey() const
{
    return kTitleGuildSearch;
}
