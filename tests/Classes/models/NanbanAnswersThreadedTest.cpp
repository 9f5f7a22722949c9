// The Nanban model's answers in a session logged in against the fake game
// server: every answer into its fields and its notification, the dead-card
// rearrangement and its save, bodies cut inside fixed fields or lists, and
// the logout's reset.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;

// Pushes Nanban answers through the fake server and compares the shared model, its notifications
// and its outgoing saves with what each body should cause. The free functions build wire bodies
// and read the model, and NanbanSession adds login, delivery and the filtering of posts and saves.
// One table covers whole and cut answers. Separate tests cover dead battle cards, whose
// notification waits for the answer to a save, the fields of the requests, and the logout. The
// model is shared state, so each case sets its starting values before its answer is delivered.
NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

NanbanCardGroup* group()
{
    return nanban()->getNanbanCardGroup();
}

// Gives the role's own card object. A group answer writes its hp and attack onto these cards, so
// the tests read the results here.
Card* ownCard(const std::string& id)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
}

// Keeps the list order, which matters because the first cards of a group are the battle cards. The
// cast is unchecked, so the list must hold nothing but cards.
std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    for (eng::Object* card : *cards) ids.push_back(static_cast<Card*>(card)->getPlayerCardId()->str());
    return ids;
}

std::vector<std::string> textsOf(eng::List* texts)
{
    std::vector<std::string> out;
    for (eng::Object* text : *texts) out.push_back(static_cast<eng::Text*>(text)->str());
    return out;
}

std::string shownAlert()
{
    // The cast gives null both when no child has the alert tag and when the child is of another
    // type. Either way the result is an empty string, which tests use for "no alert shown".
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    return alert != nullptr ? alert->_infoLabel->text() : std::string();
}

