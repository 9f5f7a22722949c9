// The answers the screens read themselves, on arbitrary bodies, each
// delivered to its screen loaded from the shipped layout on a fresh main
// scene with the sample tables: the catalogue (108), the reinforcement
// choice (105), the friend box and search (273, 272), the dungeon's reset
// and sweep (222, 227), the battle preparation's action points (60), the
// guild creation (322), the sale (107), the level-up (102), the
// technology level-up (251), the trophy claim (301), the trade counts on
// the reward page (285), the hub's home information (1010), share reward
// (38) and tower list (450), the share popup's reward (38), and the
// tournament's line-up (658), encouragement (662), shop purchase (698),
// team creation (666), sign-up (660), application and vote (672, 686),
// and the member popup's leave, kick and decision (654, 656, 676). The first
// byte picks the screen and command; the rest is the body. Checks: no
// crash, leak or undefined behaviour whatever the body, also in the frames
// after the answer (a screen may switch or alert).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterCreatLayer.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/ConfigTestData.h"
#include "util/CcbLoaderUtil.h"

namespace {

// Past the tutorial: the main scene opens without its overlay.
constexpr int kPastTheTutorial = 98;
// Frames after the answer: long enough for a switch's slide or an alert.
constexpr int kFramesAfter = 24;

struct ScreenAnswer {
    short command;
    const char* layout;
    eng::Node* (*load)(const char* layout);
};

template <class T>
eng::Node* loadAs(const char* layout)
{
    return eng::LayoutReader().readAs<T>(layout);
}

const ScreenAnswer kRows[] = {
    {kCmdCardBook, "configLayer.ccbi", &loadAs<ConfigLayer>},
    {kCmdSetAid, "chooseReinforceLayer.ccbi", &loadAs<ChooseReinforceLayer>},
    {kCmdFriendRequest, "friendBoxLayer.ccbi", &loadAs<FriendBoxLayer>},
    {kCmdSearchFriend, "findFriendLayer.ccbi", &loadAs<FindFriendLayer>},
    {kCmdResetDungeon, "stageInfoLayer.ccbi", &loadAs<StageInfoLayer>},
    {kCmdSweepDungeon, "stageInfoLayer.ccbi", &loadAs<StageInfoLayer>},
    {kCmdBuyActionPoints, "battleReadyLayer.ccbi", &loadAs<BattleReadyLayer>},
    {kCmdGuildCreate, "guildCreatLayer.ccbi", &loadAs<GuildCreatLayer>},
    {kCmdSellCard, "sellCardLayer.ccbi", &loadAs<SellCardLayer>},
    {kCmdCardLevelup, "upgradeMainLayer.ccbi", &loadAs<UpgradeMainLayer>},
    {kCmdTechLevelup, "techUpgradeLayer.ccbi", &loadAs<TechUpgradeLayer>},
    {kCmdClaimTrophy, "trophyListLayer.ccbi", &loadAs<TrophyListLayer>},
    {kCmdTradeInfo, "battleRewardLayer.ccbi", &loadAs<BattleRewardLayer>},
    {kCmdHomeInfo, "homeLayer.ccbi", &loadAs<HomeLayer>},
    {kCmdSysReward, "homeLayer.ccbi", &loadAs<HomeLayer>},
    {kCmdTowerList, "homeLayer.ccbi", &loadAs<HomeLayer>},
    {kCmdSysReward, "shareSnsLayer.ccbi", &loadAs<ShareSnsLayer>},
    {kCmdFiveChangeCards, "fiveMonsterChooseCardLayer.ccbi", &loadAs<FiveMonsterChooseCardLayer>},
    {kCmdFiveEncourage, "fiveMonsterEncourageLayer.ccbi", &loadAs<FiveMonsterEncourageLayer>},
    {kCmdFiveShopBuy, "fiveMonsterShopLayer.ccbi", &loadAs<FiveMonsterShopLayer>},
    {kCmdFiveCreateTeam, "fiveMonsterCreatLayer.ccbi", &loadAs<FiveMonsterCreatLayer>},
    {kCmdFiveSignUp, "fiveMonsterReadyLayer.ccbi", &loadAs<FiveMonsterReadyLayer>},
    {kCmdFiveApply, "fiveMonsterTeamInfoLayer.ccbi", &loadAs<FiveMonsterTeamInfoLayer>},
    {kCmdFiveSupport, "fiveMonsterTeamInfoLayer.ccbi", &loadAs<FiveMonsterTeamInfoLayer>},
    {kCmdFiveLeave, "fiveMonsterInfoNode.ccbi", &loadAs<FiveMonsterInfoNode>},
    {kCmdFiveKick, "fiveMonsterInfoNode.ccbi", &loadAs<FiveMonsterInfoNode>},
    {kCmdFiveDecideApply, "fiveMonsterInfoNode.ccbi", &loadAs<FiveMonsterInfoNode>},
};

// Once per process: the engine on this thread, the shipped layouts and
// text tables, the sample config archive unpacked into a folder of its own.
bool setUp()
{
    eng::MainThread::adoptCurrentThread();
    char folder[] = "/tmp/screen-answers-fuzz-XXXXXX";
    if (mkdtemp(folder) == nullptr) std::abort();
    eng::Files::shared().setWritablePath(folder);
    eng::test::loadSampleConfig();
    for (const char* path : {"ccbi", "HD", "textInfo"}) eng::Files::shared().addPath(path, false);
    ConfigDataModel::shareConfigDataModel()->loadText();
    BaseController::installHooks();
    CcbLoaderUtil::loadCcbLoader();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = setUp();
    (void)ready;
    if (size == 0) return 0;
    const ScreenAnswer& row = kRows[data[0] % std::size(kRows)];
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

    if (Player* role = MainGameModel::sharedMainGameModel()->getPlayer()) role->setMaxGuideId(kPastTheTutorial);
    eng::SceneRunner& runner = eng::SceneRunner::shared();
    MainGameController* main = MainGameController::create();
    runner.start(main);
    runner.step();
    if (eng::Node* screen = row.load(row.layout)) {
        main->add(screen);
        runner.step();
        eng::Notifications::shared().post(commandName(row.command), eng::Text::create(body));
        for (int frame = 0; frame < kFramesAfter; ++frame) runner.step();
    }
    runner.reset();
    eng::MainThread::discardPending();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
