// The skill books screen of a session logged in against the fake game
// server: the stacks it lists (none with no copies left), the rows, a fresh
// book list shown from page 1, and the reward popup opened only for the
// answer to the screen's own bulk action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Evolve/SkillBookLayer.h"
#include "View/Evolve/SkillBookUnitNode.h"
#include "View/ScreenList.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Evolve/SkillBook.h"
#include "models/ModelPosts.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::Body;

// A reward-list push of one silver reward.
std::string silverPush()
{
    // The calls write the fields in the order and widths of the message, so changing one width
    // would shift each field after it.
    return Body().i16(1).u8(1).i32(0).i32(500).u8(0).i16(0).bytes();
}

SkillBook* stack(const std::string& name, int cnt)
{
    // Sets just the name and the number of copies, the two values these tests look at.
    SkillBook* book = SkillBook::create();
    book->setName(eng::Text::create(name));
    book->setCnt(cnt);
    return book;
}

class SkillBookScreen : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on being
    // logged in.
    void SetUp() override { ASSERT_TRUE(game.enterGame()); }

    /// The model's book list becomes `books`; then the screen, slid in.
    SkillBookLayer* open(const std::vector<SkillBook*>& books)
    {
        // The list has to be in the model before the switch, because the screen reads it while
        // opening.
        hold(books);
        auto* hub = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        if (hub == nullptr) return nullptr;
        hub->changeLayerWithAction("SkillBookLayer", "skillBookLayer.ccbi");
        return eng::test::arriveAt<SkillBookLayer>(game.harness(), "the skill books");
    }
    static void hold(const std::vector<SkillBook*>& books)
    {
        // Replaces the list without telling anyone. A screen already shown learns of it when the
        // test posts kPostSkillBookList.
        eng::List* list = eng::List::create();
        for (SkillBook* book : books) list->push(book);
        UpgradeModel::sharedUpgradeModel()->setSkillBookList(list);
    }
    static std::vector<SkillBook*> numbered(int count)
    {
        std::vector<SkillBook*> books;
        // Book i has i copies, starting from 1, so none of these stacks is dropped as used up and
        // the name tells the position: index 20 is "Book 21".
        for (int i = 1; i <= count; ++i) books.push_back(stack("Book " + std::to_string(i), i));
        return books;
    }
    /// The row widget of the current page's table at `idx`.
    static SkillBookUnitNode* row(SkillBookLayer* screen, int idx)
    {
        eng::TableView* table = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
        // Asks the screen for the cell directly, so the row need not be scrolled into view. idx
        // counts within the shown page and must be one of its rows.
        eng::TableCell* cell = screen->tableCellAtIndex(table, idx);
        return dynamic_cast<SkillBookUnitNode*>(cell->childByTag(ScreenList::kRowTag));
    }
    // Null when no popup is open, which is how the tests tell that a grant stayed silent.
    static eng::Node* rewardPopup() { return eng::test::mainScene()->childByTag(BaseController::kRewardPopupTag); }

    eng::test::GameSession game;
};

TEST_F(SkillBookScreen, ListsOnlyStacksWithCopiesLeftWithoutASelectionFrame)
{
    SkillBookLayer* screen =
        open({stack("Book of Seven Entries", 4), stack("Book of East Wind", 0), stack("Book of Iron Will", 1)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), 2);
    // The used-up stack is gone from the model's list as well, not merely skipped when drawing.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getSkillBookList()->size(), 2u);
    EXPECT_FALSE(screen->_noListLabel->isVisible());
    eng::TableView* table = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(table), 2);
    // "Book of Iron Will" was pushed third, but with the empty stack dropped it moves up to row 1.
    SkillBookUnitNode* last = row(screen, 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->_nameLabel->text(), "Book of Iron Will");
    // The wording is the same for one copy as for several.
    EXPECT_EQ(last->_descLabel->text(), "1 copies");
    EXPECT_FALSE(last->_box->isVisible());
    EXPECT_FALSE(last->getSelected()->isVisible());
    // Books listed: no alert.
    EXPECT_EQ(eng::test::alertOk(), nullptr);
}

TEST_F(SkillBookScreen, WithNoBooksTheAlertAndTheNoListLabelShow)
{
    // A single stack with no copies left has to count as no books at all.
    SkillBookLayer* screen = open({stack("Book of East Wind", 0)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), 0);
    EXPECT_TRUE(screen->_noListLabel->isVisible());
    EXPECT_NE(eng::test::alertOk(), nullptr);
}

