// The hub's feature buttons and the answers that open a screen.
#include "View/Home/HomeLayer.h"
#include "View/Home/HomeLocks.h"
#include "engine/core/TextUtil.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuildModel.h"
#include "models/MainGameModel.h"
#include "models/MusouModel.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "models/StageModel.h"
#include "models/TechnologyModel.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "util/AndroidUtils.h"
#include "util/GameConstants.h"

namespace {

// The PK information is asked for from the hub.
constexpr int kPkFromHub = 1;
// The dungeon list's Return leads back to the hub.
constexpr int kBackToHub = 2;
// The hub's report list is the solo PK's.
constexpr int kSoloReports = 2;
// The reward page of a battle decided while the hub is shown.
constexpr int kResumedBattleReward = 2;
// Rank beyond which the ranking opens on the player's own page.
constexpr int kOwnPageRank = 1000;
constexpr int kRankOwnPage = 2;
constexpr int kRankTopPage = 1;
// The growth menu lists cards for evolving.
constexpr int kEvolveList = 1;
// The card shop of the draw button.
constexpr int kCardShop = 2;
// The announcement web box.
constexpr int kNoticeBox = 1;
// The mailbox's sign-reward page.
constexpr int kSignRewards = 1;

// May be null while the main scene does not exist, so the callers in this namespace's buttons and
// answers test it before use.
MainGameController* mainScene()
{
    return MainGameController::sharedMainGameController();
}

// Null while no player is loaded. The callers test for that, because answers can arrive and
// buttons can be pressed in that state too.
Player* me()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

}  // namespace

// The bound itself is still locked: with `lastLocked` 10, a highest level of 10 is refused and 11
// passes. With no player loaded the button counts as open, so a true result does not promise the
// caller a player.
bool HomeLayer::unlocked(int lastLocked, const char* alertKey)
{
    Player* player = me();
    if (player == nullptr || player->getMaxLevelId() > lastLocked) return true;
    if (MainGameController* main = mainScene()) {
        main->showAlertBox(ConfigDataModel::shareConfigDataModel()->getText(alertKey).c_str(), nullptr);
    }
    // The press is refused even when there was no main scene to show the alert on.
    return false;
}

void HomeLayer::onClickFb(eng::Object*)
{
    if (!unlocked(HomeLocks::kFb, kHomeBtnInfo4)) return;
    StageModel* stages = StageModel::sharedStageModel();
    // Set before the list is asked for, so the way back is already fixed however the dungeon list
    // comes to open.
    stages->setBackBtnType(kBackToHub);
    if (!stages->lazyFbList()) {
        if (MainGameController* main = mainScene()) main->changeLayerToFbWithShowTitle();
    }
}

void HomeLayer::onClickTrade(eng::Object*)
{
    if (!unlocked(HomeLocks::kTrade, kHomeBtnInfo4)) return;
    changeLayerWithAction("TradeLayer", "tradeLayer.ccbi");
}

void HomeLayer::onClickTech(eng::Object*)
{
    if (!unlocked(HomeLocks::kTech, kHomeBtnInfo5)) return;
    (void)TechnologyModel::sharedTechnologyModel()->lazyTechList();
    // Opens at once whatever `lazyTechList` returned. The dungeon and daily buttons differ: they
    // switch here only when their lazy call returns false.
    if (MainGameController* main = mainScene()) main->changeLayerToTechnology();
}

void HomeLayer::onClickDaily(eng::Object*)
{
    if (!unlocked(HomeLocks::kDaily, kHomeBtnInfo5)) return;
    // False means the screen can open now. On true nothing is switched here, and `doGotBossTime`
    // opens the same screen, so the two must name the same layer and layout.
    if (!FriendModel::sharedFriendModel()->lazyBossTime())
        changeLayerWithAction("EventListLayer", "eventListLayer.ccbi");
}

void HomeLayer::onClickGuild(eng::Object*)
{
    // Checked before the button is switched off below, so a locked press leaves it enabled and can
    // show its alert again.
    if (!unlocked(HomeLocks::kGuild, kHomeBtnInfo6)) return;
    // One press at a time: a second one would ask again while the first
    // answer is still on its way.
    if (_guildItem != nullptr) _guildItem->setEnabled(false);
    GuildModel* guilds = GuildModel::sharedGuildModel();
    // The role may have joined, left or been removed since it was last
    // asked; the server's answer decides which screen opens.
    guilds->setMyGuild(nullptr);
    // Both lists belong to the guild forgotten above. They are emptied in place because the model
    // outlives this screen, and old members or applicants would otherwise still be there for the
    // next guild.
    guilds->getMemberList()->clear();
    guilds->getApplyList()->clear();
    if (!guilds->lazyGuildInfo()) changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
}

