// The guild model's handlers of the own-guild answer (321) and the guild
// list answer (320) on arbitrary bodies. The first byte picks the command;
// the rest is its body. Checks: no crash; the list holds no more guilds
// than the body had room for; an own guild taken from a body is a whole
// record.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

constexpr int kCommands[] = {320, 321};
// Four empty strings and eight ints: the shortest guild record.
constexpr std::size_t kShortestRecord = 4 * 2 + 8 * 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    GuildModel* model = GuildModel::sharedGuildModel();
    // A held list: an answer without a guild shows it instead of asking
    // the server (no connection here).
    GuildInfo* held = GuildInfo::create();
    held->setGuildRank(-1);
    model->getGuildListDict()->set(-1, held);
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post("cmd" + std::to_string(command), eng::Text::create(bytes));
    }
    check(model->getGuildListDict()->size() <= 1 + 2 * (bytes.size() / kShortestRecord));
    if (GuildInfo* mine = model->getMyGuild()) {
        check(mine->getGuildId() != nullptr && mine->getGuildName() != nullptr);
        check(mine->getGuildExp() == model->getMyGuildExp());
    }
    GuildModel::purgeGuildModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
