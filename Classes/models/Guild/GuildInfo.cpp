/*
 * Fills one guild's fields from a server body, read in the exact order of the record, and reports
 * whether the whole record was there.
 */
#include "models/Guild/GuildInfo.h"

#include "engine/core/Log.h"
#include "util/RecordFields.h"

// The texts exist from the start, so the getters return an object even before a record is read.
bool GuildInfo::init()
{
    guildId_ = eng::Text::create();
    guildName_ = eng::Text::create();
    guildDesc_ = eng::Text::create();
    guildLeaderName_ = eng::Text::create();
    return true;
}

bool GuildInfo::initWithData(eng::Text* body)
{
    // Each read stops the chain at the first field the body no longer holds.
    const bool whole = body != nullptr && RecordFields::text(*body, guildId_) &&
                       RecordFields::text(*body, guildName_) && RecordFields::i32(*body, guildLevel_) &&
                       RecordFields::i32(*body, guildPic_) && RecordFields::i32(*body, guildMember_) &&
                       RecordFields::i32(*body, guildTotalMember_) && RecordFields::i32(*body, guildRank_) &&
                       RecordFields::text(*body, guildDesc_) && RecordFields::text(*body, guildLeaderName_) &&
                       RecordFields::i32(*body, guildMode_) && RecordFields::i32(*body, guildMoney_) &&
                       RecordFields::i32(*body, guildExp_);
    // A null body also ends here, with no field touched. Callers use the result to decide whether
    // to keep the guild.
    if (!whole) eng::log("GuildInfo: guild record cut short, its remaining fields are kept");
    return whole;
}
