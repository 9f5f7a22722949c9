// The tournament's line-up choice, encouragement popup and charm shop in a
// session logged in as "p-1" against the fake game server: the list's order
// and marks, the five-card cap, the save (658) with the server's result, the
// encourage offers and attempts (662), and the charm purchases (698) with
// what they change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/BaseLayer.h"
#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/FiveMonster/FiveMonsterChooseCardLayer.h"
#include "View/FiveMonster/FiveMonsterEncourageLayer.h"
#include "View/FiveMonster/FiveMonsterMainLayer.h"
#include "View/FiveMonster/FiveMonsterReadyLayer.h"
#include "View/FiveMonster/FiveMonsterShopLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/ShopNode.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Five/Fives.h"
#include "models/FiveEnhanceData.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/Shop/MysteryShopItem.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/PkRecords.h"
#include "support/game/Records.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

// Config cards of three stars.
constexpr int kThreeStarLow = 1014;
// Higher config id than kThreeStarLow at the same star count, so sorting by card id puts it
// behind.
constexpr int kThreeStarHigh = 1019;

// The tests seed this shared model before a screen opens and read it again after an answer.
FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

CardRow cardOf(const std::string& id, int cardId)
{
    CardRow row;
    row.playerCardId = id;
    row.cardId = cardId;
    return row;
}

/// A card as the line-up answer carries it: its own object, not the role's.
Card* lineUpCard(const std::string& id, bool locked)
{
    Card* card = Card::create();
    card->setPlayerCardId(eng::Text::create(id));
    card->setIsLock(locked);
    return card;
}

// One team entry. The role's own entry goes in second throughout these tests, which is why they
// read it back at index 1.
Fives* member(const std::string& id, int encourage)
{
    Fives* mate = Fives::create();
    mate->setRoleID(eng::Text::create(id));
    mate->setEncourage(encourage);
    return mate;
}

// Keeps the list's order. The cast is unchecked, so the list must hold cards and nothing else.
std::vector<std::string> idsOf(const eng::List* cards)
{
    std::vector<std::string> ids;
    for (eng::Object* entry : *cards) ids.push_back(static_cast<Card*>(entry)->getPlayerCardId()->str());
    return ids;
}

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

// Session helpers shared by the three groups of tests. It is not a gtest fixture itself, so each
// group derives from it and from ::testing::Test and must call enter and leave on its own.
class FiveSession {
protected:
    // The assertion in here returns from this helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void enter(const std::vector<CardRow>& cards = eng::test::GameSession::defaultCards())
    {
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
        game.harness().advance(0.5);
        // Switched on after the login has settled, so that postCount speaks of the test's own
        // steps. The notification centre is shared, hence the switch back in leave.
        eng::Notifications::shared().setRecording(true);
    }
    void leave() { eng::Notifications::shared().setRecording(false); }
    template <class T>
    T* open(const char* name, const char* ccbi, const char* what)
    {
        // Screens are changed through the current layer, as the game does it; if that is no
        // BaseLayer the caller gets null and its own ASSERT_NE reports it.
        auto* screen = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(game.harness(), what);
    }
    // Queues the message and then delivers it, so the screen's reaction can be checked right after
    // a true result.
    [[nodiscard]] bool push(short command, const std::string& body)
    {
        game.server().push(command, body);
        return game.deliver();
    }
    // Body of the newest request of this command. The placeholder makes a missing request fail as
    // a readable mismatch and keeps back() off an empty list.
    std::string sentBody(short command)
    {
        if (!game.waitForCommand(command)) return "<not sent>";
        return game.requestsOf(command).back().body;
    }
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    }
    // An empty string stands for no alert, which lets the parameter tables use "" for that case.
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : std::string(); }
    // Sends the text through getAlertInfo too, because the expected string has to match what the
    // box holds after that step.
    static std::string alertOf(const char* key)
    {
        return ConfigDataModel::shareConfigDataModel()->getAlertInfo(text(key));
    }
    static TitleLayer* bar() { return eng::test::mainScene()->getTitleLayer(); }
    static Player* me() { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    static Card* own(const std::string& id) { return me()->getCardDict()->get<Card>(id); }

    eng::test::GameSession game;
};

