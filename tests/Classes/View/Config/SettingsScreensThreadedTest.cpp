// The settings screens after a real login against the fake game server:
// the catalogue asked for with 108 and drawn from its answer, the account
// binding and its answer 31, and the reinforcement choice's 105 with its
// help page.
#include <gtest/gtest.h>

#include <string>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardHeadNode.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Config/CardBookNode.h"
#include "View/Config/ConfigBindLayer.h"
#include "View/Config/ConfigCardBookLayer.h"
#include "View/Config/ConfigLayer.h"
#include "View/Home/ChooseReinforceLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/HelpData.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "scenes/MainMenuController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/LJUserDelegate.h"

namespace {

using eng::test::Body;

// Runs the settings screens in a session logged in to the fake server, from the tap on a row
// through the request and its answer to what the screen then draws. The helpers fix the order the
// tests rely on: the answer is registered, the row touched, the sent body compared, the answer
// delivered, and a second let pass for the slide. Screens are looked up afresh after each change,
// as a slide puts a new one in place. Binding answers skip the server and are posted straight to
// the notification centre.
class SettingsScreensTest : public ::testing::Test {
protected:
    // The main controller is fetched only once the login has succeeded, and a failure of either
    // ends the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        main = MainGameController::sharedMainGameController();
        ASSERT_NE(main, nullptr);
    }
    /// The body of the first request of `command` the server got.
    std::string sentBody(short command)
    {
        // A request that never comes is recorded as a failure without ending the test, and the
        // empty string returned then fails the caller's comparison too. Later requests of the same
        // command are not looked at.
        EXPECT_TRUE(game.waitForCommand(command));
        const auto requests = game.requestsOf(command);
        return requests.empty() ? std::string() : requests.front().body;
    }
    // Null means that no alert is open or that the node with this tag is of another type: the help
    // page uses the same tag and is not found here.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main->childByTag(BaseController::kAlertTag)); }
    static std::string alertText(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }

