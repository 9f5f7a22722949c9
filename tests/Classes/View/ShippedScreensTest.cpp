// Every screen, popup and widget layout shipped for the later subsystems
// (among them every screen the main scene's pages and screen switches
// open) reads into its class through the loader registry, with every
// member and selector it names bound: no layout warning and no
// failed-binding line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

#include "View/Arena/ArenaRuleContentLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/Battle/BattleFlyNameLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Battle/BattleOppCardLayer.h"
#include "View/Battle/BattleTalkLayer.h"
#include "View/Battle/BattleTalkNode.h"
#include "View/Battle/BattleTechLayer.h"
#include "View/Battle/BattleTechNode.h"
#include "View/Battle/ResultLayer.h"
#include "View/Battle/TableCardNode.h"
#include "View/Card/BigCardEvolveNode.h"
#include "View/Card/BigCardNode.h"
#include "View/Card/BigCardSkillNode.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardDetailUnitNode.h"
#include "View/Card/CardFetterLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/CardNode.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/CardGroup/CardGroupFettersLayer.h"
#include "View/CardGroup/CardGroupFettersNode.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/CardGroup/CardGroupNode.h"
#include "View/Config/ConfigBindLayer.h"
#include "View/Config/ConfigCardBookLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Config/ConfigNode.h"
#include "View/Config/ConfigSoundLayer.h"
#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Dungeon/StageActiveLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/SkillBookLayer.h"
#include "View/Evolve/SkillCardListLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillNextLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/Evolve/SkillUnitNode.h"
#include "View/FiveMonster/FiveMonsterApplyLayer.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterPCLNode.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2InfoNode.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FiveMonster/FiveMonsterWinnerInfoNode.h"
#include "View/FriendBoxLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMemberLayer.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/Home/TradeLayer.h"
#include "View/InformLayer.h"
#include "View/LightLayer.h"
#include "View/Musou/DLDLayer.h"
#include "View/Musou/MusouListLayer.h"
#include "View/Musou/MusouPlayerLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Nanban/NanbanRuleContentLayer.h"
#include "View/OtherSystems/SigninLayer.h"
#include "View/OtherSystems/TitleBtnLayer.h"
#include "View/Pk/PkRankLayer.h"
#include "View/Pk/PkRobLayer.h"
#include "View/Pk/PkSoloLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/Pk/PvpReportLayer.h"
#include "View/Refine/SkillExtracMainLayer.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/MysteryShopLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/FriendUnitNode.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/Stage/StageLayer.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechShowLayer.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Columns: the layout file and whether its root is the class it names.
struct LayoutRow {
    // Used as the test name's suffix, so it must be unique within its instantiation. The same name
    // may appear again in another one, as cardGroup does for the slide test.
    std::string name;
    // Passed unchanged to the layout reader, so the spelling must match the shipped file,
    // including unusual capitals such as those in dLDLayer.ccbi.
    std::string file;
    // Holds the class check as a function, because a table row cannot carry a type. That lets one
    // test body serve layouts with many different root classes.
    std::function<bool(eng::Node*)> isClass;
};

// Turns a class into a check that can be stored in a table row: is<ShopLayer>() gives a function
// that is true for a ShopLayer root. Each use instantiates the template, so the class's header
// must be included above.
template <class T>
std::function<bool(eng::Node*)> is()
{
    // The cast looks at the object's run-time class. It accepts T and classes derived from it, and
    // gives false for null or for a plain node the reader made in place of the class.
    return [](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; };
}

// Surrounds each layout read with the engine, the game environment and the common picture sheet.
// GoogleTest builds a new fixture per row, so no layout sees the nodes of another.
class ShippedScreens : public ::testing::TestWithParam<LayoutRow> {
protected:
    // The main scene loads the common picture sheet before any screen.
    void SetUp() override { eng::SpriteFrames::shared().addSheet("commonIcon.plist"); }
    // Clears the whole shared frame store, not just the common sheet, so frames that a layout
    // brought in go too and the next row starts with the same pictures. It runs before the members
    // below are destroyed.
    void TearDown() override { eng::SpriteFrames::shared().clear(); }

