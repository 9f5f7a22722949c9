// The tutorial's presses ("guide" + step) on the screens under its overlay,
// after a real login against the fake game server: each screen is made
// current through the main scene's screen switch, the press is posted, and
// what the pressed button must do is checked (the screen it leads to, the
// choice it makes, the request it sends, the flags it sets). Also the two
// confirmations that move the tutorial on, and the tutorial pictures of the
// feature screens, each shown once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Battle/BattleLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardNode.h"
#include "View/CardGroup/CardGroupConfigLayer.h"
#include "View/GuideLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Home/ChangeReinforceLayer.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/ShopCardLayer.h"
#include "View/Shop/ShopLayer.h"
#include "View/Stage/ChooseLevelLayer.h"
#include "View/Stage/StageLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/PkModel.h"
#include "models/Player.h"
#include "models/PlayerAsset.h"
#include "models/ShopModel.h"
#include "models/Social/Friend.h"
#include "models/Stage/Level.h"
#include "models/Stage/Stage.h"
#include "models/Stage/StageReward.h"
#include "models/StageModel.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/BattleController.h"
#include "scenes/ClearController.h"
#include "scenes/MainGameController.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

// The role's cards: two of the tutorial's own (336 and 210) among them.
std::vector<eng::test::CardRow> tutorialCards()
{
    // Starts from the session's default cards, so pc-1 to pc-3 stay available to the rows below;
    // with the two added here the editor's row counts five listed cards.
    std::vector<eng::test::CardRow> cards = eng::test::GameSession::defaultCards();
    eng::test::CardRow guideCard;
    guideCard.playerCardId = "pc-4";
    guideCard.cardId = 336;
    guideCard.createTime = 50;
    eng::test::CardRow food;
    food.playerCardId = "pc-5";
    food.cardId = 210;
    // These 40 points enter the food price checked further down: 150 for the card plus 40 makes
    // 190.
    food.curExp = 40;
    cards.push_back(guideCard);
    cards.push_back(food);
    return cards;
}

// The members are public because the table rows are free lambdas that get the fixture as an
// argument, and because some plain tests simply create one as a local object. It derives from no
// gtest class, so it can be mixed into plain and parameterized suites alike.
class GuidePressesFixture {
public:
    // An ASSERT leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE; without that a failed login would run on with a null main scene.
    void enter()
    {
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), tutorialCards()));
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
        // Gives the entry into the main scene time to settle before a test asks for its current
        // screen.
        game.harness().advance(1.0);
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Hands out the role's own Card object, so the rows can compare cards by pointer and not just
    // by id.
    Card* card(const char* playerCardId) const { return dynamic_cast<Card*>(me()->getCardDict()->get(playerCardId)); }
    /// The role's current group holds exactly these cards.
    void groupOf(std::initializer_list<const char*> ids) const
    {
        // The list is emptied and refilled in place, so whoever already holds the group's list
        // sees the new cards.
        eng::List* cards = me()->getCardGroup()->getCardList();
        cards->clear();
        for (const char* id : ids) cards->push(card(id));
    }
    // Takes plain engine objects, so cards, helpers and rewards all fit; the order in the braces
    // is the order in the list, which several rows rely on.
    static eng::List* listOf(std::initializer_list<eng::Object*> entries)
    {
        eng::List* list = eng::List::create();
        for (eng::Object* entry : entries) list->push(entry);
        return list;
    }
    // The level list is set even when no ids are given: a chapter without levels has an empty
    // list, not a null one.
    static Stage* chapter(int id, std::initializer_list<int> levelIds)
    {
        Stage* stage = Stage::create();
        stage->setStageId(id);
        stage->setLevelList(eng::List::create());
        for (int levelId : levelIds) {
            Level* level = Level::create();
            level->setLevelId(levelId);
            stage->getLevelList()->push(level);
        }
        return stage;
    }
    static Friend* helper(const char* id)
    {
        Friend* one = Friend::create();
        one->setFriendId(eng::Text::create(id));
        return one;
    }
    /// Makes `name` current through the screen switch of the screen shown.
    BaseLayer* open(const std::string& name, const std::string& ccbi)
    {
        // The switch is asked of the screen now shown, so that one must be a BaseLayer; otherwise
        // the result is null. An empty name switches nothing and returns the hub, for presses that
        // belong to the bars around it.
        auto* shown = dynamic_cast<BaseLayer*>(main->getCurLayer());
        if (shown == nullptr) return nullptr;
        if (name.empty()) return shown;
        shown->changeLayerWithAction(name.c_str(), ccbi.c_str());
        // Lets the switch run to its end. If it had not ended, the screen returned would still be
        // the one being left, so callers check the type or the pending target of what they get.
        game.harness().advance(0.7);
        return dynamic_cast<BaseLayer*>(main->getCurLayer());
    }
    /// The screen `screen` is switching to ("" when none).
    static std::string target(BaseLayer* screen)
    {
        return screen->getLayerName() != nullptr ? screen->getLayerName()->str() : std::string();
    }
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    // Gives an empty string without an alert, so a missing alert shows up as a failed text
    // comparison and not as a null access.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    /// The first request of `command` the server got ("" after a bounded wait).
    std::string sent(short command)
    {
        // An EXPECT, because a function that returns a value cannot use ASSERT: a timeout is
        // recorded as a failure and the function goes on to return the empty string.
        EXPECT_TRUE(eng::test::waitUntil([&] { return !game.requestsOf(command).empty(); }));
        // Fetched again after the wait and kept as a local copy, so the empty check and front()
        // look at the same list.
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string() : requests.front().body;
    }
    /// No request of `command` was sent before everything sent so far arrived.
    bool nothingSent(short command)
    {
        // Requests reach the server some time after the press, so the line is flushed first; an
        // empty list could otherwise just mean that the request was still on its way.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).empty();
    }

    eng::test::GameSession game;
    // Null until enter() has succeeded; open(), alert() and the rows all go through it.
    MainGameController* main = nullptr;
};

// --- the presses ---------------------------------------------------------------

using Fixture = GuidePressesFixture;

// Columns: the screen made current ("" for the hub), its layout, what the
// test prepares before opening it, the press, and the effect it must have.
struct PressRow {
    std::string name;
    std::string screen;
    std::string ccbi;
    // May be left empty, as the test checks before calling it.
    std::function<void(Fixture&)> prepare;
    std::string press;
    std::function<void(Fixture&, BaseLayer*)> check;
};

// gtest looks for this function when it prints a parameter; without it a failure would show the
// bytes of the row instead of its name.
void PrintTo(const PressRow& row, std::ostream* out)
{
    *out << row.name;
}

class GuideObserverPresses : public GuidePressesFixture, public ::testing::TestWithParam<PressRow> {};

TEST_P(GuideObserverPresses, DoWhatTheirButtonDoes)
{
    const PressRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // Runs after the login, because rows use the role's cards and assets, and before the screen
    // opens, so that the screen finds the prepared models when it is built.
    if (row.prepare) row.prepare(*this);
    BaseLayer* screen = open(row.screen, row.ccbi);
    ASSERT_NE(screen, nullptr);
    // A screen that is still being left keeps the name of its destination. Catching that here
    // keeps a row from taking the name left by open() for the effect of its press.
    ASSERT_EQ(target(screen), "") << "the screen is still switching";
    // No time passes between the post and the check. The effects must therefore be there when post
    // returns, and target() still names the screen a switch has just been started to; rows that
    // need the switch finished advance the clock themselves.
    eng::Notifications::shared().post(row.press);
    row.check(*this, screen);
}

void noPrepare(Fixture&) {}

