/*
 * Feeds the plain guild list with a snapshot of the role's applications, so a change in the model
 * shows only once refresh() takes a new one.
 */
#include "View/Guild/GuildMyApplyedLayer.h"

#include "models/GuildModel.h"
#include "util/GameConstants.h"

bool GuildMyApplyedLayer::init()
{
    if (!GuildTableLayer::init()) return false;
    tempList_ = GuildModel::sharedGuildModel()->getMyApplyList()->snapshot();
    return true;
}

const char* GuildMyApplyedLayer::titleKey() const
{
    return kTitleGuildMyApplyList;
}

void GuildMyApplyedLayer::refresh()
{
    tempList_ = GuildModel::sharedGuildModel()->getMyApplyList()->snapshot();
    // Brought in line with the new snapshot before the reload asks for the row count.
    rows_ = static_cast<int>(tempList_->size());
    if (table_ != nullptr) table_->reload();
}
