/*
 * Connects the class names written in layout files with the C++ loaders that build those classes,
 * and fills in the configured texts of a finished layout. One constant table drives the first
 * part: loadCcbLoader walks it and registers each row that has a factory, while entries,
 * entryCount and isBuilt let other code inspect the same rows. Registration has to come before the
 * reading of any layout that names one of these classes. parseText works on the other end, on a
 * node tree that already exists, and replaces placeholder labels with text from ConfigDataModel.
 */
#include "util/CcbLoaderUtil.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaCardGroupNode.h"
#include "View/Arena/ArenaChartsLayer.h"
#include "View/Arena/ArenaChartsUnitNode.h"
#include "View/Arena/ArenaLayer.h"
#include "View/Arena/ArenaReportLayer.h"
#include "View/Arena/ArenaReportNode.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Arena/ArenaRoundLayer.h"
#include "View/Arena/ArenaRuleContentLayer.h"
#include "View/Arena/ArenaRuleLayer.h"
#include "View/Arena/ArenaSignUpLayer.h"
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
#include "View/Dungeon/DungeonLayer.h"
#include "View/Dungeon/NightmareStageLayer.h"
#include "View/Dungeon/StageActiveLayer.h"
#include "View/Dungeon/StageInfoLayer.h"
#include "View/Evolve/DeifyCardLayer.h"
#include "View/Evolve/DeifyMainLayer.h"
#include "View/Evolve/DeifyMaterialCardLayer.h"
#include "View/Evolve/EvilCardLayer.h"
#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvilSameCardLayer.h"
#include "View/Evolve/EvilSameStarLayer.h"
#include "View/Evolve/EvolveCardLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/EvolveSameCardLayer.h"
#include "View/Evolve/EvolveSameStarLayer.h"
#include "View/Evolve/SkillBookLayer.h"
#include "View/Evolve/SkillBookUnitNode.h"
#include "View/Evolve/SkillCardListLayer.h"
#include "View/Evolve/SkillChooseBookLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillNextLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/Evolve/SkillUnitNode.h"
#include "View/FiveMonster/FiveMonsterApplyLayer.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterCreatLayer.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterInfoNode.h"
#include "View/FiveMonster/FiveMonsterKeyLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterPCLNode.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2InfoNode.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/FiveMonster/FiveMonsterSearchDoneLayer.h"
#include "View/FiveMonster/FiveMonsterSearchLayer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FiveMonster/FiveMonsterTeamListLayer.h"
#include "View/FiveMonster/FiveMonsterTeamUnitNode.h"
#include "View/FiveMonster/FiveMonsterWinnerInfoNode.h"
#include "View/FriendApplyLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/GMLayer.h"
#include "View/GuideChooseLayer.h"
#include "View/GuideLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Guild/FindGuildLayer.h"
#include "View/Guild/FindListLayer.h"
#include "View/Guild/GuildApplyLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Guild/GuildDonateLayer.h"
#include "View/Guild/GuildHeadNode.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMemberLayer.h"
#include "View/Guild/GuildMyApplyedLayer.h"
#include "View/Guild/GuildTechLayer.h"
#include "View/Guild/GuildTechUnitNode.h"
#include "View/Guild/GuildTechUpgradeLayer.h"
#include "View/Guild/GuildUnitNode.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/EventLayer.h"
#include "View/Home/EventNode.h"
#include "View/Home/EventRewardLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Home/TalkLayer.h"
#include "View/Home/TopBarLayer.h"
#include "View/Home/TradeLayer.h"
#include "View/InformLayer.h"
#include "View/LightLayer.h"
#include "View/LoadingLayer.h"
#include "View/Login/CreatePlayerLayer.h"
#include "View/Login/LoginLayer.h"
#include "View/Login/PlayerNode.h"
#include "View/LogoLayer.h"
#include "View/MainMenu/MainMenuLayer.h"
#include "View/MainMenu/PatchServerLayer.h"
#include "View/MainMenu/ServerListLayer.h"
#include "View/MainMenu/ServerNode.h"
#include "View/Musou/DLDLayer.h"
#include "View/Musou/DLDPointLayer.h"
#include "View/Musou/DLDUnitNode.h"
#include "View/Musou/MusouCityNode.h"
#include "View/Musou/MusouIndexLayer.h"
#include "View/Musou/MusouLayer.h"
#include "View/Musou/MusouListLayer.h"
#include "View/Musou/MusouNpcNode.h"
#include "View/Musou/MusouPlayerLayer.h"
#include "View/Musou/MusouPlayerNode.h"
#include "View/Musou/MusouReadyLayer.h"
#include "View/Musou/MusouTopLayer.h"
#include "View/Nanban/NanbanAboutOnePropNode.h"
#include "View/Nanban/NanbanAlternativeGroupNode.h"
#include "View/Nanban/NanbanBuffNode.h"
#include "View/Nanban/NanbanCardChooseLayer.h"
#include "View/Nanban/NanbanCardGroupBigNode.h"
#include "View/Nanban/NanbanCardGroupNode.h"
#include "View/Nanban/NanbanChooseCardUsePropLayer.h"
#include "View/Nanban/NanbanConfigLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Nanban/NanbanPropsLayer.h"
#include "View/Nanban/NanbanPropsShopLayer.h"
#include "View/Nanban/NanbanRuleContentLayer.h"
#include "View/Nanban/NanbanSelectOnePropNode.h"
#include "View/OtherSystems/MovieLayer.h"
#include "View/OtherSystems/MovieQXLayer.h"
#include "View/OtherSystems/SigninLayer.h"
#include "View/OtherSystems/SigninQXLayer.h"
#include "View/OtherSystems/TeachLayer.h"
#include "View/OtherSystems/TitleBtnLayer.h"
#include "View/OtherSystems/WelfareNode.h"
#include "View/Pk/LuckyRankLayer.h"
#include "View/Pk/PkRankLayer.h"
#include "View/Pk/PkReportUnitNode.h"
#include "View/Pk/PkRobLayer.h"
#include "View/Pk/PkRobUnitNode.h"
#include "View/Pk/PkSoloLayer.h"
#include "View/Pk/PkUnitNode.h"
#include "View/Pk/PvpReportLayer.h"
#include "View/Prop/DeputyCardLayer.h"
#include "View/Prop/DeputyLayer.h"
#include "View/Prop/PropCardListLayer.h"
#include "View/Prop/PropCardUnitNode.h"
#include "View/Prop/PropChipsLayer.h"
#include "View/Prop/PropChipsUnitNode.h"
#include "View/Prop/PropHeadNode.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/Prop/PropUnitNode.h"
#include "View/Refine/RefineCardLayer.h"
#include "View/Refine/RefineChooseCardLayer.h"
#include "View/Refine/RefineFMLayer.h"
#include "View/Refine/RefineListLayer.h"
#include "View/Refine/SkillExtracCardListLayer.h"
#include "View/Refine/SkillExtracMainLayer.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "View/Shop/FragmentLayer.h"
#include "View/Shop/FriendPointShopLayer.h"
#include "View/Shop/GoldSystem1Layer.h"
#include "View/Shop/GoldSystem1UnitNode.h"
#include "View/Shop/GoldSystem2Layer.h"
#include "View/Shop/GoldSystem2UnitNode.h"
#include "View/Shop/MysteryShopLayer.h"
#include "View/Shop/MysteryShopRankLayer.h"
#include "View/Shop/PayLayer1.h"
#include "View/Shop/PayLayer2.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopCardQxNode.h"
#include "View/Shop/ShopGoldLayer.h"
#include "View/Shop/ShopGoldNode.h"
#include "View/Shop/ShopLayer.h"
#include "View/Shop/ShopMyCardLayer.h"
#include "View/Shop/ShopNode.h"
#include "View/Shop/SuperBuyLayer.h"
#include "View/Shop/TreasureLayer.h"
#include "View/Shop/VipInfoLayer.h"
#include "View/Shop/VipLayer.h"
#include "View/Shop/VipNode.h"
#include "View/Social/CouponLayer.h"
#include "View/Social/FindFriendLayer.h"
#include "View/Social/MyFriendsLayer.h"
#include "View/Social/MyInvitationLayer.h"
#include "View/Social/RewardListLayer.h"
#include "View/Social/RewardListSignLayer.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialLayer.h"
#include "View/Social/SocialUnitNode.h"
#include "View/Social/TrophyInfoLayer.h"
#include "View/Social/TrophyListLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/Stage/CardGroupHeadNode.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/FriendUnitNode.h"
#include "View/Stage/LevelUnitNode.h"
#include "View/Stage/StageLayer.h"
#include "View/Stage/StageUnitNode.h"
#include "View/SuperGuideLayer.h"
#include "View/Technology/TechMainLayer.h"
#include "View/Technology/TechShowLayer.h"
#include "View/Technology/TechUnitNode.h"
#include "View/Technology/TechUpgradeLayer.h"
#include "View/TitleLayer.h"
#include "View/TitleMenuLayer.h"
#include "View/Upgrade/MergerResLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "View/WorldBoss/WorldBossEnhanceLayer.h"
#include "View/WorldBoss/WorldBossHeadLayer.h"
#include "View/WorldBoss/WorldBossMainLayer.h"
#include "View/WorldBoss/WorldBossRankLayer.h"
#include "engine/core/Log.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/scene/Node.h"
#include "models/ConfigDataModel.h"

