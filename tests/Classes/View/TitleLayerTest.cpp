// The title bar and the title menu on a main scene, under the stepped clock,
// driven by the current screen: the top button's dispatch table, the Return
// button, the left/right/left-info captions, the help popup, and calls that
// must not reach a screen that is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleLayer.h"
#include "View/TitleMenuDelegate.h"
#include "View/TitleMenuLayer.h"
#include "engine/actions/Action.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/Guide/HelpData.h"
#include "models/ModelPosts.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/Layouts.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"
#include "util/SynchroBlink.h"

namespace {

/// A screen that drives the title bar and records what the bar tells it.
class TitleScreen : public BaseLayer, public SwordMenuDelegate, public TitleMenuDelegate {
public:
    static TitleScreen* create() { return eng::make<TitleScreen>(); }
    bool init() { return BaseLayer::init(); }

    // The click handlers append to one shared vector, so a test can check which buttons reached
    // the screen and in what order.
    void onClickLeft() override { calls.push_back("left"); }
    void onClickRight() override { calls.push_back("right"); }
    void onClickLeftInfo() override { calls.push_back("leftInfo"); }
    // The help type 7 is the key under which the help test stores its page in the help dictionary.
    int onClickHelp() override { return 7; }
    const char* textLeftMenuItemLabel() override { return left; }
    const char* textRightMenuItemLabel() override { return right; }
    const char* textLeftInfoLabel() override { return leftInfo; }
    // With an open list the tag is the index of the chosen entry, counted from 0. A one-entry list
    // sends tag 1 instead, without opening.
    void menuDelegate(int tag) override { menus.push_back(tag); }

    // Null means the screen has no caption for that button. The bar asks for the captions when
    // updateSwordMenu runs, so a test sets them before configure. The pointers own nothing and are
    // given string literals here.
    const char* left = nullptr;
    const char* right = "Go";
    const char* leftInfo = nullptr;
    std::vector<std::string> calls;
    std::vector<int> menus;
};

using TitleScreenLoader = eng::LayerLoaderFor<TitleScreen>;

// The customClass must match the name SetUp registers with the loader library, since that name
// ties the layout to TitleScreenLoader.
constexpr const char* kScreenLayout = R"({"version": 1, "root": {"class": "Layer", "customClass": "TitleScreen"}})";

// Keeps the order of the texts, which matters because an entry's position becomes its tag in the
// opened list.
eng::List* entries(std::initializer_list<const char*> texts)
{
    eng::List* list = eng::List::create();
    for (const char* text : texts) list->push(eng::Text::create(text));
    return list;
}

class TitleBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader and the layout file are registered before a test can switch by name. A switch
        // to "TitleScreen" then builds a second TitleScreen from the file, so a test can tell it
        // from the one created by hand below.
        eng::LoaderLibrary::shared().add("TitleScreen", TitleScreenLoader::loader());
        folder.write("titleScreen.ccbi", kScreenLayout);
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        h.step();
        screen = TitleScreen::create();
        // The first screen is placed by hand instead of through a switch. Setting it as the
        // current layer gives the tests their baseline: getCurLayer differs from screen once a
        // switch has happened.
        main->add(screen, BaseController::kContentZ);
        main->setCurLayer(screen);
        title = main->getTitleLayer();
        ASSERT_NE(title, nullptr);
        h.advance(0.35);  // the bar's own entry
        // Presses are ignored while the bar moves, so a test that started during the entry slide
        // would see its clicks dropped.
        ASSERT_FALSE(title->getIsMoving());
    }

    /// The screen sets the bar up the way screens do.
    void configure(eng::List* list, eng::Text* buttonName = nullptr)
    {
        // The order matters. setTitleInfo leaves the bar without a delegate, so it must come
        // before setSwordMenuDelegate, and updateSwordMenu comes last because it takes the
        // captions from that delegate. With a null buttonName the button takes its text from the
        // list, if there is one.
        title->setTitleInfo(eng::Text::create("Shop"), buttonName, list);
        title->setBackMenu("TitleScreen", "titleScreen.ccbi");
        title->setSwordMenuDelegate(screen);
        title->updateSwordMenu();
    }

    // The opened list is a child of main under a fixed tag. With no such child the cast yields
    // null, so the result also answers whether the list is open.
    TitleMenuLayer* openMenu() const
    {
        return dynamic_cast<TitleMenuLayer*>(main->childByTag(BaseLayer::kTitleMenuTag));
    }

    // Members are built in this order and destroyed in reverse, so the harness exists before the
    // game environment and the layout folder and outlives both.
    eng::test::Harness h;
    eng::test::GameTestEnv env;
    eng::test::LayoutFolder folder;
    // These raw pointers do not keep their objects alive. A test that removes the screen must not
    // use the screen pointer after the next step.
    MainGameController* main = nullptr;
    TitleScreen* screen = nullptr;
    TitleLayer* title = nullptr;
};

