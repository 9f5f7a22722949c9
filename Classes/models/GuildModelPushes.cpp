// The guild pushes (360 to 370): the server's word that an application,
// an applicant, a post or a member changed while the session runs.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Social/Friend.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/TextValue.h"

namespace {
/// Removes the first entry of `list` whose id (by `idOf`) is `id`; false when none has it.
template <typename Record, typename IdOf>
bool removeFirstWithId(eng::List& list, const std::string& id, IdOf idOf)
{
    // Returning right after the removal means the shifted indexes are never walked. With ids "a",
    // "b", "b" and the id "b", entry 1 goes and the second "b" stays.
    for (std::size_t k = 0; k < list.size(); ++k) {
        auto* entry = list.at<Record>(k);
        if (entry != nullptr && TextValue::of(idOf(entry)) == id) {
            list.removeAt(k);
            return true;
        }
    }
    return false;
}

// Gives an empty string while the session holds no role, so callers can compare ids without a null
// check.
std::string ownPlayerId()
{
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
}

/// The push's one `str` field; false (and one log line) when the body lacks it.
[[nodiscard]] bool readId(eng::Object* push, const char* what, std::string& id)
{
    auto* body = dynamic_cast<eng::Text*>(push);
    if (body != nullptr && ParseUtil::readString(*body, id)) return true;
    eng::log("GuildModel: %s without its id, ignored", what);
    return false;
}

eng::Text* friendIdOf(Friend* entry)
{
    return entry->getFriendId();
}
eng::Text* guildIdOf(GuildInfo* entry)
{
    return entry->getGuildId();
}
}  // namespace

// The push body is not read. The emptied list counts as not loaded, so the next lazyMyApplyList
// asks the server again.
void GuildModel::doClearMyApplyList(eng::Object*)
{
    myApplyList_->clear();
}

void GuildModel::doRemoveApply(eng::Object* push)
{
    std::string id;
    if (!readId(push, "push 362", id)) return;
    (void)removeApplicant(id);
}

void GuildModel::doMyApplyReject(eng::Object* push)
{
    // An empty list is not loaded yet: the next fetch brings it whole.
    if (myApplyList_->empty()) return;
    std::string id;
    if (!readId(push, "push 364", id)) return;
    (void)removeFirstWithId<GuildInfo>(*myApplyList_, id, guildIdOf);
}

void GuildModel::doPostUpdate(eng::Object* push)
{
    auto* body = dynamic_cast<eng::Text*>(push);
    if (body == nullptr) return;
    readPostPairs(*body, "GuildModel push 366", PostPairs::OwnPostToo);
}

void GuildModel::readPostPairs(eng::Text& pairs, const char* what, PostPairs kind)
{
    // The role's id is looked up once, before the pairs are read, and compared with each pair's
    // id.
    const std::string me = ownPlayerId();
    (void)readList(pairs, what, [this, &me, kind](eng::Text& b) {
        std::string id;
        int post = 0;
        // Both fields are read before anything is stored, so a pair cut in the middle changes
        // neither the role's post nor a member's.
        if (!ParseUtil::readString(b, id) || !ParseUtil::readInt(b, post)) return false;
        // This comes before the member lookup, so the role's own post is updated even when the
        // member list is empty.
        if (kind != PostPairs::MembersOnly && id == me) myPost_ = post;
        Friend* member = memberWithId(id);
        // An unknown id still counts as a pair read, so reading goes on with the next one.
        if (member == nullptr) return true;
        member->setMemberPost(post);
        // For the transfer pairs ("a", 1) and ("b", 0), both members get their posts, but only b's
        // name becomes the guild leader's name.
        if (kind == PostPairs::Transfer && post == kPostLeader && myGuild_ != nullptr)
            myGuild_->setGuildLeaderName(eng::Text::create(TextValue::of(member->getFriendName())));
        return true;
    });
}

bool GuildModel::removeMember(const std::string& playerId)
{
    return removeFirstWithId<Friend>(*memberList_, playerId, friendIdOf);
}

bool GuildModel::removeApplicant(const std::string& playerId)
{
    return removeFirstWithId<Friend>(*applyList_, playerId, friendIdOf);
}

void GuildModel::doAddApply(eng::Object* push)
{
    // Adding one applicant to an unloaded list would make it look loaded, and lazyApplyList would
    // then no longer fetch the others.
    if (applyList_->empty()) return;
    auto* body = dynamic_cast<eng::Text*>(push);
    Friend* applicant = Friend::create();
    // The applicant is filled before it joins the list, so a record that fails to read never shows
    // up there.
    if (body == nullptr || !applicant->initWithData(body)) {
        eng::log("GuildModel: push 368 cut inside the applicant, not added");
        return;
    }
    applyList_->push(applicant);
}

void GuildModel::doRemoveMember(eng::Object* push)
{
    std::string id;
    if (!readId(push, "push 370", id)) return;
    if (id == ownPlayerId()) {
        myGuild_ = nullptr;
        memberList_->clear();
        applyList_->clear();
        // Posted after the guild and both lists are cleared, so a screen reacting to it finds the
        // role without a guild.
        eng::Notifications::shared().post(kPostGuildRemoved);
    }
    (void)removeMember(id);
}
