// What the own guild's screens learn from their answers and hand to the
// model: leaving, the notice, the posts and the leadership.
#include <string>

#include "engine/core/Text.h"
#include "models/GuildModel.h"

void GuildModel::leftGuild()
{
    resetGuildDict();
    myGuild_ = nullptr;
    memberList_->clear();
    applyList_->clear();
}

void GuildModel::noticeChanged(const std::string& notice)
{
    if (myGuild_ != nullptr) myGuild_->setGuildDesc(eng::Text::create(notice));
    resetGuildDict();
}

void GuildModel::applyPosts(eng::Text& pairs)
{
    readPostPairs(pairs, "GuildModel answer 338", PostPairs::MembersOnly);
}

void GuildModel::applyTransfer(eng::Text& pairs)
{
    readPostPairs(pairs, "GuildModel answer 340", PostPairs::Transfer);
}
