// The session model's pushes (alerts 9000 and 9905, rewards 9002, assets
// 9003, reward box 9004, shop and hub flags 1009, 1015 and 1020, card extra
// info 180) on arbitrary bodies, with a role in session and no scene. The
// first byte picks the command; the rest is its body. Checks: no crash; the
// reward list posted holds no more rewards than whole rewards fit in the
// body, and no more cards join the role; the extra info list no more
// records than fit; 9002 posts exactly one of "got4" and "got15"; 9003
// posts "got3" at most once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/InformModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

constexpr int kCommands[] = {9000, 9905, 9002, 9003, 9004, 1009, 1015, 1020, 180};

/// The smallest whole reward: type, item, count and the ext flag.
constexpr std::size_t kMinRewardBytes = 1 + 4 + 4 + 1;
/// The smallest whole extra info record: an empty id and three integers.
constexpr std::size_t kMinExtraInfoBytes = 2 + 3 * 4;

std::size_t postedRewards = 0;

class RewardWatch : public eng::Object {
public:
    static RewardWatch* create() { return eng::make<RewardWatch>(); }
    bool init() { return true; }
    void seen(eng::Object* rewards)
    {
        auto* list = dynamic_cast<eng::List*>(rewards);
        postedRewards += list != nullptr ? list->size() : 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    MainGameModel* model = MainGameModel::sharedMainGameModel();
    Player* role = Player::create();
    role->setPlayerId(eng::Text::create("p-1"));
    model->setPlayer(role);
    eng::Ref<PostTally> tally = PostTally::create({"got3", "got4", "got15"});
    eng::Ref<RewardWatch> watch = RewardWatch::create();
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(watch.get(), &RewardWatch::seen, "got4");
    centre.observe(watch.get(), &RewardWatch::seen, "got15");
    postedRewards = 0;

    centre.post("cmd" + std::to_string(command), eng::Text::create(bytes));

    check(postedRewards <= bytes.size() / kMinRewardBytes);
    check(role->getCardList()->size() <= bytes.size() / kMinRewardBytes);
    check(role->getCardExtraInfoList()->size() <= bytes.size() / kMinExtraInfoBytes);
    if (command == 9002) check(tally->count("got4") + tally->count("got15") == 1);
    check(tally->count("got3") <= 1);
    centre.forgetAll(watch.get());
    tally = nullptr;
    MainGameModel::purgeMainGameModel();
    ShopModel::purgeShopModel();
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
