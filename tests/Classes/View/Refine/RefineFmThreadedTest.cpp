// FM refine and FM clean in a session logged in against the fake game
// server: the requests 172 and 169 on opening, the nine attribute rows, the
// save button that a rolled change enables, the refine 174 with its option,
// the save 176 and the confirmed clean 170.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardNode.h"
#include "View/Refine/RefineFMLayer.h"
#include "View/Refine/RefineTexts.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;

// Green is expected for a rise and red for a fall. The clean view uses red throughout its change
// column, even for 0.
constexpr eng::Rgb kGreen{72, 177, 85};
constexpr eng::Rgb kRed{255, 0, 0};

Card* owned(const char* playerCardId)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(playerCardId);
}

// Expected texts come from the same configuration the screen reads, so the tests hold whatever the
// wording is.
std::string textOf(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

/// An FM block with options of kinds 1, 2, 3 and `values` / `changes`, caps 90.
Body& fmBlock(Body& body, const std::vector<int>& values, const std::vector<int>& changes)
{
    // With fmTime 6 and c as the first price, the three options should show 103/101, 203/202 and
    // 303/302. The numbers all differ, so a swapped label is caught.
    body.i32(6).i16(3);
    body.u8(1).i32(101).i32(102).i32(103);
    body.u8(2).i32(201).i32(202).i32(203);
    body.u8(3).i32(301).i32(302).i32(303);
    body.i16(static_cast<short>(values.size()));
    for (int v : values) body.i32(v);
    body.i16(static_cast<short>(changes.size()));
    for (int v : changes) body.i32(v);
    // The caps list takes its length from `values`, not from `changes`, so a block with one value
    // also carries one cap.
    body.i16(static_cast<short>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) body.i32(90);
    // The block is appended to the caller's body, which lets the clean view put its reward list in
    // front of the same data.
    return body;
}

// The answer to 172 is the FM block alone, so it starts from an empty body; the answer to 169
// needs rewards first and calls fmBlock directly.
std::string fmAnswer(const std::vector<int>& values, const std::vector<int>& changes)
{
    Body body;
    return fmBlock(body, values, changes).bytes();
}

TitleLayer* bar()
{
    return ScreenTitle::bar();
}

// Each test logs in afresh with two cards and 37 FM points, then opens the screen through open()
// and plays the server by scripting answers or pushing them.
class RefineFm : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::test::CardRow fmCard = eng::test::cardRow("pc-1", 1001, 0);
        // The owned card differs from its configuration row, whose evolve status is 0. That
        // difference lets a test notice if drawing the card writes its status into the shared row.
        fmCard.evolveStatus = 1;
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), {fmCard, eng::test::cardRow("pc-2", 1002, 0)}));
        MainGameModel::sharedMainGameModel()->getPlayer()->setFMPointCount(37);
    }

    /// The FM screen of `refineType` with `hero` (none: no card).
    RefineFMLayer* open(int refineType, const char* hero)
    {
        UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
        // The model is a shared singleton, so the reset has to come before the setters; the other
        // way round it could wipe the type and hero just chosen.
        growth->reset();
        growth->setRefineType(refineType);
        growth->setHero(hero != nullptr ? owned(hero) : nullptr);
        auto* current = dynamic_cast<BaseLayer*>(eng::test::mainScene()->getCurLayer());
        // Without a current layer to leave, the result is null, and the ASSERT_NE after each
        // open() stops the test before the screen is used.
        if (current == nullptr) return nullptr;
        current->changeLayerWithAction("RefineFMLayer", "refineFMLayer.ccbi");
        return eng::test::arriveAt<RefineFMLayer>(game.harness(), "RefineFMLayer");
    }
    /// The last request `command` once the server has it.
    std::string lastOf(short command, std::size_t n = 1)
    {
        // The number n counts all requests of this command so far. After a second click the caller
        // passes 2; with 1 the wait would already be met by the first request, and back() could
        // return the old body.
        if (!game.waitForCommand(command, n)) return "<none>";
        return game.requestsOf(command).back().body;
    }

    eng::test::GameSession game;
};