std::string alertText(const char* key)
{
    // Expected texts come from the configuration by key, so a changed wording does not break the
    // tests.
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

struct GroupCard {
    std::string id;
    int hp;
    int attack;
};

/// A group record.
std::string groupRecord(int battleCount, const std::vector<GroupCard>& cards, const std::vector<std::string>& dead)
{
    // Layout: the battle count, a 16-bit card count, then id, hp and attack for each card, and
    // last a 16-bit count of dead ids with the ids. The first battleCount cards fight and the rest
    // are alternates.
    Body b;
    b.i32(battleCount).i16(static_cast<short>(cards.size()));
    for (const GroupCard& c : cards) b.str(c.id).i32(c.hp).i32(c.attack);
    b.i16(static_cast<short>(dead.size()));
    for (const std::string& id : dead) b.str(id);
    return b;
}

// Used with a battle count of 2, pc-1 and pc-2 fight and pc-3 is the alternate.
const std::vector<GroupCard> kThree = {{"pc-1", 500, 60}, {"pc-2", 400, 70}, {"pc-3", 300, 80}};

std::string viewBody()
{
    // Six 32-bit numbers, 24 bytes: current round number, resets used, remaining, reset cost,
    // history and the last defence result. The values differ where a swap of neighbours should
    // show.
    return Body().i32(4).i32(1).i32(2).i32(30).i32(9).i32(1);
}

std::string defenseHead()
{
    // Two buff texts behind their 16-bit count, then next round, current hp, initial hp and
    // monster id. A group record has to follow to make a whole defence answer.
    return Body().i16(2).str("7").str("12").i32(5).i32(600).i32(1000).i32(42);
}

std::string enemyBody(int cards)
{
    Body b;
    b.i32(1003).str("Enemy").i32(35).i32(1).i32(2).i32(3).i32(4).i16(static_cast<short>(cards));
    // Every value grows with n, so a card read at the wrong offset shows up: card 2 has id 1002,
    // level 20, attack 100 and hp 400.
    for (int n = 1; n <= cards; ++n) b.i32(1000 + n).i32(10 * n).i32(50 * n).i32(200 * n).i32(n % 2);
    return b;
}

std::string offer(int id, int type, int price)
{
    // Order on the wire: id, name, type, image, number already bought, limit, description, price.
    // The 1 and 3 are the bought number and the limit.
    return Body()
        .i32(id)
        .str("Prop " + std::to_string(id))
        .i32(type)
        .str("prop_" + std::to_string(id))
        .i32(1)
        .i32(3)
        .str("Desc " + std::to_string(id))
        .i32(price);
}

// The names nanbanPosts looks for. A notification missing from this list would go unnoticed in
// every expected sequence.
const std::vector<std::string> kNanbanPosts = {kPostNanbanView,       kPostNanbanPropsShop,  kPostNanbanGroup,
                                               kPostNanbanDefense,    kPostNanbanReset,      kPostNanbanProps,
                                               kPostNanbanPropUsed,   kPostNanbanPropBought, kPostNanbanEnemyDetail,
                                               kPostNanbanGroupSaved, kPostNanbanVipRules};

// Not derived from the gtest base, so that both the parameterised fixtures and the plain one can
// inherit it beside their own test base.
class NanbanSession {
public:
    void enter()
    {
        // ASSERT_TRUE returns from enter only, so the SetUp functions wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(game.enterGame());
        nanban();
    }
    [[nodiscard]] bool answer(short command, const std::string& body)
    {
        // Queues one answer and delivers it. The result must be used, since after a failed
        // delivery the checks would look at the old state.
        game.server().push(command, body);
        return game.deliver();
    }
    /// The Nanban notifications posted since `from`.
    std::vector<std::string> nanbanPosts(std::size_t from)
    {
        std::vector<std::string> seen;
        const auto& posts = game.harness().posts();
        // Walks the posts in the order they were made, so the result also shows the order of the
        // notifications, and a repeated one appears twice.
        for (std::size_t k = from; k < posts.size(); ++k)
            for (const std::string& name : kNanbanPosts)
                if (posts[k].name == name) seen.push_back(name);
        return seen;
    }
    /// The bodies of the saves (2001) the server received.
    std::vector<std::string> saves()
    {
        // Waits until everything sent has arrived, so an empty result means that no save was made.
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(game.flushRequests());
        std::vector<std::string> bodies;
        for (const auto& request : game.requestsOf(kCmdNanbanSaveGroup)) bodies.push_back(request.body);
        return bodies;
    }
    /// A save body as the model writes it.
    static std::string saveBody(int battleCount, const std::vector<std::string>& ids)
    {
        Body b;
        // A save carries the player id, the battle count and the card ids in order. Hp, attack and
        // dead ids are not part of it.
        b.str(MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerId()->str()).i32(battleCount);
        b.i16(static_cast<short>(ids.size()));
        for (const std::string& id : ids) b.str(id);
        return b;
    }

    eng::test::GameSession game;
};

// Columns: what is set before; the answer; the notifications it must post;
// what the model then holds.
struct AnswerRow {
    std::string name;
    // May be null when a case needs no preparation; the test checks for that before calling it.
    std::function<void()> before;
    short command;
    std::string body;
    std::vector<std::string> posts;
    // Called without a null check, so each row needs one, even if it is empty.
    std::function<void(NanbanSession&)> check;
};

class NanbanAnswers : public NanbanSession, public ::testing::TestWithParam<AnswerRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(NanbanAnswers, FillTheModelAndPostTheirNotification)
{
    const AnswerRow& row = GetParam();
    if (row.before) row.before();
    // Taken after `before` has run, so that posts from the preparation are not counted as posts of
    // the answer.
    const std::size_t from = game.harness().posts().size();
    ASSERT_TRUE(answer(row.command, row.body));
    EXPECT_EQ(nanbanPosts(from), row.posts);
    row.check(*this);
}

void savedWith(int type)
{
    // The type selects which notification a granted save posts. The flag and the mark get values
    // other than their reset state, so a test can tell a handled answer from an ignored one.
    nanban()->setPostCardGroupType(type);
    nanban()->setIfShouldResetCardList(true);
    nanban()->setMarkPostNum(3);
}

/// A row for the prop configuration table.
void addPropRow(int id, const char* image)
{
    NanbanPropData* row = NanbanPropData::create();
    row->setPropId(id);
    row->setPropImage(eng::Text::create(image));
    ConfigDataModel::shareConfigDataModel()->getNanbanPropDict()->set(id, row);
}

INSTANTIATE_TEST_SUITE_P(
    Whole, NanbanAnswers,
    ::testing::Values(
        AnswerRow{"viewFillsTheRun",
                  nullptr,
                  kCmdNanbanBattleResult,
                  viewBody(),
                  {kPostNanbanView},
                  [](NanbanSession&) {
                      EXPECT_EQ(nanban()->getCurrentNum(), 4);
                      EXPECT_EQ(nanban()->getCurrentResetNum(), 1);
                      EXPECT_EQ(nanban()->getRemainNum(), 2);
                      EXPECT_EQ(nanban()->getResetCost(), 30);
                      EXPECT_EQ(nanban()->getHistoryNum(), 9);
                      EXPECT_EQ(nanban()->getLastRoundDefenseRes(), 1);
                  }},
        AnswerRow{"beginDefenceKeepsItsByteAndPostsNothing",
                  nullptr,
                  kCmdNanbanBeginDefense,
                  Body().u8(2),
                  {},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getLastRoundDefenseRes(), 2); }},
        AnswerRow{"enemyDetailReplacesTheCards",
                  [] { nanban()->getDetailCardList()->push(Card::create()); },
                  kCmdNanbanEnemyDetail,
                  enemyBody(2),
                  {kPostNanbanEnemyDetail},
                  [](NanbanSession&) {
                      NanbanModel* m = nanban();
                      EXPECT_EQ(m->getDetailPic(), 1003);
                      EXPECT_EQ(m->getDetailName()->str(), "Enemy");
                      EXPECT_EQ(m->getDetailLevel(), 35);
                      EXPECT_EQ(m->getTechLevel1(), 1);
                      EXPECT_EQ(m->getTechLevel4(), 4);
                      // One card was put in the list beforehand; a size of 2 instead of 3 proves
                      // that the answer replaces the list.
                      ASSERT_EQ(m->getDetailCardList()->size(), 2u);
                      Card* second = m->getDetailCardList()->at<Card>(1);
                      EXPECT_EQ(second->getCardId(), 1002);
                      EXPECT_EQ(second->getLevel(), 20);
                      EXPECT_EQ(second->getNanbanAttackNum(), 100);
                      EXPECT_EQ(second->getNanbanHp(), 400);
                  }},
        AnswerRow{"buyGrantedAlertsAndPosts",
                  nullptr,
                  kCmdNanbanBuyProp,
                  Body().u8(1),
                  {kPostNanbanPropBought},
                  [](NanbanSession&) { EXPECT_EQ(shownAlert(), alertText("alert_nanban_7")); }},
        AnswerRow{"buyRefusedPostsNothing",
                  nullptr,
                  kCmdNanbanBuyProp,
                  Body().u8(0),
                  {},
                  [](NanbanSession&) { EXPECT_EQ(shownAlert(), ""); }},
        AnswerRow{"resetGrantedStartsAgain",
                  [] {
                      // All of these differ from their values after a reset, so each check below
                      // can fail on its own.
                      nanban()->setCurrentNum(8);
                      nanban()->setLastRoundDefenseRes(2);
                      nanban()->setIfHaveSaveCards(1);
                      nanban()->setPostCardGroupType(2);
                      nanban()->setCurrentResetNum(1);
                  },
                  kCmdNanbanReset,
                  Body().i32(1).i32(12).i32(3),
                  {kPostNanbanReset},
                  [](NanbanSession&) {
                      NanbanModel* m = nanban();
                      EXPECT_EQ(m->getCurrentNum(), 1);
                      EXPECT_EQ(m->getLastRoundDefenseRes(), 0);
                      EXPECT_EQ(m->getIfHaveSaveCards(), 0);
                      EXPECT_EQ(m->getPostCardGroupType(), 0);
                      // The model counts this reset itself, from 1 to 2; the answer holds only the
                      // grant, the history number and the remainder.
                      EXPECT_EQ(m->getCurrentResetNum(), 2);
                      EXPECT_EQ(m->getHistoryNum(), 12);
                      EXPECT_EQ(m->getRemainNum(), 3);
                      EXPECT_EQ(shownAlert(), alertText("alert_nanban_1"));
                  }},
        AnswerRow{"resetRefusedKeepsTheRunButPosts",
                  [] {
                      nanban()->setCurrentNum(8);
                      nanban()->setIfHaveSaveCards(1);
                  },
                  kCmdNanbanReset,
                  Body().i32(0).i32(12).i32(0),
                  {kPostNanbanReset},
                  [](NanbanSession&) {
                      // A first number of 0 refuses the reset: round, saved flag and reset count
                      // stay as they were. The history number 12 is still taken over, and the
                      // notification goes out so that the screen can react.
                      EXPECT_EQ(nanban()->getCurrentNum(), 8);
                      EXPECT_EQ(nanban()->getIfHaveSaveCards(), 1);
                      EXPECT_EQ(nanban()->getCurrentResetNum(), 0);
                      EXPECT_EQ(nanban()->getHistoryNum(), 12);
                      EXPECT_EQ(shownAlert(), alertText("alert_nanban_11"));
                  }},
        AnswerRow{"ownedPropsDropEmptyCounts",
                  [] {
                      // Only prop 5 gets a configuration row. Prop 7 is owned too but has none, so
                      // its link must stay null.
                      addPropRow(5, "img5");
                      nanban()->getPropsList()->push(PropsInfo::create());
                      // The chosen prop belongs to the old list. It has to be cleared when the
                      // answer replaces that list, or it would refer to an entry no longer shown.
                      nanban()->setChooseToUseProp(nanban()->getPropsList()->at<PropsInfo>(0));
                  },
                  kCmdNanbanProps,
                  Body().i16(3).i32(5).str("Fire").i32(2).i32(6).str("Ice").i32(0).i32(7).str("Wind").i32(1),
                  {kPostNanbanProps},
                  [](NanbanSession&) {
                      NanbanModel* m = nanban();
                      // The number is the count sent, 3, while the list has 2 entries because Ice
                      // comes with a count of 0. The two must not be used for each other.
                      EXPECT_EQ(m->getPropsNum(), 3);
                      ASSERT_EQ(m->getPropsList()->size(), 2u);
                      auto* fire = m->getPropsList()->at<PropsInfo>(0);
                      auto* wind = m->getPropsList()->at<PropsInfo>(1);
                      EXPECT_EQ(fire->getPropsId(), 5);
                      EXPECT_EQ(fire->getPropsName()->str(), "Fire");
                      EXPECT_EQ(fire->getCurrentPropsNum(), 2);
                      ASSERT_NE(fire->getNanbanPropData(), nullptr);
                      EXPECT_EQ(fire->getNanbanPropData()->getPropImage()->str(), "img5");
                      EXPECT_EQ(wind->getPropsId(), 7);
                      EXPECT_EQ(wind->getNanbanPropData(), nullptr);
                      EXPECT_EQ(m->getChooseToUseProp(), nullptr);
                  }},
        AnswerRow{"shopLinksOnlyTypeOneOffers",
                  [] {
                      // Both props have a row, so the null link of the second offer comes from its
                      // type 2 and not from a missing row.
                      addPropRow(5, "img5");
                      addPropRow(6, "img6");
                  },
                  kCmdNanbanPropsShop,
                  Body().i32(200).i16(2).raw(offer(5, 1, 50)).raw(offer(6, 2, 80)),
                  {kPostNanbanPropsShop},
                  [](NanbanSession&) {
                      NanbanModel* m = nanban();
                      EXPECT_EQ(m->getCurrentCoin(), 200);
                      ASSERT_EQ(m->getPropsShopList()->size(), 2u);
                      auto* first = m->getPropsShopList()->at<PropsInfo>(0);
                      auto* second = m->getPropsShopList()->at<PropsInfo>(1);
                      EXPECT_EQ(first->getImage()->str(), "prop_5");
                      EXPECT_EQ(first->getHaveBuyPropsNum(), 1);
                      EXPECT_EQ(first->getLimitNum(), 3);
                      EXPECT_EQ(first->getPropsDes()->str(), "Desc 5");
                      EXPECT_EQ(first->getPrice(), 50);
                      EXPECT_NE(first->getNanbanPropData(), nullptr);
                      EXPECT_EQ(second->getType(), 2);
                      EXPECT_EQ(second->getNanbanPropData(), nullptr);
                  }},
        AnswerRow{
            "useGrantedPosts", nullptr, kCmdNanbanUseProp, Body().u8(1), {kPostNanbanPropUsed}, [](NanbanSession&) {}},
        AnswerRow{"useRefusedPostsNothing", nullptr, kCmdNanbanUseProp, Body().u8(3), {}, [](NanbanSession&) {}},
        AnswerRow{"saveOfTypeZeroPostsSaved",
                  [] { savedWith(0); },
                  kCmdNanbanSaveGroup,
                  Body().u8(1),
                  {kPostNanbanGroupSaved},
                  [](NanbanSession&) {
                      // A granted save clears the mark, the type and the reset flag, and records
                      // that a saved group exists. Types 0 and 5 post the plain saved
                      // notification, type 1 the group and type 2 the defence.
                      EXPECT_EQ(nanban()->getMarkPostNum(), 0);
                      EXPECT_EQ(nanban()->getIfHaveSaveCards(), 1);
                      EXPECT_EQ(nanban()->getPostCardGroupType(), 0);
                      EXPECT_FALSE(nanban()->getIfShouldResetCardList());
                  }},
        AnswerRow{"saveOfTypeOnePostsTheGroup",
                  [] { savedWith(1); },
                  kCmdNanbanSaveGroup,
                  Body().u8(1),
                  {kPostNanbanGroup},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getPostCardGroupType(), 0); }},
        AnswerRow{"saveOfTypeTwoPostsTheDefence",
                  [] { savedWith(2); },
                  kCmdNanbanSaveGroup,
                  Body().u8(1),
                  {kPostNanbanDefense},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getPostCardGroupType(), 0); }},
        AnswerRow{"saveOfTypeFivePostsSaved",
                  [] { savedWith(5); },
                  kCmdNanbanSaveGroup,
                  Body().u8(1),
                  {kPostNanbanGroupSaved},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getPostCardGroupType(), 0); }},
        AnswerRow{"saveRefusedChangesNothing",
                  [] { savedWith(1); },
                  kCmdNanbanSaveGroup,
                  Body().u8(0),
                  {},
                  [](NanbanSession&) {
                      // The values from savedWith are all still there, so a later granted answer
                      // can still post the notification that was waiting.
                      EXPECT_EQ(nanban()->getMarkPostNum(), 3);
                      EXPECT_EQ(nanban()->getIfHaveSaveCards(), 0);
                      EXPECT_EQ(nanban()->getPostCardGroupType(), 1);
                      EXPECT_TRUE(nanban()->getIfShouldResetCardList());
                  }},
        AnswerRow{"vipRulesOfTiersThreeAndNine",
                  [] { nanban()->setOneResetNum(7); },
                  kCmdNanbanVipRules,
                  Body().i16(2).i32(3).i32(4).i32(50).i32(9).i32(10).i32(100),
                  {kPostNanbanVipRules},
                  [](NanbanSession&) {
                      NanbanModel* m = nanban();
                      EXPECT_EQ(m->getThreeResetNum(), 4);
                      // Each record holds a tier, a number of resets and a cost, and the total is
                      // their product: 4 x 50 = 200.
                      EXPECT_EQ(m->getThreeTotalCost(), 200);
                      // Tier 9 has its numbers stored in the Six fields: 10 resets at 100 make
                      // 1000.
                      EXPECT_EQ(m->getSixResetNum(), 10);
                      EXPECT_EQ(m->getSixTotalCost(), 1000);
                      // Tiers that the answer does not mention keep their earlier values; the 7
                      // was set beforehand.
                      EXPECT_EQ(m->getOneResetNum(), 7);
                      EXPECT_EQ(m->getFiveResetNum(), 0);
                  }},
        AnswerRow{"vipRulesTotalsClampToTheIntRange",
                  nullptr,
                  kCmdNanbanVipRules,
                  Body().i16(2).i32(1).i32(100000).i32(100000).i32(2).i32(-100000).i32(100000),
                  {kPostNanbanVipRules},
                  [](NanbanSession&) {
                      // 100000 x 100000 is 10000000000, beyond the int range, so the total stops
                      // at the largest int; the negative product stops at the smallest.
                      EXPECT_EQ(nanban()->getOneTotalCost(), 2147483647);
                      // Written as a subtraction because 2147483648 does not fit an int, so the
                      // smallest value cannot be written directly as an int literal.
                      EXPECT_EQ(nanban()->getTwoTotalCost(), -2147483647 - 1);
                  }},
        AnswerRow{"groupSkipsACardTheRoleDoesNotOwn",
                  nullptr,
                  kCmdNanbanGroup,
                  groupRecord(2, {{"pc-1", 500, 60}, {"pc-9", 1, 1}, {"pc-3", 300, 80}}, {}),
                  {kPostNanbanGroup},
                  [](NanbanSession& t) {
                      NanbanCardGroup* g = group();
                      // The total keeps the count from the answer, 3, although pc-9 is left out of
                      // the lists and only two cards remain.
                      EXPECT_EQ(g->getTotalCount(), 3);
                      EXPECT_EQ(g->getBattleCount(), 2);
                      EXPECT_EQ(idsOf(g->getCardList()), (std::vector<std::string>{"pc-1", "pc-3"}));
                      // The battle places are filled from the cards kept. With pc-9 skipped, pc-3
                      // moves up into the second of the two places.
                      EXPECT_EQ(idsOf(g->getCardBattleList()), (std::vector<std::string>{"pc-1", "pc-3"}));
                      EXPECT_EQ(idsOf(g->getOriginalCardList()), (std::vector<std::string>{"pc-1", "pc-3"}));
                      EXPECT_EQ(g->getOriginalBattleCount(), 2);
                      EXPECT_EQ(ownCard("pc-3")->getNanbanHp(), 300);
                      EXPECT_EQ(ownCard("pc-3")->getNanbanAttackNum(), 80);
                      EXPECT_EQ(nanban()->getIfHaveSaveCards(), 1);
                      // Skipping an unknown card is no reason to write the group back; nothing
                      // died here.
                      EXPECT_TRUE(t.saves().empty());
                  }},
        AnswerRow{"emptyGroupForgetsTheSavedOne",
                  [] {
                      // Sets up a saved group with one card, so the test can see both the flag and
                      // the list being cleared.
                      nanban()->setIfHaveSaveCards(1);
                      group()->getCardList()->push(ownCard("pc-1"));
                  },
                  kCmdNanbanGroup,
                  groupRecord(3, {}, {"pc-1"}),
                  {kPostNanbanGroup},
                  [](NanbanSession& t) {
                      EXPECT_EQ(group()->getTotalCount(), 0);
                      // The answer names 3 battle cards and a dead id, but without cards neither
                      // is kept: the count becomes 0 and the dead list stays empty.
                      EXPECT_EQ(group()->getBattleCount(), 0);
                      EXPECT_TRUE(group()->getCardList()->empty());
                      EXPECT_TRUE(group()->getDeadCardList()->empty());
                      EXPECT_EQ(nanban()->getIfHaveSaveCards(), 0);
                      EXPECT_TRUE(t.saves().empty());
                  }},
        AnswerRow{"deadAlternateOnlyLosesItsHp",
                  nullptr,
                  kCmdNanbanGroup,
                  groupRecord(2, kThree, {"pc-3"}),
                  {kPostNanbanGroup},
                  [](NanbanSession& t) {
                      // pc-3 stands third, behind the two battle places. Its death needs no new
                      // order, so there is no save and the notification is posted at once.
                      EXPECT_EQ(idsOf(group()->getCardList()), (std::vector<std::string>{"pc-1", "pc-2", "pc-3"}));
                      EXPECT_EQ(group()->getBattleCount(), 2);
                      // The record sent 300 hp for this card; its id in the dead list overrides
                      // that with 0.
                      EXPECT_EQ(ownCard("pc-3")->getNanbanHp(), 0);
                      EXPECT_EQ(ownCard("pc-1")->getNanbanHp(), 500);
                      EXPECT_FALSE(nanban()->getIfShouldResetCardList());
                      EXPECT_TRUE(t.saves().empty());
                  }},
        AnswerRow{"deadIdsWithoutBattleCardsAreNotRead",
                  nullptr,
                  kCmdNanbanGroup,
                  groupRecord(0, kThree, {"pc-1"}),
                  {kPostNanbanGroup},
                  [](NanbanSession&) {
                      // With a battle count of 0 the dead ids are ignored, so pc-1 keeps the 500
                      // hp from its card entry even though it is named dead.
                      EXPECT_TRUE(group()->getDeadCardList()->empty());
                      EXPECT_EQ(ownCard("pc-1")->getNanbanHp(), 500);
                  }},
        AnswerRow{
            "defenceViewFillsBuffsHpAndGroup",
            nullptr,
            kCmdNanbanDefense,
            defenseHead() + groupRecord(3, kThree, {}),
            {kPostNanbanDefense},
            [](NanbanSession& t) {
                NanbanModel* m = nanban();
                EXPECT_EQ(m->getCurrentBuffNum(), 2);
                // The buffs stay texts in the order sent and are not turned into numbers.
                EXPECT_EQ(textsOf(m->getCurrentBuffList()), (std::vector<std::string>{"7", "12"}));
                EXPECT_EQ(m->getNextRound(), 5);
                EXPECT_EQ(m->getRoleCurrentHp(), 600);
                EXPECT_EQ(m->getRoleInitialHp(), 1000);
                EXPECT_EQ(m->getMonsterId(), 42);
                // A battle count of 3 puts every card in the battle list, unlike the cases with 2,
                // where pc-3 is left out.
                EXPECT_EQ(idsOf(group()->getCardBattleList()), (std::vector<std::string>{"pc-1", "pc-2", "pc-3"}));
                EXPECT_TRUE(t.saves().empty());
            }}),
    eng::test::RowName());