// --- the top button's dispatch table -------------------------------------

// Columns: the menu entries (none: no list), then what a press does: the
// menuDelegate tags the screen hears, whether the list opens, whether the
// current screen switches to the top button's target.
struct DispatchRow {
    std::string name;
    // Separates a null list from an empty one. In both cases the list column below is empty, but a
    // press behaves differently.
    bool hasList;
    std::vector<const char*> list;
    std::vector<int> menus;
    bool opens;
    bool switches;
};

class TopButtonTable : public TitleBarTest, public ::testing::WithParamInterface<DispatchRow> {};

TEST_P(TopButtonTable, APressGoesWhereTheListSays)
{
    const DispatchRow& row = GetParam();
    // Stays null for the row without a list, which is not the same input as an empty list.
    eng::List* list = nullptr;
    if (row.hasList) {
        list = eng::List::create();
        for (const char* text : row.list) list->push(eng::Text::create(text));
    }
    configure(list);
    // The target is set for every row, so the rows with a list also prove that a press does not
    // switch when a list is present.
    title->setButton("TitleScreen", "titleScreen.ccbi");
    title->onClickTopButton(nullptr);
    // The tag and the opened list are checked straight after the press, while the switch is
    // checked only after 0.35 seconds have run.
    EXPECT_EQ(screen->menus, row.menus);
    EXPECT_EQ(openMenu() != nullptr, row.opens);
    h.advance(0.35);
    EXPECT_EQ(main->getCurLayer() != screen, row.switches);
    // The new current layer is of the same class but a different object, the one built from the
    // layout file.
    if (row.switches) EXPECT_NE(dynamic_cast<TitleScreen*>(main->getCurLayer()), nullptr);
}

// A single entry skips the list and reports tag 1, although its index would be 0. An empty list
// still counts as a list and opens with nothing to choose.
INSTANTIATE_TEST_SUITE_P(
    Rows, TopButtonTable,
    ::testing::Values(DispatchRow{"oneEntryCallsMenuDelegateOne", true, {"Cards"}, {1}, false, false},
                      DispatchRow{"threeEntriesOpenTheList", true, {"All", "Red", "Blue"}, {}, true, false},
                      DispatchRow{"anEmptyListOpensTheList", true, {}, {}, true, false},
                      DispatchRow{"noListSwitchesToTheTarget", false, {}, {}, false, true}),
    eng::test::RowName());

