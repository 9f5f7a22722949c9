// The answers of the services the card and battle screens use, on
// arbitrary bodies: deputies and fetters (3002 to 3005), the shop's
// treasure, mystery, ranking and friend-point lists and pushes (50, 294,
// 298, 289, 293, 299, 624), the PK lists
// and reports (400, 404, 416), the world-boss window (531), the friend
// model's daily tasks, events, event rewards and sign-in state (306, 314,
// 316, 56), the trade counts (285) and the card growth answers (130 skill
// books, 190 merge, 3001 deify). The first byte picks the command, the
// second the PK report kind asked for; the rest is the body. Checks: no
// crash; a card never holds more than two deputies nor the fetter views
// more than two fetters; no list holds more records than the body has
// bytes, nor does a merge add more cards; each answer posts at most once
// (the count a 3005 answer names is kept as sent, ids or not); the trade
// counts read whole exactly when the body holds their five fields.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PostTally.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Card.h"
#include "models/DeputyModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "models/ShopModel.h"
#include "models/TradeCounts.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"

namespace {

void check(bool condition)
{
    if (!condition) std::abort();
}

constexpr short kCommands[] = {kCmdDeputyList,      kCmdSetDeputies,     kCmdCardGroupFetters, kCmdOneCardDeputy,
                               kCmdTreasureList,    kCmdMysteryShop,     kCmdMysteryShopOpen,  kCmdShopFreeStatus,
                               kCmdSoloList,        kCmdPkReportList,    kCmdRobList,          kCmdBossTime,
                               kCmdDailyTrophyList, kCmdEventList,       kCmdEventRewardList,  kCmdSignState,
                               kCmdTradeInfo,       kCmdSkillBookList,   kCmdMergeCards,       kCmdDeifyCard,
                               kCmdMysteryRank,     kCmdFriendPointShop, kCmdShopFreeBuy};
// The trade counts: five i32 fields.
constexpr std::size_t kTradeCountsSize = 20;
constexpr int kReportKinds[] = {2, 3, 4, 10, 20};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    const short command = kCommands[data[0] % (sizeof(kCommands) / sizeof(kCommands[0]))];
    const int reportKind = kReportKinds[data[1] % (sizeof(kReportKinds) / sizeof(kReportKinds[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::vector<std::string> posts = {
        kPostDeputyView,      kPostDeputyResult,    kPostCardGroupDeputy, kPostOneCardDeputy, kPostTreasureList,
        kPostMysteryShop,     kPostMysteryShopOpen, kPostShopCardStatus,  kPostSoloList,      kPostRobList,
        kPostSoloReports,     kPostRobReports,      kPostTowerReports,    kPostFiveReports,   kPostBossTime,
        kPostDailyTrophyList, kPostEventList,       kPostEventRewardList, kPostSkillBookList, kPostCardDeified,
        kPostMysteryRank,     kPostFriendPointShop};
    eng::Ref<PostTally> tally = PostTally::create(posts);
    DeputyModel* deputies = DeputyModel::sharedDeputyModel();
    ShopModel* shop = ShopModel::sharedShopModel();
    PkModel* pk = PkModel::sharedPkModel();
    FriendModel* friends = FriendModel::sharedFriendModel();
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    // A role with two cards, so that merges and deifies find cards to change.
    Player* role = Player::create();
    for (const char* id : {"pc-1", "pc-2"}) {
        Card* card = Card::create();
        card->setPlayerCardId(eng::Text::create(id));
        role->addCard(card);
    }
    MainGameModel::sharedMainGameModel()->setPlayer(role);
    // Twice: the second pass replaces what the first one stored.
    for (int pass = 0; pass < 2; ++pass) {
        pk->setReportType(reportKind);
        // The trade counts have no model observing them: each screen that
        // asks hands the answer to the one reader.
        if (command == kCmdTradeInfo) {
            eng::Ref<eng::Text> body = eng::Text::create(bytes);
            check(TradeCounts::store(*body) == (bytes.size() >= kTradeCountsSize));
            continue;
        }
        eng::Notifications::shared().post(commandName(command), eng::Text::create(bytes));
    }
    for (const std::string& name : posts) check(tally->count(name) <= 2);
    check(upgrade->getSkillBookList()->size() <= bytes.size());
    check(role->getCardList()->size() <= 2 + bytes.size());
    check(deputies->getDeputyList()->size() <= 2);
    check(deputies->getFettersList()->size() <= 2);
    for (eng::List* list : {deputies->getDeputyCardList(), deputies->getCardGroupFettersList(), shop->getTreasureList(),
                            shop->getMysteryShopList(), shop->getMysteryRankList(), shop->getFriendPointShopList(),
                            pk->getSoloList(), pk->getRobList(), pk->getSoloReportList(), pk->getRobReportList(),
                            pk->getMusouReportList(), pk->getFiveReportList(), friends->getDailyTrophyList(),
                            friends->getEventList(), friends->getEventRewardList()}) {
        check(list == nullptr || list->size() <= bytes.size());
    }
    tally = nullptr;
    DeputyModel::purgeDeputyModel();
    ShopModel::purgeShopModel();
    PkModel::purgePkModel();
    FriendModel::purgeFriendModel();
    UpgradeModel::purgeUpgradeModel();
    MainGameModel::purgeMainGameModel();
    eng::AutoreleasePool::shared().drain();
    return 0;
}
