// The Nanban props screens with their real layouts in a session logged in
// against the fake game server: the owned props with their single choice,
// preview and use; the target chooser by the prop's kind (no row, dead
// cards, all living cards, one living card, the role) and its order; the
// granted and refused use; the shop's checks, purchase and rebuilt list;
// the shop's Return; the two rows' figures and pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/SelectUnitNode.h"
#include "View/Nanban/NanbanAboutOnePropNode.h"
#include "View/Nanban/NanbanChooseCardUsePropLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Nanban/NanbanPropsLayer.h"
#include "View/Nanban/NanbanPropsShopLayer.h"
#include "View/Nanban/NanbanSelectOnePropNode.h"
#include "View/ScreenTitle.h"
#include "View/Shop/PreviewInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/Nanban/NanbanPropData.h"
#include "models/Nanban/PropsInfo.h"
#include "models/NanbanModel.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "support/game/Records.h"
#include "util/ScreenText.h"
#include "util/TripleTableView.h"

namespace {

using eng::test::arriveAt;
using eng::test::Body;
using eng::test::mainScene;

// Row x positions: right of the picture's centre line (the bar) and on
// the picture's left half.
constexpr float kBarX = 200;
constexpr float kPictureX = 15;
// A sprite frame the mode's icon sheet holds.
constexpr const char* kIconFrame = "progressTop";

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

// The expected wording comes from the same config the screens read by key, so a test names the
// alert it wants and stays valid when the text itself is edited.
std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

// Only the id, the name and the count are set, which is what the owned list's rows show.
// Everything else stays as create() leaves it.
PropsInfo* ownedProp(int id, const char* name, int count)
{
    PropsInfo* prop = PropsInfo::create();
    prop->setPropsId(id);
    prop->setPropsName(eng::Text::create(name));
    prop->setCurrentPropsNum(count);
    return prop;
}

// The description is built from the name, so "Offer 22" carries "Offer 22 helps" and a row can be
// checked against it without another argument. With the default type 2 and an empty image the
// offer names no picture.
PropsInfo* offer(int id, const char* name, int bought, int limit, int price, int type = 2, const char* image = "")
{
    PropsInfo* prop = PropsInfo::create();
    prop->setPropsId(id);
    prop->setPropsName(eng::Text::create(name));
    prop->setType(type);
    prop->setImage(eng::Text::create(image));
    prop->setHaveBuyPropsNum(bought);
    prop->setLimitNum(limit);
    prop->setPropsDes(eng::Text::create(std::string(name) + " helps"));
    prop->setPrice(price);
    return prop;
}

/// How a prop's config row picks its targets.
struct PropKind {
    // While this is false addPropRow registers nothing, and the other three fields have no effect.
    bool hasRow = false;
    // 1 aims the prop at the role, which needs no chooser. 0 aims it at cards, and the two fields
    // below then say which.
    int target = 0;
    // For props aimed at cards: 0 lists the dead ones, 1 the living ones.
    int suitType = 1;
    // For living cards: 0 starts with all of them chosen, 1 allows a single choice that moves from
    // card to card.
    int suitRange = 0;
};

// Adds the config row to the shared dictionary under the prop's id. Call it before the screen or
// row that looks the prop up is built. A kind without a row returns early, which is how the tests
// get a prop the config does not know.
void addPropRow(int id, const PropKind& kind, const char* image = "")
{
    if (!kind.hasRow) return;
    NanbanPropData* row = NanbanPropData::create();
    row->setPropId(id);
    row->setPropTaget(kind.target);
    row->setPropSuitType(kind.suitType);
    row->setPropSuitRange(kind.suitRange);
    row->setPropImage(eng::Text::create(image));
    ConfigDataModel::shareConfigDataModel()->getNanbanPropDict()->set(id, row);
}

TitleLayer* bar()
{
    return ScreenTitle::bar();
}

// A bar or a button that does not exist counts as disabled, so the call can be made at any moment
// without a null check.
bool useButtonEnabled()
{
    return bar() != nullptr && bar()->_rightMenuItem != nullptr && bar()->_rightMenuItem->isEnabled();
}

std::string leftInfo()
{
    return bar() != nullptr && bar()->_leftInfoLabel != nullptr ? bar()->_leftInfoLabel->text() : "<no bar>";
}

// Helpers shared by the plain and the parameterised fixtures. It does not derive from a gtest
// class itself, because each fixture joins it with either Test or TestWithParam, and a second
// gtest base would clash. A test usually seeds the models first, then opens a screen with one of
// the open helpers, acts on it by taps or direct clicks, and compares what sent() returns with the
// expected bytes.
class NanbanPropsScreens {
protected:
    // Logs in with the given cards, lets the main scene settle for half a second and loads the
    // icon sheet. A fatal assertion leaves only the function it stands in, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void enter(const std::vector<eng::test::CardRow>& cards = eng::test::GameSession::defaultCards())
    {
        ASSERT_TRUE(game.enterGame(eng::test::RoleRow(), cards));
        game.harness().advance(0.5);
        // The picture tests name a frame of this sheet, and a frame that is not loaded yields no
        // picture.
        ASSERT_TRUE(eng::SpriteFrames::shared().addSheet("nanbanIcon.plist"));
    }
    Player* player() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    Card* card(const char* id) const { return player()->getCardDict()->get<Card>(id); }

    // Changes from the layer shown now to the named one and waits until a T has arrived. The
    // result is null when the current layer is no BaseLayer, so tests assert on it before use.
    template <class T>
    T* open(const char* name, const char* ccbi, const char* what)
    {
        auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(name, ccbi);
        return arriveAt<T>(game.harness(), what);
    }
    NanbanPropsLayer* openProps()
    {
        return open<NanbanPropsLayer>("NanbanPropsLayer", "nanbanPropsLayer.ccbi", "the props screen");
    }
    NanbanPropsShopLayer* openShop()
    {
        return open<NanbanPropsShopLayer>("NanbanPropsShopLayer", "nanbanPropsShopLayer.ccbi", "the props shop");
    }
    // Only waits and does not navigate: the press on the props screen's use button must already
    // have started the change.
    NanbanChooseCardUsePropLayer* arriveAtChooser()
    {
        return arriveAt<NanbanChooseCardUsePropLayer>(game.harness(), "the target chooser");
    }

