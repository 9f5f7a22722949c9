// The positions of a cleared tower in a session against the fake game
// server, with real layouts on the stepped clock: the three rows with their
// holders' labels and reward icons, the hit test of a touch, the question
// before giving up a better position, a free position sent at once, the
// refusals and the attack of a held one, and the rows rebuilt after a won
// position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Musou/MusouPlayerNode.h"
#include "engine/core/Geometry.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "models/Musou/MusouPlayer.h"
#include "models/Musou/Tower.h"
#include "scenes/MusouController.h"
#include "support/TableTest.h"
#include "tests/Classes/View/Musou/MusouListSession.h"

namespace {

using eng::test::Body;
using eng::test::HolderRow;
using eng::test::MusouListSession;
using eng::test::positionsBody;

// Adds the steps shared by the position tests. Positions count from 1 while the rows are stored
// from 0, and row() is the one place that converts between them.
class MusouPositions : public MusouListSession {
protected:
    // Gives null for a position outside 1 to the row count, and also when the child is not a
    // MusouPlayerNode, so callers assert before using it.
    MusouPlayerNode* row(MusouPlayerLayer* screen, int position) const
    {
        const auto& rows = screen->_playerNode->children();
        return position >= 1 && position <= static_cast<int>(rows.size())
                   ? dynamic_cast<MusouPlayerNode*>(rows[static_cast<std::size_t>(position - 1)])
                   : nullptr;
    }
    /// A touch that ends in the middle of position `position`'s row.
    void touch(MusouPlayerLayer* screen, int position)
    {
        MusouPlayerNode* node = row(screen, position);
        ASSERT_NE(node, nullptr);
        // The rectangle is in the parent's coordinates, so its middle is converted through the
        // parent. Converting through the node itself would add the node's own offset a second
        // time.
        const eng::Rect box = node->rectInParent();
        const eng::Point middle(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        // The Ref keeps the touch alive across both calls, as the same finger begins and ends it.
        eng::Ref<eng::Touch> finger(eng::Touch::create(1, node->parent()->localToWorld(middle)));
        EXPECT_TRUE(screen->ccTouchBegan(finger.get()));
        screen->ccTouchEnded(finger.get());
    }
    /// One 470 for `position` of tower `towerId` went out.
    void expectTaken(int towerId, int position)
    {
        // Looks at all the 470s of the session, so it also fails when an earlier step has sent one
        // too many.
        const auto taken = sent(kCmdTowerOccupy);
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_EQ(taken[0].body, std::string(Body().str("p-1").i32(towerId).i32(position)));
    }
};

TEST_F(MusouPositions, ThreeRowsShowHoldersAndTheFreePosition)
{
    // Positions 1 and 3 are held and position 2 is left out of the answer, which is how a free
    // position is told.
    MusouPlayerLayer* screen = reachPositions(22, 2, positionsBody({{"p-7", 1}, {"p-8", 3, 90000}}, 0));
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->_playerNode->children().size(), 3u);
    EXPECT_EQ(screen->_infoLabel->text(), "About tower 2");
    EXPECT_EQ(screen->textRightMenuItemLabel(), nullptr);
    EXPECT_EQ(screen->textLeftInfoLabel(), nullptr);
    const std::vector<std::string> names = {"Holder p-7", textOf("text_info_37"), "Holder p-8"};
    for (int p = 1; p <= 3; ++p) {
        MusouPlayerNode* node = row(screen, p);
        ASSERT_NE(node, nullptr) << "position " << p;
        EXPECT_EQ(node->_nameLabel->text(), names[p - 1]);
        // The rows go down in steps of 55 from the top: 55, 0 and -55 for positions 1, 2 and 3.
        EXPECT_EQ(node->positionY(), 55.0f - 55.0f * static_cast<float>(p - 1));
        // The free position has a head picture too, so the count is one for each row.
        EXPECT_EQ(node->_headPlaceholder->children().size(), 1u);
        EXPECT_EQ(node->_techSprite->isVisible(), p != 2) << "position " << p;
        EXPECT_EQ(node->_techPointLabel->isVisible(), p != 2);
        EXPECT_FALSE(node->_pieceSprite1->isVisible());
        EXPECT_FALSE(node->_pieceCountLabel2->isVisible());
    }
    EXPECT_EQ(row(screen, 1)->_techPointLabel->text(), "50");
    EXPECT_EQ(row(screen, 1)->_techSprite->scale(), 0.8f);
    // The unit is taken from the configured texts, as the screen's labels are. The 90,000 ms
    // checked below are one and a half minutes, and the half is dropped.
    const std::string minutes = textOf("text_info_223");
    EXPECT_EQ(screen->_speedLabel1->text(), "5/60" + minutes);
    EXPECT_EQ(screen->_lastLabel3->text(), textOf("text_info_222") + "1" + minutes) << "90,000 ms is one minute";
    EXPECT_TRUE(screen->_speedLabel1->isVisible());
    EXPECT_TRUE(screen->_sprite3->isVisible());
    // The speed, time and icon widgets are fixed parts of the screen, numbered by position. Those
    // of the free position 2 are hidden, not removed.
    EXPECT_FALSE(screen->_speedLabel2->isVisible());
    EXPECT_FALSE(screen->_sprite2->isVisible());
    EXPECT_FALSE(screen->_lastLabel2->isVisible());
}

// Columns: a holder's reward type, the frame its icon shows (empty: none),
// the icon's scale.
struct IconCase {
    std::string name;
    int type;
    std::string frame;
    float scale;
};

class MusouRewardIcon : public MusouPositions, public ::testing::WithParamInterface<IconCase> {};

// The icon helper is static and is given a bare sprite. The positions screen is opened first so
// that the frame lookup runs in the state a player would have.
TEST_P(MusouRewardIcon, TakesTheFrameOfTheSignSheetAtItsScale)
{
    MusouPlayerLayer* screen = reachPositions(22, 1, positionsBody({}, 0));
    ASSERT_NE(screen, nullptr);
    const IconCase& row = GetParam();
    eng::Sprite* sprite = eng::Sprite::create();
    const bool shown = MusouPlayerNode::showRewardIcon(sprite, row.type);
    EXPECT_EQ(shown, !row.frame.empty());
    // A type without an icon, such as 3, must return false; there is then no frame or scale to
    // compare.
    if (row.frame.empty()) return;
    EXPECT_NE(eng::SpriteFrames::shared().find(row.frame), nullptr);
    EXPECT_EQ(sprite->scale(), row.scale);
}

// The number in the frame's name does not follow the type: type 4 takes sign_r3 and type 10 takes
// sign_r5. The scale varies as well, from 0.75 to full size.
INSTANTIATE_TEST_SUITE_P(Types, MusouRewardIcon,
                         ::testing::Values(IconCase{"Gold", 1, "sign_r1.png", 0.8f},
                                           IconCase{"Two", 2, "sign_r2.png", 0.75f},
                                           IconCase{"Four", 4, "sign_r3.png", 0.75f},
                                           IconCase{"Piece", 7, "suipian11.png", 1.0f},
                                           IconCase{"SuperPiece", 8, "suipian22.png", 1.0f},
                                           IconCase{"Ten", 10, "sign_r5.png", 0.75f}, IconCase{"Three", 3, "", 0}),
                         eng::test::RowName());

// An ignored touch leaves no trace, so a second touch on a real row follows, and exactly one 470
// for that row shows that the first sent none.
TEST_F(MusouPositions, ATouchOutsideTheRowsChoosesNothing)
{
    MusouPlayerLayer* screen = reachPositions(22, 1, positionsBody({}, 0));
    ASSERT_NE(screen, nullptr);
    eng::Ref<eng::Touch> finger(eng::Touch::create(1, eng::Point(160, 5)));
    screen->ccTouchEnded(finger.get());
    touch(screen, 3);  // the sentinel: a touch on a row sends its 470
    expectTaken(1, 3);
    EXPECT_EQ(screen->getSelectedPos(), 3);
}

// The player holds position 2 of tower 3 (after pass 42 every tower is
// passed). Columns: the tower shown, the free position touched, whether
// the player is asked first.
struct BetterCase {
    std::string name;
    int towerId;
    int position;
    bool asks;
};

class MusouBetterPosition : public MusouPositions, public ::testing::WithParamInterface<BetterCase> {};

// The question must hold the request back until it is confirmed. Without a question the 470 goes
// out at once, and both ways end with the same request and the same stored position.
TEST_P(MusouBetterPosition, AsksBeforeGivingUpABetterPosition)
{
    const BetterCase& row = GetParam();
    points(0);  // a free position needs no point
    // The last two arguments put the held tower 3 and position 2 into the tower list body. The
    // positions answer itself is empty, so the touched row counts as free.
    MusouPlayerLayer* screen = reachPositions(42, row.towerId, positionsBody({}, 0), 3, 2);
    ASSERT_NE(screen, nullptr);
    touch(screen, row.position);
    // The position is selected before the question is answered, so it is already set while the
    // alert is open.
    EXPECT_EQ(screen->getSelectedPos(), row.position);
    if (row.asks) {
        EXPECT_EQ(alertText(), alertOf("alert_info_63"));
        // Checked before confirm(): a request sent together with the alert would fail here.
        EXPECT_TRUE(sent(kCmdTowerOccupy).empty());
        confirm();
    } else {
        EXPECT_EQ(alert(), nullptr);
    }
    expectTaken(row.towerId, row.position);
    EXPECT_EQ(MusouModel::sharedMusouModel()->getFightOccupyPos(), row.position);
}

// The tower is compared first and then the position, where a smaller number is better. Against
// tower 3 position 2, tower 2 position 1 is worse despite its 1, and tower 4 position 3 is better
// despite its 3.
INSTANTIATE_TEST_SUITE_P(HoldingTowerThreePositionTwo, MusouBetterPosition,
                         ::testing::Values(BetterCase{"LowerPositionSameTower", 3, 3, true},
                                           BetterCase{"LowerTower", 2, 1, true},
                                           BetterCase{"HigherPositionSameTower", 3, 1, false},
                                           BetterCase{"HigherTower", 4, 3, false}),
                         eng::test::RowName());

// Columns: the holder of position 1 and the attack cool-down; the alert
// (empty: the tower scene opens in occupy mode).
struct AttackCase {
    std::string name;
    HolderRow holder;
    int attackCD;
    std::string alertKey;
};

class MusouAttack : public MusouPositions, public ::testing::WithParamInterface<AttackCase> {};

// A touch on a held position never sends the 470 in these cases: it raises an alert, or it sets
// the opponent and opens the tower scene.
TEST_P(MusouAttack, RefusesByTheRulesOrOpensTheTowerScene)
{
    const AttackCase& row = GetParam();
    MusouPlayerLayer* screen = reachPositions(22, 2, positionsBody({row.holder}, row.attackCD));
    ASSERT_NE(screen, nullptr);
    touch(screen, 1);
    EXPECT_TRUE(sent(kCmdTowerOccupy).empty());
    MusouModel* model = MusouModel::sharedMusouModel();
    if (row.alertKey.empty()) {
        EXPECT_EQ(alert(), nullptr);
        ASSERT_NE(model->getFightPlayer(), nullptr);
        EXPECT_EQ(model->getFightPlayer()->getPlayerId()->str(), row.holder.playerId);
        // Zero here means that no position has been won yet when the fight begins.
        EXPECT_EQ(model->getLastWinPos(), 0);
        ASSERT_TRUE(
            eng::test::stepUntil(game.harness(), [] { return MusouController::sharedMusouController() != nullptr; }));
        // The checks below are for refusals, which have an alert to compare.
        return;
    }
    // rfind() with start 0 tests for the prefix: keys beginning with "alert_" are read from the
    // alert texts, the others from the general texts.
    std::string expected =
        row.alertKey.rfind("alert_", 0) == 0 ? alertOf(row.alertKey.c_str()) : textOf(row.alertKey.c_str());
    const std::size_t mark = expected.find("<cnt>");
    // The mark stands for whole minutes: both timed cases use 90,000 ms, which gives 1. A text
    // without the mark is compared as it is.
    if (mark != std::string::npos) expected.replace(mark, 5, "1");
    EXPECT_EQ(alertText(), expected);
    // A refusal must leave no opponent in the model, or a later fight could start against a holder
    // who was not to be attacked.
    EXPECT_EQ(model->getFightPlayer(), nullptr);
}

// CoolingDown and Attackable have the same holder and differ in the cool-down alone. OwnPosition
// uses "p-1", the player the session is logged in as.
INSTANTIATE_TEST_SUITE_P(HeldPositionOne, MusouAttack,
                         ::testing::Values(AttackCase{"CoolingDown", {"p-9", 1}, 90000, "text_info_225"},
                                           AttackCase{"Protected", {"p-9", 1, 90000, 90000}, 0, "text_info_224"},
                                           AttackCase{"OwnPosition", {"p-1", 1}, 0, "alert_info_62"},
                                           AttackCase{"Attackable", {"p-9", 1}, 0, ""}),
                         eng::test::RowName());

TEST_F(MusouPositions, AWonPositionRefreshesTheRowsOnce)
{
    MusouPlayerLayer* screen = reachPositions(22, 2, positionsBody({{"p-9", 3}}, 0));
    ASSERT_NE(screen, nullptr);
    // Confirms that position 1 starts out free, so the holder's name found there later can only
    // come from the refresh.
    ASSERT_EQ(row(screen, 1)->_nameLabel->text(), textOf("text_info_37"));
    touch(screen, 1);
    expectTaken(2, 1);
    game.server().push(kCmdTowerOccupy, Body().u8(1).u8(1));
    game.server().clearScript();  // the 474 that opened the screen is answered no more
    // The new answer names the player at position 1 and keeps the holder at 3, and it must be in
    // place before the outcome is delivered, since that delivery makes the model ask again.
    game.server().answer(kCmdTowerOccupyInfo, positionsBody({{"p-1", 1}, {"p-9", 3}}, 0));
    ASSERT_TRUE(game.deliver());  // 470's outcome
    ASSERT_TRUE(game.deliver());  // the positions the model asked for: "got34"
    game.harness().advance(0.1);
    // The same screen object must still be shown: the rows are rebuilt in place, with no change of
    // screen.
    EXPECT_EQ(eng::test::shown<MusouPlayerLayer>(), screen);
    // Three rows again, so the old ones were removed first; adding the new rows to them would give
    // six.
    ASSERT_EQ(screen->_playerNode->children().size(), 3u);
    EXPECT_EQ(row(screen, 1)->_nameLabel->text(), "Holder p-1");
    EXPECT_EQ(row(screen, 3)->_nameLabel->text(), "Holder p-9");
    // Position 1 had no speed label while it was free, so the refresh must reach the screen's
    // fixed widgets as well as the rows.
    EXPECT_TRUE(screen->_speedLabel1->isVisible());
}

}  // namespace
