// The card-growth menu of a session logged in against the fake game
// server: its rows with evil open and closed, what a row's touch opens or
// asks for, the skill books switched at once when held, the list
// notifications switching whoever asked, and a touch during the slide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvolveListLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/SkillBookLayer.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Prop/DeputyLayer.h"
#include "View/Prop/PropChipsLayer.h"
#include "View/Prop/PropMyPropListLayer.h"
#include "View/Refine/SkillExtracMainLayer.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Prop/Equip.h"
#include "models/PropModel.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;

// Long enough for a tapped or posted switch to bring up the new screen. Going back to the menu and
// letting it settle takes twice this.
constexpr float kSlideSeconds = 0.7f;

// Null and a screen of another class both give false. Each instantiation is an ordinary function,
// so a test table can store its address and a test can compare that address to tell which screen a
// case expects.
template <class T>
bool isA(eng::Node* screen)
{
    return dynamic_cast<T*>(screen) != nullptr;
}

class EvolveListTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so the tests can take the logged-in session for
    // granted.
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
    }

    MainGameController* main() const { return MainGameController::sharedMainGameController(); }

    /// The menu switched to from the hub, with evil open or closed; slid in
    /// unless `settle` is false.
    EvolveListLayer* openMenu(bool evilOpen, bool settle = true)
    {
        // The flag is set before the switch because the menu's rows depend on it: 8 with evil
        // closed, 9 with it open.
        MainGameModel::sharedMainGameModel()->setIsEvilOpen(evilOpen);
        auto* hub = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (hub == nullptr) return nullptr;
        hub->changeLayerWithAction("EvolveListLayer", "evolveListLayer.ccbi");
        // The hub slides out before the menu is read.
        for (int frame = 0; frame < 120 && dynamic_cast<EvolveListLayer*>(main()->getCurLayer()) == nullptr; ++frame) {
            // Stepping single frames ends the loop on the first frame the menu is current, so a
            // caller with `settle` false gets it still moving. The limit of 120 frames turns a
            // menu that never comes into a null return instead of an endless loop.
            game.harness().step();
        }
        if (settle) game.harness().advance(kSlideSeconds);
        return dynamic_cast<EvolveListLayer*>(main()->getCurLayer());
    }

    // `row` counts the rows shown, not the entries of the text table: row 1 is "Skills" with evil
    // closed and "Evil" with it open.
    [[nodiscard]] bool tapRow(EvolveListLayer* menu, int row)
    {
        return eng::test::tapCell(game.harness(), menu->getTableView(), row);
    }

    // Reads the captions the menu holds, in order, so a comparison catches a misplaced row as well
    // as a hidden one.
    std::vector<std::string> names(EvolveListLayer* menu) const
    {
        std::vector<std::string> out;
        for (eng::Object* name : *menu->getRowNames()) out.push_back(TextValue::of(dynamic_cast<eng::Text*>(name)));
        return out;
    }

    eng::test::GameSession game;
};

TEST_F(EvolveListTest, EvilClosedHidesItsRowTheNeverShownOneAndTheLast)
{
    EvolveListLayer* menu = openMenu(false);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(names(menu),
              (std::vector<std::string>{"Evolve", "Skills", "Skill extraction", "Skill books", "Equipment fragments",
                                        "Equipment", "Wear equipment", "Deputies"}));
    // 11 entries less the three hidden ones leave 8.
    EXPECT_EQ(menu->getRowCount(), 8);
    // The text table itself keeps every entry.
    EXPECT_EQ(ConfigDataModel::shareConfigDataModel()->getEvolveList()->size(), 11u);
}

TEST_F(EvolveListTest, EvilOpenShowsNineRows)
{
    EvolveListLayer* menu = openMenu(true);
    ASSERT_NE(menu, nullptr);
    // With evil open only two of the 11 entries stay hidden. The check is fatal because the lines
    // below index up to row 8.
    ASSERT_EQ(menu->getRowCount(), 9);
    EXPECT_EQ(names(menu)[1], "Evil");
    EXPECT_EQ(names(menu)[8], "Deputies");
}

