// Touches on the technology screens after a real login against the fake
// game server, on the shipped layouts with the clock stepped: row taps on
// the list (the picture opens the information popup, the rest of the row
// the level-up screen), the level-up screen's title background, the states
// of its type rows, the popup's pages and gestures, and the whole road from
// the hub to a level-up through the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/View/TechnologyScreensFixture.h"
#include "View/Home/HomeLayer.h"
#include "View/Technology/TechPictureBox.h"
#include "View/Technology/TechShowLayer.h"
#include "View/Technology/TripleTechInfoLayer.h"
#include "View/TitleLayer.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/SpriteItem.h"
#include "models/CardData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillData.h"
#include "models/Technology/TechData.h"
#include "models/Technology/TechSkillData.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "util/Pagination.h"

namespace {

using eng::test::Body;
using tech_test::techList;

// The class has no gtest base of its own, so a plain suite can pair it with ::testing::Test and a
// parameterised one with ::testing::TestWithParam. The helpers are public and work on the main
// scene and the stepped clock of the fixture.
class Touches : public tech_test::TechnologyScreensFixture {
public:
    // Searches only the direct children of the main scene and returns the first match. Null means
    // that no popup is up, which the tests use as their proof that it closed or never opened.
    TripleTechInfoLayer* popup() const
    {
        for (eng::Node* child : main->children())
            if (auto* layer = dynamic_cast<TripleTechInfoLayer*>(child)) return layer;
        return nullptr;
    }
    // The row's node hangs in its table cell under tag 123. The result is null when the table has
    // no visible cell at `idx` or the child is of another type, so callers that dereference it at
    // once rely on the row being on screen.
    TechUnitNode* row(TechMainLayer* screen, int idx) const
    {
        eng::TableCell* cell = screen->tableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<TechUnitNode*>(cell->childByTag(123)) : nullptr;
    }
    // Takes the centre of the box that TechPictureBox works out for the node, so a tap there does
    // not depend on layout numbers written into the tests.
    static eng::Point centreOf(const eng::Node& node)
    {
        const eng::Rect box = TechPictureBox::of(node);
        return {box.midX(), box.midY()};
    }
    /// One finger's gesture on the popup: down at `from`, moves to each x in
    /// `moves` one frame apart, `hold` seconds of stillness, up at `to`.
    void gesture(float from, const std::vector<float>& moves, double hold, float to)
    {
        // The height stays at 240 throughout, so the gestures differ only in their horizontal
        // path. Each event gets its own frame, which lets the distance and the time between events
        // both count.
        h().touchDown(1, from, 240);
        h().step();
        for (float x : moves) {
            h().touchMove(1, x, 240);
            h().step();
        }
        // The stillness comes after the last move and before the release, so it stretches the
        // gesture without adding distance.
        if (hold > 0) h().advance(hold);
        h().touchUp(1, to, 240);
        h().step();
    }
    /// A quick flick of 30 points within 0.1 s to the left (next page).
    void flickLeft() { gesture(200, {195, 190, 185, 180}, 0, 170); }
    /// The popup of `techIndex` from the list, opened by its row's picture.
    TripleTechInfoLayer* openPopupOf(int techIndex)
    {
        // Each stage can fail and gives null, so a test must check the result before it uses the
        // popup. `techIndex` counts the rows of the list from 0; it is not the technology's own
        // index.
        TechMainLayer* screen = openList();
        if (screen == nullptr) return nullptr;
        TechUnitNode* node = row(screen, techIndex);
        if (node == nullptr) return nullptr;
        h().step(h().tap(centreOf(*node->_avatar)));
        // Time passes before the popup is handed out, so tests that need its very first frame have
        // to tap the picture themselves.
        h().advance(0.5);
        return popup();
    }
    // A missing page gives -9999, which is none of the places a page rests at (-320, 0 and 320). A
    // comparison then fails with a readable number instead of dereferencing null.
    static float xOf(TripleTechInfoLayer* layer, int tag)
    {
        eng::Node* page = layer->childByTag(tag);
        return page != nullptr ? page->position().x : -9999;
    }
};

class TechnologyTouchesTest : public Touches, public ::testing::Test {
protected:
    // A fatal failure inside enter() only leaves that function; the assertion passes it on, and
    // gtest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// --- row taps --------------------------------------------------------------------

TEST_F(TechnologyTouchesTest, ARowsPictureOpensThePopupAndTheRestOfTheRowTheLevelUpScreen)
{
    // Each entry holds the role tech id, the technology's index and its level. The first is "rt-1"
    // with index 1 at level 2, which the checks at the end of the test read back.
    answerTheList(techList({{"rt-1", 1, 2}, {"rt-2", 2, 1}}));
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    TechnologyModel* model = TechnologyModel::sharedTechnologyModel();

    // Rows count from 0 while technology indices count from 1, so row 1 is "rt-2" with index 2.
    h().step(h().tap(centreOf(*row(screen, 1)->_avatar)));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->zOrder(), TripleTechInfoLayer::kMainSceneZ);
    EXPECT_EQ(model->getCurTech()->getRoleTechID()->str(), "rt-2");
    EXPECT_EQ(model->getCurTech()->getTechIdx(), 2);
    // The popup is added as a child of the main scene and does not replace the current layer, so
    // the list stays current beneath it.
    EXPECT_EQ(main->getCurLayer(), screen);
    // The popup is over the list: a tap closes it, and the list is still up.
    h().step(h().tap(160, 240));
    h().advance(0.1);
    EXPECT_EQ(popup(), nullptr);

