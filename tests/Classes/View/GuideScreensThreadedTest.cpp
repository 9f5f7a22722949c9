// The screens the tutorial steps through, in a logged-in session against
// the fake game server: each tutorial press ("guide" + step) with its
// screen current has the effect of the button it stands for, the
// reinforcement choice and the sale with their requests and answers (the
// sale moving the tutorial from step 50 to 53), and the screens' tutorial
// pictures shown once across a new login.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Card/SellCardLayer.h"
#include "View/CardGroup/CardGroupLayer.h"
#include "View/GuideLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Home/BottomBarLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Stage/BattleReadyLayer.h"
#include "View/Stage/ChooseFriendLayer.h"
#include "View/TitleLayer.h"
#include "View/Upgrade/UpgradeCardSelectLayer.h"
#include "View/Upgrade/UpgradeHeroSelectLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardGroup.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/Guide/GuideSceneData.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Server.h"
#include "models/Social/Friend.h"
#include "models/StageModel.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/WaitUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;
using eng::test::GameSession;
using eng::test::RoleRow;

// The creation time matters beyond being data: the sale list, and the hero picker under the
// tutorial, show the newest card first, so these numbers decide which row a tap hits.
CardRow card(const char* id, int cardId, int createTime, int isLock = 0)
{
    // Level, attack and hp keep the defaults of cardRow; tests that sort by them overwrite the
    // fields of the returned row.
    return eng::test::cardRow(id, cardId, createTime, isLock);
}

// The role's cards: 1001, 1002 and 1005 are five-star, 1004 and 336 (the
// tutorial's hero, 400 silver) four-star; 206 has no config row. "pc-1" is the
// reinforcement card; all are in group 1.
std::vector<CardRow> cards()
{
    // By creation time the order is 336 (50), 206 (40), 1002 (30), 1004 (20), 1001 (10), 1005 (5).
    // Changing a time, an id or a star count shifts the expected orders and the tap points below.
    return {card("pc-1", 1001, 10),  card("pc-2", 1004, 20),  card("pc-3", 1002, 30),
            card("pc-206", 206, 40), card("pc-336", 336, 50), card("pc-lock", 1005, 5, 1)};
}

// The id doubles as the name and no card is set, which is enough for tests that only look at who
// is listed or chosen. Tests that sort use helperWith instead.
Friend* helper(const char* id)
{
    // Ids start with "s-" for strangers and "f-" for friends, so an expected order shows at a
    // glance which list each row came from.
    Friend* f = Friend::create();
    f->setFriendId(eng::Text::create(id));
    f->setFriendName(eng::Text::create(id));
    return f;
}

// Public: the table rows' checks use it.
class GuideScreensFixture {
public:
    // Has to succeed before the accessors below are used, because they reach through the logged-in
    // scene and its player. The tests therefore wrap it in ASSERT_TRUE and stop at once on
    // failure.
    [[nodiscard]] bool enter() { return game.enterGame(RoleRow(), cards()); }

    // Looked up on each call and not kept, because loginAgain logs out and ends with the main
    // scene of a new login.
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Gives null once the player no longer holds the card, which is how the sale tests tell that
    // it was sold.
    Card* owned(const char* id) const { return me()->getCardDict()->get<Card>(id); }
    // Null when no child has the alert tag, or when that child is not an AlertBoxLayer. Tests use
    // the null as proof that no dialog is up, and assert non-null before they read its text.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag)); }
    template <class T>
    T* current() const
    {
        // Null when a screen of another type is current, so one call both checks where the game is
        // and gives access to the screen.
        return dynamic_cast<T*>(main()->getCurLayer());
    }

    /// Switches the current screen to `name` and lets the slide end.
    void open(const char* name, const char* ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        // A failed ASSERT leaves only this function, not the test that called it, so callers go on
        // to check current<T>() themselves before using the screen.
        ASSERT_NE(screen, nullptr);
        screen->changeLayerWithAction(name, ccbi);
        // One second of frames covers the slide; a press or tap sent earlier could meet a screen
        // that is still moving.
        game.harness().advance(1.0);
    }
    // Posts a press and then runs 0.7 seconds of frames, so the dialog or screen change it causes
    // is in place before the next press. Tests that must catch a server answer undispatched post
    // straight to Notifications instead.
    void post(const std::string& name)
    {
        eng::Notifications::shared().post(name);
        game.harness().advance(0.7);
    }
    /// The mark of `card`'s row on the current page is up.
    static bool marked(CardPickerLayer* screen, Card* card)
    {
        // A card without a row on the current page counts as not marked, so a false result alone
        // does not prove that the row is there.
        SelectUnitNode* row = screen->rowOf(card);
        return row != nullptr && row->getSelected() != nullptr && row->getSelected()->isVisible();
    }
    /// The `k`-th request of `command` the server got.
    eng::test::ReceivedRequest request(short command, std::size_t k = 0)
    {
        // The index starts at zero while the wait counts requests: k = 1 waits until two have
        // arrived. On a timeout the test is marked failed and an empty request comes back, so the
        // caller's comparison fails without reading past the end.
        EXPECT_TRUE(game.waitForCommand(command, k + 1));
        const auto requests = game.requestsOf(command);
        return requests.size() > k ? requests[k] : eng::test::ReceivedRequest();
    }

    // Public, like the helpers above, because the check functions in the tables are free lambdas
    // that get the fixture as an argument. Each test case builds its own fixture and so its own
    // session.
    GameSession game;
};

// --- the presses -------------------------------------------------------------

// Columns: the screen and its layout, what is prepared before it opens,
// the presses posted with it current, and the effect they must have.
struct PressRow {
    // Becomes the case's name through RowName, so it must be unique in the suite and hold only
    // characters gtest accepts in a test name.
    std::string name;
    const char* screen;
    const char* ccbi;
    // May be null, which leaves the std::function empty; the test body checks for that before
    // calling it.
    std::function<void(GuideScreensFixture&)> prepare;
    // Posted in order, each one followed by the frames post() runs, so a later press can build on
    // the effect of an earlier one.
    std::vector<std::string> presses;
    std::function<void(GuideScreensFixture&)> check;
};