TEST_F(TitleBarTest, TheListHasOneButtonPerEntryAndAChoiceGoesToTheScreen)
{
    configure(entries({"All", "Red", "Blue"}));
    title->onClickTopButton(nullptr);
    TitleMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->_menu, nullptr);
    ASSERT_EQ(menu->_menu->childCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        eng::Node* item = menu->_menu->children()[static_cast<std::size_t>(i)];
        // Tag and position both follow from the index. Entry 2, for example, has tag 2 and sits at
        // y = -80, because the entries run downward in steps of 40.
        EXPECT_EQ(item->tag(), i);
        EXPECT_EQ(item->position(), eng::Point(0, -40.0f * static_cast<float>(i)));
    }
    // The caption is the last child of its item, so a child added after it would break this
    // lookup.
    auto* label = dynamic_cast<eng::TextLabel*>(menu->_menu->children()[1]->children().back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Red");
    EXPECT_EQ(label->fontSize(), 12);
    EXPECT_EQ(label->color(), (eng::Rgb{255, 241, 212}));
    // The dark mask fades in behind the list; touches below are swallowed.
    auto* mask = dynamic_cast<eng::ColorLayer*>(menu->childByTag(197));
    ASSERT_NE(mask, nullptr);
    // A negative z-order draws the mask behind the menu's other content.
    EXPECT_EQ(mask->zOrder(), -1);
    h.advance(0.35);
    // The fade stops at 160 of 255, so the screen below stays partly visible.
    EXPECT_EQ(mask->opacity(), 160);
    EXPECT_TRUE(menu->isTouchRegistered());
    EXPECT_EQ(menu->touchPriority(), TitleMenuLayer::kTouchPriority);
    EXPECT_TRUE(menu->swallowsTouches());

    // Activates the item directly instead of tapping it. Entry 2 is "Blue", so the screen hears
    // tag 2 and the top button takes that text.
    dynamic_cast<eng::SpriteItem*>(menu->_menu->children()[2])->activate();
    EXPECT_EQ(screen->menus, std::vector<int>{2});
    EXPECT_EQ(title->_buttonLabel->text(), "Blue");
    // The list needs time to close after a choice, so its absence is checked only after the clock
    // has advanced.
    h.advance(0.35);
    EXPECT_EQ(openMenu(), nullptr);
}

TEST_F(TitleBarTest, ASecondPressClosesTheList)
{
    configure(entries({"All", "Red"}));
    title->onClickTopButton(nullptr);
    // Lets the opening finish, so the second press meets a list that is fully open.
    h.advance(0.35);
    title->onClickTopButton(nullptr);
    h.advance(0.35);
    EXPECT_EQ(openMenu(), nullptr);
    // Closing the list with the button is not a choice, so the screen hears no tag.
    EXPECT_TRUE(screen->menus.empty());
}

TEST_F(TitleBarTest, ReturnWhileTheListIsOpenOnlyClosesIt)
{
    configure(entries({"All", "Red"}));
    title->onClickTopButton(nullptr);
    h.advance(0.35);
    // Drops earlier records, so the two posts checked below can only come from this Return press.
    eng::Notifications::shared().clearRecords();
    title->onClickReturn(nullptr);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostTitleReturn));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostTitleReturnDone));
    // Twice the 0.35 seconds in which the other tests see a close or a switch finish. A switch
    // that followed the close would show up in the check of the current layer.
    h.advance(0.7);
    EXPECT_EQ(openMenu(), nullptr);
    EXPECT_EQ(main->getCurLayer(), screen);
}

TEST_F(TitleBarTest, ReturnSwitchesToTheBackTargetAndLetsTheBottomBarBack)
{
    configure(nullptr);
    // Starts from false, so the true value checked below must come from the Return press.
    main->setIsBottomWillShow(false);
    title->onClickReturn(nullptr);
    EXPECT_TRUE(main->getIsBottomWillShow());
    EXPECT_TRUE(title->getIsMoving());  // the refresh slide
    h.advance(0.35);
    // Return built a new TitleScreen from the back target set in configure, so the class matches
    // but the object differs.
    EXPECT_NE(main->getCurLayer(), screen);
    EXPECT_NE(dynamic_cast<TitleScreen*>(main->getCurLayer()), nullptr);
}

TEST_F(TitleBarTest, PressesDuringTheBarsSlideAreIgnored)
{
    configure(entries({"All", "Red"}));
    // Puts the bar in motion, and both presses follow with no time passing between them.
    title->reloadLayerWithAction();
    title->onClickTopButton(nullptr);
    title->onClickReturn(nullptr);
    EXPECT_EQ(openMenu(), nullptr);
    // Runs well past the slide, so a press that had been queued instead of dropped would have
    // switched the screen by now.
    h.advance(0.7);
    EXPECT_EQ(main->getCurLayer(), screen);
}

