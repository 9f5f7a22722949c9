// The skill screen of a session logged in against the fake game server:
// the slots a hero's evolve status gives, each slot's note and what its
// touch enables, over the reset flag; a second touch clearing the choice;
// the three actions handing the choice to the growth selection and asking
// for the books only when none are held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Evolve/SkillScreensFixture.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "View/Evolve/SkillUnitNode.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/TableView.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using skill_test::addLevel;
using skill_test::entryAt;

// The book levels are set up here and the hero in each test, because the slots depend on the
// hero's evolve status and skills. A test without chooseHero runs with no hero.
class SkillMainTest : public ::testing::Test, public skill_test::SkillScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        // Book 904: three levels, the third asks for evil. Book 905: one level.
        // (Ids clear of the sample tables.)
        addLevel({904, 1});
        // The third value is the evolve status the level asks for: 1 for level 2 and, in the next
        // row, 2 for level 3. A hero of status 1 can thus go from level 1 to 2 but not from 2 to
        // 3.
        addLevel({904, 2, 1});
        addLevel({904, 3, 2});
        addLevel({905, 1});
    }

    // Skills fill the slots from 0 with open levels 5, 10, 15 and 20, all at level 1. The fourth,
    // at index 3, is of book 905, which has no further level. Null when the hero couldn't be
    // chosen or the screen didn't open.
    SkillMainLayer* openWith(int status, int skillCount)
    {
        std::vector<CardSkillData*> skills;
        for (int i = 0; i < skillCount; ++i) skills.push_back(entryAt(i == 3 ? 905 : 904, 1, 5 * (i + 1)));
        if (chooseHero(status, skills) == nullptr) return nullptr;
        return open<SkillMainLayer>("SkillMainLayer", "skillMainLayer.ccbi");
    }

    // Sends a real touch through the table, so the choice is made on the path a player's touch
    // takes.
    [[nodiscard]] bool tapSlot(SkillMainLayer* screen, int slot)
    {
        return eng::test::tapCell(h(), screen->getTableView(), slot);
    }
};

// One touched slot: the hero's status, number of skills and reset flag go in, and the slot count,
// the note and the state of both buttons after the touch are expected.
struct SlotCase {
    std::string name;
    int status;
    int skills;
    bool resetFlag;
    int slot;
    int levelHeld;  ///< the level of book 4 the touched slot holds (0: book 5, its only level)
    int wantSlots;
    const char* wantNote;
    bool wantRight;
    bool wantLeft;
};

class SkillSlots : public SkillMainTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SkillSlots, ShowTheirNoteAndEnableWhatTheSlotAllows)
{
    const SlotCase& c = GetParam();
    // Set before the screen opens, as the notes checked before any touch already depend on the
    // flag.
    MainGameModel::sharedMainGameModel()->setIsEvolveCanReset4Skills(c.resetFlag);
    std::vector<CardSkillData*> skills;
    for (int i = 0; i < c.skills; ++i) {
        // The touched slot alone gets the row's level; the others hold book 904 at level 1. With
        // slot 3 and levelHeld 0 the fourth entry becomes book 905, level 1, open level 20.
        const bool touched = i == c.slot;
        skills.push_back(touched && c.levelHeld == 0 ? entryAt(905, 1, 5 * (i + 1))
                                                     : entryAt(904, touched ? c.levelHeld : 1, 5 * (i + 1)));
    }
    ASSERT_NE(chooseHero(c.status, skills), nullptr);
    auto* screen = open<SkillMainLayer>("SkillMainLayer", "skillMainLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSlotCount(), c.wantSlots);
    EXPECT_EQ(screen->getTableView()->cellCount(), c.wantSlots);
    // Both buttons are off until a slot is touched, so what is on afterwards comes from the touch.
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(leftEnabled());
    SkillUnitNode* row = screen->rowAt(c.slot);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->_noteLabel->text(), ScreenText::text(c.wantNote));
    ASSERT_TRUE(tapSlot(screen, c.slot));
    EXPECT_EQ(rightEnabled(), c.wantRight);
    EXPECT_EQ(leftEnabled(), c.wantLeft);
    // The row is fetched again, so the check doesn't rely on the node from before the touch still
    // being the one shown.
    row = screen->rowAt(c.slot);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->_selected->isVisible());
}

// The right button needs a next level whose asked status the hero has; the left one needs the
// reset flag or the fourth slot. In evolvedUpgradableFixed level 2 asks for 1 and the hero has 1,
// so right is on, while slot 1 without the flag leaves left off. In nextPhaseTooHighFixed level 3
// asks for 2 against status 1, so both are off. In the evolved rows the note follows the pair: 103
// for both, 159 for upgrading alone, 104 for replacing alone, 160 for neither.
INSTANTIATE_TEST_SUITE_P(Slots, SkillSlots,
                         ::testing::Values(
                             // Unevolved: three slots, nothing upgradable.
                             SlotCase{"unevolvedFixed", 0, 1, false, 0, 1, 3, kTextInfo160, false, false},
                             SlotCase{"unevolvedResetFlag", 0, 1, true, 0, 1, 3, kTextInfo110, false, true},
                             // Evolved: four slots; the next level asks no more than status 1.
                             SlotCase{"evolvedUpgradableFixed", 1, 2, false, 1, 1, 4, kTextInfo159, true, false},
                             SlotCase{"evolvedUpgradableResetFlag", 1, 2, true, 1, 1, 4, kTextInfo103, true, true},
                             SlotCase{"fourthSlotAlwaysReplaceable", 1, 4, false, 3, 0, 4, kTextInfo104, false, true},
                             SlotCase{"fourthSlotUpgradable", 2, 4, false, 3, 1, 4, kTextInfo103, true, true},
                             // Level 2's next asks for status 2.
                             SlotCase{"nextPhaseTooHighFixed", 1, 2, false, 0, 2, 4, kTextInfo160, false, false},
                             SlotCase{"nextPhaseTooHighResetFlag", 1, 2, true, 0, 2, 4, kTextInfo104, false, true},
                             SlotCase{"nextPhaseReachedByEvil", 2, 2, false, 0, 2, 4, kTextInfo159, true, false},
                             SlotCase{"topLevel", 3, 3, false, 2, 3, 4, kTextInfo160, false, false},
                             SlotCase{"topLevelReplaceable", 3, 3, true, 2, 3, 4, kTextInfo104, false, true}),
                         eng::test::RowName());