// GuideScreensFixture is not itself a gtest fixture, so it can be joined with TestWithParam here
// and with plain Test further down without inheriting two Test bases.
class GuidePresses : public GuideScreensFixture, public ::testing::TestWithParam<PressRow> {};

TEST_P(GuidePresses, WorkTheButtonTheyStandFor)
{
    const PressRow& row = GetParam();
    ASSERT_TRUE(enter());
    // Runs after the login, which provides the session's models, and before the screen opens, so
    // that the screen finds the prepared lists when it builds its rows.
    if (row.prepare) row.prepare(*this);
    open(row.screen, row.ccbi);
    for (const std::string& press : row.presses) post(press);
    // An ASSERT inside a check ends only that lambda; being the last statement here, it leaves
    // nothing to run on a broken state.
    row.check(*this);
}

// Two strangers and a friend make the expected choice unambiguous: taking the last stranger would
// give s-2, and taking a friend would give f-1.
void strangersAndAFriend(GuideScreensFixture&)
{
    StageModel* stage = StageModel::sharedStageModel();
    stage->getStrangerList()->push(helper("s-1"));
    stage->getStrangerList()->push(helper("s-2"));
    stage->getFriendList()->push(helper("f-1"));
}

void freshUpgrade(GuideScreensFixture&)
{
    // The upgrade model is shared and a hero already set in it is put first and chosen by the
    // picker, as HeroPickerOrders shows. The reset makes the picker start with no hero.
    UpgradeModel::sharedUpgradeModel()->reset();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuidePresses,
    ::testing::Values(PressRow{"helperListTakesTheFirstStranger",
                               "ChooseFriendLayer",
                               "chooseFriendLayer.ccbi",
                               &strangersAndAFriend,
                               {"guide4"},
                               [](GuideScreensFixture& t) {
                                   // The press must do the whole work of the button: store the
                                   // helper, set its type and move on to the battle preparation
                                   // screen.
                                   Friend* chosen = StageModel::sharedStageModel()->getCurFriend();
                                   ASSERT_NE(chosen, nullptr);
                                   EXPECT_EQ(chosen->getFriendId()->str(), "s-1");
                                   EXPECT_EQ(chosen->getFriendType(), Friend::kTypeReinforce);
                                   EXPECT_NE(t.current<BattleReadyLayer>(), nullptr);
                               }},
                      PressRow{"reinforcementChoiceMarksThePagesSecondCard",
                               "ChooseReinforceLayer",
                               "chooseReinforceLayer.ccbi",
                               nullptr,
                               {"guide15"},
                               [](GuideScreensFixture& t) {
                                   auto* screen = t.current<ChooseReinforceLayer>();
                                   ASSERT_NE(screen, nullptr);
                                   // The reinforcement card first, then by stars and card id.
                                   EXPECT_EQ(screen->getChosenCard(), t.owned("pc-3"));
                                   // The page starts with pc-1, the current reinforcement card. Of
                                   // the remaining five-star cards 1002 has a lower id than 1005,
                                   // which puts pc-3 second.
                                   EXPECT_TRUE(t.marked(screen, t.owned("pc-3")));
                                   // pc-1 carries the mark when the screen opens, so this shows
                                   // that the mark moved and that no second one was added.
                                   EXPECT_FALSE(t.marked(screen, t.owned("pc-1")));
                               }},
                      PressRow{"sellListMarksCard206",
                               "SellCardLayer",
                               "sellCardLayer.ccbi",
                               nullptr,
                               {"guide37"},
                               [](GuideScreensFixture& t) {
                                   auto* screen = t.current<SellCardLayer>();
                                   ASSERT_NE(screen, nullptr);
                                   // Asserted, not just expected, because the next line reads
                                   // element 0.
                                   ASSERT_EQ(screen->getSelectedList()->size(), 1u);
                                   EXPECT_EQ(screen->getSelectedList()->at(0), t.owned("pc-206"));
                                   EXPECT_TRUE(t.marked(screen, t.owned("pc-206")));
                                   // The title's right button is off while nothing is marked and
                                   // has to go on with the first mark, or the sale could not be
                                   // started.
                                   EXPECT_TRUE(t.main()->getTitleLayer()->_rightMenuItem->isEnabled());
                                   // The locked card is not offered.
                                   EXPECT_FALSE(screen->getCards()->contains(t.owned("pc-lock")));
                               }},
                      PressRow{"sellListAsksToConfirmTheSale",
                               "SellCardLayer",
                               "sellCardLayer.ccbi",
                               nullptr,
                               {"guide37", "guide38"},
                               [](GuideScreensFixture& t) {
                                   // Two presses are needed: guide37 marks the card and guide38
                                   // asks. The assert guards the text check, which would otherwise
                                   // go through a null pointer.
                                   ASSERT_NE(t.alert(), nullptr);
                                   EXPECT_EQ(t.alert()->infoText(),
                                             ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_28"));
                                   // The question alone must not sell anything; the request goes
                                   // out from the dialog's OK, which SaleAnswers presses.
                                   EXPECT_EQ(t.current<SellCardLayer>()->getSaleSent(), 0);
                               }},
                      PressRow{"heroPickerChoosesCard336",
                               "UpgradeHeroSelectLayer",
                               "upgradeHeroSelectLayer.ccbi",
                               &freshUpgrade,
                               {"guide23"},
                               [](GuideScreensFixture& t) {
                                   auto* screen = t.current<UpgradeHeroSelectLayer>();
                                   ASSERT_NE(screen, nullptr);
                                   // Here the choice is read from the screen. The next row adds
                                   // guide24, after which the upgrade model holds the same card as
                                   // its hero.
                                   EXPECT_EQ(screen->getChosenCard(), t.owned("pc-336"));
                                   EXPECT_TRUE(t.marked(screen, t.owned("pc-336")));
                               }},
                      PressRow{"heroPickerTakesTheHeroAndOpensTheFoodPicker",
                               "UpgradeHeroSelectLayer",
                               "upgradeHeroSelectLayer.ccbi",
                               &freshUpgrade,
                               {"guide23", "guide24"},
                               [](GuideScreensFixture& t) {
                                   UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
                                   EXPECT_EQ(model->getHero(), t.owned("pc-336"));
                                   // Every other unlocked card is a food candidate.
                                   std::vector<std::string> food;
                                   // The list yields plain Objects, so each element is cast back
                                   // to Card before its id is read.
                                   for (eng::Object* c : *model->getCardList2()) {
                                       food.push_back(static_cast<Card*>(c)->getPlayerCardId()->str());
                                   }
                                   // Six cards less the hero pc-336 and the locked pc-lock leave
                                   // four, in the order in which cards() lists them.
                                   EXPECT_EQ(food, (std::vector<std::string>{"pc-1", "pc-2", "pc-3", "pc-206"}));
                                   EXPECT_NE(t.current<UpgradeCardSelectLayer>(), nullptr);
                               }}),
    eng::test::RowName());

class GuideScreensTest : public GuideScreensFixture, public ::testing::Test {};

// One friend is listed, so the screen has a row to offer, yet guide4 takes strangers only and must
// not fall back to the friend.
TEST_F(GuideScreensTest, WithoutAStrangerTheHelperListStays)
{
    ASSERT_TRUE(enter());
    StageModel::sharedStageModel()->getFriendList()->push(helper("f-1"));
    open("ChooseFriendLayer", "chooseFriendLayer.ccbi");
    auto* screen = current<ChooseFriendLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRowCount(), 1);
    post("guide4");
    // Compared by pointer, so a screen of the same type that had been opened anew would fail too.
    EXPECT_EQ(current<ChooseFriendLayer>(), screen);
    EXPECT_EQ(StageModel::sharedStageModel()->getCurFriend(), nullptr);
}

