#include "models/GuildModel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "models/ModelPosts.h"
#include "models/ModelRegistry.h"
#include "net/ObserveCommand.h"
#include "net/SocketClient.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"
#include "util/RequestBody.h"

namespace {
GuildModel* instance = nullptr;
// The first fetch of the guild list covers its first three pages.
constexpr int kFirstListStart = 0;
constexpr int kFirstListCount = 60;
}  // namespace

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
    guildListDict_ = eng::Map::create();
    applyList_ = eng::List::create();
    memberList_ = eng::List::create();
    observeCommand(this, kCmdGuildList, &GuildModel::doGuildList);
    observeCommand(this, kCmdMyGuild, &GuildModel::doMyGuild);
    return true;
}

GuildModel::~GuildModel()
{
    eng::Notifications::shared().forgetAll(this);
    if (instance == this) instance = nullptr;
}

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
    if (!guildListDict_->empty()) return false;
    std::string body = RequestBody::withPlayerId();
    ParseUtil::writeInt(body, kFirstListStart);
    ParseUtil::writeInt(body, kFirstListCount);
    SocketClient::shareSocketClient()->sendData(kCmdGuildList, body);
    return true;
}

void GuildModel::doMyGuild(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char has = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, has)) {
        eng::log("GuildModel: answer 321 without its guild flag, ignored");
        return;
    }
    if (has != 0) {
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
        eng::Notifications::shared().post(kPostMyGuild);
        return;
    }
    // No guild: the list is shown, fetched first when none is held.
    if (lazyGuildList()) return;
    eng::Notifications::shared().post(kPostGuildList);
}

void GuildModel::doGuildList(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    if (body != nullptr) {
        (void)readList(*body, "GuildModel answer 320", [this](eng::Text& b) {
            GuildInfo* guild = GuildInfo::create();
            if (!guild->initWithData(&b)) return false;
            guildListDict_->set(guild->getGuildRank(), guild);
            return true;
        });
    }
    eng::Notifications::shared().post(kPostGuildList);
}
