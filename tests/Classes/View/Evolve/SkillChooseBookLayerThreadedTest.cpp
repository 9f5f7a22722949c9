// The skill screen's book chooser of a session logged in against the fake
// game server: the stacks with copies left, the chosen book first even
// once spent; a tap on a row's icon opening the book's popup without
// touching the choice, a tap on its bar choosing and clearing; the right
// button taking the book to the preview; the alert when no book is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Evolve/SkillScreensFixture.h"
#include "View/AlertBoxLayer.h"
#include "View/Evolve/SkillBookUnitNode.h"
#include "View/Evolve/SkillChooseBookLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/ScreenList.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/TextValue.h"
#include "util/TripleTableView.h"

namespace {

using skill_test::bookStack;

// The two x positions meet different parts of one row: 200 lands on the bar, which chooses, and 30
// on the icon, which opens the popup. Both are world coordinates, as tapRow takes just the height
// from the row.
constexpr float kBarX = 200;
constexpr float kIconX = 30;

// The hero and the update type are ready after SetUp; each test then calls holdBooks and, after
// that, openChooser, so the chooser opens on the stacks the test wants.
class SkillChooseBookTest : public ::testing::Test, public skill_test::SkillScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        skill_test::addLevel({904, 1});
        // A fatal failure here keeps the test body from running, so the tests can count on a hero
        // of status 1 with one skill of book 904.
        ASSERT_NE(chooseHero(1, {skill_test::entryAt(904, 1, 5)}), nullptr);
        UpgradeModel::sharedUpgradeModel()->setUpdateType(1);
    }

    SkillChooseBookLayer* openChooser()
    {
        return open<SkillChooseBookLayer>("SkillChooseBookLayer", "skillChooseBookLayer.ccbi");
    }

    // The ids come in the order of the screen's own book list. The cast is unchecked, so that list
    // must hold SkillBook objects alone.
    static std::vector<std::string> shownIds(SkillChooseBookLayer* screen)
    {
        std::vector<std::string> ids;
        for (eng::Object* o : *screen->books())
            ids.push_back(TextValue::of(static_cast<SkillBook*>(o)->getRoleCardSplitId()));
        return ids;
    }

    /// A tap at `x` on row `idx` of the shown page; false without that row.
    [[nodiscard]] bool tapRow(SkillChooseBookLayer* screen, int idx, float x)
    {
        eng::TableView* table = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
        if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
        // The table is scrolled first, because a cell is asked for by visibility and a row outside
        // the view would give null.
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return false;
        // The cell's position is relative to the table's container, so the rectangle goes through
        // the container's transform to give a height the tap can use.
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        h().step(h().tap(x, rect.midY()));
        h().step();
        return true;
    }

    // Null when the page has no table, the cell isn't visible or its tagged child is of another
    // type. Unlike tapRow it doesn't scroll, so the row must already be in view.
    static SkillBookUnitNode* rowAt(SkillChooseBookLayer* screen, int idx)
    {
        eng::TableView* table = screen->pagedList()->tableWithTag(TripleTableView::kCurTableTag);
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<SkillBookUnitNode*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }

    // A row that can't be found counts as unmarked.
    static bool marked(SkillChooseBookLayer* screen, int idx)
    {
        SkillBookUnitNode* row = rowAt(screen, idx);
        return row != nullptr && row->getSelected() != nullptr && row->getSelected()->isVisible();
    }
};

TEST_F(SkillChooseBookTest, TheChosenBookComesFirstEvenWhenSpent)
{
    SkillBook* spent = bookStack("b3", 6, 0);
    // b3 and b4 are both at 0 copies. b3 stays because it is the current book, b4 drops out, and
    // b1 and b2 keep the order they are held in.
    holdBooks({bookStack("b1", 4, 2), bookStack("b2", 5, 3), spent, bookStack("b4", 7, 0)});
    UpgradeModel::sharedUpgradeModel()->setCurSkillBook(spent);
    auto* screen = openChooser();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(shownIds(screen), (std::vector<std::string>{"b3", "b1", "b2"}))
        << "empty stacks go, but the chosen one stays, first";
    EXPECT_EQ(screen->getChosenBook(), spent);
    EXPECT_TRUE(marked(screen, 0));
    EXPECT_FALSE(marked(screen, 1));
    EXPECT_TRUE(rightEnabled());
    EXPECT_FALSE(screen->_noListLabel->isVisible());
}

TEST_F(SkillChooseBookTest, TheIconShowsTheBookAndTheBarChoosesIt)
{
    SkillBook* second = bookStack("b2", 5, 3);
    // The description holds a backslash and an n as two characters; the popup is expected to show
    // them as a real line break.
    second->setDesc(eng::Text::create("First line\\nsecond line"));
    holdBooks({bookStack("b1", 4, 2), second});
    auto* screen = openChooser();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getChosenBook(), nullptr);
    EXPECT_FALSE(rightEnabled()) << "nothing chosen yet";

    ASSERT_TRUE(tapRow(screen, 1, kIconX));
    // The popup hangs on the main layer, not on the chooser, and the same constant serves as its
    // tag and its z-order.
    auto* popup = dynamic_cast<PreviewInfoLayer*>(main->childByTag(SkillChooseBookLayer::kPreviewTag));
    ASSERT_NE(popup, nullptr) << "the icon opens the book's popup";
    EXPECT_EQ(popup->zOrder(), SkillChooseBookLayer::kPreviewTag);
    EXPECT_EQ(popup->_infoLabel->text(), "First line\nsecond line");
    EXPECT_EQ(screen->getChosenBook(), nullptr) << "the popup leaves the choice alone";
    // The popup is removed and a frame run before the bar is tapped, so the second half starts
    // from the plain chooser.
    popup->detach(true);
    h().step();

    ASSERT_TRUE(tapRow(screen, 1, kBarX));
    EXPECT_EQ(screen->getChosenBook(), second);
    EXPECT_TRUE(marked(screen, 1));
    EXPECT_TRUE(rightEnabled());
    ASSERT_TRUE(tapRow(screen, 1, kBarX));
    EXPECT_EQ(screen->getChosenBook(), nullptr) << "the chosen book again clears it";
    EXPECT_FALSE(marked(screen, 1));
    EXPECT_FALSE(rightEnabled());

    ASSERT_TRUE(tapRow(screen, 0, kBarX));
    SkillBook* first = screen->books()->at<SkillBook>(0);
    ASSERT_EQ(screen->getChosenBook(), first);
    // Scripted before the click, because the preview asks for the luck points as it loads.
    game.server().answer(kCmdSkillLuckPoints, eng::test::Body().i32(0));
    screen->onClickRight();
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getCurSkillBook(), first);
    EXPECT_NE(eng::test::arriveAt<SkillPreviewLayer>(h(), "the preview"), nullptr);
}

TEST_F(SkillChooseBookTest, NoBookHeldShowsTheAlert)
{
    // A stack is held but has 0 copies and isn't the current book, so it counts as no book and the
    // total is 0.
    holdBooks({bookStack("b1", 4, 0)});
    auto* screen = openChooser();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), 0);
    // The alert may come some frames after the screen, so the test steps until it is there before
    // reading its text.
    ASSERT_TRUE(eng::test::stepUntil(h(), [this] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->_infoLabel->text(), ConfigDataModel::shareConfigDataModel()->getText(kAlertInfo102));
    EXPECT_TRUE(screen->_noListLabel->isVisible());
    EXPECT_FALSE(rightEnabled());
}

}  // namespace
