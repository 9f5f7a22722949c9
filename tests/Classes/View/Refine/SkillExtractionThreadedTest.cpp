// Skill extraction in a session logged in against the fake game server: the
// extraction screen's rows (a skill not yet open greyed and untouchable),
// the price and chance of the chosen skill, the confirmation, answer 136
// (only the answer to the screen's own request counts), the success steps,
// skipping, and the queue picker that fills the refinery queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Evolve/SkillUnitNode.h"
#include "View/Refine/SkillExtracCardListLayer.h"
#include "View/Refine/SkillExtracMainLayer.h"
#include "View/ScreenList.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillBookData.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;

// pc-1: Liu Bei (1001, five stars) at level 10 with skills opening at 1, 10
// and 20; pc-2: Guan Yu (1002) at level 15; pc-3 a locked five-star card;
// pc-4 a three-star card and pc-5 a two-star one.
std::vector<eng::test::CardRow> cards()
{
    eng::test::CardRow liuBei = eng::test::cardRow("pc-1", 1001, 0);
    liuBei.level = 10;
    // Each pair is the opening level and the skill. At level 10 the skill of level 10 is already
    // open, since the limit is inclusive, and the one of level 20 is not.
    liuBei.skills = {{1, 111}, {10, 122}, {20, 133}};
    eng::test::CardRow guanYu = eng::test::cardRow("pc-2", 1002, 0);
    guanYu.level = 15;
    guanYu.skills = {{1, 121}, {10, 132}};
    return {liuBei, guanYu, eng::test::cardRow("pc-3", 1003, 0, 1), eng::test::cardRow("pc-4", 1014, 0),
            eng::test::cardRow("pc-5", 1017, 0)};
}

// The card is looked up anew on each call and the result is null once it has left the player's
// dictionary, which is how the tests see that an extraction used it up.
Card* owned(const char* playerCardId)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(playerCardId);
}

// Each test logs in with the five cards, fills the refinery queue through open(), and then drives
// the screen with touches and scripted answers to request 136.
class SkillExtraction : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards())); }

    /// The growth hub's reset, then the queue `queued`, then the screen.
    template <class T>
    T* open(const char* name, const char* ccbi, const std::vector<const char*>& queued)
    {
        UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
        // The reset has to come before the queue is set, or it could empty what the test just put
        // in.
        growth->reset();
        eng::List* queue = eng::List::create();
        // The order of the ids matters: the extraction screen works on the first card and moves on
        // to the next after a success.
        for (const char* id : queued) queue->push(owned(id));
        growth->setRefineryCardList(queue);
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction(name, ccbi);
        return eng::test::arriveAt<T>(game.harness(), name);
    }
    SkillExtracMainLayer* openExtraction(const std::vector<const char*>& queued)
    {
        return open<SkillExtracMainLayer>("SkillExtracMainLayer", "skillExtracMainLayer.ccbi", queued);
    }
    /// The skill row widget of row `idx`, or null when not shown.
    static SkillUnitNode* skillRow(SkillExtracMainLayer* screen, int idx)
    {
        // Cells exist just for rows on show, so both the table and the cell may be null; callers
        // assert on the result before they use it.
        eng::TableCell* cell = screen->getTableView() != nullptr ? screen->getTableView()->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<SkillUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }
    static bool marked(SkillExtracMainLayer* screen, int idx)
    {
        SkillUnitNode* row = skillRow(screen, idx);
        // A row that is not shown counts as unmarked.
        return row != nullptr && row->getSelected() != nullptr && row->getSelected()->isVisible();
    }
    [[nodiscard]] bool tapSkill(SkillExtracMainLayer* screen, int idx)
    {
        return eng::test::tapCell(game.harness(), screen->getTableView(), idx);
    }
    /// The confirmation's OK, the request as the server got it.
    std::string confirm(SkillExtracMainLayer* screen)
    {
        // The count is taken before the click, so the wait is for one request more than before and
        // back() is the new one, however many were sent earlier in the test.
        const std::size_t sent = game.requestsOf(kCmdExtractSkill).size();
        screen->onClickAlertOK();
        if (!game.waitForCommand(kCmdExtractSkill, sent + 1)) return "<none>";
        return game.requestsOf(kCmdExtractSkill).back().body;
    }

    eng::test::GameSession game;
};

