// The guild model's readers of the growth answers (336 donation, 344
// scale-up, 346 technology raised, 352 technology level bought) on
// arbitrary bodies, with an own guild and an open technology. The first
// byte picks the answer; the rest is its body. Checks: no crash; an answer
// refused or cut inside its fixed figures changes nothing; only an answer
// naming the open technology with its new level changes that level.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// The result byte and the fixed ints each answer needs to change anything.
constexpr std::size_t kDonationSize = 1 + 3 * 4;
constexpr std::size_t kScaleUpSize = 1 + 4 * 4;
constexpr std::size_t kTechCostSize = 1 + 2 * 4;
constexpr int kOpenTech = 7;

/// The model's figures a growth answer may change.
struct Figures {
    int donate, exp, prestige, money, limit, level, mode, techLev, myTechLev;
    bool operator==(const Figures& o) const
    {
        return donate == o.donate && exp == o.exp && prestige == o.prestige && money == o.money && limit == o.limit &&
               level == o.level && mode == o.mode && techLev == o.techLev && myTechLev == o.myTechLev;
    }
};

Figures figuresOf(GuildModel* model)
{
    GuildInfo* guild = model->getMyGuild();
    GuildTech* tech = model->getCurGuildTech();
    return Figures{model->getMyDonate(),   model->getMyGuildExp(),       model->getMyPrestige(),
                   guild->getGuildMoney(), guild->getGuildTotalMember(), guild->getGuildLevel(),
                   guild->getGuildMode(),  tech->getTechLev(),           tech->getMyTechLev()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const int pick = data[0] % 4;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    GuildModel* model = GuildModel::sharedGuildModel();
    GuildInfo* guild = GuildInfo::create();
    guild->setGuildLevel(3);
    guild->setGuildMoney(900);
    guild->setGuildMode(2);
    guild->setGuildTotalMember(20);
    model->setMyGuild(guild);
    model->setMyGuildExp(4500);
    GuildTech* tech = GuildTech::create();
    tech->setTechId(kOpenTech);
    tech->setTechLev(2);
    tech->setMyTechLev(1);
    model->setCurGuildTech(tech);
    const Figures before = figuresOf(model);
    const bool accepted = !bytes.empty() && bytes[0] != 0;
    eng::Ref<eng::Text> body = eng::Text::create(bytes);
    switch (pick) {
        case 0: {
            const bool taken = model->takeDonation(body.get()).has_value();
            check(taken == (accepted && bytes.size() >= kDonationSize));
            if (!taken) check(figuresOf(model) == before);
            break;
        }
        case 1: {
            const bool taken = model->takeScaleUp(body.get());
            check(taken == (accepted && bytes.size() >= kScaleUpSize));
            if (!taken) check(figuresOf(model) == before);
            break;
        }
        default: {
            const bool upgrade = pick == 2;
            const std::optional<int> level =
                upgrade ? model->takeTechUpgrade(body.get()) : model->takeTechPurchase(body.get());
            if (!accepted || bytes.size() < kTechCostSize) check(figuresOf(model) == before);
            const Figures after = figuresOf(model);
            if (!level) {
                check(after.techLev == before.techLev && after.myTechLev == before.myTechLev);
            } else {
                check((upgrade ? after.techLev : after.myTechLev) == *level);
            }
            break;
        }
    }
    GuildModel::purgeGuildModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