const PressRow kPresses[] = {
    // The chapter list.
    {"chapterWithLevelsOpensTheLevelList", "StageLayer", "stageLayer.ccbi",
     [](Fixture&) {
         eng::List* chapters = StageModel::sharedStageModel()->getStageList();
         // Two chapters are listed so that the check for id 7 shows that the press picks the
         // first, not just whichever one is there.
         chapters->push(Fixture::chapter(7, {101, 102}));
         chapters->push(Fixture::chapter(8, {201}));
     },
     "guide2",
     [](Fixture&, BaseLayer* screen) {
         EXPECT_EQ(StageModel::sharedStageModel()->getCurStage()->getStageId(), 7);
         EXPECT_EQ(Fixture::target(screen), "ChooseLevelLayer");
     }},
    {"chapterWithoutLevelsAsksForThem", "StageLayer", "stageLayer.ccbi",
     [](Fixture&) { StageModel::sharedStageModel()->getStageList()->push(Fixture::chapter(7, {})); }, "guide2",
     [](Fixture& f, BaseLayer* screen) {
         // The request names the role and the chapter, 7. The screen stays where it is, since
         // there are no levels to show until an answer comes.
         EXPECT_EQ(f.sent(211), std::string(Body().str("p-1").i32(7)));
         EXPECT_EQ(Fixture::target(screen), "");
     }},
    {"nightmareDungeons", "StageLayer", "stageLayer.ccbi", noPrepare, "guide45",
     [](Fixture&, BaseLayer* screen) { EXPECT_EQ(Fixture::target(screen), "NightmareStageLayer"); }},
    // The level list.
    {"firstLevelWithStrangersOpensTheHelpers", "ChooseLevelLayer", "chooseLevelLayer.ccbi",
     [](Fixture&) {
         StageModel* stages = StageModel::sharedStageModel();
         stages->setCurStage(Fixture::chapter(7, {101, 102}));
         // Stage type 3 here and battle type 14 below are deliberately not the expected values:
         // the press must set both to 1, whatever was there before.
         stages->setStageType(3);
         // Three strangers are enough to go straight to the helper list without a request; the
         // next row holds two and must ask for more.
         stages->setStrangerList(
             Fixture::listOf({Fixture::helper("f-1"), Fixture::helper("f-2"), Fixture::helper("f-3")}));
         BattleModel::shareBattleModel()->setBattleType(14);
     },
     "guide3",
     [](Fixture& f, BaseLayer* screen) {
         StageModel* stages = StageModel::sharedStageModel();
         EXPECT_EQ(stages->getCurLevel()->getLevelId(), 101);
         EXPECT_EQ(stages->getStageType(), 1);
         EXPECT_EQ(BattleModel::shareBattleModel()->getBattleType(), 1);
         EXPECT_EQ(Fixture::target(screen), "ChooseFriendLayer");
         EXPECT_TRUE(f.nothingSent(510));
     }},
    {"firstLevelWithFewStrangersAsksForHelpers", "ChooseLevelLayer", "chooseLevelLayer.ccbi",
     [](Fixture&) {
         StageModel* stages = StageModel::sharedStageModel();
         stages->setCurStage(Fixture::chapter(7, {101}));
         // One fewer than in the row above. The level is still chosen, but request 510 goes out
         // and the screen does not switch.
         stages->setStrangerList(Fixture::listOf({Fixture::helper("f-1"), Fixture::helper("f-2")}));
     },
     "guide3",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(StageModel::sharedStageModel()->getCurLevel()->getLevelId(), 101);
         EXPECT_EQ(f.sent(510), std::string(Body().str("p-1")));
         EXPECT_EQ(Fixture::target(screen), "");
     }},
    {"chapterRewardClaimsTheFirstClaimable", "ChooseLevelLayer", "chooseLevelLayer.ccbi",
     [](Fixture&) {
         Stage* stage = Fixture::chapter(7, {101});
         auto reward = [](int id, int status, int stars) {
             StageReward* r = StageReward::create();
             r->setRewardId(id);
             r->setRewardStatus(status);
             r->setRewardStars(stars);
             return r;
         };
         // Reward 1 has status 2 and is passed over; rewards 2 and 3 both have status 1, and the
         // earlier one wins. The request therefore carries chapter 7, reward 2 and its 20 stars.
         stage->setRewardList(Fixture::listOf({reward(1, 2, 10), reward(2, 1, 20), reward(3, 1, 30)}));
         StageModel::sharedStageModel()->setCurStage(stage);
     },
     "guide20",
     [](Fixture& f, BaseLayer*) { EXPECT_EQ(f.sent(212), std::string(Body().str("p-1").i32(7).i32(2).i32(20))); }},
    {"leftInfoShowsItsAlert", "ChooseLevelLayer", "chooseLevelLayer.ccbi", noPrepare, "guide40",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.alertText(), "Stars and earnings of this chapter. Clear levels with more stars to earn more.");
         ASSERT_NE(f.alert(), nullptr);
         // The alert's OK goes back to the screen that raised it. The screen is cast to the
         // delegate type first so that both sides are pointers to the same base.
         EXPECT_EQ(f.alert()->getDelegate(), dynamic_cast<AlertBoxDelegate*>(screen));
     }},
    // The battle preparation.
    {"fightStartsTheLevelWithTheHelper", "BattleReadyLayer", "battleReadyLayer.ccbi",
     [](Fixture& f) {
         StageModel* stages = StageModel::sharedStageModel();
         // The chapter is only a quick way to make a level; what the battle preparation gets is
         // level 104 alone.
         stages->setCurLevel(Fixture::chapter(7, {104})->getLevelList()->at<Level>(0));
         stages->setCurFriend(Fixture::helper("f-9"));
         // Left on as if from an earlier exploration; a fight must turn it off, which the check
         // below looks at.
         stages->setIsExplore(true);
         // Two points are enough for the fight, while the next row has one and is refused.
         f.me()->getPlayerAsset()->setActionPoint(2);
         BattleModel::shareBattleModel()->setBattleType(1);
     },
     "guide5",
     [](Fixture& f, BaseLayer*) {
         EXPECT_EQ(f.sent(232), std::string(Body().str("p-1").i32(104).str("f-9")));
         EXPECT_FALSE(StageModel::sharedStageModel()->getIsExplore());
     }},
    {"fightWithoutActionPointsIsRefused", "BattleReadyLayer", "battleReadyLayer.ccbi",
     [](Fixture& f) {
         // One point short of the row above. The refusal must show its alert and also keep request
         // 232 from going out.
         f.me()->getPlayerAsset()->setActionPoint(1);
         BattleModel::shareBattleModel()->setBattleType(1);
     },
     "guide5",
     [](Fixture& f, BaseLayer*) {
         EXPECT_EQ(f.alertText(), "Not enough action points to fight.");
         EXPECT_TRUE(f.nothingSent(232));
     }},
    // The team screen (level 5: four usable slots).
    {"slotWithACardReplacesIt", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) {
         f.groupOf({"pc-1", "pc-2"});
     },
     "guide33",
     [](Fixture& f, BaseLayer* screen) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         EXPECT_TRUE(editor->getIsReplace());
         EXPECT_EQ(editor->getReplaceCard(), f.card("pc-2"));
         EXPECT_EQ(editor->getChooseCard(), f.card("pc-2"));
         // The press lands on the second slot, index 1, which holds pc-2. That card becomes both
         // the one to be replaced and the current choice, so the editor opens with it selected.
         EXPECT_EQ(editor->getReplaceIndex(), 1);
         ASSERT_EQ(editor->getCurGroupCardList()->size(), 2u);
         // The editor gets a list of its own with the same number of cards, so changing it does
         // not touch the role's group before the change is saved.
         EXPECT_NE(editor->getCurGroupCardList(), f.me()->getCardGroup()->getCardList());
         EXPECT_EQ(Fixture::target(screen), "CardGroupConfigLayer");
     }},
    {"emptySlotIsFilledAtTheEnd", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) {
         f.groupOf({"pc-1", "pc-2"});
     },
     "guide41",
     [](Fixture&, BaseLayer* screen) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         EXPECT_TRUE(editor->getIsReplace());
         EXPECT_EQ(editor->getReplaceCard(), nullptr);
         EXPECT_EQ(editor->getChooseCard(), nullptr);
         // The two cards fill indexes 0 and 1, so a card picked for an empty slot goes to index 2.
         // Replace mode with no card to replace is how the editor is told to append.
         EXPECT_EQ(editor->getReplaceIndex(), 2);
         EXPECT_EQ(Fixture::target(screen), "CardGroupConfigLayer");
     }},
    {"lockedSlotDoesNothing", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) {
         f.groupOf({"pc-1", "pc-2"});
         // Same group and same press as the row above; only the lower level differs, and at level
         // 3 this slot is not yet usable.
         f.me()->setLevel(3);
     },
     "guide41",
     [](Fixture&, BaseLayer* screen) {
         EXPECT_FALSE(CardGroupModel::sharedCardGroupModel()->getIsReplace());
         EXPECT_EQ(Fixture::target(screen), "");
     }},
    {"saleScreen", "CardGroupLayer", "cardGroupLayer.ccbi", noPrepare, "guide36",
     [](Fixture&, BaseLayer* screen) { EXPECT_EQ(Fixture::target(screen), "SellCardLayer"); }},
    {"levelUpLockedUpToLevel104", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) { f.me()->setMaxLevelId(104); }, "guide21",
     [](Fixture& f, BaseLayer* screen) {
         // 104 is the last level at which the workbench stays locked; the next row passes with
         // 105.
         EXPECT_EQ(f.alertText(), "Card level-up opens once you clear level 4 of chapter 1.");
         EXPECT_EQ(Fixture::target(screen), "");
     }},
    {"levelUpOpensTheWorkbench", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) {
         f.me()->setMaxLevelId(105);
         // Starts as true, the value the hub's own level-up press sets. Coming from the team
         // screen it must become false.
         MainGameModel::sharedMainGameModel()->setIsFromHome(true);
     },
     "guide21",
     [](Fixture& f, BaseLayer*) {
         EXPECT_FALSE(MainGameModel::sharedMainGameModel()->getIsFromHome());
         // Here the workbench itself must be up, not just be named as the target, so the switch is
         // given time to finish.
         f.game.harness().advance(0.7);
         EXPECT_NE(dynamic_cast<UpgradeMainLayer*>(f.main->getCurLayer()), nullptr);
     }},
    // The card-group editor.
    {"editorChoosesTheSecondRow", "CardGroupConfigLayer", "cardGroupConfigLayer.ccbi",
     [](Fixture& f) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         editor->setIsReplace(false);
         // Only pc-3 is in the group, which puts it at the head of the editor's list and moves the
         // other cards down behind it.
         editor->setCurGroupCardList(Fixture::listOf({f.card("pc-3")}));
     },
     "guide11",
     [](Fixture& f, BaseLayer* screen) {
         auto* editorScreen = dynamic_cast<CardGroupConfigLayer*>(screen);
         ASSERT_NE(editorScreen, nullptr);
         eng::List* listed = editorScreen->getTempCardList();
         ASSERT_EQ(listed->size(), 5u);
         // The group's card first, then by star and card id.
         EXPECT_EQ(listed->at(0), f.card("pc-3"));
         EXPECT_EQ(listed->at(1), f.card("pc-1"));
         // The press takes row index 1. Row 0 belongs to pc-3, so the choice falls on pc-1.
         EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getChooseCard(), f.card("pc-1"));
     }},
    {"editorChoosesTheTutorialsCard", "CardGroupConfigLayer", "cardGroupConfigLayer.ccbi",
     [](Fixture& f) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         editor->setIsReplace(true);
         editor->setReplaceCard(nullptr);
         // Nothing is chosen beforehand, so the choice found afterwards can only come from the
         // press. The expected pc-4 is the role's card with id 336.
         editor->setChooseCard(nullptr);
         editor->setCurGroupCardList(Fixture::listOf({f.card("pc-1")}));
     },
     "guide39",
     [](Fixture& f, BaseLayer*) {
         EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getChooseCard(), f.card("pc-4"));
     }},
    {"editorShowsTheTutorialsCardDetail", "CardGroupConfigLayer", "cardGroupConfigLayer.ccbi",
     [](Fixture&) {
         CardData* data = CardData::create();
         data->setCardId(336);
         // The detail view is opened for card 336, so its data is filed under that id before the
         // screen is built.
         ConfigDataModel::shareConfigDataModel()->getCardDict()->set(336, data);
     },
     "guide51",
     [](Fixture& f, BaseLayer*) {
         // The detail hangs on the main scene under its own tag, not on the editor.
         EXPECT_NE(dynamic_cast<CardDetailLayer*>(f.main->childByTag(BaseController::kCardDetailTag)), nullptr);
     }},
    {"editorConfirmSavesTheReplacement", "CardGroupConfigLayer", "cardGroupConfigLayer.ccbi",
     [](Fixture& f) {
         f.groupOf({"pc-1", "pc-2"});
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         editor->setCurCardGroupId(1);
         editor->setIsReplace(true);
         editor->setReplaceCard(f.card("pc-2"));
         editor->setReplaceIndex(1);
         editor->setChooseCard(f.card("pc-4"));
         // The editor's list still holds the old pair; pc-4 is only the pending choice for index 1
         // and enters the group with the confirmation.
         editor->setCurGroupCardList(Fixture::listOf({f.card("pc-1"), f.card("pc-2")}));
     },
     "guide12",
     [](Fixture& f, BaseLayer*) {
         // Index 1 changes from pc-2 to pc-4 and index 0 stays, so the request holds group 1, a
         // count of 2, then pc-1 and pc-4 in slot order.
         EXPECT_EQ(f.sent(103), std::string(Body().str("p-1").i32(1).i16(2).str("pc-1").str("pc-4")));
     }},
    // The level-up screens.
    {"heroPicker", "UpgradeMainLayer", "upgradeMainLayer.ccbi", noPrepare, "guide22",
     [](Fixture&, BaseLayer* screen) { EXPECT_EQ(Fixture::target(screen), "UpgradeHeroSelectLayer"); }},
    {"levelUpSendsHeroAndFoodInOrder", "UpgradeMainLayer", "upgradeMainLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         // Listed as pc-5 before pc-3 on purpose: the request must keep the order of choosing and
         // not sort by id.
         upgrade->setSelectList(Fixture::listOf({f.card("pc-5"), f.card("pc-3")}));
     },
     "guide27",
     [](Fixture& f, BaseLayer*) {
         EXPECT_EQ(f.sent(102), std::string(Body().str("p-1").str("pc-1").i16(2).str("pc-5").str("pc-3")));
     }},
    {"levelUpWithoutFoodSendsNothing", "UpgradeMainLayer", "upgradeMainLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         // An empty list, not a null one: the hero is there, but with no food the press must not
         // send request 102.
         upgrade->setSelectList(eng::List::create());
     },
     "guide27", [](Fixture& f, BaseLayer*) { EXPECT_TRUE(f.nothingSent(102)); }},
    {"tutorialFoodIsChosenAndPriced", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         // Two cards are on offer, and the press must pick the one with card id 210, pc-5,
         // although it is listed second.
         upgrade->setCardList2(Fixture::listOf({f.card("pc-3"), f.card("pc-5")}));
         upgrade->setSelectList(eng::List::create());
     },
     "guide25",
     [](Fixture& f, BaseLayer* screen) {
         auto* picker = dynamic_cast<UpgradeCardSelectLayer*>(screen);
         ASSERT_NE(picker, nullptr);
         ASSERT_EQ(picker->getChosenFood()->size(), 1u);
         EXPECT_EQ(picker->getChosenFood()->at(0), f.card("pc-5"));
         // Card 210's 150 points and its own 40 at the five-star hero's 25
         // silver each.
         EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getGetExp(), 190);
         // 190 points at 25 silver each make 4750, the amount that the next two rows set exactly
         // and miss by one.
         EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getNeedMoney(), 4750);
     }},
    {"foodConfirmedGoesBackToTheWorkbench", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         upgrade->setCardList2(Fixture::listOf({f.card("pc-5")}));
         upgrade->setSelectList(Fixture::listOf({f.card("pc-5")}));
         // Exactly the price of pc-5: having just enough must pass. The row after this one has
         // 4749 and is refused.
         f.me()->getPlayerAsset()->setSilver(4750);
         // Hidden first, so the check shows that the confirmation brings the bottom bar back for
         // the workbench.
         f.main->setIsBottomWillShow(false);
     },
     "guide26",
     [](Fixture& f, BaseLayer* screen) {
         eng::List* food = UpgradeModel::sharedUpgradeModel()->getSelectList();
         ASSERT_EQ(food->size(), 1u);
         EXPECT_EQ(food->at(0), f.card("pc-5"));
         EXPECT_TRUE(f.main->getIsBottomWillShow());
         EXPECT_EQ(Fixture::target(screen), "UpgradeMainLayer");
     }},
    {"foodBeyondTheSilverIsRefused", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         upgrade->setCardList2(Fixture::listOf({f.card("pc-5")}));
         upgrade->setSelectList(Fixture::listOf({f.card("pc-5")}));
         // One silver below the price of 4750. The alert must come up and the screen must stay.
         f.me()->getPlayerAsset()->setSilver(4749);
     },
     "guide26",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.alertText(), "Not enough silver for this level-up.");
         EXPECT_EQ(Fixture::target(screen), "");
     }},
    {"foodCostBeyond32BitsIsStillTooDear", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         // 100000000 points at 25 silver: 2.5e9 silver, more than a 32-bit
         // cost can hold, and more than the role has.
         f.card("pc-5")->setCurExp(100000000);
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         upgrade->setCardList2(Fixture::listOf({f.card("pc-5")}));
         upgrade->setSelectList(Fixture::listOf({f.card("pc-5")}));
         // The exact cost is (100000000 + 150) * 25 = 2500003750. Wrapped into 32 bits it would
         // come out negative and look affordable; the role's 2000000000 is less than the true
         // cost.
         f.me()->getPlayerAsset()->setSilver(2000000000);
     },
     "guide26",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.alertText(), "Not enough silver for this level-up.");
         EXPECT_EQ(Fixture::target(screen), "");
         // The stored cost stops at the largest 32-bit value, which is still above the 2000000000
         // silver held, so the comparison comes out right.
         EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getNeedMoney(), 2147483647);
     }},
    {"preciousFoodAsksFirst", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         upgrade->setCardList2(Fixture::listOf({f.card("pc-3")}));
         upgrade->setSelectList(Fixture::listOf({f.card("pc-3")}));
         // Plenty of silver, so the price cannot be what stops the confirmation; the stars of pc-3
         // must be.
         f.me()->getPlayerAsset()->setSilver(1000000);
     },
     "guide26",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.alertText(), "Cards of four stars or more are among the food. Use them anyway?");
         EXPECT_EQ(Fixture::target(screen), "");
         // Its OK goes on.
         ASSERT_NE(f.alert(), nullptr);
         // Calls the delegate as the alert's OK would, without a tap. The switch that was held
         // back a moment ago must now start.
         f.alert()->getDelegate()->onClickAlertOK();
         EXPECT_EQ(Fixture::target(screen), "UpgradeMainLayer");
     }},
    // The battle reward's level missions.
    {"levelMissionsAskForTheTrophyList", "BattleRewardLayer", "battleRewardLayer.ccbi",
     [](Fixture& f) { f.main->setIsBottomWillShow(false); }, "guide52",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.sent(300), std::string(Body().str("p-1")));
         // Set along with the request, before any answer: the type tells which part of the trophy
         // list was asked for.
         EXPECT_EQ(FriendModel::sharedFriendModel()->getTrophyType(), 3);
         EXPECT_TRUE(f.main->getIsBottomWillShow());
         EXPECT_EQ(Fixture::target(screen), "");
         // The list's arrival opens the missions.
         eng::Notifications::shared().post(commandName(kCmdTrophyList), eng::Text::create(Body().i16(0).i16(0)));
         EXPECT_EQ(Fixture::target(screen), "TrophyListLayer");
     }},
    {"levelMissionsHeldOpenAtOnce", "BattleRewardLayer", "battleRewardLayer.ccbi",
     [](Fixture& f) {
         // The list arrives while the hub is shown, before the reward screen opens. It is empty,
         // but it counts as held, so the press below may go on without sending request 300.
         eng::Notifications::shared().post(commandName(kCmdTrophyList), eng::Text::create(Body().i16(0).i16(0)));
         // The hub opens the trophy list on its arrival; let that switch end.
         f.game.harness().advance(1.0);
     },
     "guide52",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(Fixture::target(screen), "TrophyListLayer");
         EXPECT_TRUE(f.nothingSent(300));
     }},
    // The bars, the shop, the PK and the trade.
    {"reinforcementChoiceFromTheTopBar", "", "", noPrepare, "guide13",
     [](Fixture& f, BaseLayer*) {
         // No screen is opened for this row: the press is worked by the bars around the hub, and
         // the popup hangs on the main scene.
         EXPECT_NE(dynamic_cast<ChangeReinforceLayer*>(f.main->childByTag(BaseController::kReinforceTag)), nullptr);
     }},
    {"pkLockedUpToLevel204", "", "", [](Fixture& f) { f.me()->setMaxLevelId(204); }, "guide47",
     [](Fixture& f, BaseLayer*) {
         // 204 is the last locked level and 205 in the next row is the first open one. The refusal
         // must also keep the request for opponents from being sent.
         EXPECT_EQ(f.alertText(), "PK opens once you clear level 4 of chapter 2.");
         EXPECT_TRUE(f.nothingSent(400));
     }},
    {"pkAsksForTheRolesInfoAndOpponents", "", "", [](Fixture& f) { f.me()->setMaxLevelId(205); }, "guide47",
     [](Fixture& f, BaseLayer* screen) {
         // The press sends two requests, one for the role's PK info and one for the opponents. The
         // screen does not open on the press but on the post that announces the opponents' list.
         EXPECT_EQ(f.sent(408), std::string(Body().str("p-1")));
         EXPECT_EQ(f.sent(400), std::string(Body().str("p-1")));
         EXPECT_EQ(PkModel::sharedPkModel()->getTargetType(), 1);
         // The opponents' list opens the solo screen.
         eng::Notifications::shared().post(kPostSoloList);
         EXPECT_EQ(Fixture::target(screen), "PkSoloLayer");
     }},
    {"shopHubOpensTheCardDraws", "ShopLayer", "shopLayer.ccbi", noPrepare, "guide29",
     [](Fixture&, BaseLayer* screen) {
         // The press chooses shop 2 as well as the screen. Rows that open the card draws directly
         // have to set this id themselves.
         EXPECT_EQ(MainGameModel::sharedMainGameModel()->getShopId(), 2);
         EXPECT_EQ(Fixture::target(screen), "ShopCardLayer");
     }},
    {"cardDrawOfferAsksToBuy", "ShopCardLayer", "shopCardLayer.ccbi",
     [](Fixture&) { MainGameModel::sharedMainGameModel()->setShopId(2); }, "guide30",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_EQ(f.alertText(), "Buy Tenfold Summon for 2700 gold?");
         ASSERT_NE(f.alert(), nullptr);
         EXPECT_EQ(f.alert()->getDelegate(), dynamic_cast<AlertBoxDelegate*>(screen));
         // The chosen item is kept on the screen while the alert is up; it is what the OK later
         // sends as the purchase, as a test further down checks.
         EXPECT_EQ(dynamic_cast<ShopCardLayer*>(screen)->getChosenItem(), 4);
     }},
    {"drawResultBackToTheDrawsWithTheBars", "CardLuckydrawLayer", "cardLuckydrawLayer.ccbi",
     [](Fixture& f) {
         // Both bars start hidden, so the way back must show each of them again.
         f.main->setIsBottomWillShow(false);
         f.main->setIsTopWillShow(false);
     },
     "guide31",
     [](Fixture& f, BaseLayer* screen) {
         EXPECT_TRUE(f.main->getIsBottomWillShow());
         EXPECT_TRUE(f.main->getIsTopWillShow());
         EXPECT_EQ(Fixture::target(screen), "ShopCardLayer");
     }},
    {"soloPkRobs", "PkSoloLayer", "pkSoloLayer.ccbi", noPrepare, "guide48",
     [](Fixture&, BaseLayer* screen) { EXPECT_EQ(Fixture::target(screen), "PkRobLayer"); }},
    {"freeTrade", "TradeLayer", "tradeLayer.ccbi", noPrepare, "guide43",
     [](Fixture& f, BaseLayer*) { EXPECT_EQ(f.sent(292), std::string(Body().str("p-1").i32(1))); }},
};