    // This tap goes to the cell rather than to the picture's box, so it takes the other branch and
    // changes the layer. The wait lets that change finish before the current layer is read.
    ASSERT_TRUE(eng::test::tapCell(h(), screen->tableView(), 0));
    h().advance(0.7);
    auto* upgrade = dynamic_cast<TechUpgradeLayer*>(main->getCurLayer());
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(model->getCurTech()->getRoleTechID()->str(), "rt-1");
    EXPECT_EQ(model->getCurTech()->getTechIdx(), 1);
    EXPECT_EQ(upgrade->_lvNow->text(), "Lv.2");
}

TEST_F(TechnologyTouchesTest, ARowTapDuringTheEntrySlideDoesNothing)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    h().advance(0.5);
    // Kept as a pointer and compared by identity at the end, so even a switch to an equal
    // technology would show.
    Technology* before = TechnologyModel::sharedTechnologyModel()->getCurTech();
    main->changeLayerToTechnology();
    // The hub slides out first; the list arrives and slides in.
    ASSERT_TRUE(eng::test::stepUntil(h(), [this] { return dynamic_cast<TechMainLayer*>(main->getCurLayer()); }));
    auto* screen = dynamic_cast<TechMainLayer*>(main->getCurLayer());
    ASSERT_NE(screen, nullptr);
    // Checked on both sides of the tap: if the slide had already ended, the tap would be an
    // ordinary one and the test would prove nothing.
    ASSERT_TRUE(screen->getIsMoving());
    ASSERT_TRUE(eng::test::tapCell(h(), screen->tableView(), 0));
    ASSERT_TRUE(screen->getIsMoving());
    // Runs on past the slide, so a tap that was merely stored and acted on later would show up
    // too.
    h().advance(0.7);
    EXPECT_EQ(main->getCurLayer(), screen);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech(), before);
}

