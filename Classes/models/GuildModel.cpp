/*
 * Holds the role's guild data for the session and keeps it in step with the server. The fetch
 * methods send a request and return at once; the answer comes back later to the handler that init
 * registered for its command, which refills the matching list and posts a notification for the
 * screens. The requests for applicants, members and technologies carry the own guild's id, so
 * doMyGuild must have stored a guild first. When the role has no guild, the same answer leads to
 * the guild list instead.
 */
#include "models/GuildModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "models/Social/Friend.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/GameConstants.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"
#include "util/TextValue.h"

namespace {
GuildModel* instance = nullptr;
// The first fetch of the guild list covers its first three pages.
constexpr int kFirstListStart = 0;
constexpr int kFirstListCount = 60;
// The member list is asked for whole.
constexpr int kMemberListStart = 0;
constexpr int kMemberListCount = 120;

/// Reads a list of guild records into `into`, emptied first.
void readGuildList(eng::Object* answer, const char* what, eng::List& into)
{
    // Emptying comes first, so an answer that is not a text leaves an empty list instead of the
    // previous results.
    into.clear();
    if (auto* body = dynamic_cast<eng::Text*>(answer)) (void)readRecordList<GuildInfo>(*body, what, into);
}
}  // namespace

// Creates the model on first use and enlists it for the session, with purgeGuildModel as the way
// to drop it.
GuildModel* GuildModel::sharedGuildModel()
{
    if (instance == nullptr) {
        instance = new GuildModel();
        instance->init();
        ModelRegistry::shared().enlist("GuildModel", ModelRegistry::Lifetime::Session, &GuildModel::purgeGuildModel);
    }
    return instance;
}

void GuildModel::purgeGuildModel()
{
    ModelRegistry::retire(instance);
}

bool GuildModel::init()
{
    // The containers are created before the commands are observed, because the handlers use them
    // without a null check.
    guildListDict_ = eng::Map::create();
    searchList_ = eng::List::create();
    myApplyList_ = eng::List::create();
    applyList_ = eng::List::create();
    memberList_ = eng::List::create();
    guildTechList_ = eng::List::create();
    observeCommand(this, kCmdGuildList, &GuildModel::doGuildList);
    observeCommand(this, kCmdMyGuild, &GuildModel::doMyGuild);
    observeCommand(this, kCmdGuildSearch, &GuildModel::doSearchList);
    observeCommand(this, kCmdGuildMyApplyList, &GuildModel::doMyApplyList);
    observeCommand(this, kCmdGuildApplyList, &GuildModel::doApplyList);
    observeCommand(this, kCmdGuildMemberList, &GuildModel::doMemberList);
    observeCommand(this, kCmdGuildTechList, &GuildModel::doGotTechList);
    observeCommand(this, kCmdGuildApplyClear, &GuildModel::doClearMyApplyList);
    observeCommand(this, kCmdGuildApplyGone, &GuildModel::doRemoveApply);
    observeCommand(this, kCmdGuildRejected, &GuildModel::doMyApplyReject);
    observeCommand(this, kCmdGuildPostUpdate, &GuildModel::doPostUpdate);
    observeCommand(this, kCmdGuildApplyAdded, &GuildModel::doAddApply);
    observeCommand(this, kCmdGuildMemberLeft, &GuildModel::doRemoveMember);
    return true;
}

GuildModel::~GuildModel()
{
    // Notifications must not keep a pointer to this object once it is gone.
    eng::Notifications::shared().forgetAll(this);
    // The shared pointer is cleared only by the object it points to, so destroying another
    // instance leaves it alone.
    if (instance == this) instance = nullptr;
}

// True means a request went out and the caller should wait for the notification; false means the
// guild is already held and nothing was sent. The other lazy fetchers report a sent request the
// same way.
bool GuildModel::lazyGuildInfo()
{
    if (myGuild_ != nullptr) return false;
    std::string body = RequestBody::withPlayerId();
    // The server reads a second string here; the own guild is asked for with it empty.
    ParseUtil::writeString(body, std::string());
    SocketClient::shareSocketClient()->sendData(kCmdMyGuild, body);
    return true;
}