INSTANTIATE_TEST_SUITE_P(Steps, GuideObserverPresses, ::testing::ValuesIn(kPresses), eng::test::RowName());

// --- the title bar's buttons on the same screens -------------------------------------

// Columns: the screen made current, what the test prepares first, the
// title bar's button pressed ('L' left, 'R' right, '-' none), and the
// effect.
struct TitleRow {
    std::string name;
    std::string screen;
    std::string ccbi;
    std::function<void(Fixture&)> prepare;
    // Just 'L' and 'R' press something; with any other character the row only looks at how the bar
    // is set up.
    char button;
    std::function<void(Fixture&, BaseLayer*, TitleLayer*)> check;
};

void PrintTo(const TitleRow& row, std::ostream* out)
{
    *out << row.name;
}

class TitleBarButtons : public GuidePressesFixture, public ::testing::TestWithParam<TitleRow> {};

TEST_P(TitleBarButtons, TakeTheScreensRoads)
{
    const TitleRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    if (row.prepare) row.prepare(*this);
    BaseLayer* screen = open(row.screen, row.ccbi);
    ASSERT_NE(screen, nullptr);
    TitleLayer* bar = main->getTitleLayer();
    ASSERT_NE(bar, nullptr);
    // The bar belongs to the main scene and is shared by the screens, so it must have been handed
    // to the one just opened. Otherwise the clicks below would work another screen.
    EXPECT_EQ(bar->getSwordMenuDelegate(), dynamic_cast<SwordMenuDelegate*>(screen));
    // The handlers are called directly with a null sender, so these rows test the road from the
    // bar to the screen and not the position of the buttons.
    if (row.button == 'L') bar->onClickLeft(nullptr);
    if (row.button == 'R') bar->onClickRight(nullptr);
    row.check(*this, screen, bar);
}

