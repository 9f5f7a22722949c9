// The friend model's handlers of server answers and pushes on arbitrary
// bodies. The first byte picks the command; the rest is its body. Checks:
// no crash; the friend list holds no more rows than the body had bytes;
// the reward list no more entries than whole entries fit in the body; the
// chat lists keep at most their thirty messages; the requests hold no more
// rows than the body had bytes, and the select list stays empty; the
// invitation states and the friendly PK technology slots no more than whole
// records fit in the body.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/FriendModel.h"
#include "models/InformModel.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

// The friend request answers and pushes follow the first five, so that a
// seed's first byte keeps its command.
constexpr int kCommands[] = {270, 32, 300, 302, 600, 271, 274, 275, 276, 277, 278, 310, 520};

/// A whole invitation state (i32 id, i32 progress, u8 got) and technology
/// slot (i32 slot, i32 level).
constexpr std::size_t kInvitationStateBytes = 9;
constexpr std::size_t kTechSlotBytes = 8;

/// The smallest whole reward entry: three empty strings and three integers.
constexpr std::size_t kMinRewardBytes = 2 + 4 + 2 + 2 + 4 + 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    FriendModel* model = FriendModel::sharedFriendModel();
    // Twice: the second pass runs with the lists the first one filled.
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post("cmd" + std::to_string(command), eng::Text::create(bytes));
    }
    check(model->getFriendList()->size() <= bytes.size());
    check(model->getRewardList()->size() <= bytes.size() / kMinRewardBytes);
    check(model->getTalkListAll()->size() <= FriendModel::kTalkListMax);
    check(model->getRequestList()->size() <= bytes.size());
    check(model->getSelectList()->empty());
    check(model->getTalkListGuild()->size() <= FriendModel::kTalkListMax);
    check(model->getApplyTrophyListData()->size() <= bytes.size() / kInvitationStateBytes);
    check(model->getPkTechDict()->size() <= bytes.size() / kTechSlotBytes);
    FriendModel::purgeFriendModel();
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