    // The engine must exist before SetUp adds the sheet. Members are constructed before SetUp is
    // called, so that holds without further code.
    eng::test::Harness h;
    // Built after the harness and destroyed before it, so the environment can count on the engine
    // for its whole life.
    eng::test::GameTestEnv env;
};

// Reads one layout and checks two separate things: that the root has the expected class, and that
// the read logged no complaint. A layout can pass the first and fail the second, for example when
// a single member name does not match.
TEST_P(ShippedScreens, ReadsIntoItsClassWithEveryMemberBound)
{
    const LayoutRow& row = GetParam();
    // The log is shared and already holds lines from the set-up. Remembering its length lets the
    // loop below judge only what this read adds: with 12 lines before and 15 after, it looks at
    // indexes 12 to 14.
    const std::size_t before = eng::Log::shared().lines().size();
    // The reference keeps the root alive for the checks. The root is not added to a scene, so no
    // scene holds it and the test covers reading alone, not what a screen does on entering.
    eng::Ref<eng::Node> root = eng::LayoutReader().read(row.file);
    // Stops here when nothing was read, since the class check below dereferences the root to print
    // its type.
    ASSERT_NE(root.get(), nullptr);
    // A plain pointer keeps the typeid operand below simple: typeid evaluates its operand for
    // polymorphic types, and some compilers warn when that operand involves a call.
    eng::Node* read = root.get();
    // A mismatch does not end the test, so the log is still checked and both problems show in one
    // run. typeid on the dereferenced pointer names the class that was really made, in the
    // compiler's own spelling.
    EXPECT_TRUE(row.isClass(read)) << typeid(*read).name();
    // Taken after the read, so it includes the lines the read produced. The loop then works on
    // this one result and does not ask the log again.
    const auto lines = eng::Log::shared().lines();
    // Starts at the remembered length. If the read logged nothing the two numbers are equal and
    // the loop does not run, which counts as a pass.
    for (std::size_t k = before; k < lines.size(); ++k) {
        const eng::LogLine& line = lines[k];
        // Only lines tagged layout or ccb count as failures. Other tags and untagged lines may
        // appear, so a screen that logs something of its own while being built still passes. The
        // message printed is the logged line itself, which tells what went wrong.
        EXPECT_FALSE(line.tagged && (line.tag == "layout" || line.tag == "ccb")) << line.message;
    }
}