// A state in which both fighting and exploring are allowed: level 104 with status 3, a helper, two
// action points and battle type 1. The rows below call it first and then spoil one condition, so a
// refusal has a single cause.
void readyToFight(Fixture& f)
{
    StageModel* stages = StageModel::sharedStageModel();
    Level* level = Fixture::chapter(7, {104})->getLevelList()->at<Level>(0);
    // Status 3 leaves exploring open; one row lowers it to 2 and then expects the left button to
    // be disabled.
    level->setLevelStatus(3);
    stages->setCurLevel(level);
    stages->setCurFriend(Fixture::helper("f-9"));
    f.me()->getPlayerAsset()->setActionPoint(2);
    BattleModel::shareBattleModel()->setBattleType(1);
}

const TitleRow kTitleButtons[] = {
    {"fight", "BattleReadyLayer", "battleReadyLayer.ccbi", readyToFight, 'R',
     [](Fixture& f, BaseLayer*, TitleLayer* bar) {
         // The same request as the tutorial's press on this screen sends: role, level and helper.
         EXPECT_EQ(f.sent(232), std::string(Body().str("p-1").i32(104).str("f-9")));
         EXPECT_EQ(bar->_rightMenuItemLabel->text(), "Home");
         EXPECT_EQ(bar->_leftMenuItemLabel->text(), "Explore");
     }},
    {"explore", "BattleReadyLayer", "battleReadyLayer.ccbi", readyToFight, 'L',
     [](Fixture& f, BaseLayer*, TitleLayer*) {
         // The body matches the fight's, so the command, 233 instead of 232, and the explore flag
         // are what set the two apart.
         EXPECT_EQ(f.sent(233), std::string(Body().str("p-1").i32(104).str("f-9")));
         EXPECT_TRUE(StageModel::sharedStageModel()->getIsExplore());
         EXPECT_FALSE(FriendModel::sharedFriendModel()->getIsSearchFriend());
     }},
    {"exploreWithoutActionPoints", "BattleReadyLayer", "battleReadyLayer.ccbi",
     [](Fixture& f) {
         readyToFight(f);
         // Overrides the two points from the shared preparation, so it has to come after that
         // call.
         f.me()->getPlayerAsset()->setActionPoint(1);
     },
     'L',
     [](Fixture& f, BaseLayer*, TitleLayer*) {
         EXPECT_EQ(f.alertText(), "Not enough action points to explore.");
         EXPECT_TRUE(f.nothingSent(233));
     }},
    {"neverWonLevelIsOnlyFought", "BattleReadyLayer", "battleReadyLayer.ccbi",
     [](Fixture& f) {
         readyToFight(f);
         StageModel::sharedStageModel()->getCurLevel()->setLevelStatus(2);
     },
     '-',
     [](Fixture&, BaseLayer*, TitleLayer* bar) {
         // The explore button stays in sight but cannot be pressed. For a battle of type 2, in the
         // next row, the whole left menu is hidden instead.
         EXPECT_FALSE(bar->_leftMenuItem->isEnabled());
         EXPECT_TRUE(bar->_rightMenuItem->isEnabled());
     }},
    {"dungeonBattleHasNoExplore", "BattleReadyLayer", "battleReadyLayer.ccbi",
     [](Fixture& f) {
         readyToFight(f);
         BattleModel::shareBattleModel()->setBattleType(2);
     },
     '-', [](Fixture&, BaseLayer*, TitleLayer* bar) { EXPECT_FALSE(bar->_leftMenu->isVisible()); }},
    {"editorSaves", "CardGroupConfigLayer", "cardGroupConfigLayer.ccbi",
     [](Fixture& f) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         editor->setCurCardGroupId(1);
         editor->setIsReplace(false);
         editor->setCurGroupCardList(Fixture::listOf({f.card("pc-3")}));
     },
     'R',
     [](Fixture& f, BaseLayer*, TitleLayer* bar) {
         // Outside replace mode the editor's list is saved as it stands: group 1, a count of 1 and
         // pc-3. The member count in the title comes out as the same 1.
         EXPECT_EQ(f.sent(103), std::string(Body().str("p-1").i32(1).i16(1).str("pc-3")));
         EXPECT_EQ(bar->_leftInfoLabel->text(), "Members: 1");
         EXPECT_EQ(bar->_rightMenuItemLabel->text(), "Confirm");
     }},
    {"workbenchWithAHeroPicksTheFood", "UpgradeMainLayer", "upgradeMainLayer.ccbi",
     [](Fixture& f) { UpgradeModel::sharedUpgradeModel()->setHero(f.card("pc-1")); }, 'L',
     [](Fixture&, BaseLayer* screen, TitleLayer* bar) {
         // The left button's text and road depend on the hero: with one it leads on to the food;
         // without one, in the next row, it reads differently and is disabled.
         EXPECT_EQ(bar->_leftMenuItemLabel->text(), "Upgrade card");
         EXPECT_EQ(Fixture::target(screen), "UpgradeCardSelectLayer");
     }},
    {"workbenchWithoutAHero", "UpgradeMainLayer", "upgradeMainLayer.ccbi",
     [](Fixture&) { UpgradeModel::sharedUpgradeModel()->setHero(nullptr); }, 'R',
     [](Fixture& f, BaseLayer*, TitleLayer* bar) {
         EXPECT_EQ(bar->_leftMenuItemLabel->text(), "Upgrade hero");
         EXPECT_FALSE(bar->_leftMenuItem->isEnabled());
         // The right button is pressed all the same, and without a hero it must not send a
         // level-up.
         EXPECT_TRUE(f.nothingSent(102));
     }},
    {"foodSelectAllTakesTheLowStars", "UpgradeCardSelectLayer", "upgradeCardSelectLayer.ccbi",
     [](Fixture& f) {
         UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
         upgrade->setHero(f.card("pc-1"));
         upgrade->setCardList2(Fixture::listOf({f.card("pc-3"), f.card("pc-5")}));
         upgrade->setSelectList(eng::List::create());
         // The flag lives in the shared model and decides whether the button chooses all or drops
         // all, so the row must start from a known false.
         upgrade->setIsGetAll(false);
     },
     'L',
     [](Fixture& f, BaseLayer* screen, TitleLayer* bar) {
         auto* picker = dynamic_cast<UpgradeCardSelectLayer*>(screen);
         ASSERT_NE(picker, nullptr);
         // The five-star card stays out; the again-pressed button drops them.
         ASSERT_EQ(picker->getChosenFood()->size(), 1u);
         EXPECT_EQ(picker->getChosenFood()->at(0), f.card("pc-5"));
         EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getIsGetAll());
         // Pressed a second time on the same screen: the flag is now true, so the same button
         // empties the choice and sets the flag back.
         bar->onClickLeft(nullptr);
         EXPECT_TRUE(picker->getChosenFood()->empty());
         EXPECT_FALSE(UpgradeModel::sharedUpgradeModel()->getIsGetAll());
     }},
    {"teamAddsMembers", "CardGroupLayer", "cardGroupLayer.ccbi",
     [](Fixture& f) {
         f.groupOf({"pc-1", "pc-2"});
         // Left on as if a slot had been edited before. Adding members must leave replace mode and
         // forget the card to be replaced.
         CardGroupModel::sharedCardGroupModel()->setIsReplace(true);
     },
     'R',
     [](Fixture& f, BaseLayer* screen, TitleLayer* bar) {
         CardGroupModel* editor = CardGroupModel::sharedCardGroupModel();
         EXPECT_FALSE(editor->getIsReplace());
         EXPECT_EQ(editor->getReplaceCard(), nullptr);
         // The editor opens with the group's current cards, in the same order, so that new members
         // are added to them.
         ASSERT_EQ(editor->getCurGroupCardList()->size(), 2u);
         EXPECT_EQ(editor->getCurGroupCardList()->at(1), f.card("pc-2"));
         EXPECT_EQ(Fixture::target(screen), "CardGroupConfigLayer");
         EXPECT_EQ(bar->_leftMenuItemLabel->text(), "Level up");
         EXPECT_EQ(bar->_rightMenuItemLabel->text(), "Add");
     }},
    {"levelListLeftInfo", "ChooseLevelLayer", "chooseLevelLayer.ccbi",
     [](Fixture&) {
         Stage* stage = Fixture::chapter(7, {101});
         // These three values come back in the bar's text as 4/9 and 1200.
         stage->setCurStageStars(4);
         stage->setCurStageAllStars(9);
         stage->setCurStageEarning(1200);
         StageModel::sharedStageModel()->setCurStage(stage);
     },
     '-',
     [](Fixture& f, BaseLayer*, TitleLayer* bar) {
         EXPECT_EQ(bar->_leftInfoLabel->text(), "Stars: 4/9\nEarned: 1200");
         EXPECT_FALSE(bar->_rightMenu->isVisible());
         // The info area is neither the left nor the right button, so the row is marked '-' and
         // calls its handler here.
         bar->onClickLeftInfo(nullptr);
         EXPECT_EQ(f.alertText(), "Stars and earnings of this chapter. Clear levels with more stars to earn more.");
     }},
    {"cardDrawsHaveNoRightButton", "ShopCardLayer", "shopCardLayer.ccbi",
     [](Fixture&) { MainGameModel::sharedMainGameModel()->setShopId(2); }, '-',
     [](Fixture&, BaseLayer*, TitleLayer* bar) { EXPECT_FALSE(bar->_rightMenu->isVisible()); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, TitleBarButtons, ::testing::ValuesIn(kTitleButtons), eng::test::RowName());

// --- the battle screen ---------------------------------------------------------

// Columns: the own hand's size, the presses in order, the hand cards (by
// index) that end up chosen, and the turn request it sends (the own row's
// cards; none when nothing is handed in).
struct BattleRow {
    std::string name;
    int handSize;
    std::vector<std::string> presses;
    // Indexes count from 0 while the card ids count from 1, so index 0 is "bc-1".
    std::vector<int> chosen;
    // True with an empty row is a case of its own: the turn is handed in without any card.
    bool handsIn;
    std::vector<std::string> row;
};

void PrintTo(const BattleRow& row, std::ostream* out)
{
    *out << row.name;
}

// Both waits are longer than what they cover: a lay-down takes 0.2 s and gets 0.3, and five of
// them plus the 0.3 s pause make 1.3 s and get 1.5.
class BattleFixture : public GuidePressesFixture {
public:
    /// A chosen card's lay-down on the row is over (0.2 s).
    static constexpr double kCardLanded = 0.3;
    /// Five lay-downs one after another and the 0.3 s before the hand-in.
    static constexpr double kAutomaticHandIn = 1.5;
    /// The battle scene over a battle whose own side holds `handSize` cards
    /// "bc-1", "bc-2" and so on.
    BattleLayer* enterBattle(int handSize)
    {
        // The own side is made by hand and not taken from the login, so the hand's size and ids
        // are known exactly. It keeps the role's id "p-1", which the turn request is expected to
        // carry.
        Player* down = Player::create();
        down->setPlayerId(eng::Text::create("p-1"));
        CardGroup* group = CardGroup::create();
        group->setCardList(eng::List::create());
        for (int k = 1; k <= handSize; ++k) {
            Card* card = Card::create();
            card->setPlayerCardId(eng::Text::create("bc-" + std::to_string(k)));
            group->getCardList()->push(card);
        }
        down->setBattleCardGroup(group);
        BattleModel* model = BattleModel::shareBattleModel();
        // The battle must be filled before the scene is replaced, because the battle screen takes
        // its hand from this model when it is built.
        model->getBattle()->setDownPlayer(down);
        model->getBattle()->setBattleId(eng::Text::create("b-1"));
        model->setBattleType(1);
        // The way leads through the clearing scene, which then goes on to the battle; the second
        // that follows covers the fade and both changes.
        eng::SceneRunner::shared().replaceWithFade(ClearController::kFadeSeconds,
                                                   ClearController::createWithTargetController(SceneTarget::kBattle));
        game.harness().advance(1.0);
        BattleController* scene = BattleController::sharedBattleController();
        // Null when the battle scene did not come up, so callers assert on the result before using
        // it.
        return scene != nullptr ? scene->getBattleLayer() : nullptr;
    }
};

class GuideBattlePresses : public BattleFixture, public ::testing::TestWithParam<BattleRow> {};
class GuideBattleButtonsTest : public BattleFixture, public ::testing::Test {};

TEST_P(GuideBattlePresses, ChooseAndHandInTheTurn)
{
    const BattleRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    BattleLayer* screen = enterBattle(row.handSize);
    ASSERT_NE(screen, nullptr);
    eng::List* hand = screen->getMyHandCardList();
    ASSERT_EQ(hand->size(), static_cast<std::size_t>(row.handSize));
    std::vector<Card*> cards;
    // The cards are noted before any press, because played cards leave the hand list; later its
    // indexes would no longer match those in the row.
    for (eng::Object* widget : *hand) cards.push_back(static_cast<CardNode*>(widget)->getCard());
    // Each press comes once the card before it has landed on the row; the
    // last is followed by the time automatic play needs to lay down five
    // cards one after another and hand in.
    for (const std::string& press : row.presses) {
        eng::Notifications::shared().post(press);
        game.harness().advance(kCardLanded);
    }
    // Waited for in each row, also where nothing is to be handed in, so that an unwanted hand-in
    // would have had the time to happen.
    game.harness().advance(kAutomaticHandIn);
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const bool chosen = std::find(row.chosen.begin(), row.chosen.end(), static_cast<int>(k)) != row.chosen.end();
        // A card that was not chosen must still be in the hand. A chosen one is on the table once
        // the turn has been handed in, and only marked as chosen before that.
        const int expected = !chosen ? Card::kInHand : row.handsIn ? Card::kOnTable : Card::kChosen;
        EXPECT_EQ(cards[k]->getStatus(), expected) << "hand card " << k;
    }
    if (!row.handsIn) {
        EXPECT_EQ(screen->getChosenCount(), static_cast<int>(row.chosen.size()));
        // Choosing cards alone must not end the turn, even after the long wait above.
        EXPECT_TRUE(nothingSent(kCmdBattleTurn));
        return;
    }
    Body body;
    // The count goes ahead of the ids; for an empty turn it is 0 and no id follows.
    body.str("p-1").str("b-1").i16(static_cast<short>(row.row.size()));
    for (const std::string& id : row.row) body.str(id);
    EXPECT_EQ(sent(kCmdBattleTurn), std::string(body));
    // The screen remembers that the turn is out; the tests for the tutorial's stops use the same
    // flag to tell whether automatic play went through.
    EXPECT_TRUE(screen->getIsTurnSent());
    // The played cards have left the hand.
    EXPECT_EQ(hand->size(), cards.size() - row.chosen.size());
}