INSTANTIATE_TEST_SUITE_P(
    Cut, NanbanAnswers,
    ::testing::Values(
        AnswerRow{"viewKeepsTheFieldsReadAndPostsNothing",
                  [] { nanban()->setHistoryNum(77); },
                  kCmdNanbanBattleResult,
                  viewBody().substr(0, 10),
                  {},
                  [](NanbanSession&) {
                      // Ten bytes hold two whole numbers and half of the third. The two are
                      // stored, later fields such as the history keep their old values, and no
                      // notification goes out.
                      EXPECT_EQ(nanban()->getCurrentNum(), 4);
                      EXPECT_EQ(nanban()->getCurrentResetNum(), 1);
                      EXPECT_EQ(nanban()->getHistoryNum(), 77);
                  }},
        AnswerRow{"resetWithoutItsRemainderPostsNothing",
                  [] { nanban()->setCurrentNum(8); },
                  kCmdNanbanReset,
                  Body().i32(1).i32(12),
                  {},
                  [](NanbanSession&) {
                      // The grant and the history number arrive but the remainder does not. The
                      // history is stored as it is read, while the reset itself waits for the
                      // whole body, so the round stays at 8.
                      EXPECT_EQ(nanban()->getCurrentNum(), 8);
                      EXPECT_EQ(nanban()->getHistoryNum(), 12);
                  }},
        AnswerRow{"emptySaveAnswerPostsNothing",
                  [] { savedWith(1); },
                  kCmdNanbanSaveGroup,
                  "",
                  {},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getPostCardGroupType(), 1); }},
        AnswerRow{"ownedPropsKeepTheEntriesBeforeTheCut",
                  nullptr,
                  kCmdNanbanProps,
                  Body().i16(2).i32(5).str("Fire").i32(2).i32(6).str("Ic"),
                  {kPostNanbanProps},
                  [](NanbanSession&) {
                      // The count sent is kept as it is. The second prop has a name but no number
                      // after it, so only the first becomes an entry.
                      EXPECT_EQ(nanban()->getPropsNum(), 2);
                      EXPECT_EQ(nanban()->getPropsList()->size(), 1u);
                  }},
        AnswerRow{"enemyCardCutIsDropped",
                  nullptr,
                  kCmdNanbanEnemyDetail,
                  enemyBody(2).substr(0, enemyBody(2).size() - 3),
                  {kPostNanbanEnemyDetail},
                  [](NanbanSession&) { EXPECT_EQ(nanban()->getDetailCardList()->size(), 1u); }},
        AnswerRow{"groupCutInsideTheCardsIsNeverSavedBack",
                  nullptr,
                  kCmdNanbanGroup,
                  groupRecord(2, kThree, {"pc-1"}).substr(0, 4 + 2 + 2 * (2 + 4 + 4 + 4) + 3),
                  {kPostNanbanGroup},
                  [](NanbanSession& t) {
                      // The cut leaves 6 bytes of counts, two cards of 14 bytes each and 3 bytes
                      // of the third card. Only whole cards are kept.
                      EXPECT_EQ(idsOf(group()->getCardList()), (std::vector<std::string>{"pc-1", "pc-2"}));
                      EXPECT_FALSE(nanban()->getIfShouldResetCardList());
                      // A save now would list two cards and drop pc-3 from the group on the
                      // server, so a cut record must not lead to one.
                      EXPECT_TRUE(t.saves().empty());
                  }},
        AnswerRow{
            "groupCutInsideTheDeadIdsIsNeverSavedBack",
            nullptr,
            kCmdNanbanGroup,
            groupRecord(2, kThree, {"pc-2", "pc-1"}).substr(0, groupRecord(2, kThree, {"pc-2", "pc-1"}).size() - 2),
            {kPostNanbanGroup},
            [](NanbanSession& t) {
                EXPECT_EQ(idsOf(group()->getCardList()), (std::vector<std::string>{"pc-1", "pc-2", "pc-3"}));
                EXPECT_EQ(group()->getBattleCount(), 2);
                // The cut falls inside the second dead id. pc-2 was read whole and loses its hp,
                // but although it is a battle card the order and the battle count stay, because
                // the list of the dead is incomplete.
                EXPECT_EQ(ownCard("pc-2")->getNanbanHp(), 0);
                EXPECT_FALSE(nanban()->getIfShouldResetCardList());
                EXPECT_TRUE(t.saves().empty());
            }},
        AnswerRow{"defenceCutBeforeTheGroupPostsNothing",
                  nullptr,
                  kCmdNanbanDefense,
                  defenseHead().substr(0, defenseHead().size() - 2),
                  {},
                  [](NanbanSession& t) {
                      // Only half of the monster id is left. The fields before it are stored, the
                      // id stays 0, and without a group record nothing is posted.
                      EXPECT_EQ(nanban()->getRoleInitialHp(), 1000);
                      EXPECT_EQ(nanban()->getMonsterId(), 0);
                      EXPECT_TRUE(t.saves().empty());
                  }}),
    eng::test::RowName());

