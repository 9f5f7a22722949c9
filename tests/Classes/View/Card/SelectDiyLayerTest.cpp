// The card filter and sort dialog read from its shipped layout: which cards
// each toggle keeps, the six orders with their card-id ties, the sort
// buttons' captions and pictures, the three-star variant, closing, and the
// screen that goes while the dialog is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/SelectDiyLayer.h"
#include "View/Card/SelectDiyLayerDelegate.h"
#include "engine/draw/Frame.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/SelectModel.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Reads the dialog from its layout, fires its button selectors and checks three things: the output
// list, the captions and pictures, and the shared selection model. The fixture hands the dialog a
// list of the cards and an output list. A tap changes a flag or the order number in the model,
// after which the dialog rebuilds the output from the card list. Opening alone rebuilds nothing,
// so a test must fire a selector or call updateInfo before it reads filtered ids. The
// parameterised suites run one test body over rows of taps and expected results.
const char* const kOrderPictures[] = {"order_star_asc.png", "order_star_desc.png", "order_lv_asc.png",
                                      "order_lv_desc.png",  "order_new_card.png",  "order_old_card.png"};

// A screen that counts how often the dialog told it.
class CountingScreen : public eng::Node, public SelectDiyLayerDelegate {
public:
    static CountingScreen* create() { return eng::make<CountingScreen>(); }
    bool init() { return eng::Node::init(); }
    void selectDone() override { ++told; }
    // Starts at zero, so a call made while the dialog opens would show before the first tap.
    int told = 0;
};

// Taps go through selectors instead of touch points, so these tests do not depend on where the
// layout places a button.
class SelectDiyLayerTest : public ::testing::Test {
protected:
    SelectDiyLayerTest()
    {
        // The six names share one 40 by 30 image. The tests compare frame names, so the pixels
        // need not differ.
        folder.writeFile("orders.png", eng::test::pngBytes(40, 30));
        for (const char* name : kOrderPictures) {
            eng::SpriteFrames::shared().add(eng::Frame::create("orders.png", eng::Rect(0, 0, 40, 30)), name);
        }
        scene = eng::Scene::create();
        // The scene runs before a dialog is added, so the dialog enters a live scene and its
        // opening animation can play.
        eng::SceneRunner::shared().start(scene);
        h.step();
        all = eng::List::create();
        out = eng::List::create();
    }
    // The frame cache is shared by the whole process. Without this, a later test could find
    // pictures left behind by this one.
    ~SelectDiyLayerTest() override
    {
        for (const char* name : kOrderPictures) eng::SpriteFrames::shared().remove(name);
    }

    /// A player card; its config row is kept for the test's life.
    Card* card(int cardId, int star, int suit, int level = 1, int createTime = 0, const char* id = "pc")
    {
        CardData* data = CardData::create();
        // The vector holds a reference to the row, so the row outlives the card's use of it.
        rows.emplace_back(data);
        data->setCardId(cardId);
        data->setStar(star);
        data->setSuit(suit);
        Card* c = Card::create();
        c->setCardId(cardId);
        c->setCardData(data);
        c->setLevel(level);
        c->setCreateTime(createTime);
        c->setPlayerCardId(eng::Text::create(id));
        // Cards enter in call order. A test can add a larger id first and so tell real sorting
        // from insertion order.
        all->push(c);
        return c;
    }
    // The lists and the delegate are set before the dialog joins the scene, so they are in place
    // when it enters. The 0.2 seconds let the opening animation finish. Returns null when the
    // layout does not give a SelectDiyLayer, so callers assert on the result first.
    SelectDiyLayer* open(SelectDiyLayerDelegate* delegate = nullptr)
    {
        auto* dialog = eng::LayoutReader().readAs<SelectDiyLayer>(SelectDiyLayer::kLayout);
        if (dialog == nullptr) return nullptr;
        dialog->setCardList(all, out);
        dialog->setDelegate(delegate);
        scene->add(dialog);
        h.advance(0.2);
        return dialog;
    }
    // The cast is unchecked and relies on the list holding cards, which is what the fixture puts
    // in.
    std::vector<int> outIds() const
    {
        std::vector<int> ids;
        for (eng::Object* entry : *out) ids.push_back(static_cast<Card*>(entry)->getCardId());
        return ids;
    }
    // Gives an empty name for a missing item or sprite, so a comparison fails with a readable
    // message instead of a crash.
    static std::string frameOf(const eng::SpriteItem* item)
    {
        return item != nullptr && item->normalSprite() != nullptr ? item->normalSprite()->frameName() : "";
    }