// Presses 54, 1001 and 1002 choose indexes 2, 3 and 4, and 1003 takes index 3 back. With three
// cards in hand, 1001 and 1002 find nothing at indexes 3 and 4 and are ignored. Pressing 6 twice
// neither drops the card nor counts it double. Press 32 hands in an empty row, and press 35
// chooses five of the six cards and hands them in.
INSTANTIATE_TEST_SUITE_P(
    Steps, GuideBattlePresses,
    ::testing::Values(BattleRow{"firstCard", 6, {"guide6"}, {0}, false, {}},
                      BattleRow{"firstTwoCards", 6, {"guide6", "guide7"}, {0, 1}, false, {}},
                      BattleRow{"thirdToFifth", 6, {"guide54", "guide1001", "guide1002"}, {2, 3, 4}, false, {}},
                      BattleRow{"fourthTakenBack", 6, {"guide6", "guide1001", "guide1003"}, {0}, false, {}},
                      BattleRow{"beyondTheHand", 3, {"guide1001", "guide1002"}, {}, false, {}},
                      BattleRow{"chosenTwiceCountsOnce", 6, {"guide6", "guide6"}, {0}, false, {}},
                      BattleRow{"turnOver", 6, {"guide6", "guide7", "guide8"}, {0, 1}, true, {"bc-1", "bc-2"}},
                      BattleRow{"closingTalkHandsIn", 6, {"guide32"}, {}, true, {}},
                      BattleRow{"automaticPlayChoosesFive",
                                6,
                                {"guide35"},
                                {0, 1, 2, 3, 4},
                                true,
                                {"bc-1", "bc-2", "bc-3", "bc-4", "bc-5"}}),
    eng::test::RowName());

