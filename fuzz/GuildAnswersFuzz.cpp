// The guild model's handlers of its answers (320, 321, 324, 325, 327, 330,
// 348) and pushes (360 to 370) on arbitrary bodies, and the post pairs of
// answers 338 and 340 that the member list hands it. The first byte picks the
// command; the rest is its body. Checks: no crash; no list holds more
// records than the body had room for; an own guild taken from a body is a
// whole record and its member count is the members read.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/Social/Friend.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// New commands go at the end: a seed's first byte keeps naming its command.
constexpr int kCommands[] = {320, 321, 324, 325, 327, 330, 348, 360, 362, 364, 366, 368, 370, 338, 340};
// Four empty strings and eight ints: the shortest guild record.
constexpr std::size_t kShortestRecord = 4 * 2 + 8 * 4;
// Three ints: a technology.
constexpr std::size_t kTechRecord = 3 * 4;
// Three empty strings, four ints and a byte: the shortest friend form.
constexpr std::size_t kShortestFriend = 3 * 2 + 4 * 4 + 1;

/// At most the entries held before plus two passes of records of `shortest` bytes.
bool roomFor(const eng::List* list, std::size_t held, std::size_t bytes, std::size_t shortest)
{
    return list->size() <= held + 2 * (bytes / shortest);
}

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
    // Held applications and applicants: pushes 364 and 368 read their bodies.
    model->getMyApplyList()->push(GuildInfo::create());
    model->getApplyList()->push(Friend::create());
    // An own guild when the selector byte has its top bit set.
    if (data[0] & 0x80) model->setMyGuild(GuildInfo::create());
    // A held member whose post the pairs may change.
    const bool posts = command == 338 || command == 340;
    const std::size_t heldMembers = posts ? 1 : 0;
    if (posts) model->getMemberList()->push(Friend::create());
    for (int pass = 0; pass < 2; ++pass) {
        // The member list reads the result byte of 338 and 340 and hands the model the rest.
        if (command == 338) {
            model->applyPosts(*eng::Text::create(bytes));
        } else if (command == 340) {
            model->applyTransfer(*eng::Text::create(bytes));
        } else {
            eng::Notifications::shared().post("cmd" + std::to_string(command), eng::Text::create(bytes));
        }
    }
    // Posts change no list's length.
    if (posts) check(model->getMemberList()->size() == heldMembers);
    check(model->getGuildListDict()->size() <= 1 + 2 * (bytes.size() / kShortestRecord));
    check(roomFor(model->getSearchList(), 0, bytes.size(), kShortestRecord));
    check(roomFor(model->getMyApplyList(), 1, bytes.size(), kShortestRecord));
    check(roomFor(model->getApplyList(), 1, bytes.size(), kShortestFriend));
    check(roomFor(model->getMemberList(), heldMembers, bytes.size(), kShortestFriend + 3 * 4));
    check(roomFor(model->getGuildTechList(), 0, bytes.size(), kTechRecord));
    if (command == 330 && model->getMyGuild() != nullptr) {
        check(model->getMyGuild()->getGuildMember() == static_cast<int>(model->getMemberList()->size()));
    }
    if (GuildInfo* mine = model->getMyGuild()) {
        check(mine->getGuildId() != nullptr && mine->getGuildName() != nullptr);
        if (command == 321) check(mine->getGuildExp() == model->getMyGuildExp());
    }
    GuildModel::purgeGuildModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