// One tap and its outcome. A case sets either `opens` or `request`, and `propType` is read only
// for the equipment requests.
struct RowCase {
    std::string name;
    bool evilOpen;
    int row;
    bool (*opens)(eng::Node*);  ///< the screen switched to, or null
    short request;              ///< the request sent instead, or 0
    int propType;               ///< the equipment model's type after an equipment row
};

class EvolveRows : public EvolveListTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(EvolveRows, OpenTheirScreenOrAskForTheirList)
{
    const RowCase& c = GetParam();
    // -1 is a type no case expects, so a 0, 1 or 2 found afterwards must have been written by the
    // tap.
    PropModel::sharedPropModel()->setType(-1);
    EvolveListLayer* menu = openMenu(c.evilOpen);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tapRow(menu, c.row));
    // A row that needs no list switches by itself. Its case ends here, since there is no request
    // to wait for.
    if (c.opens != nullptr) {
        game.harness().advance(kSlideSeconds);
        EXPECT_TRUE(c.opens(main()->getCurLayer()));
        return;
    }
    ASSERT_TRUE(game.waitForCommand(c.request));
    // No answer is pushed in this test, so a menu that switched as soon as it asked would be
    // caught here.
    EXPECT_EQ(main()->getCurLayer(), menu) << "the menu waits for the answer";
    if (c.request != kCmdDeputyList) EXPECT_EQ(PropModel::sharedPropModel()->getType(), c.propType);
}

// The open evil row moves the later rows down by one. Row 6 is therefore "Wear equipment" (type 2)
// when closed but "Equipment" (type 1) when open, though both send the same request.
INSTANTIATE_TEST_SUITE_P(Rows, EvolveRows,
                         ::testing::Values(RowCase{"closedEvolve", false, 0, &isA<EvolveMainLayer>, 0, 0},
                                           RowCase{"closedSkills", false, 1, &isA<SkillMainLayer>, 0, 0},
                                           RowCase{"closedExtraction", false, 2, &isA<SkillExtracMainLayer>, 0, 0},
                                           RowCase{"closedFragments", false, 4, nullptr, kCmdEquipSplitList, 0},
                                           RowCase{"closedEquipmentMode2", false, 6, nullptr, kCmdEquipList, 2},
                                           RowCase{"openEvil", true, 1, &isA<EvilMainLayer>, 0, 0},
                                           RowCase{"openSkills", true, 2, &isA<SkillMainLayer>, 0, 0},
                                           RowCase{"openEquipmentMode1", true, 6, nullptr, kCmdEquipList, 1},
                                           RowCase{"openDeputies", true, 8, nullptr, kCmdDeputyList, 0}),
                         eng::test::RowName());

TEST_F(EvolveListTest, WithEvilClosedARowPastTheSeventhDoesNothing)
{
    EvolveListLayer* menu = openMenu(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tapRow(menu, 7));
    // The sentinel: the fragments' request is the first the menu sends.
    ASSERT_TRUE(tapRow(menu, 4));
    // Waiting cannot prove that nothing was sent. Once the request of the later tap has arrived,
    // anything the earlier tap on row 7 had sent would be recorded too, so the empty lists below
    // mean something.
    ASSERT_TRUE(game.waitForCommand(kCmdEquipSplitList));
    EXPECT_TRUE(game.requestsOf(kCmdDeputyList).empty());
    EXPECT_TRUE(game.requestsOf(kCmdEquipList).empty());
    EXPECT_EQ(main()->getCurLayer(), menu);
}