TEST_F(GuideBattleButtonsTest, TheTurnOverButtonHandsInTheChosenCards)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    BattleLayer* screen = enterBattle(6);
    ASSERT_NE(screen, nullptr);
    eng::Notifications::shared().post("guide6");
    game.harness().advance(kCardLanded);
    // A real tap on the button and not a posted press, so the button's place and its wiring are
    // covered as well.
    game.harness().step(game.harness().tap(105, 35));
    EXPECT_EQ(sent(kCmdBattleTurn), std::string(Body().str("p-1").str("b-1").i16(1).str("bc-1")));
}

TEST_F(GuideBattleButtonsTest, TheAutomaticPlayButtonChoosesAndHandsIn)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    BattleLayer* screen = enterBattle(2);
    ASSERT_NE(screen, nullptr);
    // The hand holds only two cards, fewer than the five that automatic play takes at most in the
    // table above, so both are played.
    game.harness().step(game.harness().tap(170, 35));
    EXPECT_TRUE(screen->getIsAutoMode());
    // The mode is on right after the tap, but the cards are laid down one by one, so the request
    // needs this time.
    game.harness().advance(kAutomaticHandIn);
    EXPECT_EQ(sent(kCmdBattleTurn), std::string(Body().str("p-1").str("b-1").i16(2).str("bc-1").str("bc-2")));
}

