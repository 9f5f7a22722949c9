// The arena road through the frame loop against the fake game server: the
// daily-event button and the event hub, the arena view the server pushes
// (990) and the points it makes the model ask for (940), the arena hub,
// the famous sign-up view (906), the team screen and the sign-up (901)
// back to the hub, the famous arena's progress button and its knockout
// (970), the bracket, a tap on a head and the opponent's detail (920), and
// the touch that closes the detail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Arena/ArenaCardConfigLayer.h"
#include "View/Arena/ArenaLayer.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Arena/ArenaRoundLayer.h"
#include "View/Arena/ArenaSignUpLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/Arena/ArenaCardGroup.h"
#include "models/ArenaModel.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/StepUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"
#include "tests/Classes/models/ArenaRows.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;

// Sign-up open.
constexpr int kStage = 1;
// A card of three stars: the famous arena takes it.
constexpr int kThreeStars = 1014;
constexpr int kNextStage = 1767225600;

/// Push 990: stage 1, two featured players, not signed up.
std::string arenaView()
{
    return Body()
        .u8(kStage)
        .i32(kNextStage)
        .str("r-1")
        .i32(1)
        .i32(3)
        .str("Zhao Yun")
        .i32(45)
        .str("r-2")
        .i32(2)
        .i32(4)
        .str("Ma Chao")
        .i32(52)
        .i32(0)
        .i32(0);
}

/// Answer 970: the quarter-finals, semi-finals and final, the first player
/// winning each (every player's picture is 3 or 4).
std::string knockout()
{
    std::vector<std::string> rows;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(eng::test::arenaMatchRow(2, "qa" + n, 2, "qd" + n, 1, "qa" + n));
    }
    rows.push_back(eng::test::arenaMatchRow(3, "qa0", 2, "qa1", 0, "qa0"));
    rows.push_back(eng::test::arenaMatchRow(3, "qa2", 1, "qa3", 2, "qa3"));
    rows.push_back(eng::test::arenaMatchRow(4, "qa0", 3, "qa3", 1, "qa0"));
    return eng::test::listOf(rows);
}

/// Answer 920: "Sun Quan", level 38, picture 4, two cards, technologies 1 to 4.
std::string opponent()
{
    std::vector<std::string> cards;
    for (int n = 1; n <= 2; ++n) {
        eng::test::CardRow card;
        card.playerCardId = "op-" + std::to_string(n);
        card.level = 10 * n;
        cards.push_back(eng::test::cardRecord(card));
    }
    return Body().i32(4).str("Sun Quan").i32(38).raw(eng::test::listOf(cards)).i32(1).i32(2).i32(3).i32(4);
}

eng::Node* popupOf(const std::type_info& kind)
{
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    if (scene == nullptr) return nullptr;
    for (eng::Node* child : scene->children()) {
        if (typeid(*child) == kind) return child;
    }
    return nullptr;
}

template <class T>
T* popup()
{
    return static_cast<T*>(popupOf(typeid(T)));
}