// --- side buttons --------------------------------------------------------

// Columns: the captions the screen gives (null: none), then what shows.
struct CaptionRow {
    std::string name;
    const char* left;
    const char* right;
    const char* leftInfo;
    // One flag covers both the menu and its label, which must show and hide together.
    bool leftShown;
    bool leftInfoShown;
    bool rightShown;
    // The text, size and height are compared only when the right button is shown, so the row
    // without one holds placeholders.
    std::string rightText;
    float rightSize;
    float rightY;
};

class CaptionTable : public TitleBarTest, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(CaptionTable, TheButtonsFollowTheScreensCaptions)
{
    const CaptionRow& row = GetParam();
    // The captions go in before configure, because updateSwordMenu inside it reads them from the
    // screen.
    screen->left = row.left;
    screen->right = row.right;
    screen->leftInfo = row.leftInfo;
    configure(nullptr);
    EXPECT_EQ(title->_leftMenu->isVisible(), row.leftShown);
    EXPECT_EQ(title->_leftMenuItemLabel->isVisible(), row.leftShown);
    EXPECT_EQ(title->_leftInfoMenu->isVisible(), row.leftInfoShown);
    EXPECT_EQ(title->_leftInfoLabel->isVisible(), row.leftInfoShown);
    EXPECT_EQ(title->_rightMenu->isVisible(), row.rightShown);
    // A missing caption disables the item as well as hiding its menu.
    EXPECT_EQ(title->_rightMenuItem->isEnabled(), row.rightShown);
    if (row.rightShown) {
        EXPECT_EQ(title->_rightMenuItemLabel->text(), row.rightText);
        EXPECT_EQ(title->_rightMenuItemLabel->fontSize(), row.rightSize);
        EXPECT_EQ(title->_rightMenuItemLabel->positionY(), row.rightY);
    }
    // The guard also keeps a null caption out of the comparison, since leftShown is true only in
    // rows that give a left text.
    if (row.leftShown) EXPECT_EQ(title->_leftMenuItemLabel->text(), row.left);
}

// When both left texts are given, only the left button shows. "jp_01" and "jp_02" act as keys, not
// captions: the bar replaces them with fixed two-line texts, at size 11 and y 74 instead of 14 and
// 78.
INSTANTIATE_TEST_SUITE_P(
    Rows, CaptionTable,
    ::testing::Values(
        CaptionRow{"leftAndRight", "Sort", "Go", nullptr, true, false, true, "Go", 14, 78},
        CaptionRow{"leftWinsOverLeftInfo", "Sort", "Go", "3/60", true, false, true, "Go", 14, 78},
        CaptionRow{"leftInfoWithoutLeft", nullptr, "Go", "3/60", false, true, true, "Go", 14, 78},
        CaptionRow{"legalNotice", nullptr, "jp_01", nullptr, false, false, true, "特定商取引法\nに基づく表記", 11, 74},
        CaptionRow{"drawRates", nullptr, "jp_02", nullptr, false, false, true, "カードの\n出現率", 11, 74},
        CaptionRow{"noRight", nullptr, nullptr, nullptr, false, false, false, "", 0, 0}),
    eng::test::RowName());

TEST_F(TitleBarTest, TheLeftInfoTextIsSmallerOnTwoLines)
{
    screen->leftInfo = "Bag\n3/60";
    configure(nullptr);
    // The line break decides the size: "Bag\n3/60" is set at 11, while "3/60" alone is set at 12.
    EXPECT_EQ(title->_leftInfoLabel->fontSize(), 11);
    screen->leftInfo = "3/60";
    // updateLeftInfo asks the screen again by itself, so a changed count shows without repeating
    // the whole setup. A null text hides the label.
    title->updateLeftInfo();
    EXPECT_EQ(title->_leftInfoLabel->fontSize(), 12);
    EXPECT_EQ(title->_leftInfoLabel->text(), "3/60");
    screen->leftInfo = nullptr;
    title->updateLeftInfo();
    EXPECT_FALSE(title->_leftInfoLabel->isVisible());
}