namespace {

// Gives every loader class a factory of one common type, so that a single table can hold them all.
// The static loader functions may each return a pointer to their own class, and function pointers
// with different return types do not convert to one another; inside this wrapper the returned
// pointer itself converts to eng::NodeLoader*. A class used here therefore needs an accessible
// static loader() whose result converts to that base, and its full definition must be included
// above. A loader class that does not fit fails to compile at its table row.
template <class Loader>
eng::NodeLoader* loaderOf()
{
    // Runs only when a row's function pointer is called. Building the table just takes the address
    // of each instance of this template, so no loader is asked for before loadCcbLoader does it.
    return Loader::loader();
}

// Short names that keep each table row on one line. The kind describes the loader and is not
// derived from the class name's ending: ArenaReportNode, BigCardSkillNode, ShopNode,
// BattleTechNode, GuildHeadNode and WelfareNode are listed as layers. When adding a row, look at
// the loader class, not at the suffix.
constexpr CcbLoaderUtil::Kind L = CcbLoaderUtil::Kind::Layer;
// The reverse case exists too: NanbanGotoDefenseLayer is listed with this kind although its name
// ends in Layer. Registration does not read the kind, so a wrong one would not show up in
// loadCcbLoader; it matters to code that reads the rows through entries.
constexpr CcbLoaderUtil::Kind N = CcbLoaderUtil::Kind::Node;

// Every custom class the layouts may name, in registration order, with the
// kind of its loader. A class not built yet has no factory and is skipped
// at registration; a layout naming it fails to read (logged).
const CcbLoaderUtil::Entry kEntries[] = {
    {"AlertBoxLayer", L, &loaderOf<AlertBoxLayerLoader>},
    {"ArenaLayer", L, &loaderOf<ArenaLayerLoader>},
    {"ArenaSignUpLayer", L, &loaderOf<ArenaSignUpLayerLoader>},
    {"ArenaCardConfigLayer", L, &loaderOf<ArenaCardConfigLayerLoader>},
    {"ArenaCardGroupNode", N, &loaderOf<ArenaCardGroupNodeLoader>},
    {"ArenaChartsLayer", L, &loaderOf<ArenaChartsLayerLoader>},
    {"ArenaChartsUnitNode", N, &loaderOf<ArenaChartsUnitNodeLoader>},
    {"ArenaRuleLayer", L, &loaderOf<ArenaRuleLayerLoader>},
    {"ArenaRuleContentLayer", L, &loaderOf<ArenaRuleContentLayerLoader>},
    {"ArenaReportLayer", L, &loaderOf<ArenaReportLayerLoader>},
    {"ArenaReportNode", L, &loaderOf<ArenaReportNodeLoader>},
    {"ArenaRoundLayer", L, &loaderOf<ArenaRoundLayerLoader>},
    {"ArenaRoundDetailLayer", L, &loaderOf<ArenaRoundDetailLayerLoader>},
    {"BattleLayer", L, &loaderOf<BattleLayerLoader>},
    {"BattleOppCardLayer", L, &loaderOf<BattleOppCardLayerLoader>},
    {"BattleReadyLayer", L, &loaderOf<BattleReadyLayerLoader>},
    {"BattleRewardLayer", L, &loaderOf<BattleRewardLayerLoader>},
    {"BattleTalkLayer", L, &loaderOf<BattleTalkLayerLoader>},
    {"BattleTalkNode", N, &loaderOf<BattleTalkNodeLoader>},
    {"BigCardNode", N, &loaderOf<BigCardNodeLoader>},
    {"BigCardEvolveNode", N, &loaderOf<BigCardEvolveNodeLoader>},
    {"BigCardSkillNode", L, &loaderOf<BigCardSkillNodeLoader>},
    {"BottomBarLayer", L, &loaderOf<BottomBarLayerLoader>},
    {"CardDetailLayer", L, &loaderOf<CardDetailLayerLoader>},
    {"CardDetailUnitNode", N, &loaderOf<CardDetailUnitNodeLoader>},
    {"CardGroupConfigLayer", L, &loaderOf<CardGroupConfigLayerLoader>},
    {"CardGroupHeadNode", N, &loaderOf<CardGroupHeadNodeLoader>},
    {"CardGroupLayer", L, &loaderOf<CardGroupLayerLoader>},
    {"CardGroupNode", N, &loaderOf<CardGroupNodeLoader>},
    {"CardGroupFettersLayer", L, &loaderOf<CardGroupFettersLayerLoader>},
    {"CardGroupFettersNode", N, &loaderOf<CardGroupFettersNodeLoader>},
    {"CardHeadNode", N, &loaderOf<CardHeadNodeLoader>},
    {"CardLuckydrawLayer", L, &loaderOf<CardLuckydrawLayerLoader>},
    {"CardLuckydrawNormalLayer", L, &loaderOf<CardLuckydrawNormalLayerLoader>},
    {"CardNode", N, &loaderOf<CardNodeLoader>},
    {"CardFetterLayer", L, &loaderOf<CardFetterLayerLoader>},
    {"ChangeReinforceLayer", L, &loaderOf<ChangeReinforceLayerLoader>},
    {"ChooseFriendLayer", L, &loaderOf<ChooseFriendLayerLoader>},
    {"ChooseLevelLayer", L, &loaderOf<ChooseLevelLayerLoader>},
    {"ChooseReinforceLayer", L, &loaderOf<ChooseReinforceLayerLoader>},
    {"ConfigBindLayer", L, &loaderOf<ConfigBindLayerLoader>},
    {"ConfigCardBookLayer", L, &loaderOf<ConfigCardBookLayerLoader>},
    {"ConfigLayer", L, &loaderOf<ConfigLayerLoader>},
    {"ConfigNode", N, &loaderOf<ConfigNodeLoader>},
    {"ConfigSoundLayer", L, &loaderOf<ConfigSoundLayerLoader>},
    {"CreatePlayerLayer", L, &loaderOf<CreatePlayerLayerLoader>},
    {"DungeonLayer", L, &loaderOf<DungeonLayerLoader>},
    {"DeifyMainLayer", L, &loaderOf<DeifyMainLayerLoader>},
    {"DeifyCardLayer", L, &loaderOf<DeifyCardLayerLoader>},
    {"DeifyMaterialCardLayer", L, &loaderOf<DeifyMaterialCardLayerLoader>},
    {"DeputyLayer", L, &loaderOf<DeputyLayerLoader>},
    {"DeputyCardLayer", L, &loaderOf<DeputyCardLayerLoader>},
    {"FindFriendLayer", L, &loaderOf<FindFriendLayerLoader>},
    {"FindGuildLayer", L, &loaderOf<FindGuildLayerLoader>},
    {"FindListLayer", L, &loaderOf<FindListLayerLoader>},
    {"FriendApplyLayer", L, &loaderOf<FriendApplyLayerLoader>},
    {"FriendBoxLayer", L, &loaderOf<FriendBoxLayerLoader>},
    {"FriendUnitNode", N, &loaderOf<FriendUnitNodeLoader>},
    {"GuideLayer", L, &loaderOf<GuideLayerLoader>},
    {"GuildCreatLayer", L, &loaderOf<GuildCreatLayerLoader>},
    {"GuildInfoLayer", L, &loaderOf<GuildInfoLayerLoader>},
    {"GuildListLayer", L, &loaderOf<GuildListLayerLoader>},
    {"GuildUnitNode", N, &loaderOf<GuildUnitNodeLoader>},
    {"HomeLayer", L, &loaderOf<HomeLayerLoader>},
    {"LevelUnitNode", N, &loaderOf<LevelUnitNodeLoader>},
    {"LoadingLayer", L, &loaderOf<LoadingLayerLoader>},
    {"LoginLayer", L, &loaderOf<LoginLayerLoader>},
    {"MainMenuLayer", L, &loaderOf<MainMenuLayerLoader>},
    {"MyFriendsLayer", L, &loaderOf<MyFriendsLayerLoader>},
    {"NightmareStageLayer", L, &loaderOf<NightmareStageLayerLoader>},
    {"NanbanLayer", L, &loaderOf<NanbanLayerLoader>},
    {"NanbanConfigLayer", L, &loaderOf<NanbanConfigLayerLoader>},
    {"NanbanCardGroupNode", N, &loaderOf<NanbanCardGroupNodeLoader>},
    {"NanbanAlternativeGroupNode", N, &loaderOf<NanbanAlternativeGroupNodeLoader>},
    {"NanbanCardChooseLayer", L, &loaderOf<NanbanCardChooseLayerLoader>},
    {"NanbanGotoDefenseLayer", N, &loaderOf<NanbanGotoDefenseLayerLoader>},
    {"NanbanCardGroupBigNode", N, &loaderOf<NanbanCardGroupBigNodeLoader>},
    {"NanbanAboutOnePropNode", N, &loaderOf<NanbanAboutOnePropNodeLoader>},
    {"NanbanSelectOnePropNode", N, &loaderOf<NanbanSelectOnePropNodeLoader>},
    {"NanbanPropsLayer", L, &loaderOf<NanbanPropsLayerLoader>},
    {"NanbanPropsShopLayer", L, &loaderOf<NanbanPropsShopLayerLoader>},
    {"NanbanChooseCardUsePropLayer", L, &loaderOf<NanbanChooseCardUsePropLayerLoader>},
    {"NanbanBuffNode", N, &loaderOf<NanbanBuffNodeLoader>},
    {"NanbanRuleContentLayer", L, &loaderOf<NanbanRuleContentLayerLoader>},
    {"ResultLayer", L, &loaderOf<ResultLayerLoader>},
    {"RewardListLayer", L, &loaderOf<RewardListLayerLoader>},
    {"RewardListSignLayer", L, &loaderOf<RewardListSignLayerLoader>},
    {"SelectUnitNode", N, &loaderOf<SelectUnitNodeLoader>},
    {"SellCardLayer", L, &loaderOf<SellCardLayerLoader>},
    {"ServerListLayer", L, &loaderOf<ServerListLayerLoader>},
    {"ServerNode", N, &loaderOf<ServerNodeLoader>},
    {"ShareSnsLayer", L, &loaderOf<ShareSnsLayerLoader>},
    {"ShopCardLayer", L, &loaderOf<ShopCardLayerLoader>},
    {"ShopGoldLayer", L, &loaderOf<ShopGoldLayerLoader>},
    {"ShopGoldNode", N, &loaderOf<ShopGoldNodeLoader>},
    // Opened by name from the top-up screens, so it needs a row of its own.
    {"ShopMyCardLayer", L, &loaderOf<ShopMyCardLayerLoader>},
    {"ShopLayer", L, &loaderOf<ShopLayerLoader>},
    {"ShopNode", L, &loaderOf<ShopNodeLoader>},
    {"SocialFriendUnitNode", N, &loaderOf<SocialFriendUnitNodeLoader>},
    {"SocialLayer", L, &loaderOf<SocialLayerLoader>},
    {"SocialUnitNode", N, &loaderOf<SocialUnitNodeLoader>},
    {"StageInfoLayer", L, &loaderOf<StageInfoLayerLoader>},
    {"StageLayer", L, &loaderOf<StageLayerLoader>},
    {"StageUnitNode", N, &loaderOf<StageUnitNodeLoader>},
    {"TableCardNode", N, &loaderOf<TableCardNodeLoader>},
    {"TechMainLayer", L, &loaderOf<TechMainLayerLoader>},
    {"TechShowLayer", L, &loaderOf<TechShowLayerLoader>},
    {"TechUnitNode", N, &loaderOf<TechUnitNodeLoader>},
    {"TechUpgradeLayer", L, &loaderOf<TechUpgradeLayerLoader>},
    {"TitleLayer", L, &loaderOf<TitleLayerLoader>},
    {"TitleMenuLayer", L, &loaderOf<TitleMenuLayerLoader>},
    {"TopBarLayer", L, &loaderOf<TopBarLayerLoader>},
    {"TradeLayer", L, &loaderOf<TradeLayerLoader>},
    {"TrophyListLayer", L, &loaderOf<TrophyListLayerLoader>},
    {"UpgradeCardSelectLayer", L, &loaderOf<UpgradeCardSelectLayerLoader>},
    {"UpgradeHeroSelectLayer", L, &loaderOf<UpgradeHeroSelectLayerLoader>},
    {"UpgradeMainLayer", L, &loaderOf<UpgradeMainLayerLoader>},
    {"VipInfoLayer", L, &loaderOf<VipInfoLayerLoader>},
    {"VipLayer", L, &loaderOf<VipLayerLoader>},
    {"VipNode", N, &loaderOf<VipNodeLoader>},
    {"GuildMyApplyedLayer", L, &loaderOf<GuildMyApplyedLayerLoader>},
    {"GuildApplyLayer", L, &loaderOf<GuildApplyLayerLoader>},
    {"GuildMemberLayer", L, &loaderOf<GuildMemberLayerLoader>},
    {"GuildDonateLayer", L, &loaderOf<GuildDonateLayerLoader>},
    {"PkSoloLayer", L, &loaderOf<PkSoloLayerLoader>},
    {"PkRankLayer", L, &loaderOf<PkRankLayerLoader>},
    {"PkRobLayer", L, &loaderOf<PkRobLayerLoader>},
    {"PkUnitNode", N, &loaderOf<PkUnitNodeLoader>},
    {"PkRobUnitNode", N, &loaderOf<PkRobUnitNodeLoader>},
    {"MusouIndexLayer", L, &loaderOf<MusouIndexLayerLoader>},
    {"MusouListLayer", L, &loaderOf<MusouListLayerLoader>},
    {"MusouReadyLayer", L, &loaderOf<MusouReadyLayerLoader>},
    {"MusouPlayerLayer", L, &loaderOf<MusouPlayerLayerLoader>},
    {"MusouNpcNode", N, &loaderOf<MusouNpcNodeLoader>},
    {"MusouPlayerNode", N, &loaderOf<MusouPlayerNodeLoader>},
    {"MusouLayer", L, &loaderOf<MusouLayerLoader>},
    {"MusouCityNode", N, &loaderOf<MusouCityNodeLoader>},
    {"MergerResLayer", L, &loaderOf<MergerResLayerLoader>},
    {"PvpReportLayer", L, &loaderOf<PvpReportLayerLoader>},
    {"PkReportUnitNode", N, &loaderOf<PkReportUnitNodeLoader>},
    {"BattleFlyNameLayer", L, &loaderOf<BattleFlyNameLayerLoader>},
    {"BattleTechLayer", L, &loaderOf<BattleTechLayerLoader>},
    {"InformLayer", L, &loaderOf<InformLayerLoader>},
    {"BattleTechNode", L, &loaderOf<BattleTechNodeLoader>},
    {"LightLayer", L, &loaderOf<LightLayerLoader>},
    {"MusouTopLayer", L, &loaderOf<MusouTopLayerLoader>},
    {"GuildHeadNode", L, &loaderOf<GuildHeadNodeLoader>},
    {"PlayerNode", N, &loaderOf<PlayerNodeLoader>},
    {"CouponLayer", L, &loaderOf<CouponLayerLoader>},
    {"MyInvitationLayer", L, &loaderOf<MyInvitationLayerLoader>},
    {"EventLayer", L, &loaderOf<EventLayerLoader>},
    {"EventRewardLayer", L, &loaderOf<EventRewardLayerLoader>},
    {"EventNode", N, &loaderOf<EventNodeLoader>},
    {"PatchServerLayer", L, &loaderOf<PatchServerLayerLoader>},
    {"TreasureLayer", L, &loaderOf<TreasureLayerLoader>},
    {"FragmentLayer", L, &loaderOf<FragmentLayerLoader>},
    {"DLDLayer", L, &loaderOf<DLDLayerLoader>},
    {"DLDUnitNode", N, &loaderOf<DLDUnitNodeLoader>},
    {"DLDPointLayer", L, &loaderOf<DLDPointLayerLoader>},
    {"MovieLayer", L, &loaderOf<MovieLayerLoader>},
    {"MysteryShopLayer", L, &loaderOf<MysteryShopLayerLoader>},
    {"MysteryShopRankLayer", L, &loaderOf<MysteryShopRankLayerLoader>},
    {"FriendPointShopLayer", L, &loaderOf<FriendPointShopLayerLoader>},
    {"LogoLayer", L, &loaderOf<LogoLayerLoader>},
    {"PreviewInfoLayer", L, &loaderOf<PreviewInfoLayerLoader>},
    {"AllRewardLayer", L, &loaderOf<AllRewardLayerLoader>},
    {"EvolveMainLayer", L, &loaderOf<EvolveMainLayerLoader>},
    {"EvolveListLayer", L, &loaderOf<EvolveListLayerLoader>},
    {"EvolveCardLayer", L, &loaderOf<EvolveCardLayerLoader>},
    {"EvolveSameCardLayer", L, &loaderOf<EvolveSameCardLayerLoader>},
    {"EvolveSameStarLayer", L, &loaderOf<EvolveSameStarLayerLoader>},
    {"EvilMainLayer", L, &loaderOf<EvilMainLayerLoader>},
    {"EvilCardLayer", L, &loaderOf<EvilCardLayerLoader>},
    {"EvilSameCardLayer", L, &loaderOf<EvilSameCardLayerLoader>},
    {"EvilSameStarLayer", L, &loaderOf<EvilSameStarLayerLoader>},
    {"SkillCardListLayer", L, &loaderOf<SkillCardListLayerLoader>},
    {"SkillChooseBookLayer", L, &loaderOf<SkillChooseBookLayerLoader>},
    {"SkillMainLayer", L, &loaderOf<SkillMainLayerLoader>},
    {"SkillNextLayer", L, &loaderOf<SkillNextLayerLoader>},
    {"SkillPreviewLayer", L, &loaderOf<SkillPreviewLayerLoader>},
    {"SkillExtracCardListLayer", L, &loaderOf<SkillExtracCardListLayerLoader>},
    {"SkillExtracMainLayer", L, &loaderOf<SkillExtracMainLayerLoader>},
    {"SkillUnitNode", N, &loaderOf<SkillUnitNodeLoader>},
    {"SkillBookUnitNode", N, &loaderOf<SkillBookUnitNodeLoader>},
    {"SkillBookLayer", L, &loaderOf<SkillBookLayerLoader>},
    {"WorldBossMainLayer", L, &loaderOf<WorldBossMainLayerLoader>},
    {"WorldBossRankLayer", L, &loaderOf<WorldBossRankLayerLoader>},
    {"WorldBossHeadLayer", L, &loaderOf<WorldBossHeadLayerLoader>},
    {"WorldBossEnhanceLayer", L, &loaderOf<WorldBossEnhanceLayerLoader>},
    {"EventListLayer", L, &loaderOf<EventListLayerLoader>},
    {"PropMyPropListLayer", L, &loaderOf<PropMyPropListLayerLoader>},
    {"PropCardListLayer", L, &loaderOf<PropCardListLayerLoader>},
    {"PropCardUnitNode", N, &loaderOf<PropCardUnitNodeLoader>},
    {"PropUnitNode", N, &loaderOf<PropUnitNodeLoader>},
    {"PropHeadNode", N, &loaderOf<PropHeadNodeLoader>},
    {"PropChipsLayer", L, &loaderOf<PropChipsLayerLoader>},
    {"PropChipsUnitNode", N, &loaderOf<PropChipsUnitNodeLoader>},
    {"FiveMonsterApplyLayer", L, &loaderOf<FiveMonsterApplyLayerLoader>},
    {"FiveMonsterChooseCardLayer", L, &loaderOf<FiveMonsterChooseCardLayerLoader>},
    {"FiveMonsterCreatLayer", L, &loaderOf<FiveMonsterCreatLayerLoader>},
    {"FiveMonsterEncourageLayer", L, &loaderOf<FiveMonsterEncourageLayerLoader>},
    {"FiveMonsterInfoNode", N, &loaderOf<FiveMonsterInfoNodeLoader>},
    {"FiveMonsterKeyLayer", L, &loaderOf<FiveMonsterKeyLayerLoader>},
    {"FiveMonsterMainLayer", L, &loaderOf<FiveMonsterMainLayerLoader>},
    {"FiveMonsterPCLNode", N, &loaderOf<FiveMonsterPCLNodeLoader>},
    {"FiveMonsterReadyLayer", L, &loaderOf<FiveMonsterReadyLayerLoader>},
    {"FiveMonsterSearchLayer", L, &loaderOf<FiveMonsterSearchLayerLoader>},
    {"FiveMonsterSearchDoneLayer", L, &loaderOf<FiveMonsterSearchDoneLayerLoader>},
    {"FiveMonsterTeamInfoLayer", L, &loaderOf<FiveMonsterTeamInfoLayerLoader>},
    {"FiveMonsterTeamListLayer", L, &loaderOf<FiveMonsterTeamListLayerLoader>},
    {"FiveMonsterTeamUnitNode", N, &loaderOf<FiveMonsterTeamUnitNodeLoader>},
    {"FiveMonsterRound1Layer", L, &loaderOf<FiveMonsterRound1LayerLoader>},
    {"FiveMonsterRound2Layer", L, &loaderOf<FiveMonsterRound2LayerLoader>},
    {"FiveMonsterRound3Layer", L, &loaderOf<FiveMonsterRound3LayerLoader>},
    {"FiveMonsterWinnerInfoNode", N, &loaderOf<FiveMonsterWinnerInfoNodeLoader>},
    {"FiveMonsterRound2InfoNode", N, &loaderOf<FiveMonsterRound2InfoNodeLoader>},
    {"FiveMonsterShopLayer", L, &loaderOf<FiveMonsterShopLayerLoader>},
    {"WelfareNode", L, &loaderOf<WelfareNodeLoader>},
    {"SelectDiyLayer", L, &loaderOf<SelectDiyLayerLoader>},
    {"StageTypeLayer", L, nullptr},
    {"TrophyInfoLayer", L, &loaderOf<TrophyInfoLayerLoader>},
    {"GuideChooseLayer", L, &loaderOf<GuideChooseLayerLoader>},
    {"TeachLayer", L, &loaderOf<TeachLayerLoader>},
    {"SuperGuideLayer", L, &loaderOf<SuperGuideLayerLoader>},
    {"PayLayer1", L, &loaderOf<PayLayer1Loader>},
    {"PayLayer2", L, &loaderOf<PayLayer2Loader>},
    {"ShopCardQxNode", N, &loaderOf<ShopCardQxNodeLoader>},
    {"GMLayer", L, &loaderOf<GMLayerLoader>},
    {"LuckyRankLayer", L, &loaderOf<LuckyRankLayerLoader>},
    {"MovieQXLayer", L, &loaderOf<MovieQXLayerLoader>},
    {"SigninQXLayer", L, &loaderOf<SigninQXLayerLoader>},
    {"GoldSystem1Layer", L, &loaderOf<GoldSystem1LayerLoader>},
    {"GoldSystem1UnitNode", N, &loaderOf<GoldSystem1UnitNodeLoader>},
    {"GoldSystem2Layer", L, &loaderOf<GoldSystem2LayerLoader>},
    {"GoldSystem2UnitNode", N, &loaderOf<GoldSystem2UnitNodeLoader>},
    {"SuperBuyLayer", L, &loaderOf<SuperBuyLayerLoader>},
    {"TitleBtnLayer", L, &loaderOf<TitleBtnLayerLoader>},
    {"RefineCardLayer", L, &loaderOf<RefineCardLayerLoader>},
    {"RefineChooseCardLayer", L, &loaderOf<RefineChooseCardLayerLoader>},
    {"RefineListLayer", L, &loaderOf<RefineListLayerLoader>},
    {"RefineFMLayer", L, &loaderOf<RefineFMLayerLoader>},
    {"GuildTechLayer", L, &loaderOf<GuildTechLayerLoader>},
    {"GuildTechUnitNode", N, &loaderOf<GuildTechUnitNodeLoader>},
    {"GuildTechUpgradeLayer", L, &loaderOf<GuildTechUpgradeLayerLoader>},
    {"TalkLayer", L, &loaderOf<TalkLayerLoader>},
    {"StageActiveLayer", L, &loaderOf<StageActiveLayerLoader>},
    {"GuidePicLayer", L, &loaderOf<GuidePicLayerLoader>},
    {"SigninLayer", L, &loaderOf<SigninLayerLoader>},
};

}  // namespace