// To cover another layout, add a row with a unique name, the file and is<> of its root class, and
// include that class's header. The groups below run the same test under other prefixes, so a
// failure's full name starts with the group it belongs to, such as Layouts or GuideScreens.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ShippedScreens,
    ::testing::Values(
        LayoutRow{"battle", "battleLayer.ccbi", is<BattleLayer>()},
        LayoutRow{"result", "resultLayer.ccbi", is<ResultLayer>()},
        LayoutRow{"oppCards", "battleOppCardLayer.ccbi", is<BattleOppCardLayer>()},
        LayoutRow{"battleTalk", "battleTalkLayer.ccbi", is<BattleTalkLayer>()},
        LayoutRow{"battleTalkLine", "battleTalkNode.ccbi", is<BattleTalkNode>()},
        LayoutRow{"tableRow", "tableCardNode.ccbi", is<TableCardNode>()},
        LayoutRow{"battleBanners", "battleFlyNameLayer.ccbi", is<BattleFlyNameLayer>()},
        LayoutRow{"battleTech", "battleTechLayer.ccbi", is<BattleTechLayer>()},
        LayoutRow{"battleTechStrip", "battleTechNode.ccbi", is<BattleTechNode>()},
        LayoutRow{"light", "lightLayer.ccbi", is<LightLayer>()}, LayoutRow{"cardNode", "cardNode.ccbi", is<CardNode>()},
        LayoutRow{"cardHead", "cardHeadNode.ccbi", is<CardHeadNode>()},
        LayoutRow{"bigCard", "bigCardNode.ccbi", is<BigCardNode>()},
        LayoutRow{"bigCardEvolve", "bigCardEvolveNode.ccbi", is<BigCardEvolveNode>()},
        LayoutRow{"bigCardSkill", "bigCardSkillNode.ccbi", is<BigCardSkillNode>()},
        LayoutRow{"cardDetail", "cardDetailLayer.ccbi", is<CardDetailLayer>()},
        LayoutRow{"cardDetailRow", "cardDetailUnitNode.ccbi", is<CardDetailUnitNode>()},
        LayoutRow{"cardFetters", "cardFetterLayer.ccbi", is<CardFetterLayer>()},
        LayoutRow{"fetters", "cardGroupFettersLayer.ccbi", is<CardGroupFettersLayer>()},
        LayoutRow{"fettersRow", "cardGroupFettersNode.ccbi", is<CardGroupFettersNode>()},
        LayoutRow{"cardFilter", "selectDiyLayer.ccbi", is<SelectDiyLayer>()},
        LayoutRow{"cardGroupBoard", "cardGroupNode.ccbi", is<CardGroupNode>()},
        LayoutRow{"rules", "arenaRuleLayer.ccbi", is<ArenaRuleLayer>()},
        LayoutRow{"arenaRules", "arenaRuleContentLayer.ccbi", is<ArenaRuleContentLayer>()},
        LayoutRow{"nanbanRules", "nanbanRuleContentLayer.ccbi", is<NanbanRuleContentLayer>()},
        LayoutRow{"share", "shareSnsLayer.ccbi", is<ShareSnsLayer>()},
        LayoutRow{"preview", "previewInfoLayer.ccbi", is<PreviewInfoLayer>()},
        LayoutRow{"battleReady", "battleReadyLayer.ccbi", is<BattleReadyLayer>()},
        LayoutRow{"stage", "stageLayer.ccbi", is<StageLayer>()},
        LayoutRow{"chooseLevel", "chooseLevelLayer.ccbi", is<ChooseLevelLayer>()},
        LayoutRow{"nightmare", "nightmareStageLayer.ccbi", is<NightmareStageLayer>()},
        LayoutRow{"stageActive", "stageActiveLayer.ccbi", is<StageActiveLayer>()},
        LayoutRow{"allReward", "allRewardLayer.ccbi", is<AllRewardLayer>()},
        LayoutRow{"trade", "tradeLayer.ccbi", is<TradeLayer>()}, LayoutRow{"home", "homeLayer.ccbi", is<HomeLayer>()},
        LayoutRow{"upgradeMain", "upgradeMainLayer.ccbi", is<UpgradeMainLayer>()},
        LayoutRow{"upgradeCardSelect", "upgradeCardSelectLayer.ccbi", is<UpgradeCardSelectLayer>()},
        LayoutRow{"cardGroup", "cardGroupLayer.ccbi", is<CardGroupLayer>()},
        LayoutRow{"cardGroupConfig", "cardGroupConfigLayer.ccbi", is<CardGroupConfigLayer>()},
        LayoutRow{"pkSolo", "pkSoloLayer.ccbi", is<PkSoloLayer>()},
        LayoutRow{"pkRob", "pkRobLayer.ccbi", is<PkRobLayer>()},
        LayoutRow{"pvpReport", "pvpReportLayer.ccbi", is<PvpReportLayer>()},
        LayoutRow{"worldBoss", "worldBossMainLayer.ccbi", is<WorldBossMainLayer>()},
        LayoutRow{"nanban", "nanbanLayer.ccbi", is<NanbanLayer>()},
        LayoutRow{"musouList", "musouListLayer.ccbi", is<MusouListLayer>()},
        LayoutRow{"musouPlayer", "musouPlayerLayer.ccbi", is<MusouPlayerLayer>()},
        LayoutRow{"dld", "dLDLayer.ccbi", is<DLDLayer>()}, LayoutRow{"shop", "shopLayer.ccbi", is<ShopLayer>()},
        LayoutRow{"shopCard", "shopCardLayer.ccbi", is<ShopCardLayer>()},
        LayoutRow{"shopGold", "shopGoldLayer.ccbi", is<ShopGoldLayer>()},
        LayoutRow{"mystery", "mysteryShopLayer.ccbi", is<MysteryShopLayer>()},
        LayoutRow{"luckydrawNormal", "cardLuckydrawNormalLayer.ccbi", is<CardLuckydrawNormalLayer>()},
        LayoutRow{"luckydraw", "cardLuckydrawLayer.ccbi", is<CardLuckydrawLayer>()},
        LayoutRow{"myFriends", "myFriendsLayer.ccbi", is<MyFriendsLayer>()},
        LayoutRow{"guildMember", "guildMemberLayer.ccbi", is<GuildMemberLayer>()},
        LayoutRow{"social", "socialLayer.ccbi", is<SocialLayer>()},
        LayoutRow{"findFriend", "findFriendLayer.ccbi", is<FindFriendLayer>()},
        LayoutRow{"guildList", "guildListLayer.ccbi", is<GuildListLayer>()},
        LayoutRow{"guildInfo", "guildInfoLayer.ccbi", is<GuildInfoLayer>()},
        LayoutRow{"trophyList", "trophyListLayer.ccbi", is<TrophyListLayer>()},
        LayoutRow{"config", "configLayer.ccbi", is<ConfigLayer>()},
        LayoutRow{"configSound", "configSoundLayer.ccbi", is<ConfigSoundLayer>()},
        LayoutRow{"configNode", "configNode.ccbi", is<ConfigNode>()},
        LayoutRow{"configCardBook", "configCardBookLayer.ccbi", is<ConfigCardBookLayer>()},
        LayoutRow{"configBind", "configBindLayer.ccbi", is<ConfigBindLayer>()},
        LayoutRow{"topBar", "topBarLayer.ccbi", is<TopBarLayer>()},
        LayoutRow{"bottomBar", "bottomBarLayer.ccbi", is<BottomBarLayer>()},
        LayoutRow{"titleBtn", "titleBtnLayer.ccbi", is<TitleBtnLayer>()},
        LayoutRow{"signin", "signinLayer.ccbi", is<SigninLayer>()},
        LayoutRow{"levelUnit", "levelUnitNode.ccbi", is<LevelUnitNode>()},
        LayoutRow{"changeReinforce", "changeReinforceLayer.ccbi", is<ChangeReinforceLayer>()},
        LayoutRow{"friendBox", "friendBoxLayer.ccbi", is<FriendBoxLayer>()},
        LayoutRow{"inform", "informLayer.ccbi", is<InformLayer>()},
        LayoutRow{"battleReward", "battleRewardLayer.ccbi", is<BattleRewardLayer>()},
        LayoutRow{"techMain", "techMainLayer.ccbi", is<TechMainLayer>()},
        LayoutRow{"techUnit", "techUnitNode.ccbi", is<TechUnitNode>()},
        LayoutRow{"techUpgrade", "techUpgradeLayer.ccbi", is<TechUpgradeLayer>()},
        LayoutRow{"techShow", "techShowLayer.ccbi", is<TechShowLayer>()},
        LayoutRow{"evolveMain", "evolveMainLayer.ccbi", is<EvolveMainLayer>()},
        LayoutRow{"evilMain", "evilMainLayer.ccbi", is<EvilMainLayer>()},
        LayoutRow{"skillExtracMain", "skillExtracMainLayer.ccbi", is<SkillExtracMainLayer>()},
        LayoutRow{"skillBook", "skillBookLayer.ccbi", is<SkillBookLayer>()},
        LayoutRow{"skillMain", "skillMainLayer.ccbi", is<SkillMainLayer>()},
        LayoutRow{"skillSlot", "skillUnitNode.ccbi", is<SkillUnitNode>()},
        LayoutRow{"skillHeroes", "skillCardListLayer.ccbi", is<SkillCardListLayer>()},
        LayoutRow{"skillPreview", "skillPreviewLayer.ccbi", is<SkillPreviewLayer>()},
        LayoutRow{"skillNext", "skillNextLayer.ccbi", is<SkillNextLayer>()},
        LayoutRow{"pkRank", "pkRankLayer.ccbi", is<PkRankLayer>()}),
    eng::test::RowName());