    /// The card book of the configuration: config cards 1001 to 1012 in
    /// reverse card order.
    eng::List* twelveCardBook()
    {
        // Filling the list backwards lets a test tell a sorted copy from the list itself. The
        // caller gets the very list handed to the configuration, so it can check that its order
        // was left alone.
        ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
        eng::List* book = eng::List::create();
        for (int cardId = 1012; cardId >= 1001; --cardId) book->push(config->getCardData(cardId));
        config->setCardBookArr(book);
        return book;
    }
    /// Opens the settings list, asks for the catalogue answered by `answer`
    /// and waits for the catalogue.
    ConfigCardBookLayer* openCatalogue(const std::string& answer)
    {
        main->changeLayerToConfig();
        game.harness().advance(1.0);
        auto* list = eng::test::shown<ConfigLayer>();
        EXPECT_NE(list, nullptr);
        if (list == nullptr) return nullptr;
        // The answer has to be in place before the row is touched, since the touch sends the
        // request.
        game.server().answer(kCmdCardBook, answer);
        list->touchRow("config_1");
        // The request carries one string and nothing else.
        EXPECT_EQ(sentBody(kCmdCardBook), std::string(Body().str("p-1")));
        // The catalogue opens on the answer and not on the tap, so the answer is delivered first
        // and the slide gets its second afterwards. The result is null if another screen is
        // showing by then.
        EXPECT_TRUE(game.deliver());
        game.harness().advance(1.0);
        return eng::test::shown<ConfigCardBookLayer>();
    }
    /// The current screen slides over to the screen `name`.
    void switchTo(const char* name, const char* ccbi)
    {
        // A failed ASSERT in here leaves only this helper, so callers check the screen they get
        // for themselves.
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        ASSERT_NE(screen, nullptr);
        screen->changeLayerWithAction(name, ccbi);
        game.harness().advance(1.0);
    }
    // Answers null for a row the table is not showing and for a cell whose content is not a card
    // book row.
    static CardBookNode* row(ConfigCardBookLayer* book, int index)
    {
        eng::TableCell* cell = book->tableView()->visibleCell(index);
        return cell != nullptr ? dynamic_cast<CardBookNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    // A head's position is given in its parent's coordinates, so the parent does the conversion.
    static eng::Point worldOf(CardHeadNode* head) { return head->parent()->localToWorld(head->position()); }

    eng::test::GameSession game;
    MainGameController* main = nullptr;
};

TEST_F(SettingsScreensTest, TheCatalogueLightsTheCardsOfAnswer108InRowsOfFive)
{
    eng::List* book = twelveCardBook();
    // The answer is a 16-bit count followed by that many 32-bit card ids.
    ConfigCardBookLayer* screen = openCatalogue(Body().i16(2).i32(1003).i32(1012));
    ASSERT_NE(screen, nullptr);
    eng::Map* lit = MainGameModel::sharedMainGameModel()->getLightCardDict();
    EXPECT_EQ(lit->size(), 2u);
    EXPECT_TRUE(lit->has(1003));
    EXPECT_TRUE(lit->has(1012));

    // The screen sorts its own copy; the configuration's array stays.
    EXPECT_EQ(static_cast<CardData*>(book->at(0))->getCardId(), 1012);
    EXPECT_EQ(static_cast<CardData*>(screen->getCardArr()->at(0))->getCardId(), 1001);
    // Twelve cards in rows of five make 5 + 5 + 2, so three rows with two heads in the last.
    EXPECT_EQ(screen->numberOfCellsInTableView(screen->tableView()), 3);
    EXPECT_EQ(screen->cellSizeForTable(screen->tableView()), eng::Size(320, 60));
    EXPECT_EQ(screen->onClickHelp(), 10);

    // Row 2 starts at sorted index 10, which is card 1011, with 1012 beside it. Heads stand 62
    // apart from x = 36, so the second is at 98. Only 1012 was in the answer, so 1011 stays
    // masked.
    CardBookNode* last = row(screen, 2);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(last->childCount(), 2u);
    EXPECT_FLOAT_EQ(last->headAt(0)->positionX(), 36);
    EXPECT_FLOAT_EQ(last->headAt(1)->positionX(), 98);
    EXPECT_FLOAT_EQ(last->headAt(1)->positionY(), 28);
    EXPECT_EQ(last->headAt(0)->getCardData()->getCardId(), 1011);
    EXPECT_TRUE(last->headAt(0)->getIsMaskInBook());
    EXPECT_FALSE(last->headAt(1)->getIsMaskInBook());
    CardBookNode* first = row(screen, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->childCount(), 5u);
    // Index 2 of the first row is card 1003, the other id in the answer.
    EXPECT_FALSE(first->headAt(2)->getIsMaskInBook());
    EXPECT_FLOAT_EQ(first->headAt(4)->positionX(), 36 + 4 * 62);

    // A lit head opens its card's detail.
    last->click(worldOf(last->headAt(1)));
    auto* detail = dynamic_cast<CardDetailLayer*>(main->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(SettingsScreensTest, AnEmptyAnswer108MasksEveryHeadAndATapOnOneAlerts)
{
    twelveCardBook();
    // An entry left from before, so that the size of 0 below shows the empty answer clearing the
    // old ids and not just adding none.
    MainGameModel::sharedMainGameModel()->getLightCardDict()->set(1001, eng::Text::create("true"));
    ConfigCardBookLayer* screen = openCatalogue(Body().i16(0));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getLightCardDict()->size(), 0u);
    for (int r = 0; r < 3; ++r) {
        CardBookNode* node = row(screen, r);
        ASSERT_NE(node, nullptr);
        // The last row has two heads and the others five, so the loop goes by the row's own child
        // count.
        for (std::size_t k = 0; k < node->childCount(); ++k) {
            EXPECT_TRUE(node->headAt(static_cast<int>(k))->getIsMaskInBook());
        }
    }
    CardBookNode* first = row(screen, 0);
    // Between two heads nothing is hit.
    first->click(first->localToWorld(eng::Point(95, 28)));
    EXPECT_EQ(alert(), nullptr);
    first->click(worldOf(first->headAt(0)));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_info_65"));
    // A masked head gives the alert in place of the detail, so both are checked.
    EXPECT_EQ(main->childByTag(BaseController::kCardDetailTag), nullptr);
}

TEST_F(SettingsScreensTest, ATapThroughTheTouchDispatcherReachesTheHeadItEndsOn)
{
    twelveCardBook();
    ConfigCardBookLayer* screen = openCatalogue(Body().i16(1).i32(1002));
    ASSERT_NE(screen, nullptr);
    CardBookNode* first = row(screen, 0);
    ASSERT_NE(first, nullptr);
    // A masked head first, then the lit one beside it.
    eng::test::Harness& h = game.harness();
    // This goes through the real touch path and not through click(). The offset of 10 on each axis
    // puts the finger inside the head and off its origin.
    h.step(h.tap(worldOf(first->headAt(0)) + eng::Point(10, 10)));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_info_65"));
    // The first alert is taken away so that the null check at the end speaks for the second tap
    // alone.
    alert()->detach();
    const eng::Point lit = worldOf(first->headAt(1)) + eng::Point(10, 10);
    h.step(h.tap(lit));
    // The screen keeps the point where the touch ended, and that point decides which head is
    // opened.
    EXPECT_EQ(screen->getLastTouchPoint(), lit);
    EXPECT_NE(main->childByTag(BaseController::kCardDetailTag), nullptr);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(SettingsScreensTest, ACatalogueAnswerCutInItsListKeepsTheIdsBeforeTheCut)
{
    twelveCardBook();
    // The count promises three ids, but after 1002 and 1004 one byte is left where an id needs
    // four. The two whole ids are kept and the catalogue still opens.
    ConfigCardBookLayer* screen = openCatalogue(std::string(Body().i16(3).i32(1002).i32(1004)) + "\x07");
    ASSERT_NE(screen, nullptr);
    eng::Map* lit = MainGameModel::sharedMainGameModel()->getLightCardDict();
    EXPECT_EQ(lit->size(), 2u);
    EXPECT_TRUE(lit->has(1004));
}

TEST_F(SettingsScreensTest, ConfirmedLogoutLogsTheChannelOutAndEndsTheSession)
{
    main->changeLayerToConfig();
    game.harness().advance(1.0);
    auto* list = eng::test::shown<ConfigLayer>();
    ASSERT_NE(list, nullptr);
    LJUserDelegate* listener = LJUserDelegate::sharedLJUserDelegate();
    // Both flags start as true, so finding them false afterwards shows that the confirmed logout
    // cleared them.
    listener->setReloginOnLogout(true);
    listener->setLogoutToTitle(true);
    // Earlier channel calls are dropped, so the counts below cover this logout alone.
    eng::FakeChannelSdk::headless().clearCalls();
    // The row only asks. The channel hears nothing until OK is clicked on the alert.
    list->touchRow("config_3");
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_info_21"));
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("logout"), 0u);
    alert()->onClickOK(nullptr);
    ASSERT_EQ(eng::FakeChannelSdk::headless().count("logout"), 1u);
    EXPECT_EQ(eng::FakeChannelSdk::headless().calls().back().text, "");
    EXPECT_FALSE(listener->getReloginOnLogout());
    EXPECT_FALSE(listener->getLogoutToTitle());
    EXPECT_EQ(MainGameModel::currentMainGameModel(), nullptr);
    // The change of scene takes time, and the running scene is asked for from the harness because
    // `main` is the one being left.
    game.harness().advance(1.0);
    EXPECT_NE(dynamic_cast<MainMenuController*>(game.harness().runningScene()), nullptr);
}

// Columns: the role's bind type, the text key and icon frame it shows
// (empty: the binding items are listed instead).
struct BindRow {
    std::string name;
    int bindType;
    std::string textKey;
    std::string icon;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which
// SettingsScreensTest already brings.
class BindTypes : public SettingsScreensTest, public ::testing::WithParamInterface<BindRow> {};

TEST_P(BindTypes, ShowTheBoundAccountOrTheItems)
{
    const BindRow& row = GetParam();
    // The icon's frame and the role's bind type are both set before the screen opens, so that they
    // are there when it builds its content.
    if (!row.icon.empty())
        eng::SpriteFrames::shared().add(eng::Frame::create("head_bg.png", eng::Rect(0, 0, 48, 48)), row.icon);
    MainGameModel::sharedMainGameModel()->getPlayer()->setBindType(row.bindType);
    switchTo("ConfigBindLayer", "configBindLayer.ccbi");
    game.harness().advance(1.0);
    auto* screen = eng::test::shown<ConfigBindLayer>();
    ASSERT_NE(screen, nullptr);
    const int rows = screen->numberOfCellsInTableView(screen->tableView());
    // An unbound role gets one row for each entry of the configuration's bind list, with the
    // account text and icon hidden. The test ends here for that case.
    if (row.textKey.empty()) {
        EXPECT_EQ(rows, static_cast<int>(ConfigDataModel::shareConfigDataModel()->getBindList()->size()));
        EXPECT_GT(rows, 0);
        EXPECT_FALSE(screen->_bindInfo->isVisible());
        EXPECT_FALSE(screen->_bindNode->isVisible());
        return;
    }
    // For a bound role the list is empty and the text and icon take its place.
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(screen->_bindInfo->isVisible());
    EXPECT_TRUE(screen->_bindNode->isVisible());
    EXPECT_EQ(screen->_bindInfo->text(), ConfigDataModel::shareConfigDataModel()->getText(row.textKey.c_str()));
    EXPECT_EQ(screen->_snsIcon->frameName(), row.icon);
}

INSTANTIATE_TEST_SUITE_P(Cases, BindTypes,
                         ::testing::Values(BindRow{"unbound", 0, "", ""},
                                           BindRow{"sina", 2, "text_info_30", "login_sina.png"},
                                           BindRow{"tencent", 3, "text_info_31", "login_tencent.png"},
                                           BindRow{"facebook", 6, "text_info_59", "login_fb.png"},
                                           BindRow{"twitter", 7, "text_info_60", "login_twitter.png"},
                                           BindRow{"ids", 11, "text_info_63", "login_ids.png"}),
                         eng::test::RowName());

TEST_F(SettingsScreensTest, ASuccessfulBindingKeepsTheRoleBindTypeUnlessOneWasPending)
{
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    me->setBindType(6);
    switchTo("ConfigBindLayer", "configBindLayer.ccbi");
    game.harness().advance(1.0);
    auto* screen = eng::test::shown<ConfigBindLayer>();
    ASSERT_NE(screen, nullptr);
    eng::Notifications& centre = eng::Notifications::shared();
    // An answer of 0 means the binding failed and brings up no alert.
    centre.post(commandName(kCmdBindResult), eng::Text::create(Body().u8(0)));
    EXPECT_EQ(alert(), nullptr);
    centre.post(commandName(kCmdBindResult), eng::Text::create(Body().u8(1)));
    // No bind type is pending yet, so a success shows its alert and leaves the role at 6.
    EXPECT_EQ(me->getBindType(), 6);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_info_18"));
    alert()->detach();
    // With 3 pending, the same answer now changes the role's type from 6 to 3.
    screen->setPendingBindType(3);
    centre.post(commandName(kCmdBindResult), eng::Text::create(Body().u8(1)));
    EXPECT_EQ(me->getBindType(), 3);
}

TEST_F(SettingsScreensTest, TheReinforcementChoiceSends105AndOffersHelpPage11)
{
    // The page is put into the configuration under the id that the screen's onClickHelp returns,
    // 11, so the title bar's help click has something to show.
    auto* help = HelpData::create();
    help->setId(11);
    help->setTitle(eng::Text::create("Reinforcements"));
    help->setDesc(eng::Text::create("Lend one card."));
    ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->set(11, help);
    switchTo("ChooseReinforceLayer", "chooseReinforceLayer.ccbi");
    game.harness().advance(1.0);
    auto* screen = eng::test::shown<ChooseReinforceLayer>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->onClickHelp(), 11);
    main->getTitleLayer()->onClickHelp(nullptr);
    auto* page = dynamic_cast<PreviewInfoLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_titleLabel2->text(), "Reinforcements");
    // The page sits under the alert tag, so it is taken away before the test goes on with the
    // choice.
    page->detach();

    // The test goes on only if a card is chosen once guide step 15 has been posted.
    eng::Notifications::shared().post(guideStepName(15));
    Card* chosen = screen->getChosenCard();
    ASSERT_NE(chosen, nullptr);
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    // The chosen card has to differ from the current reinforcement, or the check after the answer
    // would pass without a change.
    ASSERT_NE(chosen, me->getReinforceCard());
    game.server().answer(kCmdSetAid, Body().u8(1));
    screen->onClickRight();
    // The body is the string p-1 followed by the chosen card's own id as a string, not its config
    // id.
    EXPECT_EQ(sentBody(kCmdSetAid), std::string(Body().str("p-1").str(chosen->getPlayerCardId()->str())));
    ASSERT_TRUE(game.deliver());
    // The new reinforcement and its lock are checked once the answer of 1 has been delivered, and
    // the home screen after another second for the slide.
    EXPECT_EQ(me->getReinforceCard(), chosen);
    EXPECT_TRUE(chosen->getIsLock());
    game.harness().advance(1.0);
    EXPECT_NE(eng::test::shown<HomeLayer>(), nullptr);
}

}  // namespace