TEST_F(TitleBarTest, SideButtonsCallTheScreenOnlyWhileItIsTheDelegate)
{
    configure(nullptr);
    title->onClickLeft(nullptr);
    title->onClickRight(nullptr);
    title->onClickLeftInfo(nullptr);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"left", "right", "leftInfo"}));
    // setTitleInfo after the delegate leaves the bar without one.
    title->setTitleInfo(eng::Text::create("Other"), nullptr, nullptr);
    title->onClickRight(nullptr);
    // The count stays at 3, so the press made without a delegate reached nobody.
    EXPECT_EQ(screen->calls.size(), 3u);
    // With no delegate there is nobody to ask for captions, and the update hides both side
    // buttons.
    title->updateSwordMenu();
    EXPECT_FALSE(title->_rightMenu->isVisible());
    EXPECT_FALSE(title->_leftMenu->isVisible());
}

TEST_F(TitleBarTest, AScreenThatIsGoneIsNotCalled)
{
    configure(entries({"Cards"}));
    title->setSwordMenuDelegate(screen);
    // Removing the screen from main and clearing the current layer lets go of it, but the object
    // lives on until the step below.
    main->remove(screen);
    main->setCurLayer(nullptr);
    // The object is about to be destroyed, so the fixture must not keep a pointer to it.
    screen = nullptr;
    h.step();  // the screen is destroyed at the drain
    // The bar's link turns null when the screen dies, without anyone clearing it by hand. The two
    // presses below depend on that.
    EXPECT_EQ(title->getSwordMenuDelegate(), nullptr);
    title->onClickRight(nullptr);
    title->onClickHelp(nullptr);
    // Without a delegate there is no help type to ask for, so no popup appears.
    EXPECT_EQ(main->childByTag(BaseController::kAlertTag), nullptr);
}

TEST_F(TitleBarTest, AListWhoseScreenIsGoneCallsNothing)
{
    configure(entries({"All", "Red"}));
    title->onClickTopButton(nullptr);
    TitleMenuLayer* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The list was opened while the screen was alive and holds its own link to it, so this checks
    // a different link from the bar's.
    main->remove(screen);
    main->setCurLayer(nullptr);
    h.step();
    EXPECT_EQ(menu->getDelegate(), nullptr);
    h.advance(0.35);
    dynamic_cast<eng::SpriteItem*>(menu->_menu->children()[1])->activate();
    // The choice still updates the top button's text; only the call to the screen is left out.
    EXPECT_EQ(title->_buttonLabel->text(), "Red");
}

TEST_F(TitleBarTest, HelpOpensThePreviewOfTheScreensHelpTypeOverEverything)
{
    HelpData* page = HelpData::create();
    // Must equal the value that TitleScreen::onClickHelp returns, or the popup would not find this
    // page.
    page->setId(7);
    page->setTitle(eng::Text::create("Shop help"));
    page->setDesc(eng::Text::create("Buy things."));
    ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->set(7, page);
    configure(nullptr);
    title->onClickHelp(nullptr);
    auto* help = dynamic_cast<PreviewInfoLayer*>(main->childByTag(BaseController::kAlertTag));
    ASSERT_NE(help, nullptr);
    // The popup uses the alert tag and the alert z-order, which places it above the screen's
    // content.
    EXPECT_EQ(help->zOrder(), BaseController::kAlertZ);
    ASSERT_NE(help->_titleLabel2, nullptr);
    EXPECT_EQ(help->_titleLabel2->text(), "Shop help");
    // The page was put into a shared model, so it is taken out again to keep it from affecting
    // other users of that model.
    ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->erase(7);
}

// --- title and top button ------------------------------------------------