// --- the line-up choice -------------------------------------------------------

class FiveChooseCard : public FiveSession, public ::testing::Test {
protected:
    // Runs after a failed assertion too, so recording does not stay on for the next test.
    void TearDown() override { leave(); }
    /// The role's team with the role in it, the line-up `lineUp` (locked
    /// copies), then the screen.
    FiveMonsterChooseCardLayer* openWith(const std::vector<std::string>& lineUp)
    {
        // Team and line-up go into the model before the screen opens, since the screen builds its
        // list and marks from them. The other member comes first, so code that took the first
        // entry for the role's would be noticed.
        five()->getTeamMate()->push(member("other", 0));
        five()->getTeamMate()->push(member("p-1", 0));
        for (const std::string& id : lineUp) five()->getMyCards()->push(lineUpCard(id, true));
        return open<FiveMonsterChooseCardLayer>("FiveMonsterChooseCardLayer", "fiveMonsterChooseCardLayer.ccbi",
                                                "the line-up choice");
    }
    static eng::TableView* table(FiveMonsterChooseCardLayer* screen)
    {
        return screen->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
    }
    static SelectUnitNode* rowAt(FiveMonsterChooseCardLayer* screen, int idx)
    {
        // A row without a visible cell gives null, as does a cell whose tagged child is of another
        // type.
        eng::TableCell* cell = table(screen)->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<SelectUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    /// The rows whose mark shows, by player card id.
    static std::vector<std::string> markedIds(FiveMonsterChooseCardLayer* screen)
    {
        std::vector<std::string> ids;
        // Goes down the table, so the ids come in row order and not in the order of choosing. Rows
        // without a visible cell are passed over and their marks go unreported.
        for (int k = 0; k < table(screen)->cellCount(); ++k) {
            SelectUnitNode* row = rowAt(screen, k);
            if (row != nullptr && row->getSelected()->isVisible())
                ids.push_back(row->getTheCard()->getPlayerCardId()->str());
        }
        return ids;
    }
    void tapBar(FiveMonsterChooseCardLayer* screen, int idx)
    {
        ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), screen, idx)) << idx;
    }
    static bool saveEnabled() { return bar()->_rightMenuItem->isEnabled(); }
};

TEST_F(FiveChooseCard, ThreeStarCardsByCardIdWithTheLineUpFirstInLineUpOrder)
{
    // High and low cards alternate, so neither the player card ids nor the order of arrival gives
    // the expected list by chance. The line-up puts pc-5 (1019) before pc-2 (1014), which a sort
    // by card id would turn round.
    ASSERT_NO_FATAL_FAILURE(
        enter({cardOf("pc-1", kThreeStarHigh), cardOf("pc-2", kThreeStarLow), cardOf("pc-3", kThreeStarHigh),
               cardOf("pc-4", kThreeStarLow), cardOf("pc-5", kThreeStarHigh), cardOf("pc-6", kThreeStarLow)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-5", "pc-2"});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(bar()->_titleLabel->text(), text("title_five_10"));
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), text("menu_8"));
    EXPECT_EQ(screen->getCandidateCount(), 6);
    const std::vector<std::string> listed = idsOf(screen->getCandidateList());
    ASSERT_EQ(listed.size(), 6u);
    EXPECT_EQ(listed[0], "pc-5");
    EXPECT_EQ(listed[1], "pc-2");
    std::vector<int> rest;
    // Compares config ids, not player card ids: pc-1 and pc-3 are high, pc-4 and pc-6 low, so the
    // rest must read 1014, 1014, 1019, 1019. The order between equal cards is left open here.
    for (std::size_t k = 2; k < listed.size(); ++k) rest.push_back(own(listed[k])->getCardId());
    EXPECT_EQ(rest, (std::vector<int>{kThreeStarLow, kThreeStarLow, kThreeStarHigh, kThreeStarHigh}));
    EXPECT_EQ(markedIds(screen), (std::vector<std::string>{"pc-5", "pc-2"}));
    // Only the answer changes the model.
    EXPECT_EQ(idsOf(five()->getMyCards()), (std::vector<std::string>{"pc-5", "pc-2"}));
}

TEST_F(FiveChooseCard, ASixthCardIsNeitherMarkedNorTouchesTheSaveButton)
{
    // Seven cards leave row 5 unmarked after the first five taps, with one more row behind it.
    std::vector<CardRow> cards;
    for (int k = 1; k <= 7; ++k) cards.push_back(cardOf("pc-" + std::to_string(k), kThreeStarLow));
    ASSERT_NO_FATAL_FAILURE(enter(cards));
    FiveMonsterChooseCardLayer* screen = openWith({});
    ASSERT_NE(screen, nullptr);
    for (int k = 0; k < 5; ++k) ASSERT_NO_FATAL_FAILURE(tapBar(screen, k));
    EXPECT_EQ(screen->getChosenList()->size(), 5u);
    EXPECT_TRUE(saveEnabled());
    // The button is turned off by hand: the refused tap must leave it so.
    bar()->setSwordEnable(false);
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 5));
    EXPECT_EQ(screen->getChosenList()->size(), 5u);
    EXPECT_FALSE(rowAt(screen, 5)->getSelected()->isVisible());
    EXPECT_FALSE(saveEnabled());
}