    // Declared first and so destroyed last: the lists and rows below release their references
    // while the engine still stands.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    eng::Scene* scene = nullptr;
    std::vector<eng::Ref<CardData>> rows;
    eng::Ref<eng::List> all;
    eng::Ref<eng::List> out;
};

TEST_F(SelectDiyLayerTest, OpensOverTheScreenWithoutFilteringAndSwallowsTouches)
{
    card(1001, 3, 1);
    card(1002, 1, 2);
    // One of the two cards is placed in the output. The caption "1 cards" shows that the label
    // counts this list and that opening did not refill it, which would give 2.
    out->push(all->at(1));
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_cntLabel->text(), "1 cards");
    EXPECT_EQ(out->size(), 1u);
    EXPECT_EQ(dialog->touchPriority(), SelectDiyLayer::kTouchPriority);
    EXPECT_TRUE(dialog->swallowsTouches());
    for (eng::Menu* menu : {dialog->_menu1, dialog->_menu2, dialog->_menu3, dialog->_menu4, dialog->_alertMenu}) {
        // A null menu would mean that the layout did not fill the member.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->priority(), SelectDiyLayer::kMenuPriority);
    }
    // Full scale and opacity 160 are the resting values once the opening animation has ended.
    EXPECT_FLOAT_EQ(dialog->_alertNode->scale(), 1.0f);
    EXPECT_EQ(dialog->_mask->opacity(), 160);
    EXPECT_TRUE(dialog->_yes1_1->isVisible());
    // The info label names the current order, while a button names the order a tap on it switches
    // to. With star high to low current, the star button offers low to high.
    EXPECT_EQ(dialog->_infoLabel->text(), "Star: high to low");
    EXPECT_EQ(dialog->_btnText1->text(), "Star: low to high");
    EXPECT_EQ(dialog->_btnText2->text(), "Level: high to low");
    EXPECT_EQ(dialog->_btnText3->text(), "Newest first");
    EXPECT_EQ(frameOf(dialog->_btn1), "order_star_asc.png");
}

// Columns: the toggle tapped (by its selector), and the card ids kept of
// the fixed set below.
struct FilterRow {
    std::string name;
    // Fired in order. Naming a selector twice turns its flag off and on again.
    std::vector<const char*> taps;
    std::vector<int> kept;
};

class SelectDiyFilters : public SelectDiyLayerTest, public ::testing::WithParamInterface<FilterRow> {};

// The flags start switched on, so one tap turns one off. A tap also rebuilds the output, so the
// list after the last tap is the result.
TEST_P(SelectDiyFilters, KeepTheCardsTheirSwitchesAllow)
{
    // Star order, ties by card id: the ids are listed in that order.
    card(300, 5, 1);  // hero
    // Ids 200 and 300 stand just outside 201 and 299, which count as food, so both ends of that
    // range are tested.
    card(200, 4, 5);  // hero, suit 5
    card(201, 3, 2);  // food
    card(299, 3, 6);  // food, suit 6
    card(402, 6, 3);  // star 6
    card(401, 0, 4);  // star 0
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const char* tap : GetParam().taps) ASSERT_TRUE(eng::test::fireSelector(dialog, tap)) << tap;
    std::vector<int> expected = GetParam().kept;
    EXPECT_EQ(outIds(), expected);
    // The label must follow the list even when it is empty, where it reads "0 cards".
    EXPECT_EQ(dialog->_cntLabel->text(), std::to_string(expected.size()) + " cards");
}

// With food off, 201 and 299 go and stars 6, 5, 4 and 0 remain in that order: 402, 300, 200, 401.
// Stars 0 and 6 and suits 5 and 6 have no toggle, so their cards survive when the toggles of that
// group are off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectDiyFilters,
    ::testing::Values(FilterRow{"foodOff", {"onClickFood"}, {402, 300, 200, 401}},
                      FilterRow{"heroesOff", {"onClickCard"}, {201, 299}},
                      FilterRow{"bothKindsOffEmptiesTheList", {"onClickFood", "onClickCard"}, {}},
                      FilterRow{"everyStarOffKeepsStarsOutsideOneToFive",
                                {"onClickStar1", "onClickStar2", "onClickStar3", "onClickStar4", "onClickStar5"},
                                {402, 401}},
                      FilterRow{"everySuitOffKeepsSuitsFiveAndSix",
                                {"onClickSuit1", "onClickSuit2", "onClickSuit3", "onClickSuit4"},
                                {200, 299}},
                      FilterRow{
                          "starThreeOffThenOnAgain", {"onClickStar3", "onClickStar3"}, {402, 300, 200, 201, 299, 401}}),
    eng::test::RowName());