// Five strangers and two friends are pushed, seven in all, but only five rows may appear: the
// strangers are cut at three and the friends follow in their own order.
TEST_F(GuideScreensTest, TheHelperListShowsThreeStrangersThenTheFriends)
{
    ASSERT_TRUE(enter());
    StageModel* stage = StageModel::sharedStageModel();
    for (const char* id : {"s-1", "s-2", "s-3", "s-4", "s-5"}) stage->getStrangerList()->push(helper(id));
    for (const char* id : {"f-1", "f-2"}) stage->getFriendList()->push(helper(id));
    open("ChooseFriendLayer", "chooseFriendLayer.ccbi");
    auto* screen = current<ChooseFriendLayer>();
    ASSERT_NE(screen, nullptr);
    // The loop below reads rows 0 to 4, so the count is settled first.
    ASSERT_EQ(screen->getRowCount(), 5);
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) shown.push_back(screen->helperAt(k)->getFriendId()->str());
    EXPECT_EQ(shown, (std::vector<std::string>{"s-1", "s-2", "s-3", "f-1", "f-2"}));
}

// --- the overlay's presses on these screens ----------------------------------

// Columns: the screen and its layout, what is prepared, the first step and
// where each of its presses lands (a point inside the step's highlight),
// and what the presses must have done.
struct RoadRow {
    std::string name;
    const char* screen;
    const char* ccbi;
    std::function<void(GuideScreensFixture&)> prepare;
    int firstStep;
    // Screen points with y growing upwards: in the card lists the first row is near 365 and each
    // further row lies about 55 lower.
    std::vector<eng::Point> presses;
    // Not simply the first step plus the number of presses. Two presses from 68 give 70, but two
    // from 49 give 50, because step 50 waits for the sale's answer before it moves on.
    int tagAfter;
    std::function<void(GuideScreensFixture&)> check;
};

class GuideRoad : public GuideScreensFixture, public ::testing::TestWithParam<RoadRow> {};

TEST_P(GuideRoad, ThePressesOfTheOverlayReachTheScreenBelow)
{
    const RoadRow& row = GetParam();
    ASSERT_TRUE(enter());
    if (row.prepare) row.prepare(*this);
    open(row.screen, row.ccbi);
    // Steps without talks: each opens straight on its highlight.
    for (int step = row.firstStep; step <= row.firstStep + 2; ++step) {
        // Three scenes are made because a row has at most two presses: starting at 68 the overlay
        // can reach 70, and that step needs an entry as well. An empty talk list leaves no
        // dialogue to tap through.
        GuideSceneData* scene = GuideSceneData::create();
        scene->setSceneId(step);
        scene->setTalkList(eng::List::create());
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(step, scene);
    }
    // showGuideLayer takes no step, so the tag has to be set before it is called.
    GuideModel::sharedGuideModel()->setGuideTag(row.firstStep);
    ASSERT_TRUE(main()->showGuideLayer());
    game.harness().step();
    // A touch outside the highlight does nothing.
    game.harness().step(game.harness().tap(3, 470));
    // The tag is still the first step, so the overlay kept the stray touch from advancing the
    // tutorial; the presses that follow start from a known step.
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), row.firstStep);
    for (const eng::Point& at : row.presses) {
        game.harness().step(game.harness().tap(at));
        // The same pause as in post(), so the next tap meets the following step's highlight and
        // not the previous one.
        game.harness().advance(0.7);
    }
    EXPECT_EQ(GuideModel::sharedGuideModel()->getGuideTag(), row.tagAfter);
    row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GuideRoad,
    ::testing::Values(RoadRow{"helperListAtStep4",
                              "ChooseFriendLayer",
                              "chooseFriendLayer.ccbi",
                              &strangersAndAFriend,
                              4,
                              {eng::Point(160, 350)},
                              5,
                              [](GuideScreensFixture& t) {
                                  EXPECT_NE(t.current<BattleReadyLayer>(), nullptr);
                                  EXPECT_EQ(StageModel::sharedStageModel()->getCurFriend()->getFriendId()->str(),
                                            "s-1");
                              }},
                      RoadRow{"sellListAtSteps49And50",
                              "SellCardLayer",
                              "sellCardLayer.ccbi",
                              nullptr,
                              49,
                              {eng::Point(160, 350), eng::Point(260, 77)},
                              50,
                              [](GuideScreensFixture& t) {
                                  // The same effect as guide37 posted by hand, reached here
                                  // through a tap on the overlay at step 49.
                                  auto* screen = t.current<SellCardLayer>();
                                  ASSERT_NE(screen, nullptr);
                                  EXPECT_TRUE(screen->getSelectedList()->contains(t.owned("pc-206")));
                                  // Step 50's press has opened the confirmation, but nobody
                                  // presses OK, so no answer comes and the tag stays at 50.
                                  ASSERT_NE(t.alert(), nullptr);
                                  EXPECT_EQ(t.alert()->infoText(),
                                            ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_28"));
                              }},
                      RoadRow{"reinforcementChoiceAtSteps68And69",
                              "ChooseReinforceLayer",
                              "chooseReinforceLayer.ccbi",
                              nullptr,
                              68,
                              {eng::Point(160, 300), eng::Point(260, 77)},
                              70,
                              [](GuideScreensFixture& t) {
                                  EXPECT_EQ(t.current<ChooseReinforceLayer>()->getChosenCard(), t.owned("pc-3"));
                                  EXPECT_NE(t.main()->getBottomBarLayer()->childByTag(BottomBarLayer::kFanTag),
                                            nullptr);
                                  // Progress is saved under "guide_" plus the role's id, as text,
                                  // so the value is compared with a string and not with a number.
                                  EXPECT_EQ(eng::Settings::shared().getString("guide_p-1"), "70");
                              }},
                      RoadRow{"heroPickerAtSteps78And79",
                              "UpgradeHeroSelectLayer",
                              "upgradeHeroSelectLayer.ccbi",
                              &freshUpgrade,
                              78,
                              {eng::Point(160, 300), eng::Point(260, 77)},
                              80,
                              [](GuideScreensFixture& t) {
                                  // Steps 78 and 79 do what guide23 and guide24 do: first the
                                  // mark, then the hand-over to the model and the change of
                                  // screen.
                                  EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), t.owned("pc-336"));
                                  EXPECT_NE(t.current<UpgradeCardSelectLayer>(), nullptr);
                              }}),
    eng::test::RowName());