// Columns: the level fought and its status, the turn starting, and
// whether the tutorial's overlay stops the turn there.
struct BattleStopRow {
    std::string name;
    int levelId;
    int levelStatus;
    int turn;
    bool stops;
};

void PrintTo(const BattleStopRow& row, std::ostream* out)
{
    *out << row.name;
}

class GuideBattleStops : public BattleFixture, public ::testing::TestWithParam<BattleStopRow> {};

TEST_P(GuideBattleStops, PutTheOverlayUpAtTheStartOfATurn)
{
    const BattleStopRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    GuideModel::sharedGuideModel()->setGuideTag(7);
    Level* level = Fixture::chapter(1, {row.levelId})->getLevelList()->at<Level>(0);
    level->setLevelStatus(row.levelStatus);
    // The level and its status are set before the battle opens; together with the turn they decide
    // whether the tutorial steps in.
    StageModel::sharedStageModel()->setCurLevel(level);
    BattleLayer* screen = enterBattle(3);
    ASSERT_NE(screen, nullptr);
    // The turn is set once the screen is up and before automatic play is started, since the stop
    // depends on its number.
    screen->setCurTurn(row.turn);
    eng::Notifications::shared().post("guide35");
    game.harness().advance(kAutomaticHandIn);
    BattleController* scene = BattleController::sharedBattleController();
    // Looked for on the battle scene, which has replaced the main scene by now.
    EXPECT_EQ(scene->childByTag(BaseController::kGuideTag) != nullptr, row.stops);
    // Automatic play hands in by itself unless the tutorial stopped it.
    EXPECT_EQ(screen->getIsTurnSent(), !row.stops);
}

// Level 101 stops at turn 1, while 102 and 103 stop at turn 2. Level 103 goes through at turn 1,
// and level 101 at turn 3. Status 5 marks a level already won, where the tutorial does not stop
// even though level and turn would fit.
INSTANTIATE_TEST_SUITE_P(Steps, GuideBattleStops,
                         ::testing::Values(BattleStopRow{"firstLevelFirstTurn", 101, 1, 1, true},
                                           BattleStopRow{"secondLevelSecondTurn", 102, 2, 2, true},
                                           BattleStopRow{"thirdLevelSecondTurn", 103, 0, 2, true},
                                           BattleStopRow{"thirdLevelFirstTurn", 103, 0, 1, false},
                                           BattleStopRow{"wonLevel", 101, 5, 1, false},
                                           BattleStopRow{"laterTurn", 101, 1, 3, false}),
                         eng::test::RowName());

// --- the confirmations that move the tutorial on ---------------------------------

// Columns: the screen, the tutorial variant, the tag before and after the
// alert's OK, the two hand-off flags after it (both start as showGuide
// false, showNothing true), and whether the overlay up restarts.
struct ConfirmRow {
    std::string name;
    std::string screen;
    std::string ccbi;
    int variant;
    int tagBefore;
    int tagAfter;
    bool showGuide;
    bool showNothing;
    bool restarts;
};

void PrintTo(const ConfirmRow& row, std::ostream* out)
{
    *out << row.name;
}

class GuideConfirmations : public GuidePressesFixture, public ::testing::TestWithParam<ConfirmRow> {};

TEST_P(GuideConfirmations, MoveTheTutorialOnOnlyAtTheirStep)
{
    const ConfirmRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // Needed by the card-draw rows, since the screen is opened without passing the shop hub; it is
    // set for the level-list rows too.
    MainGameModel::sharedMainGameModel()->setShopId(2);
    BaseLayer* screen = open(row.screen, row.ccbi);
    auto* delegate = dynamic_cast<AlertBoxDelegate*>(screen);
    ASSERT_NE(delegate, nullptr);
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setSuperIOGuild(row.variant);
    // Variant and tag are set only after the screen is open, so its opening cannot have moved them
    // on.
    guide->setGuideTag(row.tagBefore);
    auto* overlay = eng::LayoutReader().readAs<GuideLayer>("guideLayer.ccbi");
    ASSERT_NE(overlay, nullptr);
    // The overlay is hung up by hand under the tag where the scene looks for its guide, so the
    // confirmation finds one to restart.
    main->add(overlay, BaseController::kGuideTag, BaseController::kGuideTag);
    // A restart clears the step's pieces, among them the step-6 panel.
    overlay->add(eng::Node::create(), 0, 106);
    // The overlay's opening sets the hand-off; the confirmation starts from these.
    guide->setIsNextLayerShowGuide(false);
    guide->setIsNextLayerShowNothing(true);
    // The screen's OK handler is called without an alert being up, so nothing but the step and the
    // variant decides what happens.
    delegate->onClickAlertOK();
    // The node put in under 106 serves as the sign of a restart: it is gone if the overlay began
    // anew and still there if it was left alone.
    EXPECT_EQ(overlay->childByTag(106) == nullptr, row.restarts);
    EXPECT_EQ(guide->getGuideTag(), row.tagAfter);
    EXPECT_EQ(guide->getIsNextLayerShowGuide(), row.showGuide);
    EXPECT_EQ(guide->getIsNextLayerShowNothing(), row.showNothing);
}

// The level list moves on only from 55, to 56, and restarts the overlay at once. The card draw
// moves on only from 63 and skips to 65; it leaves the overlay and the second flag alone, so the
// next screen opens with a blank overlay first. At the neighbouring steps and in variant 1 nothing
// may change.
INSTANTIATE_TEST_SUITE_P(
    Steps, GuideConfirmations,
    ::testing::Values(
        ConfirmRow{"levelListAt55", "ChooseLevelLayer", "chooseLevelLayer.ccbi", 0, 55, 56, true, false, true},
        ConfirmRow{"levelListAt54", "ChooseLevelLayer", "chooseLevelLayer.ccbi", 0, 54, 54, false, true, false},
        ConfirmRow{"levelListSecondVariant", "ChooseLevelLayer", "chooseLevelLayer.ccbi", 1, 55, 55, false, true,
                   false},
        ConfirmRow{"cardDrawAt63", "ShopCardLayer", "shopCardLayer.ccbi", 0, 63, 65, true, true, false},
        ConfirmRow{"cardDrawAt64", "ShopCardLayer", "shopCardLayer.ccbi", 0, 64, 64, false, true, false},
        ConfirmRow{"cardDrawSecondVariantAt63", "ShopCardLayer", "shopCardLayer.ccbi", 1, 63, 63, false, true, false}),
    eng::test::RowName());

TEST(GuideConfirmationsTest, TheCardDrawsOKBuysTheChosenOffer)
{
    GuidePressesFixture f;
    ASSERT_NO_FATAL_FAILURE(f.enter());
    MainGameModel::sharedMainGameModel()->setShopId(2);
    auto* shop = dynamic_cast<ShopCardLayer*>(f.open("ShopCardLayer", "shopCardLayer.ccbi"));
    ASSERT_NE(shop, nullptr);
    eng::Notifications::shared().post("guide30");
    ASSERT_NE(f.alert(), nullptr);
    // Only the OK buys: the press before it raised the alert and noted offer 4, and the request
    // and the shop model must now both carry that 4.
    f.alert()->getDelegate()->onClickAlertOK();
    EXPECT_EQ(f.sent(290), std::string(Body().str("p-1").i32(4)));
    EXPECT_EQ(ShopModel::sharedShopModel()->getShopItemSeqId(), 4);
}

// --- the tutorial pictures -------------------------------------------------------