TEST_F(TechnologyTouchesTest, TheLevelUpScreensTitleBackgroundOpensThePopupOnTouchUp)
{
    answerTheList(techList({{"rt-1", 1, 2}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    // Outside the background: nothing.
    h().step(h().tap(160, 120));
    EXPECT_EQ(popup(), nullptr);
    const eng::Point at = centreOf(*screen->_titleBg);
    // Down and up are sent apart, with a check between them, because a plain tap could not tell
    // opening on touch down from opening on touch up.
    h().touchDown(1, at.x, at.y);
    h().step();
    EXPECT_EQ(popup(), nullptr);
    h().touchUp(1, at.x, at.y);
    h().step();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->zOrder(), TripleTechInfoLayer::kMainSceneZ);
    EXPECT_EQ(main->getCurLayer(), screen);
}

// --- the type rows of the level-up screen --------------------------------------------

// Columns: the technology's level, how many of its level rows stay (0: all
// five), whether it is levelled up once on the server first, then whether
// the next level and the button show, and per type row the increase mark,
// the lock text ("" hidden) and the skill text's colour ("" not checked).
struct TypeRowState {
    bool increase;
    std::string lock;
    std::string colour;
};
struct TypeRowsRow {
    std::string name;
    int level;
    int levelRows;
    bool levelUp;
    bool next;
    std::vector<TypeRowState> rows;
};

// Every table row runs as its own test with its own SetUp, so each one logs in again before its
// tables and level are prepared.
class TypeRows : public Touches, public ::testing::TestWithParam<TypeRowsRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

// Turns the colour into a word so that a failure reads well. "other" appears in no table row, so
// an unexpected colour fails wherever a colour is checked.
std::string colourName(eng::Rgb c)
{
    if (c == eng::Rgb{166, 166, 166}) return "grey";
    if (c == eng::Rgb{255, 240, 199}) return "cream";
    return "other";
}

TEST_P(TypeRows, ShowTheLockTheMarkOrMax)
{
    const TypeRowsRow& row = GetParam();
    // The level rows are cut before the list is answered and the screen opened, so the screen is
    // built from the shortened table. With levelRows 3 the loop drops the last two of five, and a
    // technology at level 3 has no next level although the full table goes on to 5.
    if (row.levelRows > 0) {
        eng::List* levels = ConfigDataModel::shareConfigDataModel()->getTechMainData(1)->getTechLevelupList();
        while (levels->size() > static_cast<std::size_t>(row.levelRows)) levels->popBack();
    }
    answerTheList(techList({{"rt-1", 1, row.level}}));
    TechUpgradeLayer* screen = openUpgrade(0);
    ASSERT_NE(screen, nullptr);
    if (row.levelUp) {
        // The answer is set up before the click, so it is ready when the request reaches the fake
        // server.
        game.server().answer(251, Body().u8(1));
        overlayUp();
        screen->onClickRight();
        // The request must have reached the server before its answer can be delivered. The checks
        // below then see the screen after the level-up, not as it was opened.
        ASSERT_TRUE(game.waitForCommand(251));
        ASSERT_TRUE(game.deliver());
    }
    // The next level's label, the cost label and the title's right button follow one condition:
    // they are on only while there is a level to go to.
    EXPECT_EQ(screen->_lvAfter->isVisible(), row.next);
    EXPECT_EQ(screen->_expLabel->isVisible(), row.next);
    EXPECT_EQ(main->getTitleLayer()->_rightMenuItem->isEnabled(), row.next);
    eng::Node* increase[] = {screen->_increase1, screen->_increase2, screen->_increase3};
    eng::TextLabel* lock[] = {screen->_lock1, screen->_lock2, screen->_lock3};
    eng::TextLabel* skill[] = {screen->_addSkill1, screen->_addSkill2, screen->_addSkill3};
    for (std::size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE("type row " + std::to_string(r + 1));
        EXPECT_EQ(increase[r]->isVisible(), row.rows[r].increase);
        // An empty lock text in the table means that the label must be hidden; its text is
        // compared only when it should show.
        EXPECT_EQ(lock[r]->isVisible(), !row.rows[r].lock.empty());
        if (!row.rows[r].lock.empty()) EXPECT_EQ(lock[r]->text(), row.rows[r].lock);
        if (!row.rows[r].colour.empty()) EXPECT_EQ(colourName(skill[r]->color()), row.rows[r].colour);
        // rfind with position 0 can match only at the very start, so the result is 0 exactly when
        // the text begins with the prefix. This holds for locked, open and maxed rows alike.
        EXPECT_EQ(skill[r]->text().rfind("Unlocks ", 0), 0u) << skill[r]->text();
    }
}

// An open row has the increase mark and no lock; its colour is left unchecked.
const TypeRowState kOpen{true, "", ""};
// A maxed row loses the mark and shows "MAX" in the label that otherwise carries the unlock level.
const TypeRowState kMax{false, "MAX", ""};

// The first two rows are a pair. At level 0 the second and third types are grey and say "Opens at
// Lv.1"; the second row starts from the same level 0, levels up once, and the same two types turn
// cream with the mark and no lock.
INSTANTIATE_TEST_SUITE_P(
    States, TypeRows,
    ::testing::Values(TypeRowsRow{"levelZeroBeforeTheSkillsOpen",
                                  0,
                                  0,
                                  false,
                                  true,
                                  {kOpen, {false, "Opens at Lv.1", "grey"}, {false, "Opens at Lv.1", "grey"}}},
                      TypeRowsRow{
                          "afterALevelUpToOne", 0, 0, true, true, {kOpen, {true, "", "cream"}, {true, "", "cream"}}},
                      TypeRowsRow{"levelAsHighAsItsLevelRows", 3, 3, false, false, {kMax, kMax, kMax}},
                      TypeRowsRow{"atTheCap", 5, 0, false, false, {kMax, kMax, kMax}}),
    eng::test::RowName());

// --- the information popup ----------------------------------------------------------

TEST_F(TechnologyTouchesTest, ThePopupShowsKindZeroWithItsCardsAndKindOneBesideIt)
{
    answerTheList(techList({{"rt-1", 1, 1}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTotalPages(), 4);
    // getPageCount is the number of the current page, counted from 1, while the total comes from
    // getTotalPages. The pagination's getPageCount, in contrast, is the number of its dots.
    EXPECT_EQ(layer->getPageCount(), 1);
    EXPECT_EQ(layer->pagination()->getPageCount(), 4);
    // The first page has no left neighbour, so that tag holds nothing, while the next page is
    // already built one page width of 320 to the right.
    EXPECT_EQ(layer->pageAt(TripleTechInfoLayer::kLeftTag), nullptr);
    TechShowLayer* page = layer->pageAt(TripleTechInfoLayer::kShownTag);
    TechShowLayer* next = layer->pageAt(TripleTechInfoLayer::kRightTag);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->position().x, 320);
    // The layout binds all 29 members.
    std::vector<const eng::Node*> members = {page->_techIcon, page->_iconBg, page->_techName, page->_techLV,
                                             page->_techInfo};
    // Five members for the page as a whole and eight for each of three groups make 5 + 3 * 8 = 29.
    for (std::size_t g = 0; g < 3; ++g) {
        const eng::Node* group[] = {page->_typeName[g], page->_isLock[g],    page->_kind[g],      page->_addAtt[g],
                                    page->_addHp[g],    page->_skillName[g], page->_skillInfo[g], page->_example[g]};
        for (const eng::Node* m : group) members.push_back(m);
    }
    EXPECT_EQ(members.size(), 29u);
    EXPECT_EQ(std::count(members.begin(), members.end(), nullptr), 0);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    EXPECT_EQ(page->_techName->text(), "Pair Formation");
    EXPECT_EQ(page->_techLV->text(), "Lv.1");
    EXPECT_EQ(page->_techInfo->text(), "Two cards of one face strike together.");
    EXPECT_EQ(page->_typeName[0]->text(), "Pair Assault I");
    EXPECT_EQ(page->_addAtt[0]->text(), "5");
    EXPECT_EQ(page->_addHp[0]->text(), "8");
    // The expected name and description are read from the same config tables, so the test follows
    // the skill data instead of repeating it.
    EXPECT_EQ(page->_skillName[0]->text(), config->getSkillData(121)->getSkillName()->str());
    EXPECT_EQ(page->_skillInfo[0]->text(), config->getSkillData(121)->getSkillDesc()->str());
    // Kind 1's skills open at level 3.
    EXPECT_EQ(next->_typeName[1]->text(), "Pair Guard II");
    // The technology is at level 1, below the 3 this skill needs, so the unlock level is appended
    // to the name. The neighbour page already has its texts before it is ever shown.
    EXPECT_EQ(next->_skillName[1]->text(), config->getSkillData(141)->getSkillName()->str() + " (Opens at Lv.3)");
    // Only the visible page carries cards, three per group, flat pictures.
    EXPECT_TRUE(page->getIsShown());
    EXPECT_FALSE(next->getIsShown());
    for (eng::Node* holder : page->_example) EXPECT_EQ(holder->children().size(), 3u);
    for (eng::Node* holder : next->_example) EXPECT_TRUE(holder->children().empty());
    EXPECT_NE(dynamic_cast<eng::Sprite*>(page->_example[0]->children()[0]), nullptr);
}

TEST_F(TechnologyTouchesTest, AKindWithoutABonusAtTheLevelKeepsTheLayoutTexts)
{
    answerTheList(techList({{"rt-1", 1, 0}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    TechShowLayer* page = layer->pageAt(TripleTechInfoLayer::kShownTag);
    ASSERT_NE(page, nullptr);
    // Level 0 has no bonus row: the first group is named, then nothing more.
    EXPECT_EQ(page->_typeName[0]->text(), "Pair Assault I");
    EXPECT_EQ(page->_addAtt[0]->text(), "0");
    EXPECT_EQ(page->_skillName[0]->text(), "No skill");
    EXPECT_EQ(page->_typeName[1]->text(), "Type");
    EXPECT_EQ(page->_typeName[2]->text(), "Type");
}

TEST_F(TechnologyTouchesTest, OneTypeWithoutItsSkillRowFillsOnlyWhatTheTablesHold)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Both tables are cut before the popup opens, as the page is filled from them. One type is
    // left, and its skill row "B1K0" is gone.
    eng::List* types = config->getTechMainData(1)->getTypeList();
    while (types->size() > 1) types->popBack();
    config->getTechSkillDict()->erase("B1K0");
    answerTheList(techList({{"rt-1", 1, 1}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    TechShowLayer* page = layer->pageAt(TripleTechInfoLayer::kShownTag);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_typeName[0]->text(), "Pair Assault I");
    // The bonus does not depend on the skill row: the attack value is filled in, while the skill
    // name keeps the layout's "No skill" and no example cards appear.
    EXPECT_EQ(page->_addAtt[0]->text(), "5");
    EXPECT_EQ(page->_skillName[0]->text(), "No skill");
    EXPECT_TRUE(page->_example[0]->children().empty());
    for (std::size_t g = 1; g < 3; ++g) {
        EXPECT_EQ(page->_typeName[g]->text(), "Type");
        EXPECT_EQ(page->_addAtt[g]->text(), "0");
        EXPECT_TRUE(page->_example[g]->children().empty());
    }
}

TEST_F(TechnologyTouchesTest, ExampleCardsSkipZeroIdsAndEndAtOneHundredFadingIn)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // Both ids need an entry in the card table. Id 0 gets none, since the page is expected to skip
    // it.
    for (int id : {3, 7}) {
        CardData* data = CardData::create();
        data->setCardId(id);
        data->setStar(3);
        config->getCardDict()->set(id, data);
    }
    config->getTechSkillData("B1K0")->setCardIds(eng::Text::create("3|0|7"));
    answerTheList(techList({{"rt-1", 1, 1}}));
    TechMainLayer* screen = openList();
    ASSERT_NE(screen, nullptr);
    // Taps directly instead of calling openPopupOf, whose half second of waiting would let the
    // fade run before the opacity of 0 could be seen.
    h().step(h().tap(centreOf(*row(screen, 0)->_avatar)));
    ASSERT_NE(popup(), nullptr);
    TechShowLayer* page = popup()->pageAt(TripleTechInfoLayer::kShownTag);
    ASSERT_NE(page, nullptr);
    const auto& cards = page->_example[0]->children();
    ASSERT_EQ(cards.size(), 2u);
    // The last card ends at 100 and the one before it sits 20 to its left, at 80. The skipped zero
    // leaves no gap. With an anchor of 1 the last card's right edge is at 100.
    EXPECT_EQ(cards[0]->position().x, 80);
    EXPECT_EQ(cards[1]->position().x, 100);
    EXPECT_EQ(cards[1]->anchorPoint().x, 1);
    EXPECT_EQ(cards[0]->opacity(), 0);
    h().advance(0.6);
    EXPECT_EQ(cards[0]->opacity(), 255);
    EXPECT_EQ(cards[1]->opacity(), 255);
    // A second showCards adds nothing; hideCards takes them off.
    page->showCards(0);
    EXPECT_EQ(page->_example[0]->children().size(), 2u);
    page->hideCards();
    EXPECT_TRUE(page->_example[0]->children().empty());
    EXPECT_FALSE(page->getIsShown());
}

// Columns: the gesture, then the page shown after it, whether the popup is
// still up, and whether the pages were dragged along on the way.
struct GestureRow {
    std::string name;
    float from;
    std::vector<float> moves;
    double hold;
    float to;
    int page;
    bool open;
};

class Gestures : public Touches, public ::testing::TestWithParam<GestureRow> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(Gestures, TurnSnapBackOrClose)
{
    const GestureRow& row = GetParam();
    answerTheList(techList({{"rt-1", 1, 1}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    // A closing gesture removes the popup from the scene; this reference keeps the object alive,
    // so `layer` does not dangle.
    eng::Ref<TripleTechInfoLayer> held = layer;
    gesture(row.from, row.moves, row.hold, row.to);
    h().advance(0.3);
    EXPECT_EQ(popup() != nullptr, row.open);
    if (!row.open) return;
    EXPECT_FALSE(layer->getIsBusy());
    EXPECT_EQ(layer->getPageCount(), row.page);
    // The pagination counts pages from 0 and the popup from 1, hence the difference of one.
    EXPECT_EQ(layer->pagination()->getCurPage(), row.page - 1);
    // Whatever the gesture, the pages end in their places.
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kShownTag), 0);
    // No row gets past page 2 of 4, so there is a right neighbour in every case; a left one exists
    // only from page 2 on.
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kRightTag), 320);
    if (row.page > 1) EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kLeftTag), -320);
    TechShowLayer* shown = layer->pageAt(TripleTechInfoLayer::kShownTag);
    EXPECT_TRUE(shown->getIsShown());
    EXPECT_EQ(shown->_typeName[0]->text(), row.page == 2 ? "Pair Assault II" : "Pair Assault I");
    if (row.page > 1) EXPECT_FALSE(layer->pageAt(TripleTechInfoLayer::kLeftTag)->getIsShown());
}

// Evenly spaced positions that leave out the start and end on `to`. For 200, 100 and 60 frames the
// first is about 198.3 and the last is 100.
std::vector<float> slowly(float from, float to, int frames)
{
    std::vector<float> xs;
    for (int k = 1; k <= frames; ++k)
        xs.push_back(from + (to - from) * static_cast<float>(k) / static_cast<float>(frames));
    return xs;
}

// Distance and speed both count: 30 points turn the page when quick, 100 do not when slow, and 150
// do even when slow. A drag that returns to its start has moved and so is not a closing tap. On
// page one a flick to the right has no page to turn to.
INSTANTIATE_TEST_SUITE_P(
    Moves, Gestures,
    ::testing::Values(GestureRow{"quickFlickOf30Turns", 200, {195, 190, 185, 180}, 0, 170, 2, true},
                      GestureRow{"slowDragOf100SnapsBack", 200, slowly(200, 100, 60), 0, 100, 1, true},
                      GestureRow{"longDragOf150Turns", 250, slowly(250, 100, 60), 0, 100, 2, true},
                      GestureRow{"aTapCloses", 160, {}, 0, 160, 1, false},
                      GestureRow{"aDragBackToItsStartStays", 200, {170, 150, 170, 200}, 0.5, 200, 1, true},
                      GestureRow{"aFlickRightOnPageOneStays", 100, {105, 110}, 0, 130, 1, true}),
    eng::test::RowName());

TEST_F(TechnologyTouchesTest, DraggingMovesThePagesWithTheFinger)
{
    answerTheList(techList({{"rt-1", 1, 1}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    h().touchDown(1, 200, 240);
    h().step();
    h().touchMove(1, 190, 240);  // within the threshold
    h().step();
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kShownTag), 0);
    h().touchMove(1, 170, 240);  // the drag starts here
    h().step();
    h().touchMove(1, 130, 240);
    h().step();
    // The offset counts from where the drag began, not from the touch down: 130 - 170 = -40, and
    // the right page follows from 320 to 280.
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kShownTag), -40);
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kRightTag), 280);
    h().touchUp(1, 130, 240);
    h().step();
    h().advance(0.3);
    // The finger travelled 70 points in all, too little to turn the page, so the pages slide back.
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kShownTag), 0);
}