// Starts the overlay directly at step 69, so step 68's choice has to be made by hand first.
TEST_F(GuideScreensTest, Step69sPressSendsTheChoice)
{
    ASSERT_TRUE(enter());
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    // Without this press pc-1 would still be the chosen card and the request below could not name
    // pc-3.
    post("guide15");
    GuideSceneData* scene = GuideSceneData::create();
    scene->setSceneId(69);
    scene->setTalkList(eng::List::create());
    ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(69, scene);
    GuideModel::sharedGuideModel()->setGuideTag(69);
    ASSERT_TRUE(main()->showGuideLayer());
    game.harness().step();
    // No frames are run after the tap; request() does the waiting until the server has the
    // message.
    game.harness().step(game.harness().tap(260, 77));
    // The body is the role's id followed by the chosen card's id, both as strings.
    EXPECT_EQ(request(105).body, std::string(Body().str("p-1").str("pc-3")));
}

// --- touching the rows ----------------------------------------------------------

TEST_F(GuideScreensTest, TouchingTheMarkedReinforcementRowUnmarksItAndNothingIsSent)
{
    ASSERT_TRUE(enter());
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    auto* screen = current<ChooseReinforceLayer>();
    ASSERT_NE(screen, nullptr);
    // A touch toggles the mark, so the test is only meaningful if the row is marked before it is
    // touched.
    ASSERT_TRUE(marked(screen, owned("pc-1")));
    // The first row is the reinforcement card, marked as chosen.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    // Unmarking leaves no choice at all; the screen does not fall back to the current
    // reinforcement card.
    EXPECT_EQ(screen->getChosenCard(), nullptr);
    EXPECT_FALSE(marked(screen, owned("pc-1")));
    post("guide16");
    // That nothing was sent can only be judged once everything sent so far has reached the server,
    // hence the flush before the count.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(105).empty());
    // Another row takes the mark.
    game.harness().step(game.harness().tap(200, 310));
    game.harness().step();
    // The tap at y 310 is one row below the first, which is pc-3 in this order.
    EXPECT_EQ(screen->getChosenCard(), owned("pc-3"));
    EXPECT_TRUE(marked(screen, owned("pc-3")));
    // The label follows the new choice. Its text depends on the config row of card 1002 and on the
    // default level of 1, so a change to either breaks this line.
    EXPECT_EQ(main()->getTitleLayer()->_leftInfoLabel->text(), "Reinforcement\nThe Benevolent Lord(Lv1)");
}

TEST_F(GuideScreensTest, ATouchOnARowsBarMarksItAndTheTitleCountsTheSale)
{
    ASSERT_TRUE(enter());
    open("SellCardLayer", "sellCardLayer.ccbi");
    auto* screen = current<SellCardLayer>();
    ASSERT_NE(screen, nullptr);
    TitleLayer* title = main()->getTitleLayer();
    // With nothing marked the sell button starts off, which gives the later checks a state to
    // change from.
    EXPECT_FALSE(title->_rightMenuItem->isEnabled());
    // The first row (the newest card, 336), on its bar, then on its head.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    ASSERT_EQ(screen->getSelectedList()->size(), 1u);
    EXPECT_EQ(screen->getSelectedList()->at(0), owned("pc-336"));
    EXPECT_TRUE(marked(screen, owned("pc-336")));
    EXPECT_TRUE(title->_rightMenuItem->isEnabled());
    EXPECT_EQ(title->_leftInfoLabel->text(), "Cards: 1\nSilver: 400");
    // The third row (Guan Yu, 500 silver) is marked too.
    game.harness().step(game.harness().tap(200, 255));
    game.harness().step();
    ASSERT_EQ(screen->getSelectedList()->size(), 2u);
    // The selection keeps the order of the touches: pc-336 was marked first, so pc-3 is at index
    // 1.
    EXPECT_EQ(screen->getSelectedList()->at(1), owned("pc-3"));
    // The totals add up over the marked cards: 400 for pc-336 plus 500 for pc-3 gives 900.
    EXPECT_EQ(title->_leftInfoLabel->text(), "Cards: 2\nSilver: 900");
    // Touched again, both are unmarked and the sell button goes off.
    game.harness().step(game.harness().tap(200, 365));
    game.harness().step();
    game.harness().step(game.harness().tap(200, 255));
    game.harness().step();
    // Marking does not reorder the rows, so the same two points hit the same two cards and take
    // both marks off again.
    EXPECT_EQ(screen->getSelectedList()->size(), 0u);
    EXPECT_FALSE(marked(screen, owned("pc-3")));
    EXPECT_EQ(title->_leftInfoLabel->text(), "Cards: 0\nSilver: 0");
    EXPECT_FALSE(title->_rightMenuItem->isEnabled());
    // A touch on a card's head is the head's (its detail), not a mark.
    game.harness().step(game.harness().tap(20, 255));
    game.harness().step();
    // The tap was in the third row as before, at x 20 in place of 200, so only the horizontal
    // position decides between head and bar.
    EXPECT_EQ(screen->getSelectedList()->size(), 0u);
}