void HomeLayer::onClickPk(eng::Object*)
{
    if (!unlocked(HomeLocks::kPk, kHomeBtnInfo7)) return;
    PkModel* pk = PkModel::sharedPkModel();
    // Set before the two requests, so the model already knows the hub is asking when either of
    // them runs. The screen is not switched here but in `doGotSoloList`.
    pk->setTargetType(kPkFromHub);
    pk->myInfo();
    pk->soloList();
}

void HomeLayer::onClickReport(eng::Object*)
{
    if (!unlocked(HomeLocks::kReport, kHomeBtnInfo7)) return;
    // Only asks. `doGotPkReports` opens the screen and stores the same list kind in the model, so
    // both places have to use the same constant.
    PkModel::sharedPkModel()->reportList(kSoloReports);
}

void HomeLayer::onClickMusou(eng::Object*)
{
    if (!unlocked(HomeLocks::kMusou, kHomeBtnInfo8)) return;
    // Entering the screen clears the lost mark on the player. A locked press has already returned
    // and leaves it set.
    if (Player* player = me()) player->setIsMusouLose(false);
    changeLayerWithAction("MusouIndexLayer", "musouIndexLayer.ccbi");
}

void HomeLayer::onClickEvolve(eng::Object*)
{
    if (!unlocked(HomeLocks::kEvolve, kHomeBtnInfo9)) return;
    // Set before the switch, so the list kind is in place by the time the new screen loads.
    UpgradeModel::sharedUpgradeModel()->setListType(kEvolveList);
    changeLayerWithAction("EvolveListLayer", "evolveListLayer.ccbi");
}

void HomeLayer::onClickUpgrade(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
    // The model is shared and outlives the screens, so whatever an earlier upgrade left in it is
    // dropped before the upgrade screen opens.
    UpgradeModel::sharedUpgradeModel()->reset();
    changeLayerWithAction("UpgradeMainLayer", "upgradeMainLayer.ccbi");
}

void HomeLayer::onClickEvent(eng::Object*)
{
    if (!FriendModel::sharedFriendModel()->lazyEventList()) changeLayerWithAction("EventLayer", "eventLayer.ccbi");
}

// With no card days left this leads to the gold shop. While a card runs it only tells the player
// the days: with 12 left, the "<day>" in the alert text becomes "12" and the hub stays.
void HomeLayer::onClickVip(eng::Object*)
{
    const int days = ShopModel::sharedShopModel()->getMonthlyCardLastTime();
    if (days <= 0) {
        changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
        return;
    }
    const std::string text = eng::text::replaceFirst(
        ConfigDataModel::shareConfigDataModel()->getAlertInfo(kAlertInfo123), "<day>", std::to_string(days));
    if (MainGameController* main = mainScene()) main->showAlertBox(text.c_str(), nullptr);
}

// Unlike `onClickVip` this does not look at the days left, so the shop can be reached while a card
// is still running.
void HomeLayer::onClickMonthCard(eng::Object*)
{
    changeLayerWithAction("ShopGoldLayer", "shopGoldLayer.ccbi");
}

void HomeLayer::onClickAllReward(eng::Object*)
{
    Player* player = me();
    // The rewards screen needs a loaded player with this flag set. In every other case, a missing
    // player included, the treasure list is asked for and `doGotTreasureList` opens its screen.
    if (player != nullptr && player->getQuindleSuperIO()) {
        changeLayerWithAction("AllRewardLayer", "allRewardLayer.ccbi");
        return;
    }
    ShopModel::sharedShopModel()->treasureList();
}

void HomeLayer::onClickAnnounce(eng::Object*)
{
    AndroidUtils::sharedAndroidUtils()->openWebbox(kNoticeBox);
}

void HomeLayer::onClickLuckydraw(eng::Object*)
{
    // The shop id has to be in the session before the switch, since the layer and layout names do
    // not say which shop is meant.
    MainGameModel::sharedMainGameModel()->setShopId(kCardShop);
    changeLayerWithAction("ShopCardLayer", "shopCardLayer.ccbi");
}

void HomeLayer::doTowerList(eng::Object* body)
{
    // The cast gives null both for a missing object and for one that is not a text, and then
    // neither the model nor the screen changes.
    auto* answer = dynamic_cast<eng::Text*>(body);
    if (answer == nullptr) return;
    // Other observers may be handed the same answer, so the model parses a private copy. The
    // reference keeps that copy alive while the model works on the raw pointer.
    eng::Ref<eng::Text> copy = answer->clone();
    // Parsed before the switch, so the tower list is in the model when the list screen loads.
    MusouModel::sharedMusouModel()->processTowerList(copy.get());
    changeLayerWithAction("MusouListLayer", "musouListLayer.ccbi", true);
}