    // Looks the alert up by its tag in the main scene at each call, so null means that no alert is
    // up at this moment.
    AlertBoxLayer* alert() const
    {
        return dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
    }
    std::string alertText() const { return alert() != nullptr ? alert()->infoText() : ""; }
    // Closes whatever alert is up, be it a notice or a confirmation. For a confirmation this is
    // also what triggers the request. It fails when there is no OK button, so calling it also
    // proves that an alert was shown. The half second lets the alert go before the next check.
    void pressAlertOk()
    {
        eng::MenuItem* ok = eng::test::alertOk();
        ASSERT_NE(ok, nullptr);
        ok->activate();
        game.harness().advance(0.5);
    }
    std::vector<std::string> sent(short command)
    {
        // Requests still queued on the client must reach the fake server first, or the list below
        // would lack them. The check is not fatal because a function that returns a value cannot
        // use ASSERT.
        EXPECT_TRUE(game.flushRequests());
        std::vector<std::string> bodies;
        for (const auto& request : game.requestsOf(command)) bodies.push_back(request.body);
        return bodies;
    }
    // Request bodies here begin with the player's id as a string, followed by the command's own
    // bytes. With an empty rest the body is the id alone, as in the shop and defence requests.
    std::string withPid(const std::string& rest) const
    {
        return Body().str(player()->getPlayerId()->str()).raw(rest).bytes();
    }
    /// The use of prop `id` on the cards, as the server receives it.
    std::string useBody(int id, const std::vector<std::string>& cards) const
    {
        // The card count is sent as 16 bits before the ids. For prop 9 on pc-3 the bytes are the
        // player's id, 9 as 32 bits, 1 as 16 bits and "pc-3"; for a prop used on the role the
        // count is 0 and nothing follows it.
        Body body;
        body.i32(id).i16(static_cast<short>(cards.size()));
        for (const std::string& c : cards) body.str(c);
        return withPid(body.bytes());
    }
    // Puts the role's own cards into the defence group, so points set later through card() are
    // seen by the chooser too. All of them count as battle cards. The battle list is rebuilt only
    // after the cards and both counts are in place.
    void fillGroup(const std::vector<std::string>& ids)
    {
        NanbanCardGroup* group = nanban()->getNanbanCardGroup();
        for (const std::string& id : ids) group->getCardList()->push(card(id.c_str()));
        group->setTotalCount(static_cast<short>(ids.size()));
        group->setBattleCount(static_cast<int>(ids.size()));
        group->rebuildBattleList();
        group->initOriginalCard();
    }

    /// The table of the current page of `view`, or null.
    static eng::TableView* currentTable(TripleTableView* view)
    {
        return view != nullptr ? view->tableWithTag(TripleTableView::kCurTableTag) : nullptr;
    }
    /// A tap at `x` on row `idx` of the current page, scrolled into view.
    [[nodiscard]] bool tapRow(TripleTableView* view, int idx, float x)
    {
        // A false result means that nothing was tapped: no table, an index outside the page, or no
        // cell for the row. Callers assert on it, since a later check for "no change" would
        // otherwise pass without any touch.
        eng::TableView* table = currentTable(view);
        if (table == nullptr || idx < 0 || idx >= table->cellCount()) return false;
        // The table has cells only for the rows in view, so the row is scrolled in before its cell
        // is asked for.
        table->setOffset(table->offsetShowing(idx));
        eng::TableCell* cell = table->visibleCell(idx);
        if (cell == nullptr) return false;
        // The cell's position is relative to the scrolled container, hence the conversion to world
        // coordinates. Only the height is taken from the row; `x` is used as it is, which lets the
        // caller choose between picture and bar.
        const eng::Rect rect = table->container()->toWorld().apply(eng::Rect(cell->position(), table->cellSize()));
        game.harness().step(game.harness().tap(x, rect.midY()));
        game.harness().step();
        return true;
    }
    /// A leftward swipe across the list: the next page.
    void turnPage()
    {
        game.harness().step(game.harness().drag(eng::Point(260, 200), eng::Point(60, 200), 3));
        game.harness().advance(0.5);
    }
    // Finds the row node inside a cell of the current page. It is null for a row scrolled out of
    // view and for a row of another type, so a test that reads labels asserts on it first.
    template <class Row>
    static Row* rowAt(TripleTableView* view, int idx)
    {
        eng::TableView* table = currentTable(view);
        eng::TableCell* cell = table != nullptr ? table->visibleCell(idx) : nullptr;
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ArenaPagedLayer::kRowTag)) : nullptr;
    }
    // A row that is not in view reads as unmarked. Where the mark matters, the row is one that was
    // just tapped or is listed as visible.
    static bool marked(TripleTableView* view, int idx)
    {
        auto* row = rowAt<NanbanSelectOnePropNode>(view, idx);
        return row != nullptr && row->_chooseSprite->isVisible();
    }
    // Keeps the list's order, so comparing the result checks the order as well as the members. A
    // null list gives an empty result.
    static std::vector<std::string> ids(eng::List* cards)
    {
        std::vector<std::string> out;
        for (std::size_t k = 0; cards != nullptr && k < cards->size(); ++k)
            out.push_back(cards->at<Card>(k)->getPlayerCardId()->str());
        return out;
    }

    // Each test object has its own session, so the models a test seeds start from a fresh login.
    eng::test::GameSession game;
};

class NanbanPropsTest : public NanbanPropsScreens, public ::testing::Test {
protected:
    // When SetUp ends with a fatal failure gtest skips the test body, so no test runs against a
    // session that did not log in.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- the props screen ---------------------------------------------------------------

TEST_F(NanbanPropsTest, WithoutPropsTheNoticeShowsTheUseIsOffAndTheShopButtonOpensTheShop)
{
    NanbanPropsLayer* screen = openProps();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_noPropsNotice->isVisible());
    // The empty page still has a table, with no rows in it.
    EXPECT_EQ(currentTable(screen->pagedList())->cellCount(), 0);
    EXPECT_FALSE(useButtonEnabled());
    EXPECT_EQ(bar()->_titleLabel->text(), ScreenText::text("nanban_my_props"));
    EXPECT_EQ(bar()->getLayerName()->str(), "NanbanConfigLayer");