TEST_F(EvolveListTest, HeldSkillBooksSwitchAtOnceOthersWaitForTheirList)
{
    EvolveListLayer* menu = openMenu(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tapRow(menu, 3));
    ASSERT_TRUE(game.waitForCommand(kCmdSkillBookList));
    game.harness().advance(kSlideSeconds);
    // With no book held, the tap only asks, and the menu stays even after a full slide's time.
    EXPECT_EQ(main()->getCurLayer(), menu);
    // A count of zero is still an answer: the switch follows the arrival of the list, not its
    // having entries.
    game.server().push(kCmdSkillBookList, Body().i16(0));
    ASSERT_TRUE(game.deliver());
    game.harness().advance(kSlideSeconds);
    EXPECT_TRUE(isA<SkillBookLayer>(main()->getCurLayer()));

    // One book put straight into the model makes the list non-empty, which is the condition for
    // switching without a request.
    UpgradeModel::sharedUpgradeModel()->getSkillBookList()->push(SkillBook::create());
    // The first menu has been replaced by the books screen, so its pointer must not be used again.
    menu = nullptr;
    auto* books = dynamic_cast<BaseLayer*>(main()->getCurLayer());
    ASSERT_NE(books, nullptr);
    books->changeLayerWithAction("EvolveListLayer", "evolveListLayer.ccbi");
    game.harness().advance(2 * kSlideSeconds);
    menu = dynamic_cast<EvolveListLayer*>(main()->getCurLayer());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tapRow(menu, 3));
    game.harness().advance(kSlideSeconds);
    EXPECT_TRUE(isA<SkillBookLayer>(main()->getCurLayer()));
    // The flush lets a request from the second tap reach the server before the count. One request
    // in total is that of the first tap.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdSkillBookList).size(), 1u);
}

struct PostCase {
    std::string name;
    const char* post;
    bool (*opens)(eng::Node*);
};

class EvolvePosts : public EvolveListTest, public ::testing::WithParamInterface<PostCase> {};

TEST_P(EvolvePosts, SwitchWhoeverAsked)
{
    EvolveListLayer* menu = openMenu(true);
    ASSERT_NE(menu, nullptr);
    // An equipment and a select mode are planted so that clearing them can be seen. Without them
    // the checks at the end would pass on values never touched.
    PropModel::sharedPropModel()->setCurEquip(Equip::create());
    PropModel::sharedPropModel()->setSelectMode(2);
    // The notification is posted directly, with no row tapped and no request sent, so the menu
    // must switch without remembering that it asked.
    eng::Notifications::shared().post(GetParam().post);
    game.harness().advance(kSlideSeconds);
    EXPECT_TRUE(GetParam().opens(main()->getCurLayer()));
    // The function's address marks the equipment case, the one case in which this test expects the
    // chosen equipment and the mode to be cleared.
    if (GetParam().opens == &isA<PropMyPropListLayer>) {
        EXPECT_EQ(PropModel::sharedPropModel()->getCurEquip(), nullptr);
        EXPECT_EQ(PropModel::sharedPropModel()->getSelectMode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Posts, EvolvePosts,
                         ::testing::Values(PostCase{"skillBooks", kPostSkillBookList, &isA<SkillBookLayer>},
                                           PostCase{"equipment", kPostEquipList, &isA<PropMyPropListLayer>},
                                           PostCase{"fragments", kPostEquipSplitList, &isA<PropChipsLayer>},
                                           PostCase{"deputies", kPostDeputyView, &isA<DeputyLayer>}),
                         eng::test::RowName());

TEST_F(EvolveListTest, ATouchDuringTheSlideIsIgnored)
{
    EvolveListLayer* menu = openMenu(false, false);
    ASSERT_NE(menu, nullptr);
    // Guards the test itself: if the slide had already ended, the tap below would be an ordinary
    // one.
    ASSERT_TRUE(menu->getIsMoving());
    ASSERT_TRUE(tapRow(menu, 0));
    // Row 0 opens the evolve screen from a settled menu. Twice the slide time would be enough for
    // that switch, so the menu still being current shows that the touch was dropped, not merely
    // delayed.
    game.harness().advance(2 * kSlideSeconds);
    EXPECT_EQ(main()->getCurLayer(), menu);
}

}  // namespace