// Columns: the title menu's entry, the order of the four shown strangers'
// first three and of the friends after it.
struct HelperOrderRow {
    std::string name;
    // Handed to menuDelegate as the title menu would do; 0 to 3 each pick a sort key, while 7 is
    // used as an entry without an order.
    int entry;
    std::vector<std::string> order;
};

class HelperOrders : public GuideScreensFixture, public ::testing::TestWithParam<HelperOrderRow> {};

// A card holds its config row weakly (the config tables own the rows), so
// the rows made here are kept for the test's life.
std::vector<eng::Ref<CardData>> keptRows;

// The sort keys live in three places: the stars in the config row, level, attack and hp in the
// card, and the help count in the friend. All must be filled for every order to have something to
// compare.
Friend* helperWith(const char* id, int star, int level, int attack, int hp, int helps)
{
    Friend* f = helper(id);
    CardData* data = CardData::create();
    // Done before the card refers to the row, because the card's weak hold would not keep it
    // alive. The vector is never emptied, so rows from earlier cases stay too.
    keptRows.emplace_back(data);
    data->setStar(star);
    Card* c = Card::create();
    c->setCardData(data);
    c->setLevel(level);
    c->setAttack(attack);
    c->setHp(hp);
    f->setFriendCard(c);
    f->setFriendHelpCount(helps);
    return f;
}

// The two groups are sorted separately: even a friend better than every stranger stays behind
// them.
TEST_P(HelperOrders, SortTheShownStrangersAndTheFriendsApart)
{
    const HelperOrderRow& row = GetParam();
    ASSERT_TRUE(enter());
    StageModel* stage = StageModel::sharedStageModel();
    // The values contain ties on purpose: s-a and s-b share an attack of 300, s-b and s-c share
    // five stars and an hp of 700, so the second sort key is tested as well.
    stage->getStrangerList()->push(helperWith("s-a", 3, 20, 300, 900, 1));
    stage->getStrangerList()->push(helperWith("s-b", 5, 10, 300, 700, 4));
    stage->getStrangerList()->push(helperWith("s-c", 5, 30, 500, 700, 2));
    // Beyond the third: never shown, never sorted.
    stage->getStrangerList()->push(helperWith("s-d", 6, 90, 900, 990, 9));
    stage->getFriendList()->push(helperWith("f-a", 2, 10, 100, 100, 7));
    stage->getFriendList()->push(helperWith("f-b", 4, 10, 200, 50, 3));
    open("ChooseFriendLayer", "chooseFriendLayer.ccbi");
    auto* screen = current<ChooseFriendLayer>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getRowCount(), 5);
    // Called directly, so the order comes from the sort alone and not from the way the menu is
    // opened.
    screen->menuDelegate(row.entry);
    std::vector<std::string> shown;
    for (int k = 0; k < 5; ++k) shown.push_back(screen->helperAt(k)->getFriendId()->str());
    EXPECT_EQ(shown, row.order);
    // s-d beats the others on every key and would lead any order it took part in; it is still
    // fourth in the model's list.
    EXPECT_EQ(stage->getStrangerList()->at<Friend>(3)->getFriendId()->str(), "s-d");
}

// By stars, s-c and s-b tie at 5 and level 30 beats 10. By attack, s-c leads with 500 and s-b
// beats s-a on stars. By hp, s-a leads with 900, and s-b and s-c, equal in hp and stars, keep
// their list order. By helps the counts 4, 2, 1 decide.
INSTANTIATE_TEST_SUITE_P(Cases, HelperOrders,
                         ::testing::Values(HelperOrderRow{"starsThenLevel", 0, {"s-c", "s-b", "s-a", "f-b", "f-a"}},
                                           HelperOrderRow{"attackThenStars", 1, {"s-c", "s-b", "s-a", "f-b", "f-a"}},
                                           HelperOrderRow{"hpThenStars", 2, {"s-a", "s-b", "s-c", "f-a", "f-b"}},
                                           HelperOrderRow{"helpsThenStars", 3, {"s-b", "s-c", "s-a", "f-a", "f-b"}},
                                           HelperOrderRow{
                                               "anotherEntryOnlyReloads", 7, {"s-a", "s-b", "s-c", "f-a", "f-b"}}),
                         eng::test::RowName());

// --- the reinforcement choice's request and answer -----------------------------

TEST_F(GuideScreensTest, TheConfirmedChoiceBecomesTheReinforcementOnTheServersAnswer)
{
    ASSERT_TRUE(enter());
    Card* old = owned("pc-1");
    // The old card left its group, so nothing holds it once it is replaced.
    me()->getCardGroup()->getCardList()->removeFirst(old);
    // cards() delivers pc-1 unlocked. Locking it here makes the later check show that the replaced
    // card is released, not that it was never locked.
    old->setIsLock(true);
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    // The answer is scripted before the press, so the server has it ready when the request
    // arrives. The byte 1 means accepted.
    game.server().answer(105, Body().u8(1));
    post("guide15");
    // The answer is taken as it comes, not after frames that could have
    // dispatched it already.
    eng::Notifications::shared().post("guide16");
    EXPECT_EQ(request(105).body, std::string(Body().str("p-1").str("pc-3")));
    // Delivers the server's answer to the game; the model and the screen may only change after
    // this.
    ASSERT_TRUE(game.deliver());
    game.harness().advance(1.0);
    EXPECT_EQ(me()->getReinforceCard(), owned("pc-3"));
    // The lock moves with the role: the new reinforcement card gets it and the old one loses it.
    EXPECT_TRUE(owned("pc-3")->getIsLock());
    EXPECT_FALSE(old->getIsLock());
    EXPECT_NE(current<HomeLayer>(), nullptr);
}

