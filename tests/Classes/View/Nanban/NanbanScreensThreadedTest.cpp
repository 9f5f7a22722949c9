// The Nanban entry and defence screens with their real layouts in a
// session logged in against the fake game server: the entry screen's
// labels, the reset dialogue and the finished run's refusals; the defence
// screen's HP bar, buffs, battle cards, begin and enemy buttons; the VIP
// rules page's filled-in counts and prices.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardNode.h"
#include "View/Nanban/NanbanBuffNode.h"
#include "View/Nanban/NanbanCardGroupBigNode.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Nanban/NanbanRuleContentLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/MenuItem.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/ScreenText.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::mainScene;

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

// Reads the wording from the config data, so a check compares the shown alert with the configured
// text of its key and not with a copy kept here.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Holds the session and the helpers but does not derive from a gtest class, so a fixture can
// combine it with either Test or TestWithParam without inheriting Test twice. Such a fixture has
// to call enter() in its SetUp before it uses the other helpers.
class NanbanScreens {
protected:
    void enter()
    {
        // A fatal assertion only returns from this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE. A failure inside SetUp then keeps gtest from running the test
        // body.
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
    }
    Player* player() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }

    template <class T>
    T* open(const char* name, const char* ccbi, const char* what)
    {
        // The change of screen goes through the layer now showing, so the main scene must already
        // have one. Without it the result is null, which is why callers assert on the pointer
        // before using it. Tests set the model values they want to see drawn before they come
        // here.
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return arriveAt<T>(game.harness(), what);
    }
    NanbanLayer* openEntry() { return open<NanbanLayer>("NanbanLayer", "nanbanLayer.ccbi", "the Nanban entry"); }
    NanbanGotoDefenseLayer* openDefense()
    {
        return open<NanbanGotoDefenseLayer>("NanbanGotoDefenseLayer", "nanbanGotoDefenseLayer.ccbi",
                                            "the Nanban defence");
    }

    AlertBoxLayer* alert() const
    {
        // Finds the alert by its tag on the main scene. The result is null when nothing carries
        // the tag or the node is of another type.
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    // The placeholder makes a comparison fail with readable text when no alert is up, instead of
    // dereferencing null.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : "<no alert>"; }
    void pressAlertOk()
    {
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        // Runs half a second of frames so that what OK set going can play out before the test
        // takes its next step.
        game.harness().advance(0.5);
    }
    /// The bodies of `command` the server received, once every earlier request arrived.
    std::vector<std::string> sent(short command)
    {
        // Without the flush a request still on its way would be missed, and a check that nothing
        // was sent could pass too early. It is EXPECT because gtest's ASSERT macros cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(game.flushRequests());
        std::vector<std::string> bodies;
        for (const auto& request : game.requestsOf(command)) bodies.push_back(request.body);
        return bodies;
    }
    std::string withPid(const std::string& rest) const
    {
        // Builds an expected request body: the player id as a string, followed by the bytes of the
        // rest unchanged.
        return Body().str(player()->getPlayerId()->str()).raw(rest).bytes();
    }
    /// Puts the role's cards into the group, the first `battle` of them fighting.
    void fillGroup(const std::vector<std::string>& ids, int battle, int saved)
    {
        // The cards are appended to the group's list while the total is set to the number of ids,
        // so the two agree only if the group was empty before. The counts are set ahead of
        // rebuildBattleList so that the rebuild sees the new battle count.
        NanbanCardGroup* group = nanban()->getNanbanCardGroup();
        for (const std::string& id : ids) group->getCardList()->push(player()->getCardDict()->get<Card>(id));
        group->setTotalCount(static_cast<short>(ids.size()));
        group->setBattleCount(battle);
        group->rebuildBattleList();
        group->initOriginalCard();
        nanban()->setIfHaveSaveCards(saved);
    }

    // gtest makes a new fixture object for each test, so no two tests share a session.
    eng::test::GameSession game;
};

// --- the entry screen ---------------------------------------------------------------

class NanbanEntryTest : public NanbanScreens, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(NanbanEntryTest, ShowsTheRoundTheRecordAndWhetherTheNextResetIsFree)
{
    nanban()->setCurrentNum(3);
    nanban()->setHistoryNum(11);
    NanbanLayer* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_currentNumTTF->text(), "Round: 3");
    EXPECT_EQ(screen->_historyNumTTF->text(), "Record: 11");
    // No reset count is set in this test, and the free wording is expected. After a reset answer
    // the label changes to text_nanban_4, as a later test checks.
    EXPECT_EQ(screen->_resetTTF->text(), ScreenText::text("text_nanban_3"));
    EXPECT_EQ(screen->_nanbanDes->text(), ScreenText::text("nanban_des"));
    // The mode's icons, the defence screen's HP bar among them, are loaded with the entry.
    EXPECT_NE(eng::SpriteFrames::shared().find("progressTop.png"), nullptr);
    EXPECT_NE(eng::SpriteFrames::shared().find("progressBottom.png"), nullptr);
}