// Hands out the table itself, not a copy. It has static storage, so the pointer stays valid for
// the whole run and nobody has to free it. The rows are const and in registration order. There is
// no closing row that marks the end, so a caller must take the length from entryCount and use the
// indices 0 to entryCount() - 1.
const CcbLoaderUtil::Entry* CcbLoaderUtil::entries()
{
    return kEntries;
}

// Counts rows, not usable loaders. A row without a factory, such as StageTypeLayer, is included,
// so this number is higher than the number of loaders that loadCcbLoader registers. Code that
// wants only the usable ones has to test each row's loader pointer or ask isBuilt.
std::size_t CcbLoaderUtil::entryCount()
{
    // Works because the array type, with its length, is visible here. The same call on the pointer
    // returned by entries would not compile, which is why the length has a function of its own. It
    // follows the table by itself when rows are added or removed.
    return std::size(kEntries);
}

// Tells whether a layout may name this class and get a loader for it. The answer comes from the
// table alone and not from the loader library, so it is the same before and after loadCcbLoader
// has run. HomeLayer gives true; StageTypeLayer gives false because its row has no factory; a name
// without a row gives false as well. The result does not tell these last two cases apart; a caller
// that needs the difference must walk entries.
bool CcbLoaderUtil::isBuilt(const char* className)
{
    // A plain search from the first row, up to the full table for an unknown name. That suits an
    // occasional question; code that asks for many names in a tight loop would repeat the walk
    // each time.
    for (const Entry& entry : kEntries) {
        // Compares the characters, since two equal names need not share one address. The match is
        // exact, including case, so homeLayer does not find HomeLayer. The name must not be null,
        // because strcmp reads it at once. The first matching row decides, so if a name were
        // listed twice, a later row with a factory would not be seen after an earlier one without.
        if (std::strcmp(entry.className, className) == 0) return entry.loader != nullptr;
    }
    return false;
}