// The screens the tutorial steps through and their list rows.
INSTANTIATE_TEST_SUITE_P(
    GuideScreens, ShippedScreens,
    ::testing::Values(LayoutRow{"chooseFriend", "chooseFriendLayer.ccbi", is<ChooseFriendLayer>()},
                      LayoutRow{"friendUnit", "friendUnitNode.ccbi", is<FriendUnitNode>()},
                      LayoutRow{"pkUnit", "pkUnitNode.ccbi", is<PkUnitNode>()},
                      LayoutRow{"chooseReinforce", "chooseReinforceLayer.ccbi", is<ChooseReinforceLayer>()},
                      LayoutRow{"sellCard", "sellCardLayer.ccbi", is<SellCardLayer>()},
                      LayoutRow{"selectUnit", "selectUnitNode.ccbi", is<SelectUnitNode>()},
                      LayoutRow{"upgradeHeroSelect", "upgradeHeroSelectLayer.ccbi", is<UpgradeHeroSelectLayer>()},
                      LayoutRow{"stageInfo", "stageInfoLayer.ccbi", is<StageInfoLayer>()},
                      LayoutRow{"fiveMonsterTeamInfo", "fiveMonsterTeamInfoLayer.ccbi", is<FiveMonsterTeamInfoLayer>()},
                      LayoutRow{"fiveMonsterPCL", "fiveMonsterPCLNode.ccbi", is<FiveMonsterPCLNode>()},
                      LayoutRow{"fiveMonsterInfo", "fiveMonsterInfoNode.ccbi", is<FiveMonsterInfoNode>()},
                      LayoutRow{"fiveMonsterApply", "fiveMonsterApplyLayer.ccbi", is<FiveMonsterApplyLayer>()},
                      LayoutRow{"fiveMonsterMain", "fiveMonsterMainLayer.ccbi", is<FiveMonsterMainLayer>()},
                      LayoutRow{"fiveMonsterReady", "fiveMonsterReadyLayer.ccbi", is<FiveMonsterReadyLayer>()}),
    eng::test::RowName());