bool GuildModel::lazyGuildList()
{
    // An empty map counts as not fetched, so a server without guilds is asked again on each call.
    if (!guildListDict_->empty()) return false;
    requestGuildList(kFirstListStart, kFirstListCount);
    return true;
}

void GuildModel::requestGuildList(int start, int count)
{
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, start);
    ParseUtil::writeInt(body, count);
    SocketClient::shareSocketClient()->sendData(kCmdGuildList, body);
}

bool GuildModel::lazyMyApplyList()
{
    if (!myApplyList_->empty()) return false;
    SocketClient::shareSocketClient()->sendData(kCmdGuildMyApplyList, RequestBody::withPlayerId());
    return true;
}

// Writes `id` only when it returns true; `what` serves the log line alone.
bool GuildModel::ownGuildId(const char* what, std::string& id) const
{
    if (myGuild_ == nullptr) {
        eng::log("GuildModel: %s asked for without an own guild, nothing sent", what);
        return false;
    }
    id = TextValue::of(myGuild_->getGuildId());
    return true;
}

// The three fetchers of the own guild name it by id; asking with no guild
// would send an empty id the server can only refuse, so they send nothing.
bool GuildModel::lazyApplyList()
{
    // A held list is checked before the guild, so this false comes without a log line.
    if (!applyList_->empty()) return false;
    std::string id;
    if (!ownGuildId("applicant list", id)) return false;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, id);
    SocketClient::shareSocketClient()->sendData(kCmdGuildApplyList, body);
    return true;
}

// Unlike the applicant list, a held member list does not stop the request, so each call with an
// own guild asks again.
bool GuildModel::lazyMemberList()
{
    std::string id;
    if (!ownGuildId("member list", id)) return false;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, id);
    ParseUtil::writeInt(body, kMemberListStart);
    ParseUtil::writeInt(body, kMemberListCount);
    SocketClient::shareSocketClient()->sendData(kCmdGuildMemberList, body);
    return true;
}

// Returns nothing, so a caller without an own guild learns of the unsent request only from the
// log.
void GuildModel::techList()
{
    std::string id;
    if (!ownGuildId("technology list", id)) return;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeString(body, id);
    SocketClient::shareSocketClient()->sendData(kCmdGuildTechList, body);
}

std::string GuildModel::postNameKey(int post)
{
    static constexpr const char* kNames[] = {kGuildPost1, kGuildPost2, kGuildPost3, kGuildPost4, kGuildPost5};
    // Posts count from 0: post 0 gives kGuildPost1 and post 4 gives kGuildPost5, while -1 or 5
    // gives an empty key.
    if (post < 0 || post >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return std::string();
    return kNames[post];
}

// After this the map is empty, so the next lazyGuildList call fetches the first pages again.
void GuildModel::resetGuildDict()
{
    guildListDict_->clear();
    maxPage_ = 0;
}

// Reads a flag byte first; when it is not 0, the guild record follows and then the role's
// donation, prestige and post, in that order.
void GuildModel::doMyGuild(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char has = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, has)) {
        eng::log("GuildModel: answer 321 without its guild flag, ignored");
        return;
    }
    if (has != 0) {
        // The record is read into a fresh object, and myGuild_ changes only after the whole of it
        // was read.
        GuildInfo* guild = GuildInfo::create();
        // A half-read record would show another guild's name or a wrong id
        // to every guild request; the role's guild stays unknown instead.
        if (!guild->initWithData(body)) {
            eng::log("GuildModel: answer 321 cut inside the guild record, own guild left unknown");
            return;
        }
        myGuild_ = guild;
        myGuildExp_ = guild->getGuildExp();
        // Standing fields the body is too short for keep their values.
        (void)(RecordFields::i32(*body, myDonate_) && RecordFields::i32(*body, myPrestige_) &&
               RecordFields::i32(*body, myPost_));
        curGuild_ = nullptr;
        // Posted last, so that listeners find the guild, its experience and the role's standing
        // already stored.
        eng::Notifications::shared().post(kPostMyGuild);
        return;
    }
    // No guild: the list is shown, fetched first when none is held.
    if (lazyGuildList()) return;
    // Reached only with a list already held. Otherwise doGuildList posts this same notification
    // when its answer arrives, so the screen is not told before there is a list.
    eng::Notifications::shared().post(kPostGuildList);
}