class NanbanGroupSaves : public NanbanSession, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

struct DeadCaseRow {
    std::string name;
    short command;
    // Bytes placed before the group record: none for a group answer, the defence fields for a
    // defence answer.
    std::string head;
    // The notification the answer would normally post at once; here it must appear only after the
    // save is confirmed.
    const char* post;
};

class NanbanDeadBattleCards : public NanbanSession, public ::testing::TestWithParam<DeadCaseRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(NanbanDeadBattleCards, BecomeTheFirstAlternatesAndAreSavedBeforeTheNotification)
{
    const DeadCaseRow& row = GetParam();
    const std::size_t from = game.harness().posts().size();
    // With two battle cards, pc-1 is dead and pc-2 alive. pc-2 moves to the front, the battle
    // count drops to 1, pc-1 becomes the first alternate, and pc-3 stays behind it.
    ASSERT_TRUE(answer(row.command, row.head + groupRecord(2, kThree, {"pc-1"})));
    EXPECT_EQ(idsOf(group()->getCardList()), (std::vector<std::string>{"pc-2", "pc-1", "pc-3"}));
    EXPECT_EQ(group()->getBattleCount(), 1);
    EXPECT_EQ(group()->getOriginalBattleCount(), 1);
    // The original list and count take over the new order too, so a comparison with them finds no
    // change left to save.
    EXPECT_EQ(idsOf(group()->getOriginalCardList()), (std::vector<std::string>{"pc-2", "pc-1", "pc-3"}));
    EXPECT_EQ(idsOf(group()->getCardBattleList()), (std::vector<std::string>{"pc-2"}));
    EXPECT_EQ(ownCard("pc-1")->getNanbanHp(), 0);
    EXPECT_TRUE(nanban()->getIfShouldResetCardList());
    EXPECT_EQ(saves(), (std::vector<std::string>{saveBody(1, {"pc-2", "pc-1", "pc-3"})}));
    // The notification is held back while the save is open. A screen told now would act on an
    // arrangement the server has not confirmed yet.
    EXPECT_TRUE(nanbanPosts(from).empty());