TEST_F(SelectDiyLayerTest, ATogglesTickFollowsItsFlag)
{
    card(1001, 3, 1);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The flag lives in the shared model and the tick is a sprite of the dialog, so the two are
    // checked separately.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickSuit2"));
    EXPECT_FALSE(SelectModel::sharedSelectModel()->getSuit2());
    EXPECT_FALSE(dialog->_yes2_2->isVisible());
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickSuit2"));
    EXPECT_TRUE(dialog->_yes2_2->isVisible());
    // A dialog opened with a flag off shows its tick hidden.
    SelectModel::sharedSelectModel()->setCardOnly(false);
    // The flag was changed in the model, not by a tap, so this dialog has to read it while
    // opening.
    SelectDiyLayer* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->_yes3_2->isVisible());
    EXPECT_TRUE(second->_yes3_1->isVisible());
}

// Columns: the taps, the order then in the model and the card ids in the
// output.
struct SortRow {
    std::string name;
    std::vector<const char*> taps;
    // 1 and 2 are star high and low first, 3 and 4 level high and low first, 5 newest first and 6
    // oldest first.
    int selectType;
    std::vector<int> ids;
};

class SelectDiySorts : public SelectDiyLayerTest, public ::testing::WithParamInterface<SortRow> {};

TEST_P(SelectDiySorts, OrderByTheirKeyThenCardId)
{
    // Pairs share each key with a larger id, so ties show the card-id order.
    card(12, 3, 1, 10, 500);
    // The larger id of a pair is added first. A sort that just kept the incoming order for ties
    // would put 12 before 11.
    card(11, 3, 1, 10, 500);
    card(22, 1, 1, 30, 900);
    card(21, 1, 1, 30, 900);
    // A lone card at one end of the three keys: most stars, lowest level, earliest time.
    card(31, 5, 1, 1, 100);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    for (const char* tap : GetParam().taps) ASSERT_TRUE(eng::test::fireSelector(dialog, tap)) << tap;
    // Star low, level high and newest first give the same ids here, as do the other three orders,
    // so the order number tells which one is active.
    EXPECT_EQ(SelectModel::sharedSelectModel()->getSelectType(), GetParam().selectType);
    EXPECT_EQ(outIds(), GetParam().ids);
}

// The first row taps suit 1 off and on: the flags end as they began, but the output has been
// rebuilt. A second tap on the level or time button reverses it, 3 to 4 or 5 to 6. Ties stay
// ascending in both directions: newest first gives 21, 22 (time 900), then 11, 12 (500), then 31
// (100).
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectDiySorts,
    ::testing::Values(SortRow{"starHighFirstAfterAToggle", {"onClickSuit1", "onClickSuit1"}, 1, {31, 11, 12, 21, 22}},
                      SortRow{"starLowFirst", {"onClickStarBtn"}, 2, {21, 22, 11, 12, 31}},
                      SortRow{"levelHighFirst", {"onClickLevelBtn"}, 3, {21, 22, 11, 12, 31}},
                      SortRow{"levelLowFirst", {"onClickLevelBtn", "onClickLevelBtn"}, 4, {31, 11, 12, 21, 22}},
                      SortRow{"newestFirst", {"onClickCdBtn"}, 5, {21, 22, 11, 12, 31}},
                      SortRow{"oldestFirst", {"onClickCdBtn", "onClickCdBtn"}, 6, {31, 11, 12, 21, 22}}),
    eng::test::RowName());

TEST_F(SelectDiyLayerTest, AnUnknownOrderInTheModelSortsAsStarHighFirst)
{
    card(21, 1, 1);
    card(31, 5, 1);
    // 9 lies outside the orders 1 to 6.
    SelectModel::sharedSelectModel()->setSelectType(9);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Called directly, since opening leaves the output as it was and a tap on a sort button would
    // replace the 9 with a known order.
    dialog->updateInfo();
    EXPECT_EQ(outIds(), (std::vector<int>{31, 21}));
}

