// The card growth road end to end, as a player walks it: the hub's growth
// button, the growth list, the stage's row, the workbench, its hero slot,
// the three pickers (a row's bar, then the title bar's confirm each time),
// the workbench holding both materials, its request with its exact bytes,
// the server's answer, the materials flying on the stepped clock, the
// alert and its OK, and the emptied workbench; the materials leave the
// role's cards without a card-list request. Real layouts and sample
// tables, the fake game server on loopback, taps through the touch
// dispatcher, the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Evolve/EvilCardLayer.h"
#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvilSameCardLayer.h"
#include "View/Evolve/EvilSameStarLayer.h"
#include "View/Evolve/EvolveCardLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/EvolveSameCardLayer.h"
#include "View/Evolve/EvolveSameStarLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/FakeGameServer.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;
using eng::test::FakeGameServer;
using eng::test::mainScene;

// The growth button opens past this campaign level.
constexpr int kPastTheGrowthLock = 207;
// The workbenches' tutorial pictures.
constexpr int kEvolvePicture = 8;
constexpr int kEvilPicture = 9;

CardRow held(const char* id, int cardId, int level, int status)
{
    CardRow row = eng::test::cardRow(id, cardId, 0);
    row.level = level;
    row.evolveStatus = status;
    return row;
}

/// Answer 1010 of a server with the second evolution open.
std::string homeInfoWithEvilOpen()
{
    return Body().u8(0).u8(1).u8(0).u8(0).i32(0).u8(0).i16(0).i32(0).i32(0);
}

/// The stage's answer: done, the hero's new HP, attack and level, the
/// ignored field, its new experience.
std::string grownAnswer(const char* hero, int hp, int attack, int level, int exp)
{
    return Body().u8(1).str(hero).i32(hp).i32(attack).i32(level).i32(0).i32(exp);
}

class EvolveRoad : public ::testing::Test {
protected:
    [[nodiscard]] bool enter(const std::vector<CardRow>& cards)
    {
        if (!game.enterGame(eng::test::RoleRow(), cards)) return false;
        h.advance(1.0);
        me()->setMaxLevelId(kPastTheGrowthLock);
        // The workbenches' tutorial pictures were seen before.
        for (int picture : {kEvolvePicture, kEvilPicture}) GuideModel::sharedGuideModel()->setIsGuidePic(picture, true);
        return true;
    }
    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static Card* owned(const char* id) { return me()->getCardDict()->get<Card>(id); }
    static TitleLayer* bar() { return mainScene()->getTitleLayer(); }
    static UpgradeModel* selection() { return UpgradeModel::sharedUpgradeModel(); }

