/*
 * Reads one guild technology from a server body and links it to its configuration row.
 */
#include "models/Guild/GuildTech.h"

#include "engine/core/Log.h"
#include "models/ConfigDataModel.h"
#include "util/RecordFields.h"

bool GuildTech::initWithData(eng::Text* body)
{
    const bool whole = body != nullptr && RecordFields::i32(*body, techId_) && RecordFields::i32(*body, techLev_) &&
                       RecordFields::i32(*body, myTechLev_);
    if (!whole) {
        eng::log("GuildTech: technology record cut short, its remaining fields are kept");
        return false;
    }
    // The lookup needs the id just read, so it follows the completeness check.
    data_ = ConfigDataModel::shareConfigDataModel()->getGuildTechData(techId_);
    return true;
}