    // The granted save answer releases the one notification kept for this case and clears the
    // reset flag.
    ASSERT_TRUE(answer(kCmdNanbanSaveGroup, Body().u8(1)));
    EXPECT_EQ(nanbanPosts(from), (std::vector<std::string>{row.post}));
    EXPECT_FALSE(nanban()->getIfShouldResetCardList());
    // Still the single save from before; the confirmation must not start another one.
    EXPECT_EQ(saves().size(), 1u);
}

// Both answers carry the same group record, so they must lead to the same rearrangement and differ
// only in the notification.
INSTANTIATE_TEST_SUITE_P(Answers, NanbanDeadBattleCards,
                         ::testing::Values(DeadCaseRow{"group", kCmdNanbanGroup, "", kPostNanbanGroup},
                                           DeadCaseRow{"defenceView", kCmdNanbanDefense, defenseHead(),
                                                       kPostNanbanDefense}),
                         eng::test::RowName());

TEST_F(NanbanGroupSaves, RequestsCarryTheirFields)
{
    // Nobody is dead in this group, so it causes no save of its own, and the one save counted
    // below comes from postConfigCardGroup.
    ASSERT_TRUE(answer(kCmdNanbanGroup, groupRecord(1, kThree, {})));
    // The player id in wire form; every request below except the save is compared with this prefix
    // plus its own fields.
    const std::string pid = Body().str(MainGameModel::sharedMainGameModel()->getPlayer()->getPlayerId()->str());
    nanban()->requestNanbanView();
    nanban()->postConfigCardGroup();
    nanban()->doResetNum(1);
    // The enemy detail request takes its round from the model, so 6 must turn up in its body.
    nanban()->setNextRound(6);
    nanban()->requestNextRoundEnemyDetail();
    nanban()->postBuyPropInfo(33);
    PropsInfo* prop = PropsInfo::create();
    prop->setPropsId(9);
    nanban()->getPropsList()->push(prop);
    // Using a prop needs a chosen prop and the cards it affects; both are read from the model when
    // the request is built.
    nanban()->setChooseToUseProp(prop);
    nanban()->getEffectCardList()->push(ownCard("pc-3"));
    nanban()->postPropEffectNanban();
    nanban()->postBeginDefense();
    ASSERT_TRUE(game.flushRequests());
    auto only = [this](short command) {
        const auto requests = game.requestsOf(command);
        // Returns a text that matches no expected body unless exactly one request arrived, so both
        // a missing and a doubled request fail the comparison.
        return requests.size() == 1 ? requests[0].body : std::string("<not one>");
    };
    EXPECT_EQ(only(kCmdNanbanBattleResult), pid + Body().i32(0).bytes());
    EXPECT_EQ(only(kCmdNanbanSaveGroup), saveBody(1, {"pc-1", "pc-2", "pc-3"}));
    EXPECT_EQ(only(kCmdNanbanReset), pid + Body().i32(1).bytes());
    EXPECT_EQ(only(kCmdNanbanEnemyDetail), pid + Body().i32(6).bytes());
    EXPECT_EQ(only(kCmdNanbanBuyProp), pid + Body().i32(33).bytes());
    // The prop id is followed by a 16-bit count and the ids of the affected cards.
    EXPECT_EQ(only(kCmdNanbanUseProp), pid + Body().i32(9).i16(1).str("pc-3").bytes());
    EXPECT_EQ(only(kCmdNanbanBeginDefense), pid);
}