// Columns: the order the dialog opens with; after one tap on the star
// button: the order, the info text, the star button's caption and picture.
struct StarButtonRow {
    std::string name;
    int from;
    int to;
    std::string info;
    std::string caption;
    std::string picture;
    // A row without this picture skips the checks on the level and time buttons.
    std::string levelPicture;
};

class SelectDiyStarButton : public SelectDiyLayerTest, public ::testing::WithParamInterface<StarButtonRow> {};

TEST_P(SelectDiyStarButton, AlternatesOnlyFromStarHighFirst)
{
    const StarButtonRow& row = GetParam();
    card(1001, 3, 1);
    // Set before opening, so that the tap is judged from this order.
    SelectModel::sharedSelectModel()->setSelectType(row.from);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickStarBtn"));
    EXPECT_EQ(SelectModel::sharedSelectModel()->getSelectType(), row.to);
    EXPECT_EQ(dialog->_infoLabel->text(), row.info);
    EXPECT_EQ(dialog->_btnText1->text(), row.caption);
    EXPECT_EQ(frameOf(dialog->_btn1), row.picture);
    ASSERT_NE(dialog->_btn1->selectedSprite(), nullptr);
    // Both pictures must change together, or the button would show the old order while pressed.
    EXPECT_EQ(dialog->_btn1->selectedSprite()->frameName(), row.picture);
    if (!row.levelPicture.empty()) {
        EXPECT_EQ(dialog->_btnText2->text(), "Level: high to low");
        EXPECT_EQ(dialog->_btnText3->text(), "Newest first");
        EXPECT_EQ(frameOf(dialog->_btn2), row.levelPicture);
        EXPECT_EQ(frameOf(dialog->_btn3), "order_new_card.png");
    }
}

// From 1 the tap gives 2, and the button then offers the way back, high to low. From 2, 3 or 5 it
// gives 1 and the button offers low to high.
INSTANTIATE_TEST_SUITE_P(Cases, SelectDiyStarButton,
                         ::testing::Values(StarButtonRow{"fromStarHigh", 1, 2, "Star: low to high", "Star: high to low",
                                                         "order_star_desc.png", ""},
                                           StarButtonRow{"fromStarLow", 2, 1, "Star: high to low", "Star: low to high",
                                                         "order_star_asc.png", "order_lv_desc.png"},
                                           StarButtonRow{"fromLevelHigh", 3, 1, "Star: high to low",
                                                         "Star: low to high", "order_star_asc.png",
                                                         "order_lv_desc.png"},
                                           StarButtonRow{"fromNewest", 5, 1, "Star: high to low", "Star: low to high",
                                                         "order_star_asc.png", "order_lv_desc.png"}),
                         eng::test::RowName());

TEST_F(SelectDiyLayerTest, LevelAndTimeButtonsShowTheOrderATapSwitchesTo)
{
    card(1001, 3, 1);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Switches from order 1 to 3. The star button returns to offering high to low, and the level
    // button offers the reverse of what is shown.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickLevelBtn"));
    EXPECT_EQ(dialog->_infoLabel->text(), "Level: high to low");
    EXPECT_EQ(dialog->_btnText1->text(), "Star: high to low");
    EXPECT_EQ(dialog->_btnText2->text(), "Level: low to high");
    EXPECT_EQ(frameOf(dialog->_btn1), "order_star_desc.png");
    EXPECT_EQ(frameOf(dialog->_btn2), "order_lv_asc.png");
    // Leaving the level order resets its button to high to low, so its next tap starts there and
    // not from the direction left behind.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickCdBtn"));
    EXPECT_EQ(dialog->_infoLabel->text(), "Newest first");
    EXPECT_EQ(dialog->_btnText2->text(), "Level: high to low");
    EXPECT_EQ(dialog->_btnText3->text(), "Oldest first");
    EXPECT_EQ(frameOf(dialog->_btn3), "order_old_card.png");
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickCdBtn"));
    EXPECT_EQ(dialog->_infoLabel->text(), "Oldest first");
    EXPECT_EQ(dialog->_btnText3->text(), "Newest first");
    EXPECT_EQ(frameOf(dialog->_btn3), "order_new_card.png");
    // A dialog opened on the oldest order names it and keeps the layout's buttons.
    SelectDiyLayer* second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->_infoLabel->text(), "Oldest first");
    EXPECT_EQ(second->_btnText3->text(), "Newest first");
}