struct ResetRow {
    std::string name;
    // With 0 resets made the request goes out at once; the row with 1 made and 2 left asks for
    // confirmation first.
    int resets;
    int remain;
    int vip;
    std::string alert;       ///< an alert key or ready text; "" none
    bool confirm;            ///< a two-button alert whose OK is pressed
    std::vector<int> types;  ///< the reset types sent
    bool goldShop;           ///< the gold shop opens
};

class NanbanResetTest : public NanbanScreens, public ::testing::TestWithParam<ResetRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(NanbanResetTest, FollowsTheResetsMadeAndLeft)
{
    const ResetRow& row = GetParam();
    nanban()->setCurrentResetNum(row.resets);
    nanban()->setRemainNum(row.remain);
    nanban()->setResetCost(30);
    player()->setVipLevel(row.vip);
    NanbanLayer* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    screen->resetNum(nullptr);
    game.harness().step();
    // Keys and ready text both pass through alertInfo, so the row with the price relies on the
    // lookup handing back a string that is not a key. Its 30 is the reset cost set above. An empty
    // entry means that no alert may be up.
    EXPECT_EQ(alert() != nullptr ? alertText() : "", row.alert.empty() ? "" : alertInfo(row.alert.c_str()));
    if (row.confirm) ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    std::vector<std::string> expected;
    for (int type : row.types) expected.push_back(withPid(Body().i32(type)));
    // Comparing the whole list also catches a repeated request, and an empty list proves that
    // nothing was sent. The body is the player id and then the type: 0 for the immediate reset, 1
    // for the confirmed paid one.
    EXPECT_EQ(sent(kCmdNanbanReset), expected);
    if (row.goldShop) {
        // The layer may be null while the screens change, so the wait goes on until there is one
        // that is not the entry screen.
        EXPECT_TRUE(eng::test::stepUntil(game.harness(), [] {
            BaseLayer* shown = eng::test::shown<BaseLayer>();
            return shown != nullptr && dynamic_cast<NanbanLayer*>(shown) == nullptr;
        }));
        EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsFromHome());
    }
}

// The last two rows differ only in the VIP level. At 6 the alert is just a notice, while at 5
// pressing its OK leads away from the entry screen and still sends no reset.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, NanbanResetTest,
    ::testing::Values(ResetRow{"firstGoesAtOnce", 0, 0, 0, "", false, {0}, false},
                      ResetRow{"paidIsConfirmedWithItsPrice", 1, 2, 0, "Reset the run for 30 gold?", true, {1}, false},
                      ResetRow{"noneLeftAtTheTopVipLevel", 2, 0, 6, "alert_nanban_18", false, {}, false},
                      ResetRow{"noneLeftBelowItOffersTheGoldShop", 2, 0, 5, "alert_nanban_16", true, {}, true}),
    eng::test::RowName());

TEST_F(NanbanEntryTest, AFinishedRunRefusesTheGroupAndTheDefenceButNotTheReset)
{
    nanban()->setCurrentNum(3);
    // The value 2 is what makes the run count as finished here; the round number alone does not
    // refuse anything.
    nanban()->setLastRoundDefenseRes(2);
    NanbanLayer* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    screen->configLineup(nullptr);
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_10"));
    // The first alert has to go before the next button is tried, because both refusals use the
    // same text and a leftover alert would satisfy the second check.
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    screen->onClickRight();
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_10"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    screen->resetNum(nullptr);
    EXPECT_TRUE(sent(kCmdNanbanGroup).empty());
    EXPECT_TRUE(sent(kCmdNanbanDefense).empty());
    EXPECT_EQ(sent(kCmdNanbanReset).size(), 1u);
}