// Three taps are compared here: one on a closed row, one on an open row and a repeat on the chosen
// row. _infoNode is visible exactly while something is chosen.
TEST_F(SkillExtraction, ASkillNotOpenAtTheCardsLevelIsGreyNamesItsLevelAndIgnoresTouches)
{
    SkillExtracMainLayer* screen = openExtraction({"pc-1"});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCard(), owned("pc-1"));
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), owned("pc-1"));
    ASSERT_EQ(screen->getSkillCount(), 3);
    EXPECT_FALSE(screen->isLocked(1));
    EXPECT_TRUE(screen->isLocked(2));
    const std::string name = TextValue::of(ConfigDataModel::shareConfigDataModel()->getSkillData(133)->getSkillName());
    // The level is part of the row's name itself, so rowName() and the label must agree on the
    // same text.
    EXPECT_EQ(screen->rowName(2), name + " (opens at level 20)");
    SkillUnitNode* locked = skillRow(screen, 2);
    SkillUnitNode* open = skillRow(screen, 0);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(locked->getNameLabel()->text(), name + " (opens at level 20)");
    EXPECT_EQ(locked->getNameLabel()->color(), (eng::Rgb{121, 121, 121}));
    EXPECT_NE(open->getNameLabel()->color(), (eng::Rgb{121, 121, 121}));
    EXPECT_EQ(open->_noteLabel->text(), "") << "the rows carry no note";
    EXPECT_FALSE(marked(screen, 0));
    EXPECT_FALSE(screen->_infoNode->isVisible());

    // The tap itself must succeed, or the checks after it would prove nothing: the touch arrives,
    // and the closed row is what refuses it.
    ASSERT_TRUE(tapSkill(screen, 2));
    EXPECT_EQ(screen->getChosen(), nullptr);
    EXPECT_FALSE(screen->_infoNode->isVisible());

    // An open skill shows its price and chance; a second touch forgets it.
    ASSERT_TRUE(tapSkill(screen, 0));
    ASSERT_NE(screen->getChosen(), nullptr);
    EXPECT_TRUE(screen->_infoNode->isVisible());
    EXPECT_EQ(screen->_useMoney->text(), "500");
    EXPECT_EQ(screen->_percentLabel->text(), "50%");
    EXPECT_TRUE(marked(screen, 0));
    // Choosing another row moves the mark without a touch to clear the first one.
    ASSERT_TRUE(tapSkill(screen, 1));
    EXPECT_FALSE(marked(screen, 0)) << "one mark at a time";
    EXPECT_TRUE(marked(screen, 1));
    // A second touch on the same row returns to the state before any choice: no chosen skill, no
    // price panel and no mark.
    ASSERT_TRUE(tapSkill(screen, 1));
    EXPECT_EQ(screen->getChosen(), nullptr);
    EXPECT_FALSE(screen->_infoNode->isVisible());
    EXPECT_FALSE(marked(screen, 1));
}

TEST_F(SkillExtraction, TheChanceIsTheSplitPercentInWholePercents)
{
    // Percentages are stored in hundredths, so 2550 is 25.50 percent. The screen must show 25%,
    // cut off and not rounded up to 26. The row is changed before the screen opens so that the
    // screen cannot have read the old value.
    ConfigDataModel::shareConfigDataModel()->getSkillBookData(2, 2)->setSplitPercent(2550);
    SkillExtracMainLayer* screen = openExtraction({"pc-1"});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapSkill(screen, 1));
    EXPECT_EQ(screen->_percentLabel->text(), "25%");
    EXPECT_EQ(screen->_useMoney->text(), "1000");
}

TEST_F(SkillExtraction, TheConfirmationFillsOnlyTheFirstOfEachMark)
{
    // Each mark stands twice, so a replacement that ran over the whole text would also change the
    // second one and fail the comparison.
    ConfigDataModel::shareConfigDataModel()->getTextDict()->set(
        "text_info_125", eng::Text::create("<money>/<money> <cnt>/<cnt> <card>/<card> <book>/<book>"));
    SkillExtracMainLayer* screen = openExtraction({"pc-1"});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapSkill(screen, 0));
    Card* card = owned("pc-1");
    const std::string cardName = TextValue::of(card->getCardData()->getName1());
    const std::string book =
        TextValue::of(ConfigDataModel::shareConfigDataModel()->getSkillBookDataFromData(1)->getBookName());
    // The text depends just on the card and the chosen skill, so it can be checked without opening
    // the alert. For the first skill the price is 500 and the book count 1.
    EXPECT_EQ(SkillExtracMainLayer::confirmation(card, screen->getChosen()),
              "500/<money> 1/<cnt> " + cardName + "/<card> " + book + "/<book>");
}