TEST_F(TechnologyTouchesTest, TheRunOfFacesHasThreePagesAndTheThirdStays)
{
    answerTheList(techList({{"rt-1", 1, 1}, {"rt-3", 3, 2}}));
    TripleTechInfoLayer* layer = openPopupOf(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTotalPages(), 3);
    // Each flick gets its own wait, so the turn has finished before the next touch. Two turns lead
    // from page 1 to page 3.
    for (int turn = 0; turn < 2; ++turn) {
        flickLeft();
        h().advance(0.3);
    }
    EXPECT_EQ(layer->getPageCount(), 3);
    EXPECT_EQ(layer->pageAt(TripleTechInfoLayer::kRightTag), nullptr);
    EXPECT_EQ(layer->pageAt(TripleTechInfoLayer::kShownTag)->_typeName[0]->text(), "Straight Assault III");
    // A flick on the last page still sets the popup moving, which the busy flag shows right
    // afterwards; then the pages slide back with the number unchanged.
    flickLeft();
    EXPECT_TRUE(layer->getIsBusy());
    h().advance(0.3);
    EXPECT_EQ(layer->getPageCount(), 3);
    EXPECT_EQ(layer->pagination()->getCurPage(), 2);
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kShownTag), 0);
    EXPECT_EQ(xOf(layer, TripleTechInfoLayer::kLeftTag), -320);
    EXPECT_NE(popup(), nullptr);
    // Back to the first page; the pages before it are read anew.
    layer->lastpage();
    // lastpage steps one page back here, so two calls take page 3 to page 1. The pages themselves
    // are checked only after replaceView and its wait.
    layer->lastpage();
    layer->replaceView();
    h().advance(0.3);
    EXPECT_EQ(layer->getPageCount(), 1);
    EXPECT_EQ(layer->pageAt(TripleTechInfoLayer::kLeftTag), nullptr);
    EXPECT_EQ(layer->pageAt(TripleTechInfoLayer::kShownTag)->_typeName[0]->text(), "Straight Assault I");
}

