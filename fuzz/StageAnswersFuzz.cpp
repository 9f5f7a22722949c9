// The stage model's readers of the campaign answers on arbitrary bodies:
// chapters (210), one chapter's rewards and levels (211), a claimed reward
// (212), dungeons (220), the sync of the current dungeon (223), the
// activity dungeons (225), the sweeps left (229), a level battle accepted
// (232, 233) and the helper strangers (510). The first byte picks the
// command, the second whether the first load is still under way; the rest
// is the body. Checks: no crash; no list holds more records than whole
// records of the smallest kind (a level, five bytes) fit in the two bodies
// read, besides the three rewards the chapter starts with; a reward status
// stays a byte; a synced dungeon is entered or cleared.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "net/Command.h"

namespace {

constexpr std::size_t kMinRecordBytes = 5;
constexpr std::size_t kSeededRewards = 3;

void check(bool condition)
{
    if (!condition) std::abort();
}

constexpr short kCommands[] = {kCmdStageList,        kCmdLevelList,    kCmdStageStarReward, kCmdNightmareStageList,
                               kCmdStartLevelBattle, kCmdExploreLevel, kCmdHelperList,      kCmdSyncDungeon,
                               kCmdActivityDungeons, kCmdSweepCount};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const short command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    StageModel* model = StageModel::sharedStageModel();
    model->setIsFirstInfo(data[1] % 2 == 0);
    // A chapter whose rewards a 212 may claim and into which a 211 reads.
    Stage* chapter = Stage::create();
    chapter->setStageId(1);
    for (int tier = 0; tier < 3; ++tier) {
        StageReward* reward = StageReward::create();
        reward->setRewardStatus(StageReward::kStatusClaimable);
        chapter->getRewardList()->push(reward);
    }
    model->getStageList()->push(chapter);
    model->setCurStage(chapter);
    // Twice: the second pass appends to what the first one read.
    for (int pass = 0; pass < 2; ++pass) {
        eng::Notifications::shared().post(commandName(command), eng::Text::create(bytes));
    }
    const std::size_t bound = kSeededRewards + 2 * (bytes.size() / kMinRecordBytes);
    NightmareStage* dungeon = model->getCurNightmareStage();
    for (eng::List* list :
         {model->getStageList(), model->getNightmareStageList(), model->getStrangerList(), chapter->getLevelList(),
          chapter->getRewardList(), model->getStageActiveList(), dungeon->getFloorList()}) {
        check(list->size() <= bound);
    }
    if (dungeon->getIsSyned()) {
        const int status = dungeon->getStageStatus();
        check(status == NightmareStage::kStatusEntered || status == NightmareStage::kStatusCleared);
    }
    for (eng::Object* object : *chapter->getRewardList()) {
        const int status = static_cast<StageReward*>(object)->getRewardStatus();
        check(status >= 0 && status <= 255);
    }
    StageModel::purgeStageModel();
    FriendModel::purgeFriendModel();
    MainGameModel::purgeMainGameModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