// Makes the table's classes known to the shared loader library, under exactly the names the
// layouts use. Call it before the first layout that needs one of them is read. It keeps no note of
// having run, so a second call goes through all rows and registers them again. To support a new
// class, include its header and add a row; this function needs no change.
void CcbLoaderUtil::loadCcbLoader()
{
    eng::LoaderLibrary& library = eng::LoaderLibrary::shared();
    for (const Entry& entry : kEntries) {
        // The null test has to come first, because a row without a factory would otherwise be a
        // call through a null function pointer. Such a row is passed over and the walk goes on, so
        // the rows after it are still registered. The factory is called here, once per row and per
        // run of this function, and its result goes straight to the library under the row's class
        // name.
        if (entry.loader != nullptr) library.add(entry.className, entry.loader());
    }
}

// Replaces placeholder texts in the whole tree below the given node, depth first. Only descendants
// are examined: a label passed in as the node itself keeps its text, so callers pass the
// container. Take a root that holds a box with a label "ccb_ok" and, beside the box, a label "12".
// The call for the root enters the box, where "ccb_ok" is looked up and replaced; back at the
// root, "12" lacks the prefix and stays.
void CcbLoaderUtil::parseText(eng::Node* node)
{
    // A null node is accepted and nothing is done, so a caller can pass the result of a failed
    // layout read without a test of its own.
    if (node == nullptr) return;
    // Made once, on the first call with a real node, and shared by all levels of the recursion
    // after that. The comparison below takes its length from this string, so the prefix can be
    // changed here alone.
    static const std::string kPrefix = "ccb_";
    // The loop walks its own copy of the child list. Setting a label's text or working in a deeper
    // level may then touch a node's children without disturbing the iteration. The copy holds
    // plain pointers and does not keep the nodes alive, so nothing done in the loop may remove and
    // destroy a child that is still to be visited.
    const std::vector<eng::Node*> children = node->children();
    for (eng::Node* child : children) {
        // Leaves are not entered, which saves a call and an empty list copy for each of them. The
        // test for a label comes afterwards and applies to both cases, so a label that has
        // children of its own gets its descendants handled first and then its own text. The depth
        // of the recursion equals the depth of the node tree.
        if (child->childCount() > 0) parseText(child);
        // Null for children that are not text labels; these are only passed through for the sake
        // of their descendants.
        auto* label = dynamic_cast<eng::TextLabel*>(child);
        // The null test guards the text access and must stay on the left. Comparing from position
        // 0 is valid for a text of any length: an empty text or "ccb" is simply unequal to the
        // four-character prefix and does not throw. "ccb_title" matches, while "my_ccb_title" does
        // not, because the prefix counts only at the start.
        if (label != nullptr && label->text().compare(0, kPrefix.size(), kPrefix) == 0) {
            // The whole text, prefix included, is the lookup key, so the configured entries must
            // be named with "ccb_" too. The lookup happens now and the key is overwritten by its
            // result: the configuration texts have to be loaded before this call, and a later
            // change to them does not reach the label. For the same reason a second pass leaves
            // replaced labels alone, unless the configured text itself starts with the prefix.
            label->setText(ConfigDataModel::shareConfigDataModel()->getTextCcb(label->text()));
        }
    }
}