TEST_F(GuideScreensTest, ARefusedChoiceChangesNothing)
{
    ASSERT_TRUE(enter());
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    // A result byte of 0 refuses the choice; the request itself is the same as in the accepted
    // case.
    game.server().answer(105, Body().u8(0));
    post("guide15");
    eng::Notifications::shared().post("guide16");
    ASSERT_TRUE(game.deliver());
    game.harness().advance(1.0);
    // pc-3 was marked on the screen, but the player's own data changes on acceptance only, so pc-1
    // keeps its place.
    EXPECT_EQ(me()->getReinforceCard(), owned("pc-1"));
    EXPECT_FALSE(owned("pc-3")->getIsLock());
    // The screen stays open after a refusal, where success would have led to the home screen.
    EXPECT_NE(current<ChooseReinforceLayer>(), nullptr);
}

TEST_F(GuideScreensTest, ConfirmingWithNothingMarkedSendsNothing)
{
    ASSERT_TRUE(enter());
    // The screen marks the current reinforcement card when it opens. Clearing it beforehand is
    // what leaves nothing marked.
    me()->setReinforceCard(nullptr);
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    post("guide16");
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(105).empty());
}

// Columns: the title menu's entry, the order of the cards after the
// reinforcement card.
struct OrderRow {
    std::string name;
    int entry;
    std::vector<std::string> order;
};

class ReinforcementOrders : public GuideScreensFixture, public ::testing::TestWithParam<OrderRow> {};

TEST_P(ReinforcementOrders, KeepTheReinforcementCardFirst)
{
    const OrderRow& row = GetParam();
    // Starts from the common row and overwrites only the figures the orders compare; everything
    // else keeps its default.
    auto sized = [](const char* id, int cardId, int level, int attack, int hp, int createTime) {
        CardRow c = card(id, cardId, createTime);
        c.level = level;
        c.attack = attack;
        c.hp = hp;
        return c;
    };
    // A is four-star, B and C five-star.
    ASSERT_TRUE(game.enterGame(RoleRow(), {sized("pc-1", 1001, 1, 100, 100, 1), sized("A", 1004, 30, 500, 900, 5),
                                           sized("B", 1002, 30, 500, 800, 9), sized("C", 1003, 10, 700, 900, 7)}));
    open("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    auto* screen = current<ChooseReinforceLayer>();
    ASSERT_NE(screen, nullptr);
    // Sorting happens on the open screen, so the rows are rebuilt while pc-1 is marked, which the
    // last check of this test depends on.
    screen->menuDelegate(row.entry);
    std::vector<std::string> shown;
    for (eng::Object* c : *screen->getCards()) shown.push_back(static_cast<Card*>(c)->getPlayerCardId()->str());
    std::vector<std::string> expected{"pc-1"};
    expected.insert(expected.end(), row.order.begin(), row.order.end());
    EXPECT_EQ(shown, expected);
    // The chosen card's mark follows it.
    EXPECT_TRUE(marked(screen, owned("pc-1")));
}

// Ties decide most rows. Attack: C has 700, then B and A tie at 500 and B has more stars. Hp: C
// and A tie at 900 and C has more stars, then B with 800. Level: B and A tie at 30 and 1002 comes
// before 1004. Newest: creation times 9, 7, 5.
INSTANTIATE_TEST_SUITE_P(Cases, ReinforcementOrders,
                         ::testing::Values(OrderRow{"stars", 0, {"B", "C", "A"}},
                                           OrderRow{"attackThenStars", 1, {"C", "B", "A"}},
                                           OrderRow{"hpThenStars", 2, {"C", "A", "B"}},
                                           OrderRow{"levelThenCardId", 3, {"B", "A", "C"}},
                                           OrderRow{"newest", 4, {"B", "C", "A"}}),
                         eng::test::RowName());

// Columns: whether the tutorial overlay is up, the hero already chosen,
// the order of the hero picker's cards.
struct HeroOrderRow {
    std::string name;
    bool tutorialUp;
    // Null means that no hero has been chosen yet, and the picker must then open without a choice.
    const char* hero;
    std::vector<std::string> order;
};

class HeroPickerOrders : public GuideScreensFixture, public ::testing::TestWithParam<HeroOrderRow> {};

TEST_P(HeroPickerOrders, LeaveOutCardsAtTheirCap)
{
    const HeroOrderRow& row = GetParam();
    // This local list hides the fixture's owned(), which is why the calls below are written with
    // this->.
    std::vector<CardRow> owned = cards();
    // Level 10 is the cap of a card never evolved: it cannot grow.
    CardRow capped = card("pc-cap", 1006, 60);
    // With creation time 60 this would be the newest card and lead the tutorial's order, so its
    // absence from every expected list is the effect of the cap.
    capped.level = 10;
    owned.push_back(capped);
    ASSERT_TRUE(game.enterGame(RoleRow(), owned));
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // The reset comes before setHero; the other way round it would drop the hero just set.
    model->reset();
    if (row.hero != nullptr) model->setHero(this->owned(row.hero));
    // The overlay has to be up before the picker opens, because the picker takes its order from
    // that state.
    if (row.tutorialUp) {
        GuideSceneData* scene = GuideSceneData::create();
        scene->setSceneId(78);
        scene->setTalkList(eng::List::create());
        ConfigDataModel::shareConfigDataModel()->getGuideSceneDict()->set(78, scene);
        GuideModel::sharedGuideModel()->setGuideTag(78);
        ASSERT_TRUE(main()->showGuideLayer());
    }
    open("UpgradeHeroSelectLayer", "upgradeHeroSelectLayer.ccbi");
    auto* screen = current<UpgradeHeroSelectLayer>();
    ASSERT_NE(screen, nullptr);
    std::vector<std::string> shown;
    for (eng::Object* c : *screen->getCards()) shown.push_back(static_cast<Card*>(c)->getPlayerCardId()->str());
    EXPECT_EQ(shown, row.order);
    // A hero chosen earlier is also the picker's starting choice, not only its first row.
    EXPECT_EQ(screen->getChosenCard(), row.hero != nullptr ? this->owned(row.hero) : nullptr);
}

// Without the tutorial the lock puts 1005 first, then come the five-star 1001 and 1002, the
// four-star 336 and 1004, and last 206, which has no config row. With pc-2 as hero, only that card
// moves to the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroPickerOrders,
    ::testing::Values(
        HeroOrderRow{"lockedFirstThenStars", false, nullptr, {"pc-lock", "pc-1", "pc-3", "pc-336", "pc-2", "pc-206"}},
        HeroOrderRow{
            "newestFirstUnderTheTutorial", true, nullptr, {"pc-336", "pc-206", "pc-3", "pc-2", "pc-1", "pc-lock"}},
        HeroOrderRow{"theChosenHeroFirst", false, "pc-2", {"pc-2", "pc-lock", "pc-1", "pc-3", "pc-336", "pc-206"}}),
    eng::test::RowName());