// With no hero there is nothing to ask the server about, so the screen must settle into its
// description state without an answer.
TEST_F(RefineFm, OpeningWithoutACardSendsNothingAndShowsTheDescription)
{
    RefineFMLayer* screen = open(1, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    EXPECT_TRUE(screen->_descLabel->isVisible());
    EXPECT_EQ(screen->_descLabel->text(), textOf(RefineTexts::kFmRefineNoCard));
    EXPECT_FALSE(screen->_typeNode1->isVisible());
    EXPECT_FALSE(screen->_fmTimeLabel->isVisible());
    // The slot is not left empty: it holds one child that is not a CardNode. The same pair of
    // checks is used after a clean to show that the card is gone.
    ASSERT_EQ(screen->_hero1->children().size(), 1u);
    EXPECT_EQ(dynamic_cast<CardNode*>(screen->_hero1->children().front()), nullptr);
    EXPECT_EQ(screen->_pointCntLabel->text(), "37" + textOf(RefineTexts::kFmPoints));
    EXPECT_NE(screen->_pointCntLabel->childByTag(StrokeUtil::kStrokeTag), nullptr) << "outlined";
    // Refine without a card sends nothing either.
    screen->onClickOK(nullptr);
    // The flush comes before the checks for absence, so that a request still on its way out would
    // be seen by them.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdFmInfo).empty());
    EXPECT_TRUE(game.requestsOf(kCmdFmRefine).empty());
}

TEST_F(RefineFm, FmDataDrawsTheNineRowsAndOnlyARolledChangeEnablesSave)
{
    // The shared row is fetched before the screen opens, so the check after opening looks at the
    // very object the card slot could have altered.
    CardData* row = ConfigDataModel::shareConfigDataModel()->getCardData(1001);
    ASSERT_NE(row, nullptr);
    RefineFMLayer* screen = open(1, "pc-1");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(row->getEvolveStatus(), 0) << "the card slot leaves the shared row alone";
    ASSERT_NE(dynamic_cast<CardNode*>(screen->_hero1->children().front()), nullptr);
    EXPECT_EQ(lastOf(kCmdFmInfo), Body().str("p-1").str("pc-1").bytes());

    // The answer is pushed by hand and takes effect only in deliver(), so each state of the screen
    // can be checked before the next answer comes in. Attribute 0 has a value but no change, which
    // must not enable save.
    game.server().push(kCmdFmInfo, fmAnswer({12, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(game.deliver());
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled()) << "no change rolled";
    EXPECT_TRUE(screen->_typeNode1->isVisible());
    EXPECT_FALSE(screen->_descLabel->isVisible());
    EXPECT_EQ(screen->_fmTimeLabel->text(), textOf(RefineTexts::kFmTime) + "6");
    // The labels come in pairs: option n uses indexes 2(n-1) and 2(n-1)+1. Index 3 is thus the
    // second price of option 2, which is 202, and index 5 that of option 3, which is 302.
    EXPECT_EQ(screen->_priceLabel[0]->text(), "103");
    EXPECT_EQ(screen->_priceLabel[1]->text(), "101");
    EXPECT_EQ(screen->_priceLabel[2]->text(), "203");
    EXPECT_EQ(screen->_priceLabel[3]->text(), "202");
    EXPECT_EQ(screen->_priceLabel[5]->text(), "302");
    EXPECT_EQ(screen->_infoNode->children().size(), 9u * RefineFMLayer::kRowColumns);
    EXPECT_EQ(screen->rowLabel(0, RefineFMLayer::kValueColumn)->text(), "+12");
    // On the refine view a zero change still carries a plus sign; the clean view shows a bare 0
    // instead.
    EXPECT_EQ(screen->rowLabel(0, RefineFMLayer::kChangeColumn)->text(), "+0");
    EXPECT_EQ(screen->rowLabel(8, RefineFMLayer::kNameColumn)->text(), textOf("text_info_1072"));
    EXPECT_EQ(screen->rowLabel(3, RefineFMLayer::kCapColumn)->text(), textOf(RefineTexts::kFmCap) + "90");
    // Rows go down in steps of 15 from 40, so row 3 sits at y = -5.
    EXPECT_EQ(screen->rowLabel(3, RefineFMLayer::kCapColumn)->position().y, 40 - 15 * 3);

    // The second answer replaces the rows of the first. It rolls one fall and one rise, so sign
    // and colour are checked both ways, and the button must follow the new data.
    game.server().push(kCmdFmInfo, fmAnswer({12, 5, 0, 0, 0, 0, 0, 0, 0}, {0, -3, 4, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    EXPECT_EQ(screen->rowLabel(1, RefineFMLayer::kChangeColumn)->text(), "-3");
    EXPECT_EQ(screen->rowLabel(1, RefineFMLayer::kChangeColumn)->color(), kRed);
    EXPECT_EQ(screen->rowLabel(2, RefineFMLayer::kChangeColumn)->text(), "+4");
    EXPECT_EQ(screen->rowLabel(2, RefineFMLayer::kChangeColumn)->color(), kGreen);

    // Save: a success turns the button off again.
    game.server().answer(kCmdFmSave, Body().u8(1).bytes());
    screen->onClickRight();
    EXPECT_EQ(lastOf(kCmdFmSave), Body().str("p-1").str("pc-1").bytes());
    // The screen sees the answer only here. The request was waited for first, so there is
    // something to deliver.
    ASSERT_TRUE(game.deliver());
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
}

TEST_F(RefineFm, RefiningSendsTheChosenOptionAndASuccessEnablesSave)
{
    RefineFMLayer* screen = open(1, "pc-1");
    ASSERT_NE(screen, nullptr);
    // Option 1 is the choice without any touch. Options count from 1 but the circles from 0, so
    // option 3 lights _circle[2].
    EXPECT_EQ(screen->getChosenOption(), 1);
    screen->onClickType3(nullptr);
    EXPECT_EQ(screen->getChosenOption(), 3);
    EXPECT_TRUE(screen->_circle[2]->isVisible());
    EXPECT_FALSE(screen->_circle[0]->isVisible());
    // A refusal first: nothing changes.
    game.server().answer(kCmdFmRefine, Body().u8(0).bytes());
    screen->onClickOK(nullptr);
    // The option follows the two ids as a four-byte little-endian integer. The explicit length 4
    // keeps the zero bytes that a plain C string would drop.
    EXPECT_EQ(lastOf(kCmdFmRefine), Body().str("p-1").str("pc-1").bytes() + std::string("\x03\x00\x00\x00", 4));
    ASSERT_TRUE(game.deliver());
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    // No price or point check before sending; a success redraws the points.
    MainGameModel::sharedMainGameModel()->getPlayer()->setFMPointCount(0);
    // The scripted refusal is cleared first; otherwise it could still answer the second refine in
    // place of the success.
    game.server().clearScript();
    game.server().answer(kCmdFmRefine, Body().u8(1).bytes());
    screen->onClickOK(nullptr);
    (void)lastOf(kCmdFmRefine, 2);
    ASSERT_TRUE(game.deliver());
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    // The label was drawn with 37 on opening, so a 0 here proves that the success reads the
    // player's points again.
    EXPECT_EQ(screen->_pointCntLabel->text(), "0" + textOf(RefineTexts::kFmPoints));
}

// Type 3 opens the same layer for cleaning: it asks with 169 instead of 172, shows _typeNode2
// instead of _typeNode1, and turns the right button into the clean button.
TEST_F(RefineFm, TheCleanViewShowsWhatCleaningRemovesInRedAndTheRewards)
{
    RefineFMLayer* screen = open(3, "pc-1");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_descLabel->text(), textOf(RefineTexts::kFmCleanNoCard));
    EXPECT_EQ(lastOf(kCmdFmCleanView), Body().str("p-1").str("pc-1").bytes());
    Body view;
    // The answer starts with the reward list: a count of 2, the rewards (21, 0, 40, 0) and (7, 0,
    // 2, 0), then the closing number 0. The FM block follows directly, so a misread reward would
    // shift all attributes.
    view.i16(2).u8(21).i32(0).i32(40).u8(0).u8(7).i32(0).i32(2).u8(0).i16(0);
    fmBlock(view, {12, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    game.server().push(kCmdFmCleanView, view.bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->rowLabel(0, RefineFMLayer::kValueColumn)->text(), "+12");
    // The change column is the value negated, not the change sent: the block holds only zero
    // changes, yet 12 gives -12. A value of 0 gives "0" without a sign, still in red.
    EXPECT_EQ(screen->rowLabel(0, RefineFMLayer::kChangeColumn)->text(), "-12");
    EXPECT_EQ(screen->rowLabel(0, RefineFMLayer::kChangeColumn)->color(), kRed);
    EXPECT_EQ(screen->rowLabel(1, RefineFMLayer::kChangeColumn)->text(), "0");
    EXPECT_EQ(screen->rowLabel(1, RefineFMLayer::kChangeColumn)->color(), kRed);
    EXPECT_EQ(screen->rewardSlots().shown().size(), 2u);
    EXPECT_EQ(screen->rewardSlots().counts[0]->text(), "40");
    EXPECT_FALSE(screen->_typeNode1->isVisible());
    EXPECT_TRUE(screen->_typeNode2->isVisible());
    // The button is enabled although no change was rolled, because cleaning does not depend on
    // hasChange().
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
}

TEST_F(RefineFm, ASuccessfulCleanReleasesTheCardAndTellsSo)
{
    RefineFMLayer* screen = open(3, "pc-1");
    ASSERT_NE(screen, nullptr);
    Body view;
    // An empty reward list still has both its numbers, the count and the closing one, each 0.
    view.i16(0).i16(0);
    fmBlock(view, {4}, {0});
    game.server().push(kCmdFmCleanView, view.bytes());
    ASSERT_TRUE(game.deliver());

    // The text is replaced before the click because the alert is filled from it. The mark appears
    // twice to show that just the first is replaced by the card's name.
    ConfigDataModel::shareConfigDataModel()->getTextDict()->set(RefineTexts::kFmCleanConfirm,
                                                                eng::Text::create("Clean <card>? <card>"));
    screen->onClickRight();
    auto* confirm = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(confirm, nullptr);
    const std::string name = TextValue::of(owned("pc-1")->getCardData()->getName1());
    EXPECT_EQ(confirm->infoText(), "Clean " + name + "? <card>");
    // The confirmation is taken away by hand, since onClickAlertOK() is called directly below. If
    // it stayed, the check that a refusal raises no alert would find this one.
    eng::test::mainScene()->removeByTag(BaseController::kAlertTag);

    // A refusal changes nothing.
    game.server().answer(kCmdFmClean, Body().u8(0).bytes());
    screen->onClickAlertOK();
    EXPECT_EQ(lastOf(kCmdFmClean), Body().str("p-1").str("pc-1").bytes());
    ASSERT_TRUE(game.deliver());
    // After the refusal the model still points at the card, so the player can try again without
    // choosing it anew.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), owned("pc-1"));
    EXPECT_EQ(eng::test::alertOk(), nullptr);

    game.server().clearScript();
    game.server().answer(kCmdFmClean, Body().u8(1).bytes());
    screen->onClickAlertOK();
    (void)lastOf(kCmdFmClean, 2);
    ASSERT_TRUE(game.deliver());
    // The success clears the hero in the model as well as in the view. The checks after it match
    // the state of a screen opened without a card, with the rows removed and the description back.
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), nullptr);
    ASSERT_EQ(screen->_hero1->children().size(), 1u);
    EXPECT_EQ(dynamic_cast<CardNode*>(screen->_hero1->children().front()), nullptr);
    EXPECT_TRUE(screen->_infoNode->children().empty());
    EXPECT_FALSE(screen->_infoTitleNode->isVisible());
    EXPECT_TRUE(screen->_descLabel->isVisible());
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    auto* done = dynamic_cast<AlertBoxLayer*>(eng::test::mainScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->infoText(), textOf(RefineTexts::kFmCleaned));
    EXPECT_NE(owned("pc-1"), nullptr) << "cleaning keeps the card";
}

}  // namespace
