// The skill screen's hero chooser of a session logged in against the fake
// game server: only evolved cards, most stars first, the current hero first
// whether evolved or not; a row's touch choosing and clearing; the right
// button handing the card to the skill screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/View/Evolve/SkillScreensFixture.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Evolve/SkillCardListLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "util/CardOrder.h"
#include "util/TextValue.h"

namespace {

// The status decides whether the chooser lists the card: the tests below treat 0 as unevolved and
// 1 to 3 as evolved.
eng::test::CardRow cardAt(const char* id, int cardId, int status)
{
    eng::test::CardRow row = eng::test::cardRow(id, cardId, 0);
    row.evolveStatus = status;
    return row;
}

// Each test starts from the same five cards and no chosen hero. A test that wants a hero sets it
// before opening the screen.
class SkillCardListTest : public ::testing::Test, public skill_test::SkillScreensFixture {
protected:
    void SetUp() override
    {
        // pc-1 and pc-3 are unevolved, the other three evolved. Without a hero three rows show;
        // with pc-3 as the hero there are four.
        enter({cardAt("pc-1", 1001, 0), cardAt("pc-2", 1002, 1), cardAt("pc-3", 1003, 0), cardAt("pc-4", 1001, 2),
               cardAt("pc-5", 1003, 3)});
    }

    // The ids keep the screen's order, so a test can check positions as well as membership. The
    // cast is unchecked and relies on the list holding cards alone.
    std::vector<std::string> shownIds(SkillCardListLayer* screen) const
    {
        std::vector<std::string> ids;
        for (eng::Object* o : *screen->getCards())
            ids.push_back(TextValue::of(static_cast<Card*>(o)->getPlayerCardId()));
        return ids;
    }
};

TEST_F(SkillCardListTest, ListsTheEvolvedCardsMostStarsFirstAndTheHeroFirst)
{
    Card* hero = MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>("pc-3");
    ASSERT_NE(hero, nullptr);
    // Set before the screen opens, so the list checked below is the one built with pc-3 as the
    // hero.
    UpgradeModel::sharedUpgradeModel()->setHero(hero);
    auto* screen = open<SkillCardListLayer>("SkillCardListLayer", "skillCardListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    const std::vector<std::string> ids = shownIds(screen);
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], "pc-3") << "the unevolved hero still comes first";
    // Starting at 2 compares rows 1 with 2 and 2 with 3. Row 0 against row 1 is left out, because
    // the hero leads whatever its stars.
    for (std::size_t k = 2; k < ids.size(); ++k) {
        EXPECT_GE(CardOrder::starOf(screen->getCards()->at<Card>(k - 1)),
                  CardOrder::starOf(screen->getCards()->at<Card>(k)));
    }
    // Membership is enough here, since the loop above has already checked the order by stars.
    for (const char* evolved : {"pc-2", "pc-4", "pc-5"}) {
        EXPECT_NE(std::find(ids.begin(), ids.end(), evolved), ids.end()) << evolved;
    }
    // pc-1 has the same status 0 as the hero pc-3, so being the hero is what keeps pc-3 in the
    // list.
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "pc-1"), ids.end());
    EXPECT_EQ(screen->getChosenCard(), hero);
    EXPECT_TRUE(rightEnabled());
}

TEST_F(SkillCardListTest, ARowChoosesTheHeroForTheSkillScreen)
{
    auto* screen = open<SkillCardListLayer>("SkillCardListLayer", "skillCardListLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCards()->size(), 3u);
    EXPECT_FALSE(rightEnabled()) << "no hero yet";
    ASSERT_TRUE(eng::test::tapPickerRowBar(h(), screen, 1));
    Card* picked = screen->getCards()->at<Card>(1);
    EXPECT_EQ(screen->getChosenCard(), picked);
    EXPECT_TRUE(rightEnabled());
    // Touching the chosen row again clears the choice, and the right button goes off with it.
    ASSERT_TRUE(eng::test::tapPickerRowBar(h(), screen, 1));
    EXPECT_EQ(screen->getChosenCard(), nullptr);
    EXPECT_FALSE(rightEnabled());
    // A different row from the first choice, so the hero set below can't be a leftover of row 1.
    ASSERT_TRUE(eng::test::tapPickerRowBar(h(), screen, 2));
    picked = screen->getCards()->at<Card>(2);
    screen->onClickRight();
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), picked);
    auto* skills = eng::test::arriveAt<SkillMainLayer>(h(), "the skill screen");
    ASSERT_NE(skills, nullptr);
    // With no hero set at opening, each listed card is evolved, so whichever one row 2 holds gives
    // four slots.
    EXPECT_EQ(skills->getSlotCount(), 4);
}

}  // namespace