TEST_F(NanbanEntryTest, TheResetAnswerRedrawsAndTheDefenceViewOpensTheDefence)
{
    NanbanLayer* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    // Set after the screen has opened and different from the 9 in the answer, so "Record: 9" can
    // come only from the answer being handled and the label redrawn.
    nanban()->setHistoryNum(4);
    game.server().push(kCmdNanbanReset, Body().i32(1).i32(9).i32(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->_historyNumTTF->text(), "Record: 9");
    EXPECT_EQ(screen->_resetTTF->text(), ScreenText::text("text_nanban_4"));
    // The reset answer brings up an alert of its own; this step fails if there is none.
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    screen->onClickRight();
    // The press only sends the request. The defence screen is awaited after the answer below has
    // been delivered.
    EXPECT_EQ(sent(kCmdNanbanDefense).size(), 1u);
    game.server().push(kCmdNanbanDefense, Body().i16(0).i32(1).i32(1000).i32(1000).i32(7).i32(0).i16(0).i16(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(arriveAt<NanbanGotoDefenseLayer>(game.harness(), "the Nanban defence"), nullptr);
}

// --- the defence screen -------------------------------------------------------------

class NanbanDefenseTest : public NanbanScreens, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
    static int buffIcons(NanbanGotoDefenseLayer* screen)
    {
        // Counts buff nodes only, so other children of the four places do not affect the number.
        int icons = 0;
        for (eng::Node* place : {screen->_buff1, screen->_buff2, screen->_buff3, screen->_buff4})
            for (eng::Node* child : place->children())
                if (dynamic_cast<NanbanBuffNode*>(child) != nullptr) ++icons;
        return icons;
    }
    static eng::ProgressBar* hpBar(NanbanGotoDefenseLayer* screen)
    {
        // The bar is looked up among the children of its place node. Null means that none was
        // added, so tests assert on it before reading the percentage.
        for (eng::Node* child : screen->_progressPlace->children())
            if (auto* bar = dynamic_cast<eng::ProgressBar*>(child)) return bar;
        return nullptr;
    }
    void buffs(int count)
    {
        // The count and the list are set together and must agree. For 3 the list receives the
        // texts "1", "2" and "3"; a second call would append to them.
        nanban()->setCurrentBuffNum(count);
        for (int k = 0; k < count; ++k) nanban()->getCurrentBuffList()->push(eng::Text::create(std::to_string(k + 1)));
    }
};

TEST_F(NanbanDefenseTest, ShowsTheHpBarTheBuffsAndTheBattleCards)
{
    nanban()->setRoleCurrentHp(600);
    nanban()->setRoleInitialHp(1000);
    buffs(3);
    fillGroup({"pc-1", "pc-2", "pc-3"}, 2, 1);
    NanbanGotoDefenseLayer* screen = openDefense();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_hpTTF->text(), "600/1000");
    ASSERT_NE(hpBar(screen), nullptr);
    // 600 of 1000 HP gives 60 percent.
    EXPECT_FLOAT_EQ(hpBar(screen)->percent(), 60.0f);
    EXPECT_EQ(buffIcons(screen), 3);
    ASSERT_NE(screen->getCardGroupBigNode(), nullptr);
    // Three cards are in the group but only the first two fight, so two card nodes are expected.
    EXPECT_EQ(screen->getCardGroupBigNode()->getCardNodeList()->size(), 2u);
}

TEST_F(NanbanDefenseTest, WithoutAFullHpTheBarIsEmptyAndFiveBuffsShowNone)
{
    // Five buffs are one more than the four places, and the screen is expected to show none of
    // them rather than the first four. The HP values stay unset, so this also covers a full HP of
    // zero, where a plain division would give no usable percentage.
    buffs(5);
    NanbanGotoDefenseLayer* screen = openDefense();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_hpTTF->text(), "0/0");
    ASSERT_NE(hpBar(screen), nullptr);
    EXPECT_FLOAT_EQ(hpBar(screen)->percent(), 0.0f);
    EXPECT_EQ(buffIcons(screen), 0);
}

struct BeginRow {
    std::string name;
    std::vector<std::string> cards;
    int battle;
    std::string alert;
    bool begins;
};

class NanbanBeginTest : public NanbanScreens, public ::testing::TestWithParam<BeginRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(NanbanBeginTest, NeedsBattleCards)
{
    const BeginRow& row = GetParam();
    fillGroup(row.cards, row.battle, 1);
    // Cleared first so that the 15 checked below can come only from a successful begin; a refusal
    // must leave it at 0.
    BattleModel::shareBattleModel()->setBattleType(0);
    NanbanGotoDefenseLayer* screen = openDefense();
    ASSERT_NE(screen, nullptr);
    screen->onClickRight();
    EXPECT_EQ(alert() != nullptr ? alertText() : "", row.alert.empty() ? "" : alertInfo(row.alert.c_str()));
    EXPECT_EQ(sent(kCmdNanbanBeginDefense).size(), row.begins ? 1u : 0u);
    EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), row.begins ? 15 : 0);
}