// The tournament's line-up choice, encouragement popup and charm shop.
INSTANTIATE_TEST_SUITE_P(FiveChooseShopScreens, ShippedScreens,
                         ::testing::Values(LayoutRow{"fiveMonsterChooseCard", "fiveMonsterChooseCardLayer.ccbi",
                                                     is<FiveMonsterChooseCardLayer>()},
                                           LayoutRow{"fiveMonsterEncourage", "fiveMonsterEncourageLayer.ccbi",
                                                     is<FiveMonsterEncourageLayer>()},
                                           LayoutRow{"fiveMonsterShop", "fiveMonsterShopLayer.ccbi",
                                                     is<FiveMonsterShopLayer>()}),
                         eng::test::RowName());

// The tournament's round popups and their parts read into their classes.
INSTANTIATE_TEST_SUITE_P(
    FiveRoundScreens, ShippedScreens,
    ::testing::Values(LayoutRow{"fiveRound1", "fiveMonsterRound1Layer.ccbi", is<FiveMonsterRound1Layer>()},
                      LayoutRow{"fiveRound2", "fiveMonsterRound2Layer.ccbi", is<FiveMonsterRound2Layer>()},
                      LayoutRow{"fiveRound3", "fiveMonsterRound3Layer.ccbi", is<FiveMonsterRound3Layer>()},
                      LayoutRow{"fiveWinner", "fiveMonsterWinnerInfoNode.ccbi", is<FiveMonsterWinnerInfoNode>()},
                      LayoutRow{"fiveRound2Group", "fiveMonsterRound2InfoNode.ccbi", is<FiveMonsterRound2InfoNode>()}),
    eng::test::RowName());