TEST_F(FiveChooseCard, UnmarkingEveryCardTurnsSaveOffAndMarkingOneTurnsItOn)
{
    ASSERT_NO_FATAL_FAILURE(
        enter({cardOf("pc-1", kThreeStarLow), cardOf("pc-2", kThreeStarLow), cardOf("pc-3", kThreeStarLow)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-3", "pc-1"});
    ASSERT_NE(screen, nullptr);
    // The rows are pc-3, pc-1, pc-2. This tap unmarks pc-3 and leaves one card, so saving stays
    // possible; the next one empties the choice.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 0));
    EXPECT_TRUE(saveEnabled());
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 1));
    EXPECT_TRUE(screen->getChosenList()->empty());
    EXPECT_TRUE(markedIds(screen).empty());
    EXPECT_FALSE(saveEnabled());
    // Marks pc-2, which was never in the line-up, to show that an emptied choice can be filled
    // again.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 2));
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(markedIds(screen), std::vector<std::string>{"pc-2"});
}

TEST_F(FiveChooseCard, ReturnLeadsToTheTeamRoomAndDropsTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(enter({cardOf("pc-1", kThreeStarLow), cardOf("pc-2", kThreeStarLow)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-1"});
    ASSERT_NE(screen, nullptr);
    // Row 1 is pc-2, so the edit holds two cards while the model still holds pc-1 alone.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 1));
    EXPECT_EQ(screen->getChosenList()->size(), 2u);
    bar()->onClickReturn(nullptr);
    EXPECT_NE(eng::test::arriveAt<FiveMonsterReadyLayer>(game.harness(), "the team room"), nullptr);
    EXPECT_EQ(idsOf(five()->getMyCards()), std::vector<std::string>{"pc-1"});
    EXPECT_FALSE(own("pc-2")->getIsLock());
    // Pending requests are flushed first; otherwise a save still waiting to go out would escape
    // the check for none.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdFiveChangeCards).empty());
}

TEST_F(FiveChooseCard, TheFilterKeepsTheLineUpLeading)
{
    ASSERT_NO_FATAL_FAILURE(
        enter({cardOf("pc-1", 1001), cardOf("pc-2", kThreeStarLow), cardOf("pc-3", 1004), cardOf("pc-4", 1015)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-4", "pc-2"});
    ASSERT_NE(screen, nullptr);
    screen->menuDelegate(0);
    SelectDiyLayer* dialog = nullptr;
    // The dialog is found by its type among the scene's children, because menuDelegate does not
    // hand it back here.
    for (eng::Node* child : eng::test::mainScene()->children()) {
        if (auto* found = dynamic_cast<SelectDiyLayer*>(child)) dialog = found;
    }
    ASSERT_NE(dialog, nullptr);
    // Star classes 1 to 3 off: the line-up's 1- and 3-star cards lead all the same.
    dialog->onClickStar1(nullptr);
    dialog->onClickStar2(nullptr);
    dialog->onClickStar3(nullptr);
    // The length is checked as a minimum, since the test makes no claim about whether pc-1 and
    // pc-3 pass the filter. The count must still agree with the list.
    const std::vector<std::string> listed = idsOf(screen->getCandidateList());
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(listed[0], "pc-4");
    EXPECT_EQ(listed[1], "pc-2");
    EXPECT_EQ(screen->getCandidateCount(), static_cast<int>(listed.size()));
    EXPECT_EQ(markedIds(screen), (std::vector<std::string>{"pc-4", "pc-2"}));
}

// Columns: the answer's body; whether the line-up is taken and the team room opens.
struct SaveRow {
    std::string name;
    std::string answer;
    bool taken;
};

class FiveChooseCardSave : public FiveChooseCard, public ::testing::WithParamInterface<SaveRow> {};

// Edits the line-up from pc-2, pc-3 to pc-2, pc-1, saves it and feeds in one of the answers. A
// taken answer must reach the model's line-up, the role's team entry and the locks together; a
// refused one must leave all of them as they were.
TEST_P(FiveChooseCardSave, SendsTheChosenIdsAndTakesTheLineUpOnlyWhenTheServerDoes)
{
    const SaveRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter({cardOf("pc-1", kThreeStarLow), cardOf("pc-2", kThreeStarLow),
                                   cardOf("pc-3", kThreeStarLow), cardOf("pc-4", kThreeStarLow)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-2", "pc-3"});
    ASSERT_NE(screen, nullptr);
    // The answer may replace the contents of the model's list, so the snapshot keeps the old card
    // objects at hand for the lock checks below.
    eng::Ref<eng::List> oldLineUp(five()->getMyCards()->snapshot());
    // pc-3 out (row 1), pc-1 in (row 2: pc-1, pc-4 follow by id).
    ASSERT_EQ(idsOf(screen->getCandidateList()), (std::vector<std::string>{"pc-2", "pc-3", "pc-1", "pc-4"}));
    // Unmarking a card does not move its row, so pc-1 is still at row 2 for the second tap.
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 1));
    ASSERT_NO_FATAL_FAILURE(tapBar(screen, 2));
    screen->onClickRight();
    // The body is the role id, a 16-bit count and the ids in order of choosing: pc-3 dropped out
    // and pc-1 joined at the end.
    EXPECT_EQ(sentBody(kCmdFiveChangeCards), std::string(Body().str("p-1").i16(2).str("pc-2").str("pc-1")));

    ASSERT_TRUE(push(kCmdFiveChangeCards, row.answer));
    // Index 1 is the role's own entry; index 0 is the other member, whose card list must stay
    // empty.
    Fives* mine = five()->getTeamMate()->at<Fives>(1);
    if (row.taken) {
        EXPECT_EQ(idsOf(five()->getMyCards()), (std::vector<std::string>{"pc-2", "pc-1"}));
        EXPECT_EQ(idsOf(mine->getCardList()), (std::vector<std::string>{"pc-2", "pc-1"}));
        EXPECT_TRUE(five()->getTeamMate()->at<Fives>(0)->getCardList()->empty());
        EXPECT_TRUE(oldLineUp->at<Card>(0)->getIsLock());   // pc-2 stays in
        EXPECT_FALSE(oldLineUp->at<Card>(1)->getIsLock());  // pc-3 left
        // pc-1 was not in the old line-up and has no copy there, so its lock is read from the
        // role's own card.
        EXPECT_TRUE(own("pc-1")->getIsLock());
        EXPECT_NE(eng::test::arriveAt<FiveMonsterReadyLayer>(game.harness(), "the team room"), nullptr);
    } else {
        EXPECT_EQ(idsOf(five()->getMyCards()), (std::vector<std::string>{"pc-2", "pc-3"}));
        EXPECT_TRUE(mine->getCardList()->empty());
        EXPECT_TRUE(oldLineUp->at<Card>(1)->getIsLock());
        EXPECT_FALSE(own("pc-1")->getIsLock());
        // No next screen has been named, and the second that follows gives a wrongly started
        // change time to show.
        EXPECT_EQ(screen->getLayerName(), nullptr);
        game.harness().advance(1.0);
        EXPECT_EQ(eng::test::shown<FiveMonsterChooseCardLayer>(), screen);
    }
}

// An answer without a body counts as a success; of these three, the explicit 0 alone keeps the old
// line-up.
INSTANTIATE_TEST_SUITE_P(Results, FiveChooseCardSave,
                         ::testing::Values(SaveRow{"done", Body().u8(1), true}, SaveRow{"refused", Body().u8(0), false},
                                           SaveRow{"withoutAResult", "", true}),
                         eng::test::RowName());

TEST_F(FiveChooseCard, SavingAnUnchangedLineUpStillSendsAndRelocksIt)
{
    ASSERT_NO_FATAL_FAILURE(enter({cardOf("pc-1", kThreeStarLow), cardOf("pc-2", kThreeStarLow)}));
    FiveMonsterChooseCardLayer* screen = openWith({"pc-2"});
    ASSERT_NE(screen, nullptr);
    // Holds the object itself, so the test can check that the same card is still in the line-up
    // afterwards and not an equal copy. As pc-2 is in both the old and the new line-up, it would
    // end up unlocked if releasing the old cards were the last step.
    eng::Ref<Card> kept(five()->getMyCards()->at<Card>(0));
    screen->onClickRight();
    EXPECT_EQ(sentBody(kCmdFiveChangeCards), std::string(Body().str("p-1").i16(1).str("pc-2")));
    ASSERT_TRUE(push(kCmdFiveChangeCards, Body().u8(1)));
    EXPECT_TRUE(kept->getIsLock());
    EXPECT_EQ(five()->getMyCards()->at<Card>(0), kept.get());
    EXPECT_NE(eng::test::arriveAt<FiveMonsterReadyLayer>(game.harness(), "the team room"), nullptr);
}

// --- the encouragement --------------------------------------------------------

/// Sets a field of an encourage row for one test and puts it back after.
class RowChange {
public:
    // The config rows are shared between tests, so a changed percentage would leak into later
    // ones. When the level has no row, both constructor and destructor do nothing.
    RowChange(int level, int goldPercent) : row_(ConfigDataModel::shareConfigDataModel()->getFiveEnhanceData(level))
    {
        if (row_ == nullptr) return;
        before_ = row_->getGoldPercent();
        row_->setGoldPercent(goldPercent);
    }
    ~RowChange()
    {
        if (row_ != nullptr) row_->setGoldPercent(before_);
    }
    // A copy would write the old value back a second time, possibly over a newer change.
    RowChange(const RowChange&) = delete;
    RowChange& operator=(const RowChange&) = delete;

private:
    // Counted, so the row is still there when the destructor writes to it.
    eng::Ref<FiveEnhanceData> row_;
    int before_ = 0;
};

class FiveEncourage : public FiveSession, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
    void TearDown() override { leave(); }
    /// My team 44 with the role at encourage `level`, then the popup.
    FiveMonsterEncourageLayer* openAt(int level)
    {
        // The team is filled before the popup opens, because the popup takes its labels from it.
        // The other member's level 9 differs from the levels under test, so reading the wrong
        // entry would show in the labels.
        five()->setTeamID(44);
        five()->getTeamMate()->push(member("other", 9));
        five()->getTeamMate()->push(member("p-1", level));
        FiveMonsterEncourageLayer* popup = FiveMonsterEncourageLayer::openOnScene();
        game.harness().advance(0.2);
        return popup;
    }
    static int myLevel() { return five()->getTeamMate()->at<Fives>(1)->getEncourage(); }
    // Looks for the popup by type instead of by pointer, as a pointer kept by the test may no
    // longer be valid once the popup has closed.
    static bool onScene()
    {
        for (eng::Node* child : BaseController::running()->children()) {
            if (dynamic_cast<FiveMonsterEncourageLayer*>(child) != nullptr) return true;
        }
        return false;
    }
};

TEST_F(FiveEncourage, LevelZeroShowsLevelOnesOffersAndKeepsTheLayoutsLevel)
{
    // Must be in place before the popup opens. The percentage is held in hundredths and the
    // fraction is dropped: 7550 / 100 gives the "75%" expected below.
    const RowChange gold(1, 7550);
    FiveMonsterEncourageLayer* popup = openAt(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_idLabel->text(), "44");
    EXPECT_EQ(popup->_cost1->text(), "8000");
    EXPECT_EQ(popup->_gl1->text(), "0%");
    EXPECT_EQ(popup->_cost2->text(), "20");
    EXPECT_EQ(popup->_gl2->text(), "75%");
    EXPECT_EQ(popup->_addLabel->text(), "+0");
    EXPECT_FALSE(popup->isClosing());
}

TEST_F(FiveEncourage, ALevelWithARowShowsItAndTheNextLevelsOffers)
{
    FiveMonsterEncourageLayer* popup = openAt(2);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_addLabel->text(), "+2");
    // The offers come from level 3, the label from level 2. Both prices are three times those of
    // level one: 24000 against 8000 and 60 against 20.
    EXPECT_EQ(popup->_cost1->text(), "24000");
    EXPECT_EQ(popup->_cost2->text(), "60");
    EXPECT_EQ(popup->_gl2->text(), "1%");
}

TEST_F(FiveEncourage, TheButtonsSendTheirKind)
{
    FiveMonsterEncourageLayer* popup = openAt(0);
    ASSERT_NE(popup, nullptr);
    popup->onClick1(nullptr);
    EXPECT_EQ(sentBody(kCmdFiveEncourage), std::string(Body().str("p-1").u8(1)));
    popup->onClick2(nullptr);
    // The first request is already recorded and would satisfy a plain wait, so this waits for two
    // before reading the newest.
    ASSERT_TRUE(game.waitForCommand(kCmdFiveEncourage, 2));
    EXPECT_EQ(game.requestsOf(kCmdFiveEncourage).back().body, std::string(Body().str("p-1").u8(2)));
}

// Columns: the answer; the alert's text key ("" none), the level after, the
// level label after, whether "got72" was posted.
struct AttemptRow {
    std::string name;
    std::string answer;
    std::string alertKey;
    int levelAfter;
    std::string addAfter;
    bool posted;
};

class FiveEncourageAttempt : public FiveEncourage, public ::testing::WithParamInterface<AttemptRow> {};

// Pushes the answer without pressing a button, so the outcome rests on the answer's bytes and the
// starting level 1.
TEST_P(FiveEncourageAttempt, TheAnswerDecidesWhatChanges)
{
    const AttemptRow& row = GetParam();
    FiveMonsterEncourageLayer* popup = openAt(1);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(push(kCmdFiveEncourage, row.answer));
    EXPECT_EQ(alertText(), row.alertKey.empty() ? std::string() : alertOf(row.alertKey.c_str()));
    EXPECT_EQ(myLevel(), row.levelAfter);
    EXPECT_EQ(popup->_addLabel->text(), row.addAfter);
    EXPECT_EQ(eng::Notifications::shared().postCount(kPostFiveEncouraged), row.posted ? 1u : 0u);
    EXPECT_FALSE(popup->isClosing());
}

// The first byte says whether the request was accepted, the second whether the attempt worked, and
// the last number is the new level. In "succeeded" the level goes from 1 to 3, so it is taken from
// the answer and not counted up. The cut answer shows no alert and changes nothing, so the level
// has to be read before anything is applied.
INSTANTIATE_TEST_SUITE_P(
    Answers, FiveEncourageAttempt,
    ::testing::Values(AttemptRow{"refused", Body().u8(0), "", 1, "+1", false},
                      AttemptRow{"failed", Body().u8(1).u8(0), "text_info_136", 1, "+1", false},
                      AttemptRow{"succeeded", Body().u8(1).u8(1).i32(9).i32(3), "text_info_137", 3, "+3", true},
                      AttemptRow{"cutBeforeTheLevel", Body().u8(1).u8(1).i32(9), "", 1, "+1", false},
                      AttemptRow{"empty", "", "", 1, "+1", false}),
    eng::test::RowName());

TEST_F(FiveEncourage, ASuccessToTheLastLevelClosesThePopup)
{
    // Level 4 still has a next level to offer, so the popup has to be open before the answer that
    // brings 5.
    FiveMonsterEncourageLayer* popup = openAt(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isClosing());
    ASSERT_TRUE(push(kCmdFiveEncourage, Body().u8(1).u8(1).i32(0).i32(5)));
    EXPECT_EQ(alertText(), alertOf("text_info_137"));
    EXPECT_EQ(myLevel(), 5);
    EXPECT_TRUE(popup->isClosing());
    // The closing flag is up at once, while the popup leaves the scene a little later.
    game.harness().advance(0.3);
    EXPECT_FALSE(onScene());
}

TEST_F(FiveEncourage, ATapBesideTheButtonsClosesIt)
{
    ASSERT_NE(openAt(0), nullptr);
    // A real touch near the corner, sent through the harness and not by calling a handler, so the
    // popup's own touch handling is what gets tested.
    game.harness().step(game.harness().tap(5, 5));
    game.harness().advance(0.3);
    EXPECT_FALSE(onScene());
    // The tap went to the popup alone: nothing was sent.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdFiveEncourage).empty());
}

// --- the charm shop -------------------------------------------------------------

std::string goodsRow(int id, const std::string& name, int price, int type, int cnt)
{
    // One entry of the shop list in the order it is read, so a field added or moved here shifts
    // those after it. A cnt of -1 marks goods whose count a purchase does not lower.
    return Body().i32(id).str(name).str("about " + name).i32(price).u8(5).i32(0).str("shop_icon").u8(type).i32(cnt);
}

class FiveShop : public FiveSession, public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(enter());
        // Set after the login, and the starting point for the sums below: a purchase at 30 leaves
        // 70.
        five()->setCharm(100);
    }
    void TearDown() override { leave(); }
    /// The tournament's entry screen, its shop button and answer 696 with `rows`.
    FiveMonsterShopLayer* openShop(const std::vector<std::string>& rows)
    {
        // Goes in by the shop button so that the list request is the screen's own. The answer is
        // pushed after that request has been seen, and the shop is awaited last; a step that fails
        // gives null.
        auto* entry = open<FiveMonsterMainLayer>("FiveMonsterMainLayer", "fiveMonsterMainLayer.ccbi", "the tournament");
        if (entry == nullptr) return nullptr;
        entry->onClickLeft();
        if (!game.waitForCommand(kCmdFiveShopList)) return nullptr;
        if (!push(kCmdFiveShopList, eng::test::listOf(rows))) return nullptr;
        return eng::test::arriveAt<FiveMonsterShopLayer>(game.harness(), "the charm shop");
    }
    static ShopNode* rowAt(FiveMonsterShopLayer* screen, int idx)
    {
        eng::TableCell* cell = screen->table()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<ShopNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    // One whole purchase: touch the row, confirm the alert, wait for the request, then answer it.
    // The wait is content with one recorded request, so a second purchase in the same test would
    // need a higher count.
    void buy(FiveMonsterShopLayer* screen, int idx, const std::string& answer)
    {
        eng::TableCell* cell = screen->table()->visibleCell(idx);
        ASSERT_NE(cell, nullptr);
        screen->tableCellTouched(screen->table(), cell);
        ASSERT_NE(alert(), nullptr);
        alert()->onClickOK(nullptr);
        game.harness().advance(0.3);
        ASSERT_TRUE(game.waitForCommand(kCmdFiveShopBuy));
        ASSERT_TRUE(push(kCmdFiveShopBuy, answer));
    }
};

TEST_F(FiveShop, TheTitleShowsTheCharmAndReturnLeadsBack)
{
    FiveMonsterShopLayer* screen = openShop({goodsRow(7, "Seal", 30, 1, -1)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getShopCount(), 1);
    EXPECT_EQ(bar()->_titleLabel->text(), text("title_five_2"));
    EXPECT_EQ(bar()->_leftInfoLabel->text(), text("text_info_168") + "100");
    // The title bar keeps the name of the screen that return leads to.
    EXPECT_EQ(bar()->getLayerName()->str(), "FiveMonsterMainLayer");
    EXPECT_EQ(screen->table()->tag(), ScreenList::kListTag);
    EXPECT_EQ(screen->table()->zOrder(), -1);
}

// Columns: the goods' count; the answer; the charm after, the count after and
// whether the row was drawn anew (its name label overwritten beforehand).
struct BuyRow {
    std::string name;
    int cnt;
    std::string answer;
    int charmAfter;
    int cntAfter;
    bool redrawn;
};

class FiveShopBuy : public FiveShop, public ::testing::WithParamInterface<BuyRow> {};

// Buys the second row on purpose. Its price and id differ from the first row's, so a mixed-up
// index would show as a charm of 95 and an id of 7.
TEST_P(FiveShopBuy, ADonePurchaseLowersTheCharmAndALimitedCount)
{
    const BuyRow& row = GetParam();
    FiveMonsterShopLayer* screen = openShop({goodsRow(7, "Seal", 5, 1, -1), goodsRow(8, "Horse", 30, 1, row.cnt)});
    ASSERT_NE(screen, nullptr);
    // This first touch is for reading the question alone. Its alert is taken away unanswered, so
    // the purchase below opens a fresh one and sends the one request.
    screen->tableCellTouched(screen->table(), screen->table()->visibleCell(1));
    std::string question = text("alert_info_121");
    // The lengths 5 and 6 are those of the placeholders, and the price goes where the text says
    // "<cnt>". If a placeholder were missing, find would return npos and replace would throw.
    question.replace(question.find("<cnt>"), 5, "30");
    question.replace(question.find("<name>"), 6, "Horse");
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getAlertInfo(question));
    eng::test::mainScene()->removeByTag(BaseController::kAlertTag);
    // Drawing the row anew puts "Horse" back over this text, which is how the test tells a redraw
    // from a row left alone.
    rowAt(screen, 1)->_itemNameLabel->setText("unchanged");
    ASSERT_NO_FATAL_FAILURE(buy(screen, 1, row.answer));
    EXPECT_EQ(game.requestsOf(kCmdFiveShopBuy).back().body, std::string(Body().str("p-1").i32(8)));
    EXPECT_EQ(five()->getCharm(), row.charmAfter);
    EXPECT_EQ(five()->getShopList()->at<MysteryShopItem>(1)->getCnt(), row.cntAfter);
    EXPECT_EQ(rowAt(screen, 1)->_itemNameLabel->text() != "unchanged", row.redrawn);
    EXPECT_EQ(bar()->_leftInfoLabel->text(), text("text_info_168") + std::to_string(row.charmAfter));
}

// Price 30 from a charm of 100 leaves 70 in both accepted cases. The limited count falls from 1 to
// 0 and its row is redrawn; the unlimited one stays at -1 and is not. A refusal changes neither
// number.
INSTANTIATE_TEST_SUITE_P(Counts, FiveShopBuy,
                         ::testing::Values(BuyRow{"unlimited", -1, Body().u8(1), 70, -1, false},
                                           BuyRow{"lastOne", 1, Body().u8(1), 70, 0, true},
                                           BuyRow{"refused", 1, Body().u8(0), 100, 1, false}),
                         eng::test::RowName());

TEST_F(FiveShop, AGrantedCardOpensTheRewardCardWithTheShopsMarker)
{
    FiveMonsterShopLayer* screen = openShop({goodsRow(9, "Hero", 50, 2, -1)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(buy(screen, 0, Body().u8(1)));
    // Cleared after the purchase, so the marker found at the end must have been set while the
    // reward list was handled.
    ShopModel::sharedShopModel()->setShopItemSeqId(0);
    // A list of one reward; the 1004 in it is the card id expected back from the shop model.
    ASSERT_TRUE(push(kCmdRewardList, Body().i16(1).u8(4).i32(1004).i32(1).u8(0).i16(0)));
    EXPECT_EQ(ShopModel::sharedShopModel()->getRewardCardDataId(), 1004);
    EXPECT_EQ(ShopModel::sharedShopModel()->getShopItemSeqId(), FiveMonsterShopLayer::kCardSourceMarker);
}

}  // namespace