TEST_F(SkillMainTest, EmptySlotsOfferLearningAndASecondTouchClearsTheChoice)
{
    // Status 1 gives four slots and two skills fill slots 0 and 1, which leaves 2 and 3 empty.
    SkillMainLayer* screen = openWith(1, 2);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getSlotCount(), 4);
    for (int slot : {2, 3}) {
        SkillUnitNode* row = screen->rowAt(slot);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->_nameLabel->text(), ScreenText::text(kTextInfo109));
        EXPECT_EQ(row->_noteLabel->text(), ScreenText::text(kTextInfo105));
    }
    // An empty slot has nothing to replace, so the left button stays off while the right one takes
    // the learning label.
    ASSERT_TRUE(tapSlot(screen, 3));
    EXPECT_TRUE(screen->getIsNewSlotSelected());
    EXPECT_TRUE(rightEnabled());
    EXPECT_FALSE(leftEnabled());
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo106));
    ASSERT_TRUE(tapSlot(screen, 3));
    EXPECT_FALSE(screen->getIsNewSlotSelected());
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(screen->rowAt(3)->_selected->isVisible());

    // The same toggle on a filled slot goes through the selected skill instead of the new-slot
    // flag, so both ways are checked.
    ASSERT_TRUE(tapSlot(screen, 0));
    EXPECT_EQ(screen->getSelectedSkill(), screen->getSkillList()->at<CardSkillData>(0));
    EXPECT_TRUE(rightEnabled());
    ASSERT_TRUE(tapSlot(screen, 0));
    EXPECT_EQ(screen->getSelectedSkill(), nullptr);
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(leftEnabled());
    EXPECT_FALSE(screen->rowAt(0)->_selected->isVisible());
}

TEST_F(SkillMainTest, WithoutAHeroNoSlotsAndNoDetail)
{
    // No chooseHero here: the screen must cope with a null hero, showing no slots and keeping the
    // detail button off.
    auto* screen = open<SkillMainLayer>("SkillMainLayer", "skillMainLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSlotCount(), 0);
    EXPECT_FALSE(screen->_infoBtn->isEnabled());
    EXPECT_FALSE(rightEnabled());
    EXPECT_FALSE(leftEnabled());
    EXPECT_EQ(screen->_node->childCount(), 1u) << "the blinking add sign";
}

TEST_F(SkillMainTest, UpgradingWithBooksHeldOpensThePreviewAtOnce)
{
    // With a stack held the screen has no need to ask the server, which the last check of this
    // test confirms.
    holdBooks({skill_test::bookStack("b1", 904, 3)});
    SkillMainLayer* screen = openWith(1, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapSlot(screen, 0));
    screen->onClickRight();
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // Type 2 is the upgrade. It carries the touched slot's entry but no chosen book, so the book
    // is expected to be null.
    EXPECT_EQ(model->getUpdateType(), 2);
    EXPECT_EQ(model->getCurSkillBook(), nullptr);
    EXPECT_EQ(model->getCurCardSkillData(), screen->getSkillList()->at<CardSkillData>(0));
    EXPECT_EQ(screen->getTarget(), SkillMainLayer::Target::kPreview);
    EXPECT_NE(eng::test::arriveAt<SkillPreviewLayer>(h(), "the preview"), nullptr);
    // Checked after the preview has arrived, so the whole way there is covered.
    EXPECT_TRUE(game.requestsOf(kCmdSkillBookList).empty());
}

TEST_F(SkillMainTest, ReplacingWithoutBooksAsksForThemAndWaits)
{
    // The fourth slot holds book 905 at its only level. It can be replaced without the reset flag,
    // so the left button works here.
    SkillMainLayer* screen = openWith(1, 4);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(tapSlot(screen, 3));
    screen->onClickLeft();
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    // Type 3 is the replacement; the slot's entry goes along, as it names the skill to give up.
    EXPECT_EQ(model->getUpdateType(), 3);
    EXPECT_EQ(model->getCurCardSkillData(), screen->getSkillList()->at<CardSkillData>(3));
    EXPECT_EQ(screen->getTarget(), SkillMainLayer::Target::kChooseBook);
    ASSERT_TRUE(game.waitForCommand(kCmdSkillBookList));
    // This test scripts no answer to the book request. A second passes, and the screen must not
    // have moved on to the chooser without the books.
    h().advance(1.0);
    EXPECT_EQ(main->getCurLayer(), screen) << "the screen waits for the books";
}

TEST_F(SkillMainTest, TheLearningChoiceOpensThePreview)
{
    SkillMainLayer* screen = openWith(1, 1);
    ASSERT_NE(screen, nullptr);
    // The post stands in for the choice itself. It must come after the screen is open, so that the
    // screen is there to hear it, and it leads to the preview without a touched slot.
    eng::Notifications::shared().post(kPostSkillLearnChosen);
    EXPECT_NE(eng::test::arriveAt<SkillPreviewLayer>(h(), "the preview"), nullptr);
}

}  // namespace