TEST_F(SelectDiyLayerTest, TheThreeStarVariantHidesTwoTogglesButTheirFlagsStillFilter)
{
    card(501, 1, 1);
    card(502, 2, 1);
    card(503, 3, 1);
    // Star 1 is off before its toggle is hidden, while star 2 stays on.
    SelectModel::sharedSelectModel()->setStar1(false);
    SelectDiyLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    dialog->setStar345();
    EXPECT_FALSE(dialog->_star1->isVisible());
    EXPECT_FALSE(dialog->_star2->isVisible());
    EXPECT_FALSE(dialog->_yes1_1->isVisible());
    EXPECT_FALSE(dialog->_yes1_2->isVisible());
    // Ticks and buttons sit under separate nodes. Both must move to the same x, or the ticks would
    // no longer line up with their buttons.
    EXPECT_FLOAT_EQ(dialog->_yesNode1->position().x, SelectDiyLayer::kStar345X);
    EXPECT_FLOAT_EQ(dialog->_menu1->position().x, SelectDiyLayer::kStar345X);
    // No card here has suit 3, so this tap just triggers a rebuild. Card 501 goes because of star
    // 1's flag, and 502 stays because star 2 is on.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickSuit3"));
    EXPECT_EQ(outIds(), (std::vector<int>{503, 502}));
}

TEST_F(SelectDiyLayerTest, EveryChangeTellsTheScreenAndOkOrCancelKeepTheChanges)
{
    card(1001, 3, 1);
    card(1002, 4, 2);
    // The screen is not added to the scene, so this reference keeps it alive.
    eng::Ref<CountingScreen> screen(CountingScreen::create());
    SelectDiyLayer* dialog = open(screen.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getDelegate(), screen.get());
    EXPECT_EQ(screen->told, 0);
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickSuit2"));
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickLevelBtn"));
    EXPECT_EQ(screen->told, 2);
    // Keeps the dialog readable after the scene has let go of it.
    eng::Ref<SelectDiyLayer> kept(dialog);
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickCancel"));
    // A second cancel while the dialog is closing must not disturb the first.
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickCancel"));
    // At 0.05 seconds the closing animation still runs and the dialog has its parent. At 0.25
    // seconds it is gone.
    h.advance(0.05);
    EXPECT_NE(dialog->parent(), nullptr);
    h.advance(0.2);
    EXPECT_EQ(dialog->parent(), nullptr);
    EXPECT_EQ(dialog->_mask->opacity(), 0);
    // Cancelling rolls nothing back: suit 2 stays off, order 3 stays, and card 1002, of suit 2,
    // stays out of the list.
    EXPECT_FALSE(SelectModel::sharedSelectModel()->getSuit2());
    EXPECT_EQ(SelectModel::sharedSelectModel()->getSelectType(), 3);
    EXPECT_EQ(outIds(), (std::vector<int>{1001}));
}

TEST_F(SelectDiyLayerTest, KeepsTheListsAndStopsTellingAScreenThatWent)
{
    card(1001, 3, 1);
    card(1002, 4, 2);
    // The test takes no reference of its own, so detaching the screen can destroy it.
    auto* screen = CountingScreen::create();
    scene->add(screen);
    SelectDiyLayer* dialog = open(screen);
    ASSERT_NE(dialog, nullptr);
    // The screen goes, and with it the lists it held.
    eng::List* shown = out.get();
    // From here the lists live through the dialog's own references, which also keeps the raw
    // pointer above valid for the size check.
    all = nullptr;
    out = nullptr;
    screen->detach(true);
    h.step();
    // The dialog must have let go of the screen by now, or the next tap would call a destroyed
    // object.
    EXPECT_EQ(dialog->getDelegate(), nullptr);
    ASSERT_TRUE(eng::test::fireSelector(dialog, "onClickStar4"));
    // Turning star 4 off takes out 1002 and leaves 1001.
    EXPECT_EQ(shown->size(), 1u);
    EXPECT_EQ(dialog->_cntLabel->text(), "1 cards");
}

}  // namespace