// An empty group and a group without a fighting card are refused with different alerts. One
// fighting card out of two is enough to begin.
INSTANTIATE_TEST_SUITE_P(Rules, NanbanBeginTest,
                         ::testing::Values(BeginRow{"noCard", {}, 0, "alert_notice_nanban_1", false},
                                           BeginRow{"noBattleCard", {"pc-1"}, 0, "alert_notice_nanban_2", false},
                                           BeginRow{"battleCards", {"pc-1", "pc-2"}, 1, "", true}),
                         eng::test::RowName());

TEST_F(NanbanDefenseTest, TheEnemyNeedsASavedGroupAndItsAnswerOpensThePopup)
{
    NanbanGotoDefenseLayer* screen = openDefense();
    ASSERT_NE(screen, nullptr);
    screen->showEnemyCardGroup(nullptr);
    EXPECT_EQ(alertText(), alertInfo("alert_notice_nanban_8"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    EXPECT_TRUE(sent(kCmdNanbanEnemyDetail).empty());
    // The group is filled while the same screen stays open, so the button has to consult the model
    // when pressed and not what held when the screen was opened.
    fillGroup({"pc-1"}, 1, 1);
    nanban()->setNextRound(4);
    screen->showEnemyCardGroup(nullptr);
    // The request names the round from setNextRound, here 4, after the player id.
    EXPECT_EQ(sent(kCmdNanbanEnemyDetail), (std::vector<std::string>{withPid(Body().i32(4))}));
}

TEST_F(NanbanDefenseTest, ATouchOnABattleCardOpensItsDetailAndOneOnAnEmptyPlaceNothing)
{
    fillGroup({"pc-1", "pc-2", "pc-3"}, 2, 1);
    NanbanGotoDefenseLayer* screen = openDefense();
    ASSERT_NE(screen, nullptr);
    NanbanCardGroupBigNode* big = screen->getCardGroupBigNode();
    ASSERT_NE(big, nullptr);
    auto tapPlace = [&](int index) {
        // Takes the centre of the place in its parent's coordinates and converts it with the
        // transform of the big node, so the tap travels through the harness as a screen touch
        // instead of a direct handler call.
        const eng::Rect place = big->_tableCard[index]->rectInParent();
        const eng::Point world = big->toWorld().apply(eng::Point(place.midX(), place.midY()));
        game.harness().step(game.harness().tap(world.x, world.y));
        game.harness().advance(0.5);
    };
    auto detail = [] {
        for (eng::Node* child : mainScene()->children())
            if (auto* layer = dynamic_cast<CardDetailLayer*>(child)) return layer;
        // The cast gives both return statements the same type, which the lambda needs to deduce
        // its result.
        return static_cast<CardDetailLayer*>(nullptr);
    };
    // With two battle cards place 4 is empty. It is tapped first because a detail layer opened by
    // the other tap would spoil the check for none.
    tapPlace(4);
    EXPECT_EQ(detail(), nullptr);
    tapPlace(1);
    ASSERT_NE(detail(), nullptr);
}

// --- the VIP rules page -------------------------------------------------------------

TEST_F(NanbanEntryTest, TheRulesPageFillsEachTiersFirstCountAndPrice)
{
    nanban()->setThreeResetNum(4);
    nanban()->setThreeTotalCost(200);
    nanban()->setSixResetNum(10);
    nanban()->setSixTotalCost(1000);
    // The page is read straight from its layout without opening it in the scene, so the model
    // values above must be set before this line.
    auto* page = eng::LayoutReader().readAs<NanbanRuleContentLayer>("nanbanRuleContentLayer.ccbi");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->_ruleTTF, nullptr);
    const std::string text = page->_ruleTTF->text();
    EXPECT_NE(text.find("VIP 3: 4 for 200 gold"), std::string::npos) << text;
    EXPECT_NE(text.find("VIP 6: 10 for 1000 gold"), std::string::npos) << text;
    // Nothing was set for tier 1, so its placeholders are filled with zeros instead of being left
    // in the text.
    EXPECT_NE(text.find("VIP 1: 0 for 0 gold"), std::string::npos) << text;
    EXPECT_EQ(page->getActContentSize().width, 320);
    EXPECT_GT(page->getActContentSize().height, 0);

    // Only the first occurrence of a placeholder is replaced: the first <n3> becomes the 4 set
    // above and the second stays. <c9> matches no tier and is left as it stands.
    page->_ruleTTF->setText("<n3> and <n3>, <c9>");
    page->initVIPRules();
    EXPECT_EQ(page->_ruleTTF->text(), "4 and <n3>, <c9>");
}

}  // namespace