    // The left button only sends the request. The shop opens when the answer comes, here with 40
    // coins and no offers.
    screen->onClickLeft();
    EXPECT_EQ(sent(kCmdNanbanPropsShop), (std::vector<std::string>{withPid("")}));
    game.server().push(kCmdNanbanPropsShop, Body().i32(40).i16(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_NE(arriveAt<NanbanPropsShopLayer>(game.harness(), "the props shop"), nullptr);
}

TEST_F(NanbanPropsTest, TheDefenceScreensPropsAnswerOpensThePropsScreenWithTheOwnedProps)
{
    auto* defence =
        open<NanbanGotoDefenseLayer>("NanbanGotoDefenseLayer", "nanbanGotoDefenseLayer.ccbi", "the defence screen");
    ASSERT_NE(defence, nullptr);
    defence->menuDelegate(0);
    EXPECT_EQ(sent(kCmdNanbanProps).size(), 1u);
    // The answer holds a 16-bit number of props, then id, name and count for each: two Fire under
    // id 5 and one Wind under id 6.
    game.server().push(kCmdNanbanProps, Body().i16(2).i32(5).str("Fire").i32(2).i32(6).str("Wind").i32(1));
    ASSERT_TRUE(game.deliver());
    NanbanPropsLayer* screen = arriveAt<NanbanPropsLayer>(game.harness(), "the props screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->_noPropsNotice->isVisible());
    // The button is on as soon as the list has a prop, even though nothing is chosen yet. Pressing
    // it without a choice brings up a notice and sends nothing.
    EXPECT_TRUE(useButtonEnabled());
    ASSERT_EQ(currentTable(screen->pagedList())->cellCount(), 2);
    auto* wind = rowAt<NanbanSelectOnePropNode>(screen->pagedList(), 1);
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->_propNameTTF->text(), "Wind");
    EXPECT_EQ(wind->_propNumTTF->text(), "1");
    EXPECT_FALSE(wind->_chooseSprite->isVisible());
}

TEST_F(NanbanPropsTest, TheBarChoosesOnePropAtATimeAndThePictureOpensThePreview)
{
    // The list is filled before the screen opens, because the screen builds its rows from it on
    // the way in.
    nanban()->getPropsList()->push(ownedProp(5, "Fire", 2));
    nanban()->getPropsList()->push(ownedProp(6, "Wind", 1));
    NanbanPropsLayer* screen = openProps();
    ASSERT_NE(screen, nullptr);
    TripleTableView* view = screen->pagedList();

    ASSERT_TRUE(tapRow(view, 0, kBarX));
    EXPECT_TRUE(marked(view, 0));
    ASSERT_TRUE(tapRow(view, 1, kBarX));
    EXPECT_FALSE(marked(view, 0));
    EXPECT_TRUE(marked(view, 1));
    // The screen keeps the chosen row's node, so it must be the very node the table shows and not
    // merely one with equal data.
    EXPECT_EQ(screen->getCurrentChooseNode(), rowAt<NanbanSelectOnePropNode>(view, 1));

    // Off the bar: the preview, the choice as it was.
    ASSERT_TRUE(tapRow(view, 0, kPictureX));
    auto* preview = dynamic_cast<PreviewInfoLayer*>(screen->childByTag(NanbanPropsLayer::kPreviewTag));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->zOrder(), NanbanPropsLayer::kPreviewZ);
    EXPECT_TRUE(marked(view, 1));
    // The preview lies over the list and is taken off before the next tap, which is meant for a
    // row.
    preview->detach();

    // The chosen row again: no choice, and the use asks for one.
    ASSERT_TRUE(tapRow(view, 1, kBarX));
    EXPECT_FALSE(marked(view, 1));
    EXPECT_EQ(screen->getCurrentChooseNode(), nullptr);
    // Without a choice the press ends in a notice. Its OK must not send a use, which the check
    // after it confirms.
    screen->onClickRight();
    EXPECT_EQ(alertText(), alertInfo("alert_notice_nanban_6"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    EXPECT_TRUE(sent(kCmdNanbanUseProp).empty());
    EXPECT_EQ(alert(), nullptr);
}

// The choice has to belong to the prop and not to the cell that drew it. Row 0, prop 200, is
// chosen and then scrolled away. The cells now showing the last rows must carry no mark, and the
// use button must still hand over prop 200.
TEST_F(NanbanPropsTest, TheChoiceFollowsThePropWhenItsRowIsReusedForAnother)
{
    // Twenty props fill one page, which is more rows than are in view at once, so scrolling to row
    // 19 makes the table reuse its cells. The ids run from 200 to 219 in row order.
    for (int k = 0; k < 20; ++k)
        nanban()->getPropsList()->push(ownedProp(200 + k, ("Prop " + std::to_string(k)).c_str(), 1));
    NanbanPropsLayer* screen = openProps();
    ASSERT_NE(screen, nullptr);
    TripleTableView* view = screen->pagedList();
    ASSERT_TRUE(tapRow(view, 0, kBarX));
    // Scrolled to the page's end, the cells of the first rows show others.
    eng::TableView* table = currentTable(view);
    table->setOffset(table->offsetShowing(19));
    game.harness().step();
    for (int idx : table->visibleIndices()) EXPECT_FALSE(marked(view, idx)) << idx;
    screen->onClickRight();
    // The use button hands the prop on through the shared model, where the chooser finds it.
    ASSERT_NE(nanban()->getChooseToUseProp(), nullptr);
    EXPECT_EQ(nanban()->getChooseToUseProp()->getPropsId(), 200);
}

// --- the use, by the prop's kind ----------------------------------------------------

struct UseRow {
    // Becomes part of the test's name. gtest accepts only letters, digits and underscores there,
    // and no two cases of a suite may share one.
    std::string name;
    PropKind kind;
    std::vector<int> deadCards;  ///< indexes into the group pc-1, pc-2, pc-3
    bool chooser;                ///< the chooser opens (else the role confirmation)
    // What getTypeMark() gives in the chooser: 0 without a config row, 1 for dead cards, 2 for all
    // living cards, 3 for one living card. It is compared only when the chooser opens.
    int mark;
    // The cards the chooser offers, in the order of its rows.
    std::vector<std::string> listed;
    // The cards already chosen before any tap. Only the kind that takes all living cards starts
    // with some.
    std::vector<std::string> chosenAtLoad;
    // These index the listed rows and not the group. With pc-1 and pc-3 listed, a tap on row 1
    // hits pc-3.
    std::vector<int> taps;  ///< rows tapped on their bar
    // What is left chosen after the taps. The same list must appear in the request, in the bar's
    // figure and, when the use is sent, in the model's effect list.
    std::vector<std::string> sentCards;
    // When false, the press ends in the notice that asks for a card, and no request goes out.
    bool sends;
    // The model's type after the alert is closed. It is not the same as the mark: one living card
    // has mark 3 but type 1, as a dead card has. A refusal leaves the 0 the test put there.
    int chooseType;
};

class NanbanPropUseTest : public NanbanPropsScreens, public ::testing::TestWithParam<UseRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Walks one prop from the owned list to its request. The row is chosen and the use button pressed;
// then either the chooser opens and is tapped and confirmed, or the role's confirmation comes up
// at once. Both ways end in a single alert, so the checks after the branch serve every kind.
TEST_P(NanbanPropUseTest, PicksItsTargetsAndSendsThem)
{
    const UseRow& row = GetParam();
    addPropRow(9, row.kind);
    fillGroup({"pc-1", "pc-2", "pc-3"});
    const char* group[] = {"pc-1", "pc-2", "pc-3"};
    // Dead means 0 defence-mode hit points. All three cards are first given 100, so only the ones
    // the case names are dead.
    for (const char* id : group) card(id)->setNanbanHp(100);
    for (int dead : row.deadCards) card(group[dead])->setNanbanHp(0);
    nanban()->getPropsList()->push(ownedProp(9, "Balm", 2));
    // Set to a known value, so that the 0 expected after a refusal shows that the refusal did not
    // write it.
    nanban()->setChoosePropType(0);
    NanbanPropsLayer* props = openProps();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(tapRow(props->pagedList(), 0, kBarX));
    props->onClickRight();
    const std::string confirm = "Use Balm?";
    if (row.chooser) {
        NanbanChooseCardUsePropLayer* chooser = arriveAtChooser();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getTypeMark(), row.mark);
        EXPECT_EQ(ids(chooser->getTempCardList()), row.listed);
        EXPECT_EQ(ids(chooser->getChosenList()), row.chosenAtLoad);
        EXPECT_EQ(bar()->_titleLabel->text(), ScreenText::text("nanban_choose_use_card"));
        EXPECT_EQ(bar()->getLayerName()->str(), "NanbanPropsLayer");
        // The taps are made in order on the same list, so a repeated row number undoes its own
        // choice.
        for (int tap : row.taps) ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), chooser, tap));
        // The left label of the bar counts the chosen cards, and has to follow each tap: two
        // chosen at load and one tapped away leave 1.
        EXPECT_EQ(leftInfo(), ScreenText::text("left_info_1") + std::to_string(row.sentCards.size()));
        EXPECT_EQ(ids(chooser->getChosenList()), row.sentCards);
        // Every row shown carries its mark exactly when its card is chosen.
        eng::TableView* table = chooser->getTableView()->tableWithTag(TripleTableView::kCurTableTag);
        // Only rows in view have a node to look at. For the kind with a single choice this also
        // shows that the mark has left the first card when the second was tapped.
        for (int idx : table->visibleIndices()) {
            auto* shown = dynamic_cast<SelectUnitNode*>(table->visibleCell(idx)->childByTag(CardPickerLayer::kRowTag));
            ASSERT_NE(shown, nullptr);
            const std::string id = shown->getTheCard()->getPlayerCardId()->str();
            const bool chosen = std::find(row.sentCards.begin(), row.sentCards.end(), id) != row.sentCards.end();
            EXPECT_EQ(shown->getSelected()->isVisible(), chosen) << id;
        }
        chooser->onClickRight();
    }
    // For the role this alert comes from the props screen's button, for cards from the chooser's.
    // The refusal is one notice for both an empty list and an empty choice.
    EXPECT_EQ(alertText(), row.sends ? confirm : alertInfo("alert_nanban_3"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    // The whole list of requests is compared, so a second request for one press would fail the
    // case too.
    EXPECT_EQ(sent(kCmdNanbanUseProp),
              row.sends ? std::vector<std::string>{useBody(9, row.sentCards)} : std::vector<std::string>{});
    EXPECT_EQ(nanban()->getChoosePropType(), row.chooseType);
    // On the role the effect list must be empty, as it holds cards only.
    if (row.sends) EXPECT_EQ(ids(nanban()->getEffectCardList()), row.sentCards);
}

// The fields stand in the order row, target, suit type, suit range. The last two matter only for a
// prop aimed at cards.
const PropKind kNoRow{};
const PropKind kOnTheRole{true, 1, 0, 0};
const PropKind kDeadCards{true, 0, 0, 0};
const PropKind kAllLiving{true, 0, 1, 0};
const PropKind kOneLiving{true, 0, 1, 1};

// Some cases traced: with cards 0 and 2 dead, pc-1 and pc-3 are listed and a tap on row 1 sends
// pc-3. With card 1 dead, the living pc-1 and pc-3 start chosen; a tap on row 0 takes pc-1 out,
// and taps on both rows leave nothing, which is refused. For one living card, taps on rows 0 and 2
// move the choice from pc-1 to pc-3, while two taps on row 1 choose pc-2 and drop it again.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NanbanPropUseTest,
    ::testing::Values(UseRow{"noRowListsNothingAndRefuses", kNoRow, {}, true, 0, {}, {}, {}, {}, false, 0},
                      UseRow{
                          "theRoleIsConfirmedAndSentWithoutCards", kOnTheRole, {}, false, 4, {}, {}, {}, {}, true, 4},
                      UseRow{"deadCardsWithoutADeadCardRefuse", kDeadCards, {}, true, 1, {}, {}, {}, {}, false, 0},
                      UseRow{"oneDeadCard", kDeadCards, {0, 2}, true, 1, {"pc-1", "pc-3"}, {}, {1}, {"pc-3"}, true, 1},
                      UseRow{"allLivingCardsStartChosen",
                             kAllLiving,
                             {1},
                             true,
                             2,
                             {"pc-1", "pc-3"},
                             {"pc-1", "pc-3"},
                             {0},
                             {"pc-3"},
                             true,
                             2},
                      UseRow{"allLivingCardsUnchosenRefuse",
                             kAllLiving,
                             {1},
                             true,
                             2,
                             {"pc-1", "pc-3"},
                             {"pc-1", "pc-3"},
                             {0, 1},
                             {},
                             false,
                             0},
                      UseRow{"oneLivingCardTheSecondReplacesTheFirst",
                             kOneLiving,
                             {},
                             true,
                             3,
                             {"pc-1", "pc-2", "pc-3"},
                             {},
                             {0, 2},
                             {"pc-3"},
                             true,
                             1},
                      UseRow{"oneLivingCardTappedTwiceIsUnchosen",
                             kOneLiving,
                             {},
                             true,
                             3,
                             {"pc-1", "pc-2", "pc-3"},
                             {},
                             {1, 1},
                             {},
                             false,
                             0}),
    eng::test::RowName());