void GuildModel::doGuildList(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body != nullptr) {
        (void)readList(*body, "GuildModel answer 320", [this](eng::Text& b) {
            GuildInfo* guild = GuildInfo::create();
            if (!guild->initWithData(&b)) return false;
            // The map is keyed by rank and not cleared here, so later pages add to earlier ones
            // and a rank sent again replaces its entry.
            guildListDict_->set(guild->getGuildRank(), guild);
            return true;
        });
    }
    // Posted even when the answer held no readable list, so a waiting screen still hears that it
    // arrived.
    eng::Notifications::shared().post(kPostGuildList);
}

void GuildModel::doSearchList(eng::Object* answer)
{
    readGuildList(answer, "GuildModel answer 324", *searchList_);
    eng::Notifications::shared().post(kPostGuildSearch);
}

void GuildModel::doMyApplyList(eng::Object* answer)
{
    readGuildList(answer, "GuildModel answer 325", *myApplyList_);
    eng::Notifications::shared().post(kPostGuildMyApplyList);
}

void GuildModel::doApplyList(eng::Object* answer)
{
    // Applicants are roles, not guilds, so they are read as Friend records.
    applyList_->clear();
    if (auto* body = dynamic_cast<eng::Text*>(answer))
        (void)readRecordList<Friend>(*body, "GuildModel answer 327", *applyList_);
    eng::Notifications::shared().post(kPostGuildApplyList);
}

void GuildModel::doMemberList(eng::Object* answer)
{
    // The flag, the members and the page count are reset together, before the new list is read.
    isNeedToResetList_ = false;
    memberList_->clear();
    maxPage2_ = 0;
    if (auto* body = dynamic_cast<eng::Text*>(answer)) {
        (void)readList(*body, "GuildModel answer 330", [this](eng::Text& b) {
            Friend* member = Friend::create();
            int donate = 0;
            int prestige = 0;
            int post = 0;
            // Each entry is a Friend record followed by three integers. They go into locals first,
            // so an entry cut short is never pushed, while the members read before it stay.
            if (!member->initWithData(&b) || !ParseUtil::readInt(b, donate) || !ParseUtil::readInt(b, prestige) ||
                !ParseUtil::readInt(b, post))
                return false;
            member->setMemberDonate(donate);
            member->setMemberPrestige(prestige);
            member->setMemberPost(post);
            memberList_->push(member);
            return true;
        });
    }
    // The list just read replaces the count from the guild record: 37 members read make it 37.
    // Requests from lazyMemberList ask for at most 120.
    if (myGuild_ != nullptr) myGuild_->setGuildMember(static_cast<int>(memberList_->size()));
    eng::Notifications::shared().post(kPostGuildMemberList);
}

void GuildModel::doGotTechList(eng::Object* answer)
{
    // Technologies are replaced as a whole; each GuildTech looks up its own configuration row
    // while it is read.
    guildTechList_->clear();
    if (auto* body = dynamic_cast<eng::Text*>(answer))
        (void)readRecordList<GuildTech>(*body, "GuildModel answer 348", *guildTechList_);
    eng::Notifications::shared().post(kPostGuildTechList);
}

// Searches the held member list from the front and returns the first match, or null when the list
// is empty or lacks the id. The next member answer empties that list, so look the member up again
// after it.
Friend* GuildModel::memberWithId(const std::string& playerId) const
{
    for (eng::Object* entry : *memberList_) {
        auto* member = dynamic_cast<Friend*>(entry);
        if (member != nullptr && TextValue::of(member->getFriendId()) == playerId) return member;
    }
    return nullptr;
}
