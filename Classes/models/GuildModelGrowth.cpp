// What the guild's growth answers (336, 344, 346, 352) change in the
// model: the screens that send them observe the answers and hand them here.
#include <algorithm>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildDonation.h"
#include "models/GuildModel.h"
#include "util/ParseUtil.h"

namespace {
/// The answer's body when its result byte says yes; null otherwise.
eng::Text* acceptedBody(eng::Object* answer)
{
    auto* body = dynamic_cast<eng::Text*>(answer);
    unsigned char ok = 0;
    if (body == nullptr || !ParseUtil::readByte(*body, ok) || ok == 0) return nullptr;
    return body;
}

/// Reads every one of `values` or none counts: a cut answer changes nothing.
template <typename... Ints>
[[nodiscard]] bool readAll(eng::Text& body, const char* what, Ints&... values)
{
    if ((ParseUtil::readInt(body, values) && ...)) return true;
    eng::log("GuildModel: %s cut short, nothing changed", what);
    return false;
}

/// `have` changed by `change`, held to the int range: both come from the
/// server, and a corrupt pair must not overflow.
int heldSum(int have, long long change)
{
    return static_cast<int>(
        std::clamp<long long>(have + change, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

std::optional<GuildModel::DonationGain> GuildModel::takeDonation(eng::Object* answer)
{
    eng::Text* body = acceptedBody(answer);
    if (body == nullptr || myGuild_ == nullptr) return std::nullopt;
    DonationGain gain;
    int limit = 0;
    if (!readAll(*body, "answer 336", gain.expAndDonate, gain.fundsAndPrestige, limit)) return std::nullopt;
    myDonate_ = heldSum(myDonate_, gain.expAndDonate);
    myGuildExp_ = heldSum(myGuildExp_, gain.expAndDonate);
    myPrestige_ = heldSum(myPrestige_, gain.fundsAndPrestige);
    myGuild_->setGuildMoney(heldSum(myGuild_->getGuildMoney(), gain.fundsAndPrestige));
    myGuild_->setGuildTotalMember(limit);
    myGuild_->setGuildLevel(GuildDonation::levelFor(myGuildExp_, myGuild_->getGuildLevel()));
    return gain;
}

bool GuildModel::takeScaleUp(eng::Object* answer)
{
    eng::Text* body = acceptedBody(answer);
    if (body == nullptr || myGuild_ == nullptr) return false;
    int donate = 0;
    int prestige = 0;
    int scale = 0;
    int limit = 0;
    if (!readAll(*body, "answer 344", donate, prestige, scale, limit)) return false;
    myDonate_ = heldSum(myDonate_, donate);
    myPrestige_ = heldSum(myPrestige_, prestige);
    myGuild_->setGuildMode(scale);
    myGuild_->setGuildTotalMember(limit);
    return true;
}

namespace {
/// The shared part of 346 and 352: the cost and the technology id; the new
/// level follows only for the open technology `open`.
[[nodiscard]] bool readTechAnswer(eng::Text& body, const char* what, GuildTech* open, int& cost, bool& forOpen,
                                  int& level)
{
    int techId = 0;
    if (!readAll(body, what, cost, techId)) return false;
    forOpen = open != nullptr && open->getTechId() == techId;
    if (forOpen && !ParseUtil::readInt(body, level)) {
        eng::log("GuildModel: %s without the new level; only the cost is taken", what);
        forOpen = false;
    }
    return true;
}
}  // namespace

std::optional<int> GuildModel::takeTechUpgrade(eng::Object* answer)
{
    eng::Text* body = acceptedBody(answer);
    if (body == nullptr || myGuild_ == nullptr) return std::nullopt;
    int cost = 0;
    bool forOpen = false;
    int level = 0;
    if (!readTechAnswer(*body, "answer 346", curGuildTech_.get(), cost, forOpen, level)) return std::nullopt;
    myGuild_->setGuildMoney(heldSum(myGuild_->getGuildMoney(), -static_cast<long long>(cost)));
    if (!forOpen) return std::nullopt;
    curGuildTech_->setTechLev(level);
    return level;
}

std::optional<int> GuildModel::takeTechPurchase(eng::Object* answer)
{
    eng::Text* body = acceptedBody(answer);
    if (body == nullptr) return std::nullopt;
    int cost = 0;
    bool forOpen = false;
    int level = 0;
    if (!readTechAnswer(*body, "answer 352", curGuildTech_.get(), cost, forOpen, level)) return std::nullopt;
    myDonate_ = heldSum(myDonate_, -static_cast<long long>(cost));
    if (!forOpen) return std::nullopt;
    curGuildTech_->setMyTechLev(level);
    return level;
}