// --- the sale ------------------------------------------------------------------

// Columns: the guide tag when the answer arrives, the answer's result byte,
// the tag after it, whether the card was sold.
struct SaleRow {
    std::string name;
    int tagBefore;
    // 1 means sold and is followed by the silver earned; 0 means refused and carries no amount.
    int result;
    int tagAfter;
    bool sold;
};

class SaleAnswers : public GuideScreensFixture, public ::testing::TestWithParam<SaleRow> {};

TEST_P(SaleAnswers, MoveTheTutorialFromStep50To53)
{
    const SaleRow& row = GetParam();
    ASSERT_TRUE(enter());
    GuideModel* guide = GuideModel::sharedGuideModel();
    // The step is set in the model without showing the overlay: the answer's handling depends on
    // the tag alone.
    guide->setGuideTag(row.tagBefore);
    // Raised beforehand so that the check after the answer can see whether it was lowered.
    guide->setIsNextLayerShowNothing(true);
    open("SellCardLayer", "sellCardLayer.ccbi");
    // Scripted before the presses so that the answer is waiting for the request. The amount is
    // sent only with a sale.
    game.server().answer(107, row.result == 1 ? std::string(Body().u8(1).i32(300)) : std::string(Body().u8(0)));
    post("guide37");
    post("guide38");
    ASSERT_NE(alert(), nullptr);
    // Stands for a press on the dialog's OK button, and this is what sends the request.
    alert()->onClickOK(nullptr);
    // Role id, a 16-bit count of cards, then one id for each card; here the count is 1 and pc-206
    // follows.
    EXPECT_EQ(request(107).body, std::string(Body().str("p-1").i16(1).str("pc-206")));
    ASSERT_TRUE(game.deliver());
    // The confirmation has gone.
    game.harness().advance(0.3);

    // A refusal at step 50 moves the tutorial to 53 just as a sale does, so the player is not held
    // at a step whose press has been used up.
    EXPECT_EQ(guide->getGuideTag(), row.tagAfter);
    // The flag is lowered only when the answer finds the tutorial at the waiting step; at any
    // other step the value set above survives.
    EXPECT_EQ(guide->getIsNextLayerShowNothing(), row.tagBefore != SellCardLayer::kGuideStepWaiting);
    EXPECT_EQ(owned("pc-206") == nullptr, row.sold);
    // Checked beside the lookup by id, because the card must leave the player's list as well as
    // the dictionary: 6 - 1 = 5.
    EXPECT_EQ(me()->getCardList()->size(), row.sold ? 5u : 6u);
    auto* screen = current<SellCardLayer>();
    ASSERT_NE(screen, nullptr);
    if (!row.sold) {
        EXPECT_EQ(alert(), nullptr);
        // After a refusal the card stays marked, so the player can confirm again without choosing
        // anew.
        EXPECT_EQ(screen->getSelectedList()->size(), 1u);
        return;
    }
    EXPECT_EQ(screen->getSelectedList()->size(), 0u);
    // A new dialog: the confirmation was closed by its OK, and this one reports the result.
    ASSERT_NE(alert(), nullptr);
    // The amount shown is the 300 from the server's answer, not a sum worked out from the cards'
    // prices.
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_1") + "300");
    // The result's OK leads back to the team screen without a second sale.
    alert()->onClickOK(nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(current<CardGroupLayer>(), nullptr);
    ASSERT_TRUE(game.flushRequests());
    // Still one request after the second OK, which shows that the result dialog's button does not
    // repeat the sale.
    EXPECT_EQ(game.requestsOf(107).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaleAnswers,
                         ::testing::Values(SaleRow{"soldAtStep50", 50, 1, 53, true},
                                           SaleRow{"refusedAtStep50", 50, 0, 53, false},
                                           SaleRow{"soldAtAnotherStep", 49, 1, 49, true}),
                         eng::test::RowName());

// Runs one screen through a refusal and then a sale, to show that the first attempt leaves nothing
// behind that blocks the second.
TEST_F(GuideScreensTest, ARefusedSaleIsSentAgainOnTheNextConfirmation)
{
    ASSERT_TRUE(enter());
    open("SellCardLayer", "sellCardLayer.ccbi");
    game.server().answer(107, Body().u8(0));
    post("guide37");
    post("guide38");
    alert()->onClickOK(nullptr);
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.3);
    auto* screen = current<SellCardLayer>();
    ASSERT_NE(screen, nullptr);
    // The counter is back at 0 after the refusal; left raised, the next OK would be taken for the
    // one that leaves the screen.
    EXPECT_EQ(screen->getSaleSent(), 0);
    // The second confirmation sells for real instead of leaving unsold.
    game.server().clearScript();
    // The old script is cleared first so that the refusal cannot answer the second request too.
    game.server().answer(107, Body().u8(1).i32(120));
    // Only guide38 is posted again, because the refused sale left pc-206 marked.
    post("guide38");
    ASSERT_NE(alert(), nullptr);
    alert()->onClickOK(nullptr);
    // Index 1 is the second request. Its body equals the first one's, so the selection came
    // through the refusal unchanged.
    EXPECT_EQ(request(107, 1).body, std::string(Body().str("p-1").i16(1).str("pc-206")));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(0.3);
    // The screen stays until the result dialog is confirmed, and it is the same object as before
    // the refusal.
    EXPECT_EQ(current<SellCardLayer>(), screen);
    EXPECT_EQ(owned("pc-206"), nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo("alert_info_1") + "120");
    alert()->onClickOK(nullptr);
    game.harness().advance(1.0);
    EXPECT_NE(current<CardGroupLayer>(), nullptr);
    ASSERT_TRUE(game.flushRequests());
    // One refused and one accepted request, and none from the OK that closes the result.
    EXPECT_EQ(game.requestsOf(107).size(), 2u);
}

// --- pictures --------------------------------------------------------------------

// Columns: the screen and its layout, featured tournament players, the
// picture it asks for.
struct PictureRow {
    std::string name;
    const char* screen;
    const char* ccbi;
    // Decides the picture on the tournament screen: with 0 players it asks for 13, with 2 for 14.
    // The other screens use 0.
    int featured;
    int picture;
};

class ScreenPictures : public GuideScreensFixture, public ::testing::TestWithParam<PictureRow> {
protected:
    // Walks all children of the scene in place of stopping at the first match, so that two
    // pictures on top of each other are noticed. Gives null when none is up.
    GuidePicLayer* picture() const
    {
        GuidePicLayer* found = nullptr;
        int count = 0;
        for (eng::Node* child : main()->children()) {
            if (auto* p = dynamic_cast<GuidePicLayer*>(child)) {
                found = p;
                ++count;
            }
        }
        EXPECT_LE(count, 1);
        return found;
    }
    // The players are added before the screen opens, because the choice of picture is made on
    // opening.
    void openWithFeatured(const PictureRow& row)
    {
        eng::List* fives = FiveMonsterModel::sharedFiveMonsterModel()->getFives();
        for (int k = 0; k < row.featured; ++k) fives->push(Fives::create());
        open(row.screen, row.ccbi);
    }
    /// Logout as the settings screen does, then the login road again.
    [[nodiscard]] bool loginAgain()
    {
        // The second of frames that follows lets the change of scene finish before a new
        // connection is prepared.
        DailyModel::sharedDailyModel()->logoutGame(false);
        game.harness().advance(1.0);
        // The login needs a chosen server in the model. This one points at the fake server, whose
        // port is asked for at run time.
        Server* chosen = Server::create();
        chosen->setServerId(GameSession::kServerId);
        chosen->setServerName(eng::Text::create("Luoyang"));
        chosen->setServerIp(eng::Text::create("127.0.0.1"));
        chosen->setServerPort(game.server().port());
        chosen->setServerType(1);
        MainGameModel::sharedMainGameModel()->setServer(chosen);
        // Cleared first and filled afterwards; in the reverse order the login's answers would be
        // wiped before they are needed.
        game.server().clearScript();
        // The same role logs in again. That matters because the shown pictures are saved under the
        // role's id.
        game.scriptLoginRoad(RoleRow(), cards());
        if (!game.connect()) return false;
        game.sendDeviceLogin();
        // The login road has three answers, taken one at a time. A false from deliver() ends the
        // attempt, and the caller's ASSERT reports it.
        for (int answer = 0; answer < 3; ++answer) {
            if (!game.deliver()) return false;
        }
        game.harness().advance(1.0);
        // A main scene that exists but is not the running one does not count as logged in.
        return main() != nullptr && eng::SceneRunner::shared().runningScene() == main();
    }
};

TEST_P(ScreenPictures, AreShownOnceAcrossANewLogin)
{
    const PictureRow& row = GetParam();
    ASSERT_TRUE(enter());
    openWithFeatured(row);
    GuidePicLayer* shown = picture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getType(), row.picture);
    EXPECT_TRUE(shown->pictureNode(row.picture)->isVisible());
    // Fifteen slots of two characters, a digit and a space, with a space at the end as well.
    // Picture 2 sets index 2 * (2 - 1) = 2, so the text begins "0 1 0".
    std::string saved(30, ' ');
    for (int n = 1; n <= 15; ++n) saved[static_cast<std::size_t>(2 * (n - 1))] = n == row.picture ? '1' : '0';
    // Checked while the picture is still up: it counts as seen when it is shown, not when it is
    // closed.
    EXPECT_EQ(eng::Settings::shared().getString("GuidePic_p-1"), saved);
    // A touch closes the picture, so the logout starts from a scene without one.
    game.harness().step(game.harness().tap(30, 30));
    EXPECT_EQ(picture(), nullptr);

    ASSERT_TRUE(loginAgain());
    // Read before the screen opens again, so the flag cannot come from a second showing.
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsGuidePic(row.picture));
    // The same row is used, so the screen would ask for the same picture; only the remembered flag
    // keeps it away.
    openWithFeatured(row);
    EXPECT_EQ(picture(), nullptr);
}

// The tournament screen appears twice because its two pictures are remembered separately, each in
// its own slot of the saved text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPictures,
    ::testing::Values(PictureRow{"dungeonDetail", "StageInfoLayer", "stageInfoLayer.ccbi", 0, 2},
                      PictureRow{"tournamentWithoutPlayers", "FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi", 0,
                                 13},
                      PictureRow{"tournamentWithPlayers", "FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi", 2, 14},
                      PictureRow{"teamRoom", "FiveMonsterReadyLayer", "fiveMonsterReadyLayer.ccbi", 0, 15}),
    eng::test::RowName());

}  // namespace