    /// The hub's growth button, then the list's row `row`.
    template <class Workbench>
    Workbench* openWorkbench(int row, const char* what)
    {
        auto* hub = eng::test::shown<HomeLayer>();
        if (hub == nullptr || hub->_evolveMenuItem == nullptr) return nullptr;
        h.step(h.tapNode(hub->_evolveMenuItem));
        EvolveListLayer* list = eng::test::arriveAt<EvolveListLayer>(h, "the growth list");
        if (list == nullptr) return nullptr;
        if (!eng::test::tapCell(h, list->getTableView(), row)) return nullptr;
        return eng::test::arriveAt<Workbench>(h, what);
    }
    /// A tap on the first row's bar of `picker`, which must mark `expected`,
    /// then on the title bar's confirm; the next screen.
    template <class Next>
    Next* pickFirstRow(GrowthPickerLayer* picker, Card* expected, const char* what)
    {
        if (picker == nullptr) return nullptr;
        EXPECT_FALSE(bar()->_rightMenuItem->isEnabled()) << "nothing marked yet";
        if (!eng::test::tapPickerRowBar(h, picker, 0)) {
            ADD_FAILURE() << "no first row before " << what;
            return nullptr;
        }
        EXPECT_EQ(picker->getChosenCard(), expected) << "the first row before " << what;
        EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
        h.step(h.tapNode(bar()->_rightMenuItem));
        return eng::test::arriveAt<Next>(h, what);
    }
    /// From the workbench's hero slot through its three pickers back to a
    /// new workbench holding the hero and both materials.
    template <class Workbench, class HeroPicker, class SameNamePicker, class SameStarPicker>
    Workbench* chooseThroughThePickers(Workbench* bench, const char* hero, const char* sameName, const char* sameStar)
    {
        if (bench == nullptr) return nullptr;
        h.step(h.tapNode(bench->_heroOld));
        auto* heroes = eng::test::arriveAt<HeroPicker>(h, "the hero picker");
        auto* names = pickFirstRow<SameNamePicker>(heroes, owned(hero), "the same-name picker");
        if (names == nullptr) return nullptr;
        EXPECT_EQ(selection()->getHero(), owned(hero));
        auto* stars = pickFirstRow<SameStarPicker>(names, owned(sameName), "the same-star picker");
        if (stars == nullptr) return nullptr;
        EXPECT_EQ(selection()->getSameNameHero(), owned(sameName));
        auto* back = pickFirstRow<Workbench>(stars, owned(sameStar), "the workbench with both materials");
        if (back == nullptr) return nullptr;
        EXPECT_EQ(selection()->getSameStarHero(), owned(sameStar));
        return back;
    }
    std::size_t cardListRequests()
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(kCmdCardList).size();
    }
    /// The answer is delivered; the materials fly at once, the alert comes
    /// after the pop, and its OK empties the workbench.
    void playToTheEmptiedBench(GrowthMainLayer* bench, short answerCommand, const std::string& answer,
                               const char* alertKey)
    {
        game.server().push(answerCommand, answer);
        ASSERT_TRUE(game.deliver());
        h.advance(0.05);
        EXPECT_NE(bench->childByTag(GrowthMainLayer::kFirstParticleTag), nullptr) << "the first material flies";
        auto alert = [] { return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag)); };
        EXPECT_EQ(alert(), nullptr) << "no alert before the pop";
        ASSERT_TRUE(eng::test::stepUntil(h, [&] { return alert() != nullptr; })) << "the success alert";
        EXPECT_EQ(bench->childByTag(GrowthMainLayer::kFirstParticleTag), nullptr);
        EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(alertKey));
        EXPECT_EQ(bench->_useMoney->text(), "0");
        h.advance(0.5);
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        h.step(h.tapNode(ok));
        h.advance(0.3);
        EXPECT_EQ(alert(), nullptr);
        EXPECT_EQ(mainScene()->getCurLayer(), bench) << "the workbench stays";
        for (eng::TextLabel* label : {bench->_lv1, bench->_lv2, bench->_att1, bench->_att2, bench->_hp1, bench->_hp2}) {
            EXPECT_EQ(label->text(), "0");
        }
        EXPECT_FALSE(bench->_card1->isVisible());
        EXPECT_FALSE(bench->_card2->isVisible());
        EXPECT_FALSE(bench->_newCard->isEnabled());
        EXPECT_NE(bench->_heroOld->childByTag(GrowthMainLayer::kAddHintTag), nullptr);
        EXPECT_EQ(selection()->getHero(), nullptr);
        EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(EvolveRoad, FromTheGrowthButtonThroughThePickersToAnEvolvedHeroAndAnEmptiedBench)
{
    // Hero and materials are four-star (the same-name one also a same-star
    // candidate); a three-star level-10 card sorts below the hero.
    ASSERT_TRUE(enter({held("hero", 1004, 10, 0), held("twin", 1004, 1, 0), held("peer", 1008, 1, 0),
                       held("three", 1014, 10, 0), held("five", 1001, 1, 0)}));
    auto* bench = openWorkbench<EvolveMainLayer>(0, "the evolve workbench");
    ASSERT_NE(bench, nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    EXPECT_NE(bench->_heroOld->childByTag(GrowthMainLayer::kAddHintTag), nullptr);

    bench = chooseThroughThePickers<EvolveMainLayer, EvolveCardLayer, EvolveSameCardLayer, EvolveSameStarLayer>(
        bench, "hero", "twin", "peer");
    ASSERT_NE(bench, nullptr);
    // Two materials of 200 each at 18 silver a point, plus the four-star fee.
    EXPECT_EQ(bench->_useMoney->text(), "17200");
    EXPECT_EQ(bench->_lv1->text(), "10");
    EXPECT_EQ(bench->_skill2->text(), "4");
    EXPECT_TRUE(bench->_card1->isVisible());
    EXPECT_TRUE(bench->_card2->isVisible());
    ASSERT_TRUE(bar()->_rightMenuItem->isEnabled());
    const std::size_t cardListsBefore = cardListRequests();

    h.step(h.tapNode(bar()->_rightMenuItem));
    ASSERT_TRUE(game.waitForCommand(kCmdEvolveCard));
    const auto sent = game.requestsOf(kCmdEvolveCard);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes,
              FakeGameServer::frame(kCmdEvolveCard, Body().str("p-1").str("hero").str("twin").str("peer")));

    ASSERT_NO_FATAL_FAILURE(
        playToTheEmptiedBench(bench, kCmdEvolveCard, grownAnswer("hero", 3100, 1030, 11, 1400), "alert_info_100"));
    Card* hero = owned("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getEvolveStatus(), 1);
    EXPECT_EQ(hero->getLevel(), 11);
    EXPECT_EQ(hero->getAttack(), 1030);
    EXPECT_EQ(hero->getHp(), 3100);
    EXPECT_EQ(hero->getCurExp(), 1400);
    EXPECT_EQ(owned("twin"), nullptr);
    EXPECT_EQ(owned("peer"), nullptr);
    EXPECT_EQ(me()->getCardList()->size(), 3u);
    EXPECT_NE(me()->getCardList()->indexOf(hero), eng::List::npos);
    // The heartbeat behind the answer arrived with no card list before it.
    EXPECT_EQ(cardListRequests(), cardListsBefore);
    EXPECT_EQ(game.requestsOf(kCmdEvolveCard).size(), 1u) << "nothing sent twice";
}

TEST_F(EvolveRoad, WithEvilOpenTheEvilRowLeadsThroughItsPickersToStatusTwo)
{
    // The evil hero: level 15, evolved once; its twin evolved once too, the
    // same-star material never.
    ASSERT_TRUE(enter({held("hero", 1011, 15, 1), held("twin", 1011, 1, 1), held("peer", 1013, 1, 0),
                       held("three", 1014, 15, 1), held("five", 1001, 1, 0)}));
    game.server().push(kCmdHomeInfo, homeInfoWithEvilOpen());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(MainGameModel::sharedMainGameModel()->getIsEvilOpen());
    auto* bench = openWorkbench<EvilMainLayer>(1, "the evil workbench");
    ASSERT_NE(bench, nullptr);

    bench = chooseThroughThePickers<EvilMainLayer, EvilCardLayer, EvilSameCardLayer, EvilSameStarLayer>(bench, "hero",
                                                                                                        "twin", "peer");
    ASSERT_NE(bench, nullptr);
    // Two materials of 200 each at 18 silver a point, plus the four-star fee.
    EXPECT_EQ(bench->_useMoney->text(), "27200");
    EXPECT_EQ(bench->_lv1->text(), "15");
    ASSERT_TRUE(bar()->_rightMenuItem->isEnabled());
    const std::size_t cardListsBefore = cardListRequests();

    h.step(h.tapNode(bar()->_rightMenuItem));
    ASSERT_TRUE(game.waitForCommand(kCmdEvilCard));
    EXPECT_EQ(game.requestsOf(kCmdEvilCard).at(0).bytes,
              FakeGameServer::frame(kCmdEvilCard, Body().str("p-1").str("hero").str("twin").str("peer")));

    // The server answers under its second id.
    ASSERT_NO_FATAL_FAILURE(
        playToTheEmptiedBench(bench, kCmdEvilCardAgain, grownAnswer("hero", 3500, 1100, 16, 1900), "alert_info_101"));
    EXPECT_EQ(owned("hero")->getEvolveStatus(), 2);
    EXPECT_EQ(owned("hero")->getLevel(), 16);
    EXPECT_EQ(owned("twin"), nullptr);
    EXPECT_EQ(owned("peer"), nullptr);
    EXPECT_NE(owned("three"), nullptr);
    EXPECT_EQ(me()->getCardList()->size(), 3u);
    EXPECT_EQ(cardListRequests(), cardListsBefore);
}

}  // namespace