TEST_F(TitleBarTest, TitleInfoSetsTheTitleAndTheTopButtonAndDropsThePreviousExtra)
{
    eng::Node* extra = eng::Node::create();
    title->getTitleNode()->add(extra, 100, TitleLayer::kTitleExtraTag);
    // Turns the attention mark on first, so finding it hidden below shows that setTitleInfo
    // switched it off.
    title->blinkBtn();
    title->setTitleInfo(eng::Text::create("Cards"), eng::Text::create("Filter"), entries({"A", "B"}));
    EXPECT_EQ(title->getTitleNode()->childByTag(TitleLayer::kTitleExtraTag), nullptr);
    EXPECT_EQ(title->_titleLabel->text(), "Cards");
    // An explicit button name wins over the list, whose first entry is "A".
    EXPECT_EQ(title->_buttonLabel->text(), "Filter");
    EXPECT_TRUE(title->_topButton->isVisible());
    EXPECT_FALSE(title->_blinkBtn->isVisible());
    EXPECT_EQ(title->_topButton->normalSprite()->frameName(), "mingchenganniu1.png");

    // Without a name, the last argument picks the entry to show, so index 1 of {"A", "B"} gives
    // "B".
    title->setTitleInfo(eng::Text::create("Cards"), nullptr, entries({"A", "B"}), 1);
    EXPECT_EQ(title->_buttonLabel->text(), "B");
    title->setTitleInfo(eng::Text::create("Cards"), nullptr, nullptr);
    // With neither a name nor a list the text is emptied and the button hidden, so no old caption
    // remains.
    EXPECT_EQ(title->_buttonLabel->text(), "");
    EXPECT_FALSE(title->_topButton->isVisible());
}

TEST_F(TitleBarTest, TheAttentionMarkBlinksInStepWithTheClock)
{
    title->blinkBtn();
    EXPECT_TRUE(title->_blinkBtn->isVisible());
    // A frame after an even second of the wall clock: nearly transparent;
    // a frame after the next second: the top of the two-second cycle.
    h.setWallClock(1767225600, 0);
    h.step();
    // The checks use bounds instead of exact values, because the frame falls slightly after the
    // full second. 1767225600 is even, the low end of the cycle, and 1767225601 is odd, the high
    // end.
    EXPECT_LE(title->_blinkBtn->opacity(), 3);
    h.setWallClock(1767225601, 0);
    h.step();
    EXPECT_GE(title->_blinkBtn->opacity(), 250);
}

TEST_F(TitleBarTest, TheBackMenuMovesTheTitle)
{
    // Without the back button the title moves 30 to the left, from -110 to -140, and showBackMenu
    // must restore the first position.
    title->hideBackMenu();
    EXPECT_FALSE(title->_backMenu->isVisible());
    EXPECT_EQ(title->_titleLabel->positionX(), -140);
    title->showBackMenu();
    EXPECT_TRUE(title->_backMenu->isVisible());
    EXPECT_EQ(title->_titleLabel->positionX(), -110);
}

TEST_F(TitleBarTest, TheSideMenusTakeTouchesAheadOfTheTitleMenu)
{
    // The left, right and back menus share one priority, so none of the three takes touches ahead
    // of the others.
    EXPECT_EQ(title->_leftMenu->priority(), TitleLayer::kButtonPriority);
    EXPECT_EQ(title->_rightMenu->priority(), TitleLayer::kButtonPriority);
    EXPECT_EQ(title->_backMenu->priority(), TitleLayer::kButtonPriority);
}

TEST_F(TitleBarTest, ATapOnTheVisibleRightButtonReachesTheScreen)
{
    configure(nullptr);
    title->setVisible(true);
    // Sends a tap through the harness instead of calling the handler, so visibility and touch
    // handling are part of the test.
    ASSERT_TRUE(eng::test::tapMember(h, title, "_rightMenuItem"));
    EXPECT_EQ(screen->calls, std::vector<std::string>{"right"});
    title->setSwordEnable(false);
    ASSERT_TRUE(eng::test::tapMember(h, title, "_rightMenuItem"));
    // After setSwordEnable(false) the tap itself still goes through, but the screen hears nothing
    // and the count stays at 1.
    EXPECT_EQ(screen->calls.size(), 1u);
}

}  // namespace