// Expects pc-4, pc-3, pc-2, pc-1. pc-4 leads because it is in the current group, although pc-3 has
// the lower card id, 1001 against 1002. The next two have five stars each, so 1001 goes before
// 1003, and the card with four stars comes last. It starts its own session because it needs these
// particular cards.
TEST(NanbanChooserOrderTest, CardsInTheCurrentGroupFirstThenMoreStarsThenLowerCardIds)
{
    eng::test::GameSession game;
    // Card 1004 has four stars, 1001 to 1003 five.
    ASSERT_TRUE(game.enterGame(eng::test::RoleRow(),
                               {eng::test::cardRow("pc-1", 1004, 0), eng::test::cardRow("pc-2", 1003, 0),
                                eng::test::cardRow("pc-3", 1001, 0), eng::test::cardRow("pc-4", 1002, 0)}));
    game.harness().advance(0.5);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    for (const char* id : {"pc-1", "pc-2", "pc-3", "pc-4"}) {
        Card* c = role->getCardDict()->get<Card>(id);
        // Above zero, so the prop for one living card lists all four. The same 50 is looked for in
        // the row's label at the end.
        c->setNanbanHp(50);
        c->setIsInCurGroup(std::string(id) == "pc-4");
        // The cards go in by their own ids, pc-1 first, so the expected order can come only from
        // the chooser's sorting.
        group->getCardList()->push(c);
    }
    addPropRow(9, kOneLiving);
    PropsInfo* prop = ownedProp(9, "Balm", 1);
    nanban()->getPropsList()->push(prop);
    // The chooser is opened directly here, so the test sets the prop that the props screen would
    // otherwise have handed over.
    nanban()->setChooseToUseProp(prop);
    auto* screen = dynamic_cast<BaseLayer*>(mainScene()->getCurLayer());
    ASSERT_NE(screen, nullptr);
    screen->changeLayerWithAction("NanbanChooseCardUsePropLayer", "nanbanChooseCardUsePropLayer.ccbi");
    auto* chooser = arriveAt<NanbanChooseCardUsePropLayer>(game.harness(), "the target chooser");
    ASSERT_NE(chooser, nullptr);
    std::vector<std::string> order;
    for (std::size_t k = 0; k < chooser->getTempCardList()->size(); ++k)
        order.push_back(chooser->getTempCardList()->at<Card>(k)->getPlayerCardId()->str());
    EXPECT_EQ(order, (std::vector<std::string>{"pc-4", "pc-3", "pc-2", "pc-1"}));
    // The rows show the defence-mode figures.
    auto* first = chooser->rowOf(role->getCardDict()->get<Card>("pc-4"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->_hpLabel->text(), "50");
}

// --- the granted and the refused use ------------------------------------------------

struct GrantRow {
    std::string name;
    bool onTheRole;  ///< used from the props screen (else through the chooser)
    // How many of the prop the player has before the use.
    int count;
    // Each entry is the name, a space and the count, such as "Salt 4", in row order.
    std::vector<std::string> rowsAfter;  ///< the counts the reloaded list shows
};

class NanbanUseGrantTest : public NanbanPropsScreens, public ::testing::TestWithParam<GrantRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Follows a use after it was sent. The server's grant must bring a request for the defence view
// and a notice, clear the chosen prop, and, once the notice is closed, end on a newly opened props
// screen with the lowered counts.
TEST_P(NanbanUseGrantTest, AsksForTheDefenceViewLowersTheCountAndListsThePropsAnew)
{
    const GrantRow& row = GetParam();
    addPropRow(9, row.onTheRole ? kOnTheRole : kOneLiving);
    fillGroup({"pc-1"});
    card("pc-1")->setNanbanHp(100);
    nanban()->getPropsList()->push(ownedProp(9, "Balm", row.count));
    // A second prop that is never used, so the test also sees that only the used one changes and
    // that the list is not empty afterwards.
    nanban()->getPropsList()->push(ownedProp(7, "Salt", 4));
    NanbanPropsLayer* props = openProps();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(tapRow(props->pagedList(), 0, kBarX));
    props->onClickRight();
    // Stays null for a use on the role, and the check of the chooser's button further down depends
    // on that.
    NanbanChooseCardUsePropLayer* chooser = nullptr;
    if (!row.onTheRole) {
        chooser = arriveAtChooser();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(eng::test::tapPickerRowBar(game.harness(), chooser, 0));
        chooser->onClickRight();
    }
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    ASSERT_EQ(sent(kCmdNanbanUseProp).size(), 1u);

    // The answer is a single byte: 1 grants the use, 0 refuses it.
    game.server().push(kCmdNanbanUseProp, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(sent(kCmdNanbanDefense), (std::vector<std::string>{withPid("")}));
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_13"));
    // The choice is gone after the grant, so another use has to begin with choosing a prop again.
    EXPECT_EQ(nanban()->getChooseToUseProp(), nullptr);
    if (chooser != nullptr) EXPECT_FALSE(useButtonEnabled());
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());

    // For a use on the role the old props screen is still shown at first and has the same type as
    // the new one. Waiting for a different address tells them apart; waiting for the type alone
    // would accept the old screen. From here on `props` is only compared and not read, as that
    // screen may be gone.
    EXPECT_TRUE(eng::test::stepUntil(game.harness(), [&] {
        auto* shown = eng::test::shown<NanbanPropsLayer>();
        return shown != nullptr && shown != props;
    }));
    NanbanPropsLayer* again = arriveAt<NanbanPropsLayer>(game.harness(), "the props screen anew");
    ASSERT_NE(again, nullptr);
    std::vector<std::string> counts;
    for (int k = 0; k < currentTable(again->pagedList())->cellCount(); ++k) {
        auto* line = rowAt<NanbanSelectOnePropNode>(again->pagedList(), k);
        ASSERT_NE(line, nullptr);
        counts.push_back(line->_propNameTTF->text() + " " + line->_propNumTTF->text());
    }
    EXPECT_EQ(counts, row.rowsAfter);
}

// One Balm minus one is none, and its row disappears so that only Salt is left. Three minus one
// leaves two, and the row stays in its place before Salt.
INSTANTIATE_TEST_SUITE_P(Counts, NanbanUseGrantTest,
                         ::testing::Values(GrantRow{"theLastOnTheRoleIsGone", true, 1, {"Salt 4"}},
                                           GrantRow{"oneOfThreeOnACardLeavesTwo", false, 3, {"Balm 2", "Salt 4"}}),
                         eng::test::RowName());

TEST_F(NanbanPropsTest, ARefusedUseChangesNothingAndShowsNoAlert)
{
    // A prop for the role needs no chooser, so the alert closed below is already the confirmation
    // that sends the use.
    addPropRow(9, kOnTheRole);
    PropsInfo* prop = ownedProp(9, "Balm", 2);
    nanban()->getPropsList()->push(prop);
    NanbanPropsLayer* props = openProps();
    ASSERT_NE(props, nullptr);
    ASSERT_TRUE(tapRow(props->pagedList(), 0, kBarX));
    props->onClickRight();
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    game.server().push(kCmdNanbanUseProp, Body().u8(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_TRUE(sent(kCmdNanbanDefense).empty());
    EXPECT_EQ(prop->getCurrentPropsNum(), 2);
    // The prop stays chosen after a refusal, and the same screen object stays up with its count
    // unchanged.
    EXPECT_EQ(nanban()->getChooseToUseProp(), prop);
    EXPECT_FALSE(props->getIsSuccess());
    EXPECT_EQ(eng::test::shown<NanbanPropsLayer>(), props);
}

// --- the shop -----------------------------------------------------------------------

struct BuyRow {
    std::string name;
    // Already bought, against the limit in the next field. Equal values mean that no more can be
    // had.
    int bought;
    int limit;
    int price;
    int coins;
    std::string alert;  ///< an alert key, or the confirmation's text
    // Also decides how the alert field is read: as the finished text when true, as a config key
    // when false.
    bool buys;
};

class NanbanShopCheckTest : public NanbanPropsScreens, public ::testing::TestWithParam<BuyRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// A tap on an offer's bar leads to exactly one alert: the limit notice, the coins notice or the
// confirmation. OK is pressed on each of them, and only the confirmation may lead to a request.
TEST_P(NanbanShopCheckTest, ChecksTheLimitAndTheCoinsBeforeItConfirms)
{
    const BuyRow& row = GetParam();
    nanban()->setCurrentCoin(row.coins);
    nanban()->getPropsShopList()->push(offer(21, "Drum", row.bought, row.limit, row.price));
    NanbanPropsShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    // Off the bar a touch does nothing.
    ASSERT_TRUE(tapRow(shop->pagedList(), 0, kPictureX));
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(tapRow(shop->pagedList(), 0, kBarX));
    EXPECT_EQ(alertText(), row.buys ? row.alert : alertInfo(row.alert.c_str()));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    // The purchase names the offer by id alone, with no price or amount in the body.
    EXPECT_EQ(sent(kCmdNanbanBuyProp),
              row.buys ? std::vector<std::string>{withPid(Body().i32(21).bytes())} : std::vector<std::string>{});
}

// The first case could afford the offer, 10 of 100 coins, so only the 3 of 3 bought can refuse it.
// The other two lie on either side of the price check: 50 coins are enough for 50 but not for 51.
INSTANTIATE_TEST_SUITE_P(Checks, NanbanShopCheckTest,
                         ::testing::Values(BuyRow{"limitReached", 3, 3, 10, 100, "alert_nanban_4", false},
                                           BuyRow{"priceEqualToTheCoinsIsOffered", 0, 3, 50, 50,
                                                  "Buy Drum for 50 Nanban coins?", true},
                                           BuyRow{"priceOneAboveTheCoins", 0, 3, 51, 50, "alert_nanban_5", false}),
                         eng::test::RowName());

// Buys from the second page, because the rebuilt list must start on the first one again. Row 2
// there is offer 20 + 2 = 22 with id 122. The grant raises its bought count from 1 to 2 and takes
// its price from the coins, 100 - 30 = 70.
TEST_F(NanbanPropsTest, AGrantedPurchaseShowsTheNewCountAndCoinsOnTheFirstPageAgain)
{
    nanban()->setCurrentCoin(100);
    for (int k = 0; k < 25; ++k)
        nanban()->getPropsShopList()->push(offer(100 + k, ("Offer " + std::to_string(k)).c_str(), 1, 5, 30));
    NanbanPropsShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(leftInfo(), "Coins: 100");
    EXPECT_EQ(bar()->_titleLabel->text(), ScreenText::text("nanban_shop"));
    // The shop has no action for the right side of the bar, as a purchase starts from a row.
    EXPECT_FALSE(bar()->_rightMenu->isVisible());
    TripleTableView* view = shop->pagedList();
    // A page holds 20 rows, so 25 offers make one full page and one with 5.
    ASSERT_EQ(currentTable(view)->cellCount(), 20);
    turnPage();
    // getPageCount() gives the number of the page being shown, counted from 1, and not how many
    // pages there are: it is 2 after one turn and 1 again on the rebuilt list, which still has 25
    // offers.
    ASSERT_EQ(view->getPageCount(), 2);
    ASSERT_EQ(currentTable(view)->cellCount(), 5);
    auto* line = rowAt<NanbanAboutOnePropNode>(view, 2);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->_propNameTTF->text(), "Offer 22");
    EXPECT_EQ(line->_propNumTTF->text(), "1/5");
    EXPECT_EQ(line->_propPriceTTF->text(), "30");
    EXPECT_EQ(line->_propDesTTF->text(), "Offer 22 helps");

    ASSERT_TRUE(tapRow(view, 2, kBarX));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    EXPECT_EQ(sent(kCmdNanbanBuyProp), (std::vector<std::string>{withPid(Body().i32(122).bytes())}));
    game.server().push(kCmdNanbanBuyProp, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alertText(), alertInfo("alert_nanban_7"));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    EXPECT_EQ(nanban()->getCurrentCoin(), 70);
    EXPECT_EQ(leftInfo(), "Coins: 70");
    EXPECT_EQ(nanban()->getPropsShopList()->at<PropsInfo>(22)->getHaveBuyPropsNum(), 2);

    // The purchase replaces the list with a new object, so the pointer must be fetched again. The
    // old `view` is only compared by address from here on.
    TripleTableView* rebuilt = shop->pagedList();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, view);
    EXPECT_EQ(shop->childByTag(196), rebuilt);
    EXPECT_EQ(rebuilt->getPageCount(), 1);
    EXPECT_EQ(rebuilt->getTotalUnitCount(), 25);
    EXPECT_TRUE(rebuilt->getPageLabel()->isVisible());
    // The bought offer lies on the second page, so the list must be turned again before its row
    // exists.
    turnPage();
    ASSERT_EQ(rebuilt->getPageCount(), 2);
    auto* again = rowAt<NanbanAboutOnePropNode>(rebuilt, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->_propNumTTF->text(), "2/5");
}

TEST_F(NanbanPropsTest, ARefusedPurchaseChangesNothingAndShowsNoAlert)
{
    nanban()->setCurrentCoin(100);
    // Kept so that the count can be read from the same object after the refusal.
    PropsInfo* drum = offer(21, "Drum", 0, 3, 40);
    nanban()->getPropsShopList()->push(drum);
    NanbanPropsShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    TripleTableView* view = shop->pagedList();
    ASSERT_TRUE(tapRow(view, 0, kBarX));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    game.server().push(kCmdNanbanBuyProp, Body().u8(0));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(drum->getHaveBuyPropsNum(), 0);
    EXPECT_EQ(nanban()->getCurrentCoin(), 100);
    // The same list object is still in place: only a granted purchase rebuilds it.
    EXPECT_EQ(shop->pagedList(), view);
    EXPECT_EQ(leftInfo(), "Coins: 100");
}

// The fresh shop answer arrives between the request and its grant and already states 90 coins and
// 1 of 3 bought. Applying the grant on top would count the purchase twice, giving 90 - 40 = 50
// coins and 2 of 3. The figures from the answer must therefore stand.
TEST_F(NanbanPropsTest, APurchaseGrantedAfterTheOffersWereReplacedLowersNothing)
{
    nanban()->setCurrentCoin(100);
    nanban()->getPropsShopList()->push(offer(21, "Drum", 0, 3, 40));
    NanbanPropsShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(tapRow(shop->pagedList(), 0, kBarX));
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    // A shop answer in between replaces the offer being bought.
    game.server().push(kCmdNanbanPropsShop,
                       Body().i32(90).i16(1).i32(21).str("Drum").i32(2).str("").i32(1).i32(3).str("Loud").i32(40));
    // The answer starts with the coins and the number of offers. The offer keeps id 21 but is a
    // new object, so the one the player confirmed is no longer in the list.
    ASSERT_TRUE(game.deliver());
    game.server().push(kCmdNanbanBuyProp, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    // The late grant still brings up an alert, and this call would fail if it did not.
    ASSERT_NO_FATAL_FAILURE(pressAlertOk());
    EXPECT_EQ(nanban()->getCurrentCoin(), 90);
    EXPECT_EQ(nanban()->getPropsShopList()->at<PropsInfo>(0)->getHaveBuyPropsNum(), 1);
    EXPECT_EQ(leftInfo(), "Coins: 90");
    auto* line = rowAt<NanbanAboutOnePropNode>(shop->pagedList(), 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->_propNumTTF->text(), "1/3");
}

struct ReturnRow {
    std::string name;
    // Stored in the model as the result of the last defence round before the shop opens.
    int lastResult;
    // The layer name the bar must hold, which is where Return leads.
    std::string back;
};

class NanbanShopReturnTest : public NanbanPropsScreens, public ::testing::TestWithParam<ReturnRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(NanbanShopReturnTest, FollowsTheLastDefenceResult)
{
    nanban()->setLastRoundDefenseRes(GetParam().lastResult);
    ASSERT_NE(openShop(), nullptr);
    // The test reads the target from the bar and does not press Return, so the target screen need
    // not open here.
    EXPECT_EQ(bar()->getLayerName()->str(), GetParam().back);
}

// Only 1 leads back to the group screen. 0 and 2 stand for the values on both sides of it, and
// both lead to the entry.
INSTANTIATE_TEST_SUITE_P(LastResult, NanbanShopReturnTest,
                         ::testing::Values(ReturnRow{"oneToTheGroup", 1, "NanbanConfigLayer"},
                                           ReturnRow{"zeroToTheEntry", 0, "NanbanLayer"},
                                           ReturnRow{"twoToTheEntry", 2, "NanbanLayer"}),
                         eng::test::RowName());

// The shop is reached here from the mode's entry and not from the props screen. Both send the same
// request, and here too the shop opens only on the answer, with its coins and its one offer
// already shown.
TEST_F(NanbanPropsTest, TheEntryScreensShopAnswerOpensTheShop)
{
    auto* entry = open<NanbanLayer>("NanbanLayer", "nanbanLayer.ccbi", "the entry");
    ASSERT_NE(entry, nullptr);
    entry->onClickLeft();
    EXPECT_EQ(sent(kCmdNanbanPropsShop).size(), 1u);
    game.server().push(kCmdNanbanPropsShop,
                       Body().i32(60).i16(1).i32(21).str("Drum").i32(2).str("").i32(0).i32(3).str("Loud").i32(10));
    ASSERT_TRUE(game.deliver());
    NanbanPropsShopLayer* shop = arriveAt<NanbanPropsShopLayer>(game.harness(), "the props shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(leftInfo(), "Coins: 60");
    auto* line = rowAt<NanbanAboutOnePropNode>(shop->pagedList(), 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->_propNameTTF->text(), "Drum");
    EXPECT_EQ(line->_propNumTTF->text(), "0/3");
}

// --- the rows -----------------------------------------------------------------------

struct PictureRow {
    std::string name;
    bool owned;         ///< the owned-prop row (else the shop row)
    bool withRow;       ///< the prop has a config row (its image the icon)
    int type;           ///< shop offers: the type
    std::string image;  ///< shop offers: the offer's own image
    // Whether a sprite is expected in the icon holder.
    bool picture;
};

class NanbanPropRowTest : public NanbanPropsScreens, public ::testing::TestWithParam<PictureRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Builds a single row straight from its layout, without a screen or table around it, and looks for
// a sprite in the icon holder.
TEST_P(NanbanPropRowTest, ShowsAPictureOnlyWhereOneIsNamedAndLoaded)
{
    const PictureRow& row = GetParam();
    if (row.withRow) addPropRow(31, kAllLiving, kIconFrame);
    eng::Node* holder = nullptr;
    // Nothing else holds the row, as it has no parent. The reference keeps it alive after the
    // branch ends, and with it the holder that is read further down.
    eng::Ref<eng::Node> keep;
    if (row.owned) {
        auto* line = eng::LayoutReader().readAs<NanbanSelectOnePropNode>(NanbanSelectOnePropNode::kLayout);
        ASSERT_NE(line, nullptr);
        keep = line;
        EXPECT_TRUE(line->initWithData(ownedProp(31, "Ink", 4)));
        EXPECT_EQ(line->_propNameTTF->text(), "Ink");
        EXPECT_EQ(line->_propNumTTF->text(), "4");
        // The owned row looks up the config row by itself while taking the data, so the prop has
        // it exactly when one was registered.
        EXPECT_EQ(line->getPropsInfo()->getNanbanPropData() != nullptr, row.withRow);
        holder = line->_iconPlaceHolder;
    } else {
        auto* line = eng::LayoutReader().readAs<NanbanAboutOnePropNode>(NanbanAboutOnePropNode::kLayout);
        ASSERT_NE(line, nullptr);
        keep = line;
        PropsInfo* shown = offer(31, "Ink", 0, 2, 5, row.type, row.image.c_str());
        // For an offer the lookup is made by hand before the row gets its data. The result is
        // dropped because the picture checked below shows whether it worked.
        if (row.withRow) (void)shown->initPropData();
        EXPECT_TRUE(line->initWithData(shown));
        holder = line->_iconPlaceHolder;
    }
    ASSERT_NE(holder, nullptr);
    eng::Sprite* picture = nullptr;
    // The layout may put other nodes into the holder, so the sprite is picked out by its type.
    for (eng::Node* child : holder->children())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) picture = sprite;
    ASSERT_EQ(picture != nullptr, row.picture);
    if (picture != nullptr) {
        EXPECT_EQ(picture->zOrder(), -10);
        // The holder takes on the picture's size. That matters beyond looks, since the row's bar
        // begins at the middle of the holder.
        EXPECT_EQ(holder->contentSize().width, picture->contentSize().width);
        EXPECT_EQ(holder->contentSize().height, picture->contentSize().height);
    }
}

// An owned prop and an offer of type 1 take the picture from the config row, so without that row
// there is none, even if the offer names a loaded frame. An offer of type 2 uses the image it
// names itself and needs no config row. A frame name that is not loaded leaves the holder without
// a picture and the row still loads.
INSTANTIATE_TEST_SUITE_P(Pictures, NanbanPropRowTest,
                         ::testing::Values(PictureRow{"ownedWithoutARow", true, false, 1, "", false},
                                           PictureRow{"ownedWithARow", true, true, 1, "", true},
                                           PictureRow{"offerOfType1WithoutARow", false, false, 1, kIconFrame, false},
                                           PictureRow{"offerOfType1WithARow", false, true, 1, kIconFrame, true},
                                           PictureRow{"offerOfType2WithoutARow", false, false, 2, kIconFrame, true},
                                           PictureRow{"offerWhoseFrameIsNotLoaded", false, false, 2, "noSuchFrame",
                                                      false}),
                         eng::test::RowName());

TEST_F(NanbanPropsTest, ARowsBarBeginsRightOfItsPicturesCentreLine)
{
    auto* line = eng::LayoutReader().readAs<NanbanAboutOnePropNode>(NanbanAboutOnePropNode::kLayout);
    ASSERT_NE(line, nullptr);
    eng::Ref<eng::Node> keep(line);
    // Moved away from the origin, so a bar check that left out the row's own position would give
    // wrong answers here.
    line->setPosition(100, 40);
    const eng::Node* holder = line->_iconPlaceHolder;
    // The holder's middle is cut to a whole number before the row's 100 is added: a holder at 10
    // with a width of 45 would give 32.5, then 32, then 132. The centre itself still belongs to
    // the picture, and the bar begins just right of it.
    const float centre =
        100 + static_cast<float>(static_cast<int>(holder->position().x + holder->contentSize().width / 2));
    EXPECT_FALSE(line->isClickBar(eng::Point(centre, 60)));
    EXPECT_TRUE(line->isClickBar(eng::Point(centre + 1, 60)));
    EXPECT_FALSE(line->isClickBar(eng::Point(100 + holder->position().x, 60)));
}

}  // namespace