// The card growth screens read into their classes.
INSTANTIATE_TEST_SUITE_P(UpgradeScreens, ShippedScreens,
                         ::testing::Values(LayoutRow{"merger", "mergerResLayer.ccbi", is<MergerResLayer>()}),
                         eng::test::RowName());

// The content screens the main scene's pages and switches open enter with
// the slide of new screens: moving (touch off) until the slide has ended.
class SlidingScreens : public ::testing::TestWithParam<LayoutRow> {
protected:
    // Supplies the clock that the test moves by hand, so the slide's length is measured in game
    // time and does not depend on the speed of the machine.
    eng::test::Harness h;
    // Gives the screens the game state they may read on entering. Unlike the fixture above, this
    // one adds no common picture sheet and the test does not look at the log.
    eng::test::GameTestEnv env;
};

// Checks both ends of the slide: a screen that has just entered is moving and deaf to touches, and
// once the time has passed it is still and takes them. A screen stuck in the first state would be
// on display but could not be used.
TEST_P(SlidingScreens, SlideInThenTakeTouches)
{
    // Entering needs a running scene, so one is made and started first. The layout test above
    // manages without, because it never puts its root on stage.
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    // One step passes before the screen is read, so the scene has already been through a step when
    // the screen joins it and no part of the slide is used up.
    h.step();
    // BaseLayer is the class through which the moving flag is reached, so one cast serves all
    // these screens. A root of another kind, or a failed read, gives null and the next line ends
    // the test.
    auto* screen = dynamic_cast<BaseLayer*>(eng::LayoutReader().read(GetParam().file));
    ASSERT_NE(screen, nullptr);
    // Puts the screen into the running scene. No time passes between this and the two checks that
    // follow, so they see the slide at its very start.
    scene->add(screen);
    // The flag must be set as soon as the screen is in. A flag set only on a later step would
    // leave a moment in which the screen counts as settled.
    EXPECT_TRUE(screen->getIsMoving());
    // Checked apart from the moving flag, because the two are separate states of the layer and
    // code that changes one could forget the other.
    EXPECT_FALSE(screen->isTouchEnabled());
    // 0.4 seconds of game time must be enough for the whole slide. If the slide is ever made
    // longer than this, the number has to grow with it or the two checks below fail.
    h.advance(0.4);
    // The flag has to be cleared by the end of the slide itself: the test calls nothing on the
    // screen between adding it and this check.
    EXPECT_FALSE(screen->getIsMoving());
    // Touch must be switched back on, not merely left alone, since it was off right after
    // entering.
    EXPECT_TRUE(screen->isTouchEnabled());
}