TEST(ArenaRoad, FromTheEventHubThroughTheSignUpAndTheBracketToAnOpponentsDetail)
{
    eng::test::GameSession game;
    std::vector<eng::test::CardRow> cards;
    for (int n = 1; n <= 3; ++n) {
        eng::test::CardRow card;
        card.playerCardId = "pc-" + std::to_string(n);
        card.cardId = kThreeStars;
        cards.push_back(card);
    }
    ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
    eng::test::Harness& h = game.harness();
    eng::test::LayoutFolder folder;
    folder.writeFile("3_head.png", eng::test::pngBytes(40, 40));
    folder.writeFile("4_head.png", eng::test::pngBytes(40, 40));
    h.advance(1.0);
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->getPlayer()->setMaxLevelId(201);
    session->getPlayer()->setLevel(25);
    const int now = static_cast<int>(session->getServerTime());

    auto* home = eng::test::shown<HomeLayer>();
    ASSERT_NE(home, nullptr);
    h.step(h.tapNode(home->_dailyItem));
    ASSERT_TRUE(game.waitForCommand(kCmdBossTime));
    game.server().push(kCmdBossTime, Body().i32(now - 60).i32(now + 86400));
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(eng::test::arriveAt<EventListLayer>(h, "the event hub"), nullptr);

    // The server opens the arena: its view, then the points the model asks for.
    game.server().push(kCmdArenaView, arenaView());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.waitForCommand(kCmdArenaCharm));
    EXPECT_EQ(game.requestsOf(kCmdArenaCharm)[0].body, Body().str("p-1").bytes());
    game.server().push(kCmdArenaCharm, eng::test::arenaPoints(30, 120, 10, 4));
    ASSERT_TRUE(game.deliver());
    ArenaLayer* hub = eng::test::arriveAt<ArenaLayer>(h, "the arena hub");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->_nowStage1TTF->text(), ScreenText::text(kTextArenaStage1));
    EXPECT_EQ(hub->_nameLabel1->text(), "Zhao Yun");
    EXPECT_EQ(hub->_levelLabel2->text(), "lv.52");
    EXPECT_EQ(hub->_curPointsValueLabel->text(), "30");
    EXPECT_EQ(hub->_convertPointsValueLabel->text(), "10");

    // The famous sign-up: its view, the team screen, one card, the sign-up.
    h.step(h.tapNode(hub->_menuFamous));
    ASSERT_TRUE(game.waitForCommand(kCmdArenaSignUpView));
    game.server().push(kCmdArenaSignUpView, Body().i32(0).i32(0).i32(0).i32(0).u8(0).u8(0));
    ASSERT_TRUE(game.deliver());
    auto* signUp = eng::test::arriveAt<ArenaSignUpLayer>(h, "the sign-up screen");
    ASSERT_NE(signUp, nullptr);
    TitleLayer* bar = eng::test::mainScene()->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    h.step(h.tapNode(bar->_rightMenuItem));
    auto* teamScreen = eng::test::arriveAt<ArenaCardConfigLayer>(h, "the team screen");
    ASSERT_NE(teamScreen, nullptr);
    ASSERT_TRUE(eng::test::tapPickerRowBar(h, teamScreen, 0));
    h.step(h.tapNode(bar->_rightMenuItem));
    signUp = eng::test::arriveAt<ArenaSignUpLayer>(h, "the sign-up screen with its team");
    ASSERT_NE(signUp, nullptr);
    ASSERT_EQ(ArenaModel::sharedArenaModel()->getArenaCardGroup()->getCardList()->size(), 1u);
    ASSERT_TRUE(signUp->_signUpMenuItem->isEnabled());
    // Pressed by its handler: the layout's change button lies over it.
    ASSERT_TRUE(eng::test::fireSelector(signUp, "onClickSignUp"));
    h.advance(0.5);
    ASSERT_NE(eng::test::alertOk(), nullptr);
    h.step(h.tapNode(eng::test::alertOk()));
    ASSERT_TRUE(game.waitForCommand(kCmdArenaSignUp));
    // The famous kind and the one card ticked on the team screen.
    const std::string picked = TextValue::of(
        ArenaModel::sharedArenaModel()->getArenaCardGroup()->getCardList()->at<Card>(0)->getPlayerCardId());
    EXPECT_EQ(game.requestsOf(kCmdArenaSignUp)[0].body, Body().str("p-1").u8(1).i16(1).str(picked).bytes());
    game.server().push(kCmdArenaSignUp, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    hub = eng::test::arriveAt<ArenaLayer>(h, "the arena hub after the sign-up");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(ArenaModel::sharedArenaModel()->getIsSignUp(), 1);

    // The famous arena's progress: its knockout opens the bracket.
    eng::SpriteItem* progress = nullptr;
    for (eng::Node* node : hub->_menuFamous->parent()->children()) {
        auto* item = dynamic_cast<eng::SpriteItem*>(node);
        if (item != nullptr && item != hub->_menuFamous && item->positionX() == hub->_menuFamous->positionX() &&
            item->positionY() < hub->_menuFamous->positionY())
            progress = item;
    }
    ASSERT_NE(progress, nullptr);
    h.step(h.tapNode(progress));
    ASSERT_TRUE(game.waitForCommand(kCmdArenaRounds));
    EXPECT_EQ(game.requestsOf(kCmdArenaRounds)[0].body, Body().i32(1).bytes());
    game.server().push(kCmdArenaRounds, knockout());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return popup<ArenaRoundLayer>() != nullptr; })) << "the bracket";
    h.advance(0.2);
    ArenaRoundLayer* bracket = popup<ArenaRoundLayer>();
    ASSERT_NE(bracket, nullptr);
    EXPECT_TRUE(bracket->_menuImage[4]->isEnabled());
    EXPECT_FALSE(bracket->_menuImage[2]->isEnabled());
    EXPECT_EQ(bracket->_s[29]->text(), "3:1");

    // Head 4 is the first quarter-final's second player.
    h.step(h.tapNode(bracket->_menuImage[4]));
    ASSERT_TRUE(game.waitForCommand(kCmdArenaRoundDetail));
    EXPECT_EQ(game.requestsOf(kCmdArenaRoundDetail)[0].body, Body().str("p-1").str("qd0").bytes());
    game.server().push(kCmdArenaRoundDetail, opponent());
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(eng::test::stepUntil(h, [] { return popup<ArenaRoundDetailLayer>() != nullptr; })) << "the detail";
    ArenaRoundDetailLayer* detail = popup<ArenaRoundDetailLayer>();
    EXPECT_EQ(detail->zOrder(), ArenaLayer::kPopupZ);
    EXPECT_EQ(detail->_nameLabel->text(), "Sun Quan");
    EXPECT_EQ(detail->_levelLabel->text(), "38");
    EXPECT_EQ(detail->_tech2LevelLabel->text(), "lv.2");
    EXPECT_EQ(detail->_oppHandCardNode->childCount(), 2u);

    // A touch closes the detail; the bracket under it stays until the next.
    h.step(h.tap(160, 20));
    EXPECT_EQ(popup<ArenaRoundDetailLayer>(), nullptr);
    EXPECT_NE(popup<ArenaRoundLayer>(), nullptr);
    h.step(h.tap(160, 20));
    EXPECT_EQ(popup<ArenaRoundLayer>(), nullptr);
    EXPECT_EQ(eng::test::shown<ArenaLayer>(), hub);
}

}  // namespace