TEST_F(TechnologyTouchesTest, ThePopupTakesEveryTouchWhileItIsUp)
{
    answerTheList(techList({{"rt-1", 1, 1}, {"rt-2", 2, 1}}));
    TripleTechInfoLayer* layer = openPopupOf(0);
    ASSERT_NE(layer, nullptr);
    auto* screen = dynamic_cast<TechMainLayer*>(main->getCurLayer());
    ASSERT_NE(screen, nullptr);
    // A tap on the second row's body under the popup only closes the popup.
    ASSERT_TRUE(eng::test::tapCell(h(), screen->tableView(), 1));
    h().advance(0.7);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(main->getCurLayer(), screen);
    // Opening the popup made "rt-1" current. Had the tap reached the second row, "rt-2" would be
    // current and the level-up screen would be up.
    EXPECT_EQ(TechnologyModel::sharedTechnologyModel()->getCurTech()->getRoleTechID()->str(), "rt-1");
}

// --- the whole road ------------------------------------------------------------------

TEST_F(TechnologyTouchesTest, FromTheHubThroughTheListToALevelUpAndItsAlert)
{
    answerTheList(techList({{"rt-1", 1, 2}, {"rt-2", 2, 1}}));
    MainGameModel::sharedMainGameModel()->getPlayer()->setMaxLevelId(201);
    h().advance(0.5);
    auto* hub = dynamic_cast<HomeLayer*>(main->getCurLayer());
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(hub->_techMenuItem, nullptr);
    h().step(h().tapNode(hub->_techMenuItem));
    h().advance(0.7);
    auto* list = dynamic_cast<TechMainLayer*>(main->getCurLayer());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(eng::test::tapCell(h(), list->tableView(), 1));
    h().advance(0.7);
    auto* screen = dynamic_cast<TechUpgradeLayer*>(main->getCurLayer());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(main->getTitleLayer()->_titleLabel->text(), "Triple Formation");

    // Set up before the button is tapped, although the request goes out only after the question is
    // confirmed.
    game.server().answer(251, Body().u8(1));
    h().step(h().tapNode(main->getTitleLayer()->_rightMenuItem));
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), "Spend tech points to raise this technology?");
    // Sentinel: nothing is sent before the question is answered.
    ASSERT_TRUE(game.flushRequests());
    // With the flush done first, an empty list means that nothing was sent, not that a request is
    // still on its way.
    EXPECT_TRUE(game.requestsOf(251).empty());
    alert()->onClickOK(nullptr);
    ASSERT_TRUE(game.waitForCommand(251));
    // The body is two strings, the second being the role tech id of the tapped row, so the choice
    // made in the list has carried through to the request.
    EXPECT_EQ(game.requestsOf(251)[0].body, std::string(Body().str("p-1").str("rt-2")));
    // The answer is not delivered by hand here; the frame loop is stepped until the label changes,
    // so the game's own loop has to pick it up.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return screen->_lvNow->text() == "Lv.2"; }));
    h().advance(0.3);
    ASSERT_NE(alert(), nullptr);
    // This is a new alert, no longer the question confirmed above, and it names the level reached.
    EXPECT_EQ(alert()->infoText(), "Triple Formation reached Lv.2.");
    // The dictionary is keyed by the technology's index. Reading the level there shows that the
    // model rose from 1 to 2, not just the label.
    EXPECT_EQ(static_cast<Technology*>(TechnologyModel::sharedTechnologyModel()->getTechDict()->get(2))->getTechLV(),
              2);
}

}  // namespace