TEST(GuidePicturesTest, EachFeatureScreenShowsItsPictureTheFirstTimeOnly)
{
    GuidePressesFixture f;
    ASSERT_NO_FATAL_FAILURE(f.enter());
    struct Screen {
        const char* name;
        const char* ccbi;
        int picture;
    };
    // Each screen goes with the number of its picture. Number 2 belongs to none of these screens,
    // which shows up as a gap in the saved flags below.
    const Screen screens[] = {{"TradeLayer", "tradeLayer.ccbi", 1},
                              {"PkSoloLayer", "pkSoloLayer.ccbi", 3},
                              {"PkRobLayer", "pkRobLayer.ccbi", 4},
                              {"MusouListLayer", "musouListLayer.ccbi", 5},
                              {"MusouPlayerLayer", "musouPlayerLayer.ccbi", 6}};
    // The pictures are children of the main scene and the test closes none, so they add up: one
    // more per screen on the first round, up to five.
    auto pictures = [&f] {
        int count = 0;
        for (eng::Node* child : f.main->children()) count += dynamic_cast<GuidePicLayer*>(child) != nullptr ? 1 : 0;
        return count;
    };
    GuideModel* guide = GuideModel::sharedGuideModel();
    int shown = 0;
    // On the second round the expected count stays at five, so a picture shown again would be
    // noticed at the very screen that shows it.
    for (int visit = 0; visit < 2; ++visit) {
        for (const Screen& screen : screens) {
            ASSERT_NE(f.open(screen.name, screen.ccbi), nullptr) << screen.name;
            if (visit == 0) ++shown;
            EXPECT_EQ(pictures(), shown) << screen.name << " visit " << visit;
            EXPECT_TRUE(guide->getIsGuidePic(screen.picture)) << screen.name;
        }
    }
    // The flags are saved per role, as the key ends in the player id. Picture n is the n-th entry:
    // 1, 3, 4, 5 and 6 are set, 2 and the places after 6 are 0. The trailing space is part of the
    // saved text.
    EXPECT_EQ(eng::Settings::shared().getString("GuidePic_p-1"), "1 0 1 1 1 1 0 0 0 0 0 0 0 0 0 ");
}

// --- through the overlay ----------------------------------------------------------

// The tutorial's own presses: the overlay's highlight is tapped on the
// screen shown, its notification works that screen, and the overlay is
// handed on to the screen it leads to.
class GuideRoadTest : public GuidePressesFixture, public ::testing::Test {
protected:
    // Looked up afresh at each use, because the overlay is handed on when the screen changes and a
    // kept pointer might be to an earlier one.
    GuideLayer* overlay() const { return dynamic_cast<GuideLayer*>(main->childByTag(BaseController::kGuideTag)); }
    void tap(float x, float y) { game.harness().step(game.harness().tap(x, y)); }
};

TEST_F(GuideRoadTest, TheChapterAndTheLevelAreChosenThroughTheHighlights)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    me()->setMaxLevelId(101);
    Stage* first = Fixture::chapter(1, {101, 102});
    StageModel::sharedStageModel()->getStageList()->push(first);
    // Three strangers, as in the table above, let the level's press go straight to the helper
    // list; with fewer the screen would wait for an answer.
    StageModel::sharedStageModel()->setStrangerList(
        Fixture::listOf({Fixture::helper("f-1"), Fixture::helper("f-2"), Fixture::helper("f-3")}));
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setGuideTag(2);
    BaseLayer* chapters = open("StageLayer", "stageLayer.ccbi");
    ASSERT_NE(dynamic_cast<StageLayer*>(chapters), nullptr);
    // The test opened the chapter screen itself, so it also has to put the overlay up; on the next
    // screen the overlay comes without this call.
    ASSERT_TRUE(main->showGuideLayer());
    ASSERT_NE(overlay()->getRectangle(), nullptr);

    // Step 2's highlight lies over the first chapter.
    tap(160, 299);
    // The tag moves on with the tap, before the screen has switched; the overlay on the next
    // screen then comes up for step 3.
    EXPECT_EQ(guide->getGuideTag(), 3);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurStage(), first);
    game.harness().advance(0.7);
    ASSERT_NE(dynamic_cast<ChooseLevelLayer*>(main->getCurLayer()), nullptr);
    ASSERT_NE(overlay(), nullptr);
    // The highlight has moved to the point that the next tap uses, so that tap is known to hit it.
    EXPECT_EQ(overlay()->getRectangle()->position(), eng::Point(160, 354));

    // Step 3's over the first level: the helper list comes next.
    auto* levels = dynamic_cast<BaseLayer*>(main->getCurLayer());
    tap(160, 354);
    EXPECT_EQ(guide->getGuideTag(), 4);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurLevel()->getLevelId(), 101);
    // Asked of the level list, taken before the tap, since the pending switch is recorded on the
    // screen being left.
    EXPECT_EQ(Fixture::target(levels), "ChooseFriendLayer");
    // Tells the next screen to bring the overlay up, which is how the tutorial goes on after the
    // switch.
    EXPECT_TRUE(guide->getIsNextLayerShowGuide());
}

TEST_F(GuideRoadTest, TheCardDrawIsBoughtThroughTheHighlightsAndTheAlert)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    me()->setMaxLevelId(201);
    GuideModel* guide = GuideModel::sharedGuideModel();
    guide->setGuideTag(62);
    MainGameModel::sharedMainGameModel()->setShopId(1);
    ASSERT_NE(dynamic_cast<ShopLayer*>(open("ShopLayer", "shopLayer.ccbi")), nullptr);
    ASSERT_TRUE(main->showGuideLayer());

    // Step 62 over the card-draw shop's entry.
    tap(160, 299);
    // Unlike the tap on the offer further down, this one moves the tag at once, because nothing
    // has to be confirmed.
    EXPECT_EQ(guide->getGuideTag(), 63);
    game.harness().advance(0.7);
    ASSERT_NE(dynamic_cast<ShopCardLayer*>(main->getCurLayer()), nullptr);
    ASSERT_NE(overlay(), nullptr);

    // Step 63 over the offer: its alert, and the tag stays at 63 until the
    // purchase is confirmed.
    tap(160, 299);
    // Moving on here would let the tutorial run ahead of a purchase that can still be called off
    // in the alert.
    EXPECT_EQ(guide->getGuideTag(), 63);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alertText(), "Buy Tenfold Summon for 2700 gold?");
    // Gives the alert a moment to come up before its button is tapped.
    game.harness().advance(0.2);
    ASSERT_NE(alert()->_alertMenu2, nullptr);
    ASSERT_FALSE(alert()->_alertMenu2->children().empty());
    // The first entry of this menu is the OK: tapping it moves the tag to 65 and sends the
    // purchase.
    game.harness().step(game.harness().tapNode(alert()->_alertMenu2->children().front()));
    EXPECT_EQ(guide->getGuideTag(), 65);
    EXPECT_TRUE(guide->getIsNextLayerShowGuide());
    // Both flags on together mean that the overlay is carried to the next screen but stays blank
    // there at first, which the next test follows through.
    EXPECT_TRUE(guide->getIsNextLayerShowNothing());
    EXPECT_EQ(sent(290), std::string(Body().str("p-1").i32(4)));
}

TEST_F(GuideRoadTest, TheGrantedDrawOpensItsResultAndTheStepAfterTheDrawOnIt)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    me()->setMaxLevelId(201);
    GuideModel* guide = GuideModel::sharedGuideModel();
    // Starts at the offer's own step, one screen later than the test before, since this one is
    // about what follows the purchase.
    guide->setGuideTag(63);
    MainGameModel::sharedMainGameModel()->setShopId(2);
    ASSERT_NE(dynamic_cast<ShopCardLayer*>(open("ShopCardLayer", "shopCardLayer.ccbi")), nullptr);
    ASSERT_TRUE(main->showGuideLayer());
    tap(160, 299);
    game.harness().advance(0.2);
    ASSERT_NE(alert(), nullptr);
    ASSERT_FALSE(alert()->_alertMenu2->children().empty());
    game.harness().step(game.harness().tapNode(alert()->_alertMenu2->children().front()));
    ASSERT_EQ(guide->getGuideTag(), 65);
    // Waits until the server has the purchase request, so that the answers pushed below come after
    // it, as they would in play.
    ASSERT_FALSE(sent(290).empty());

    // The purchase's answer, then its card reward.
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(1).i32(0).u8(0));
    game.server().push(kCmdRewardList, Body().i16(1).u8(4).i32(1004).i32(1).u8(0).i16(0));
    // The answers come in from the server and not on a known frame, so the test steps until the
    // result screen is there instead of advancing a fixed time.
    ASSERT_TRUE(eng::test::stepUntil(
        game.harness(), [&] { return dynamic_cast<CardLuckydrawLayer*>(main->getCurLayer()) != nullptr; }));
    // The overlay is handed on blank while the cards are revealed ...
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->isShowingNothing());
    // ... and comes up at the step after the draw once they are.
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return !overlay()->isShowingNothing(); }));
    // Checked only after the blank phase has ended; before that the overlay is there but shows
    // nothing.
    ASSERT_NE(overlay()->getRectangle(), nullptr);
    EXPECT_TRUE(overlay()->getRectangle()->isVisible());
    EXPECT_EQ(overlay()->getRectangle()->position(), eng::Point(25, 454));
    // The reveal itself does not move the tutorial: 65 was reached with the confirmation, and the
    // highlight now shown belongs to that step.
    EXPECT_EQ(guide->getGuideTag(), 65);
}

}  // namespace