TEST_F(SkillExtraction, AStrayAnswerOrARefusalKeepsTheCardAndTheQueue)
{
    SkillExtracMainLayer* screen = openExtraction({"pc-2"});
    ASSERT_NE(screen, nullptr);
    // A stray answer: nothing asked, nothing changes.
    game.server().push(kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->getCard(), owned("pc-2"));
    ASSERT_NE(owned("pc-2"), nullptr);

    ASSERT_TRUE(tapSkill(screen, 0));
    // A refusal keeps the card and the queue.
    game.server().answer(kCmdExtractSkill, Body().u8(1).u8(0).i32(0).i32(0));
    EXPECT_EQ(confirm(screen), Body().str("p-1").str("pc-2").i32(1).bytes());
    // The value is 1 while a request is unanswered and returns to 0 with the answer, even a
    // refusal. This is the state that separates an expected answer from a stray one.
    EXPECT_EQ(screen->getTmpQuestion(), 1);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->getTmpQuestion(), 0);
    EXPECT_EQ(screen->getCard(), owned("pc-2"));
    // A refusal is silent: no alert is raised.
    EXPECT_EQ(eng::test::alertOk(), nullptr);
}

TEST_F(SkillExtraction, TheLastQueuedCardLeavesTheResetStateAndASecondAnswerIsIgnored)
{
    SkillExtracMainLayer* screen = openExtraction({"pc-2"});
    ASSERT_NE(screen, nullptr);
    UpgradeModel::sharedUpgradeModel()->setSkillBookList(eng::List::create());
    // A book is placed in the list beforehand, so finding the list empty after the success shows
    // that the extraction cleared it.
    UpgradeModel::sharedUpgradeModel()->getSkillBookList()->push(SkillBook::create());
    ASSERT_TRUE(tapSkill(screen, 0));
    game.server().answer(kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0));
    // The request carries the player's id, the card's id and an integer, in that order.
    EXPECT_EQ(confirm(screen), Body().str("p-1").str("pc-2").i32(1).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(owned("pc-2"), nullptr);
    EXPECT_EQ(screen->getCard(), nullptr);
    // The queue is checked both on the screen and in the model, because other screens read it from
    // the model; a card left there would be a card the player no longer owns.
    EXPECT_TRUE(screen->getQueue()->empty());
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getRefineryCardList()->empty());
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getSkillBookList()->empty());
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), nullptr);
    EXPECT_EQ(screen->getSkillCount(), 0);
    EXPECT_FALSE(screen->_infoNode->isVisible());
    EXPECT_FALSE(screen->_infoBtn->isEnabled());
    // With the last card gone the slot holds exactly one child, as it does when the screen is
    // opened with an empty queue.
    EXPECT_EQ(screen->_node->children().size(), 1u);
    // The done alert names the book.
    EXPECT_NE(eng::test::alertOk(), nullptr);

    // A second answer is ignored.
    const std::size_t cardsLeft = MainGameModel::sharedMainGameModel()->getPlayer()->getCardList()->size();
    game.server().push(kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(MainGameModel::sharedMainGameModel()->getPlayer()->getCardList()->size(), cardsLeft);
}

// The two cards have three and two skills, so the skill count also shows that the table was
// rebuilt for the new card.
TEST_F(SkillExtraction, ASuccessWithMoreQueuedMovesToTheNextCard)
{
    SkillExtracMainLayer* screen = openExtraction({"pc-1", "pc-2"});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapSkill(screen, 0));
    game.server().answer(kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0));
    (void)confirm(screen);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(owned("pc-1"), nullptr);
    EXPECT_EQ(screen->getCard(), owned("pc-2"));
    EXPECT_EQ(screen->getSkillCount(), 2);
    // The choice belonged to a skill of the used card and must not carry over to pc-2, or the next
    // confirmation would start with a wrong skill.
    EXPECT_EQ(screen->getChosen(), nullptr);
    // Of the two queued cards pc-2 is left: the used card leaves the queue, and the one now on
    // screen stays in it.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getRefineryCardList()->size(), 1u);
}