TEST_F(SkillBookScreen, AFreshBookListShowsFromThePageOne)
{
    SkillBookLayer* screen = open(numbered(45));
    ASSERT_NE(screen, nullptr);
    TripleTableView* pages = screen->pagedList();
    pages->nextpage();
    game.harness().advance(0.5);
    ASSERT_EQ(pages->getPageCount(), 2);
    ASSERT_NE(pages->tableWithTag(TripleTableView::kPrevTableTag), nullptr);
    // Page 2 starts after twenty books, so its first row is index 20. This proves the screen has
    // really left page 1 before the list changes.
    EXPECT_EQ(TextValue::of(screen->bookAt(pages->tableWithTag(TripleTableView::kCurTableTag), 0)->getName()),
              "Book 21");

    std::vector<SkillBook*> fresh = numbered(25);
    fresh.push_back(stack("Spent", 0));
    hold(fresh);
    // The checks follow without advancing time, so the screen has to rebuild during the post
    // itself.
    eng::Notifications::shared().post(kPostSkillBookList);
    EXPECT_EQ(pages->getPageCount(), 1);
    EXPECT_EQ(screen->total(), 25);
    // Back on page 1 there is no previous page, so neither its table nor the left arrow may remain
    // from page 2.
    EXPECT_EQ(pages->tableWithTag(TripleTableView::kPrevTableTag), nullptr);
    EXPECT_FALSE(pages->childByTag(TripleTableView::kLeftArrowTag)->isVisible());
    eng::TableView* current = pages->tableWithTag(TripleTableView::kCurTableTag);
    EXPECT_EQ(screen->numberOfCellsInTableView(current), 20);
    EXPECT_EQ(TextValue::of(screen->bookAt(current, 0)->getName()), "Book 1");
    // 25 usable books make 20 on this page and 5 on the next. The spent stack would have made it
    // 6.
    EXPECT_EQ(screen->numberOfCellsInTableView(pages->tableWithTag(TripleTableView::kNextTableTag)), 5);
}

TEST_F(SkillBookScreen, TheRewardPopupOpensOnlyForTheAnswerToItsOwnAction)
{
    SkillBookLayer* screen = open(numbered(2));
    ASSERT_NE(screen, nullptr);
    // Another grant while the screen is shown is not the screen's to title.
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(rewardPopup(), nullptr);

    // Cancel sends nothing and arms nothing.
    screen->onClickLeft();
    // The button just records which action was asked for; the request waits for the answer to the
    // alert.
    EXPECT_EQ(screen->pending(), SkillBookLayer::Pending::kLeft);
    screen->onClickAlertCancel();
    EXPECT_EQ(screen->pending(), SkillBookLayer::Pending::kNone);
    // Had cancelling left the screen waiting, the next unrelated grant would open a popup.
    EXPECT_FALSE(screen->awaitsRewards());

    screen->onClickLeft();
    screen->onClickAlertOK();
    // The request must have reached the server before the reward is pushed, so that the push plays
    // the part of its answer.
    ASSERT_TRUE(game.waitForCommand(kCmdSkillBooksLeft));
    EXPECT_EQ(game.requestsOf(kCmdSkillBooksLeft)[0].body, Body().str("p-1").bytes());
    // Once the action is sent the pending state is cleared, and awaitsRewards carries the wait for
    // the answer from here on.
    EXPECT_EQ(screen->pending(), SkillBookLayer::Pending::kNone);
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    ASSERT_NE(rewardPopup(), nullptr);
    // Taken away by hand so that the next check cannot find this popup and mistake it for a new
    // one.
    eng::test::mainScene()->remove(rewardPopup());

    // One answer per action: the next grant opens nothing.
    game.server().push(kCmdRewardList, silverPush());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(rewardPopup(), nullptr);

    screen->onClickRight();
    EXPECT_EQ(screen->pending(), SkillBookLayer::Pending::kRight);
    screen->onClickAlertOK();
    ASSERT_TRUE(game.waitForCommand(kCmdSkillBooksRight));
    // The other bulk action goes through the same steps with its own command, and it too leaves
    // the screen waiting for a reward list.
    EXPECT_TRUE(screen->awaitsRewards());
}

}  // namespace