TEST_F(NanbanGroupSaves, LogoutForgetsTheRunAndTheRolesCards)
{
    ASSERT_TRUE(answer(kCmdNanbanBattleResult, viewBody()));
    ASSERT_TRUE(answer(kCmdNanbanGroup, groupRecord(2, kThree, {})));
    // Keeps the pointer to show that logout resets the same object in place, so references held
    // elsewhere stay valid.
    NanbanModel* before = nanban();
    // Makes sure there is something to forget; without it the empty lists below would prove
    // nothing.
    ASSERT_EQ(group()->getCardList()->size(), 3u);
    DailyModel::sharedDailyModel()->logoutGame(false);
    EXPECT_EQ(nanban(), before);
    // A fresh run starts at 1, not at 0; the answer had set it to 4.
    EXPECT_EQ(nanban()->getCurrentNum(), 1);
    EXPECT_EQ(nanban()->getHistoryNum(), 0);
    EXPECT_EQ(nanban()->getIfHaveSaveCards(), 0);
    // All three lists are emptied, because they refer to cards of the role that has just logged
    // out.
    EXPECT_TRUE(group()->getCardList()->empty());
    EXPECT_TRUE(group()->getOriginalCardList()->empty());
    EXPECT_TRUE(group()->getCardBattleList()->empty());
}

}  // namespace