TEST_F(SkillExtraction, SkippingTheOnlyCardResetsWithoutARequestAndOneAddButton)
{
    SkillExtracMainLayer* screen = openExtraction({"pc-1"});
    ASSERT_NE(screen, nullptr);
    // Skipping takes the card out of the queue without using it up. The card must therefore still
    // be owned below, unlike after an extraction.
    screen->onClickLeft();
    EXPECT_EQ(screen->getCard(), nullptr);
    EXPECT_TRUE(screen->getQueue()->empty());
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getRefineryCardList()->empty());
    EXPECT_EQ(screen->_node->children().size(), 1u);
    EXPECT_FALSE(screen->_infoBtn->isEnabled());
    EXPECT_NE(owned("pc-1"), nullptr);
    // The flush makes sure that a request wrongly sent by the skip would have reached the server
    // before the list is checked.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdExtractSkill).empty());
}

TEST_F(SkillExtraction, OpenedWithAnEmptyQueueTheSlotHoldsTheAddButton)
{
    SkillExtracMainLayer* screen = openExtraction({});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCard(), nullptr);
    // With no card there is nothing to extract and nothing to skip, so both title buttons are off.
    EXPECT_FALSE(ScreenTitle::bar()->_rightMenuItem->isEnabled());
    EXPECT_FALSE(ScreenTitle::bar()->_leftMenuItem->isEnabled());
    EXPECT_EQ(screen->_node->children().size(), 1u);
    EXPECT_FALSE(screen->_infoBtn->isEnabled());
}

// Of the five cards pc-3 falls out as locked and pc-5 for its two stars. The queued pc-2 leads the
// list and is already chosen when the picker opens.
TEST_F(SkillExtraction, ThePickerOffersUnlockedCardsAboveTwoStarsQueuedFirstAndConfirmsTheQueue)
{
    auto* picker =
        open<SkillExtracCardListLayer>("SkillExtracCardListLayer", "skillExtracCardListLayer.ccbi", {"pc-2"});
    ASSERT_NE(picker, nullptr);
    std::vector<std::string> shown;
    for (eng::Object* card : *picker->getCards())
        shown.push_back(TextValue::of(static_cast<Card*>(card)->getPlayerCardId()));
    // Queued first, then star descending, ties by card id; no locked or two-star card.
    EXPECT_EQ(shown, (std::vector<std::string>{"pc-2", "pc-1", "pc-4"}));
    ASSERT_EQ(picker->getChosen()->size(), 1u);
    TitleLayer* bar = ScreenTitle::bar();
    ASSERT_NE(bar, nullptr);
    // The confirm button follows the choice: it is on from the start because the queue brought one
    // card with it, and it goes off when the last one is unchosen.
    EXPECT_TRUE(bar->_rightMenuItem->isEnabled());
    // Touches toggle: the queued card off (nothing chosen, confirm off), then
    // the three-star card and the queued one back on, in that order.
    ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), picker, 0));
    EXPECT_TRUE(picker->getChosen()->empty());
    EXPECT_FALSE(bar->_rightMenuItem->isEnabled());
    ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), picker, 2));
    ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), picker, 0));
    ASSERT_EQ(picker->getChosen()->size(), 2u);
    // The chosen list keeps the order of the touches, not that of the rows. pc-2 lost its first
    // place when it was switched off and came back behind pc-4.
    EXPECT_EQ(picker->getChosen()->at<Card>(0), owned("pc-4"));
    EXPECT_TRUE(bar->_rightMenuItem->isEnabled());
    picker->onClickRight();
    // Confirming replaces the queue in the model, which held just pc-2, with the chosen list.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getRefineryCardList()->size(), 2u);
    SkillExtracMainLayer* screen = eng::test::arriveAt<SkillExtracMainLayer>(game.harness(), "the extraction");
    ASSERT_NE(screen, nullptr);
    // The extraction starts with the card touched first, so the order made in the picker is the
    // order in which the cards will be worked through.
    EXPECT_EQ(screen->getCard(), owned("pc-4"));
}

}  // namespace