void HomeLayer::doGotBattleResult(eng::Object*)
{
    // The decided battle's id is replaced before leaving, so it no longer stands as the last
    // battle when the hub loads again and looks for one to resume.
    if (Player* player = me()) player->setLastBattleId(eng::Text::create(""));
    if (MainGameController* main = mainScene()) main->changeLayerToBattleReward(kResumedBattleReward);
}

void HomeLayer::doGotMusouLose(eng::Object*)
{
    // Only the mark on the hub changes. The player's own lost flag is cleared separately, in
    // `onClickMusou`.
    if (_musouRedNode != nullptr) _musouRedNode->setVisible(true);
}

void HomeLayer::doGotPkRank(eng::Object*)
{
    PkModel* pk = PkModel::sharedPkModel();
    // Rank 1000 still opens the top page and 1001 is the first to open the player's own. The mode
    // is stored before the switch so the ranking screen can start from it.
    pk->setMode(pk->getMyRank() > kOwnPageRank ? kRankOwnPage : kRankTopPage);
    changeLayerWithAction("PkRankLayer", "pkRankLayer.ccbi");
}

void HomeLayer::doGotPkReports(eng::Object*)
{
    PkModel::sharedPkModel()->setReportType(kSoloReports);
    changeLayerWithAction("PvpReportLayer", "pvpReportLayer.ccbi");
}

void HomeLayer::doGotRewardList(eng::Object*)
{
    // The answer does not decide the page; the kind stored in the model does. The daily offer
    // button stores 2 before asking, which leads to the plain reward list, while 1 leads to the
    // sign page.
    if (FriendModel::sharedFriendModel()->getRewardType() == kSignRewards) {
        changeLayerWithAction("RewardListSignLayer", "rewardListSignLayer.ccbi");
    } else {
        changeLayerWithAction("RewardListLayer", "rewardListLayer.ccbi");
    }
}

void HomeLayer::doGotTreasureList(eng::Object*)
{
    MainGameModel::sharedMainGameModel()->setIsFromHome(true);
    changeLayerWithAction("TreasureLayer", "treasureLayer.ccbi");
}

void HomeLayer::doGotSoloList(eng::Object*)
{
    changeLayerWithAction("PkSoloLayer", "pkSoloLayer.ccbi");
}

void HomeLayer::doGotMyGuild(eng::Object*)
{
    // The same screen that `onClickGuild` opens directly when no request is needed.
    changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
}

void HomeLayer::doGotGuildList(eng::Object*)
{
    changeLayerWithAction("GuildListLayer", "guildListLayer.ccbi");
}

void HomeLayer::doGotRobList(eng::Object*)
{
    changeLayerWithAction("PkRobLayer", "pkRobLayer.ccbi");
}

void HomeLayer::doGotTrophyList(eng::Object*)
{
    changeLayerWithAction("TrophyListLayer", "trophyListLayer.ccbi");
}

void HomeLayer::doGotEventList(eng::Object*)
{
    // Counterpart of `onClickEvent`, which opens this same screen itself when the lazy call
    // returns false.
    changeLayerWithAction("EventLayer", "eventLayer.ccbi");
}

void HomeLayer::doGotEventRewardList(eng::Object*)
{
    changeLayerWithAction("EventRewardLayer", "eventRewardLayer.ccbi");
}

void HomeLayer::doGotVip(eng::Object*)
{
    changeLayerWithAction("VipLayer", "vipLayer.ccbi");
}

void HomeLayer::doGotDldList(eng::Object*)
{
    changeLayerWithAction("DLDLayer", "dLDLayer.ccbi");
}

void HomeLayer::doGotFiveView(eng::Object*)
{
    changeLayerWithAction("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi");
}

void HomeLayer::doGotBossTime(eng::Object*)
{
    changeLayerWithAction("EventListLayer", "eventListLayer.ccbi");
}

void HomeLayer::doGotWorldBoss(eng::Object*)
{
    changeLayerWithAction("WorldBossMainLayer", "worldBossMainLayer.ccbi");
}

void HomeLayer::doGotGoldPlans(eng::Object*)
{
    // `onClickBtn10` only sends a command, so the switch to the plans screen happens here.
    changeLayerWithAction("GoldSystem1Layer", "goldSystem1Layer.ccbi");
}

void HomeLayer::doGotGoldBigOffer(eng::Object*)
{
    changeLayerWithAction("GoldSystem2Layer", "goldSystem2Layer.ccbi");
}