// These layouts also appear in the first table above, which checks their classes and bindings, so
// here only the slide is at stake. Layouts that are list rows, such as configNode.ccbi, or bars,
// such as topBarLayer.ccbi, are not listed. A new screen that enters with the slide needs a row in
// both tables.
INSTANTIATE_TEST_SUITE_P(
    Pages, SlidingScreens,
    ::testing::Values(LayoutRow{"cardGroup", "cardGroupLayer.ccbi", is<CardGroupLayer>()},
                      LayoutRow{"shop", "shopLayer.ccbi", is<ShopLayer>()},
                      LayoutRow{"upgradeMain", "upgradeMainLayer.ccbi", is<UpgradeMainLayer>()},
                      LayoutRow{"nightmare", "nightmareStageLayer.ccbi", is<NightmareStageLayer>()},
                      LayoutRow{"config", "configLayer.ccbi", is<ConfigLayer>()},
                      LayoutRow{"myFriends", "myFriendsLayer.ccbi", is<MyFriendsLayer>()},
                      LayoutRow{"shopCard", "shopCardLayer.ccbi", is<ShopCardLayer>()},
                      LayoutRow{"guildMember", "guildMemberLayer.ccbi", is<GuildMemberLayer>()},
                      LayoutRow{"social", "socialLayer.ccbi", is<SocialLayer>()},
                      LayoutRow{"findFriend", "findFriendLayer.ccbi", is<FindFriendLayer>()},
                      LayoutRow{"guildList", "guildListLayer.ccbi", is<GuildListLayer>()},
                      LayoutRow{"guildInfo", "guildInfoLayer.ccbi", is<GuildInfoLayer>()},
                      LayoutRow{"trophyList", "trophyListLayer.ccbi", is<TrophyListLayer>()},
                      LayoutRow{"pkSolo", "pkSoloLayer.ccbi", is<PkSoloLayer>()},
                      LayoutRow{"pkRob", "pkRobLayer.ccbi", is<PkRobLayer>()},
                      LayoutRow{"pvpReport", "pvpReportLayer.ccbi", is<PvpReportLayer>()},
                      LayoutRow{"musouList", "musouListLayer.ccbi", is<MusouListLayer>()},
                      LayoutRow{"musouPlayer", "musouPlayerLayer.ccbi", is<MusouPlayerLayer>()},
                      LayoutRow{"stageActive", "stageActiveLayer.ccbi", is<StageActiveLayer>()},
                      LayoutRow{"worldBoss", "worldBossMainLayer.ccbi", is<WorldBossMainLayer>()},
                      LayoutRow{"trade", "tradeLayer.ccbi", is<TradeLayer>()},
                      LayoutRow{"shopGold", "shopGoldLayer.ccbi", is<ShopGoldLayer>()},
                      LayoutRow{"mystery", "mysteryShopLayer.ccbi", is<MysteryShopLayer>()},
                      LayoutRow{"allReward", "allRewardLayer.ccbi", is<AllRewardLayer>()},
                      LayoutRow{"nanban", "nanbanLayer.ccbi", is<NanbanLayer>()},
                      LayoutRow{"stage", "stageLayer.ccbi", is<StageLayer>()},
                      LayoutRow{"battleReady", "battleReadyLayer.ccbi", is<BattleReadyLayer>()},
                      LayoutRow{"dld", "dLDLayer.ccbi", is<DLDLayer>()},
                      LayoutRow{"luckydrawNormal", "cardLuckydrawNormalLayer.ccbi", is<CardLuckydrawNormalLayer>()},
                      LayoutRow{"luckydraw", "cardLuckydrawLayer.ccbi", is<CardLuckydrawLayer>()},
                      LayoutRow{"techMain", "techMainLayer.ccbi", is<TechMainLayer>()},
                      LayoutRow{"techUpgrade", "techUpgradeLayer.ccbi", is<TechUpgradeLayer>()},
                      LayoutRow{"evolveMain", "evolveMainLayer.ccbi", is<EvolveMainLayer>()},
                      LayoutRow{"evilMain", "evilMainLayer.ccbi", is<EvilMainLayer>()},
                      LayoutRow{"skillExtracMain", "skillExtracMainLayer.ccbi", is<SkillExtracMainLayer>()},
                      LayoutRow{"skillBook", "skillBookLayer.ccbi", is<SkillBookLayer>()},
                      LayoutRow{"pkRank", "pkRankLayer.ccbi", is<PkRankLayer>()}),
    eng::test::RowName());

}  // namespace
