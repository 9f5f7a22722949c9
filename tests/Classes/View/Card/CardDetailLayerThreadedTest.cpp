// The card detail popup read from its shipped layouts in a session logged in
// against the fake game server: experience and panel by stars, the skill
// list, the equipment slots and their panel, the deputies of a fully evolved
// card (3005), the close rules with the delegate, and the fetters popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Card/BigCardEvolveNode.h"
#include "View/Card/BigCardNode.h"
#include "View/Card/CardDetailDelegate.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardDetailUnitNode.h"
#include "View/Card/CardFetterLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "engine/draw/Frame.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/TableCell.h"
#include "models/Card.h"
#include "models/Card/Fetters.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/ConfigDataModel.h"
#include "models/DeputyModel.h"
#include "models/Evolve/SkillData.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipSkillData.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"
#include "util/StrokeUtil.h"

namespace {

using eng::test::Body;

// SetUp registers these names and TearDown removes them from the same list, so a frame added here
// is handled in both places.
const char* const kFrames[] = {"card_detail_skill_bg_1.png", "card_detail_skill_bg_2.png", "star.png", "equipUI3.png",
                               "jingyetiao.png"};

// Counts calls instead of keeping a flag, so that a delegate told twice can be told apart from one
// told once.
class CountingDelegate : public CardDetailDelegate {
public:
    void onCloseCardDetail() override { ++closes; }
    int closes = 0;
};

// Works once the session has logged in, because the cards come from the player's dictionary. The
// result is the player's own card and not a copy, so what a test sets on it is what the popup
// reads.
Card* held(const std::string& id)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
}

// Sets the config row by hand along with the id, since the piece is built here and does not come
// from a server answer. The panel takes names and values from that row.
Equip* piece(int equipId, int star, int level)
{
    Equip* e = Equip::create();
    e->setEquipId(equipId);
    e->setStar(star);
    e->setLevel(level);
    e->setEquipData(ConfigDataModel::shareConfigDataModel()->getEquipData(equipId));
    return e;
}

class CardDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login result is stored, and each test asserts it first. A failed login then stops
        // the test before it touches a player or a scene.
        ok = game.enterGame();
        folder.writeFile("frames.png", eng::test::pngBytes(64, 64));
        for (const char* name : kFrames) {
            // All names share one picture, and the 40 by 40 cut lies inside its 64 by 64 pixels.
            // The tests tell frames apart by name, so the same image can serve for each.
            eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 40, 40)), name);
        }
        // The plain panel picture exists for every test. The five-star one is written only by the
        // rows that need it.
        folder.writeFile("kapaixiangqing.png", eng::test::pngBytes(30, 42));
    }
    // The frame table is shared between tests, so names left in it would still be found by later
    // ones.
    void TearDown() override
    {
        for (const char* name : kFrames) eng::SpriteFrames::shared().remove(name);
    }
    eng::test::Harness& h() { return game.harness(); }
    /// Opens the popup for `card` as the scenes do, and lets it scale in.
    CardDetailLayer* open(Card* card)
    {
        BaseController* scene = BaseController::running();
        // With no running scene this returns null, which the callers' assertions report in place
        // of a crash.
        if (scene == nullptr) return nullptr;
        scene->showCardDetail(card);
        h().step(20);
        return detail();
    }
    // Looks the popup up by tag on each call, so null means it has left the scene. Comparing the
    // result with a saved pointer shows that the same popup is still open.
    CardDetailLayer* detail()
    {
        BaseController* scene = BaseController::running();
        return scene ? dynamic_cast<CardDetailLayer*>(scene->childByTag(BaseController::kCardDetailTag)) : nullptr;
    }
    /// A held card with the given level, experience and evolve status.
    Card* card(int level, int exp = 0, int evolve = 0)
    {
        // Changes the held card pc-1 in place. Call it before open, so that the popup is filled
        // from the new values.
        Card* c = held("pc-1");
        c->setLevel(level);
        c->setCurExp(exp);
        c->setEvolveStatus(evolve);
        return c;
    }
    /// The world point in the middle of an equipment slot.
    static eng::Point slotMiddle(eng::Sprite* slot)
    {
        // A slot's position is taken as the middle of its top edge, so half the height is
        // subtracted: a slot at y 100 with height 40 gives y 80. The parent converts the point
        // because the position is in the parent's coordinates.
        const eng::Size size = slot->rectInParent().size;
        return slot->parent()->localToWorld(eng::Point(slot->position().x, slot->position().y - size.height / 2));
    }
    // Steps the harness by what tap returns, so the gesture has been played out when this call
    // ends.
    void tap(eng::Point p) { h().step(h().tap(p)); }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    bool ok = false;
};

// --- experience --------------------------------------------------------------------

struct ExpRow {
    std::string name;
    int level;
    int exp;
    std::string text;
    float percent;
};

class CardDetailExperience : public CardDetailTest, public ::testing::WithParamInterface<ExpRow> {};

// The experience shown is the total minus what the current level already needed. With 250 at level
// 2, 250 - 100 = 150 of 300, so the bar stands at 50. With 40 the difference is negative and is
// shown as 0. The last level has no next row to measure against and shows max with a full bar.
TEST_P(CardDetailExperience, ShowsTheGainTowardTheNextLevel)
{
    ASSERT_TRUE(ok);
    const ExpRow& row = GetParam();
    CardDetailLayer* popup = open(card(row.level, row.exp));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_lvLabel->text(), "Lv." + std::to_string(row.level));
    EXPECT_EQ(popup->_expLabel->text(), row.text);
    ASSERT_NE(popup->expBar(), nullptr);
    EXPECT_FLOAT_EQ(popup->expBar()->percent(), row.percent);
    // The bar hangs under the placeholder from the layout, which decides where it appears.
    EXPECT_EQ(popup->expBar()->parent(), popup->_expProgressPlaceholder);
}

// Card 1001: level 2 has all 100, level 3 needs 300, level 5 is the last row.
INSTANTIATE_TEST_SUITE_P(Levels, CardDetailExperience,
                         ::testing::Values(ExpRow{"halfway", 2, 250, "150/300", 50},
                                           ExpRow{"belowTheLevelsTotalGainsNothing", 2, 40, "0/300", 0},
                                           ExpRow{"theLastLevelIsMax", 5, 5000, "max", 100}),
                         eng::test::RowName());

// --- panel by stars ----------------------------------------------------------------

struct PanelRow {
    std::string name;
    int stars;
    bool starredFileExists;
    std::string shown;
};

class CardDetailPanel : public CardDetailTest, public ::testing::WithParamInterface<PanelRow> {};

TEST_P(CardDetailPanel, ShowsThePanelOfTheStarClass)
{
    ASSERT_TRUE(ok);
    const PanelRow& row = GetParam();
    // The file has to be there before the popup opens, since the panel is chosen while it is being
    // filled. The two-star row writes it too, which proves that the stars and not the file's
    // presence keep the plain panel.
    if (row.starredFileExists) folder.writeFile("kapaixiangqing5.png", eng::test::pngBytes(30, 42));
    Card* c = card(1);
    // The stars are set on the card's config row, because that is where the panel choice reads
    // them.
    c->getCardData()->setStar(row.stars);
    CardDetailLayer* popup = open(c);
    ASSERT_NE(popup, nullptr);
    // A search within the name allows for a folder in front of it. The plain name cannot match by
    // accident: "kapaixiangqing.png" does not occur inside "kapaixiangqing5.png".
    EXPECT_NE(popup->_cardDetailBg->frameName().find(row.shown), std::string::npos)
        << popup->_cardDetailBg->frameName();
}

INSTANTIATE_TEST_SUITE_P(Stars, CardDetailPanel,
                         ::testing::Values(PanelRow{"twoStarsPlain", 2, true, "kapaixiangqing.png"},
                                           PanelRow{"fiveStarsStarred", 5, true, "kapaixiangqing5.png"},
                                           PanelRow{"fiveStarsWithoutItsFilePlain", 5, false, "kapaixiangqing.png"}),
                         eng::test::RowName());

// --- the big card and the skill list -----------------------------------------------

TEST_F(CardDetailTest, ASkillNotYetOpenShowsItsOpeningLevelAndTheFaceShowsOnlyOpenOnes)
{
    ASSERT_TRUE(ok);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The placeholder appears twice on purpose. The expected row reads "(Lv.20, not <level>)", so
    // only the first one is replaced.
    config->getTextDict()->set(kTextInfo6, eng::Text::create(" (Lv.<level>, not <level>)"));
    // Level 15 lies between the two opening levels, 1 and 20, so one skill is open and the other
    // is not.
    Card* c = card(15);
    eng::List* links = eng::List::create();
    for (const auto& [skillId, opens] : std::vector<std::pair<int, int>>{{111, 1}, {121, 20}}) {
        CardSkillData* link = CardSkillData::create();
        link->setSkillId(skillId);
        link->setOpenLev(opens);
        link->setSkillData(config->getSkillData(skillId));
        links->push(link);
    }
    c->setSkillList(links);
    CardDetailLayer* popup = open(c);
    ASSERT_NE(popup, nullptr);

    auto* face = dynamic_cast<BigCardNode*>(popup->_cardPlaceholder->childByTag(CardDetailLayer::kBigCardTag));
    ASSERT_NE(face, nullptr);
    // The evolved face is also a BigCardNode, so the cast above would accept it. This second cast
    // proves that a card with status 0 gets the plain one.
    EXPECT_EQ(dynamic_cast<BigCardEvolveNode*>(face), nullptr);
    // The face shows one skill while the list below shows two: the face leaves out skills that are
    // not open yet, and the list keeps them with their opening level.
    EXPECT_EQ(face->getSkillNode()->childCount(), 1u);
    // The fixed name labels of the layout stay hidden because the table shows the skills.
    for (eng::TextLabel* label : popup->_skillNameLabel) EXPECT_FALSE(label->isVisible());

    eng::TableView* list = popup->skillTable();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->parent(), popup->_posNode);
    EXPECT_EQ(list->tag(), CardDetailLayer::kListTag);
    EXPECT_EQ(list->touchPriority(), CardDetailLayer::kInnerTouchPriority);
    EXPECT_FALSE(popup->_shadowLayer->isVisible());
    std::vector<std::string> names;
    std::vector<std::string> backs;
    // A row is a tagged child of its table cell. Both indexes must have a visible cell, so the
    // locked skill is on screen without scrolling.
    for (int i = 0; i < 2; ++i) {
        eng::TableCell* cell = list->visibleCell(i);
        ASSERT_NE(cell, nullptr) << i;
        auto* row = dynamic_cast<CardDetailUnitNode*>(cell->childByTag(CardDetailLayer::kRowTag));
        ASSERT_NE(row, nullptr) << i;
        names.push_back(row->_skillNameLabel->text());
        backs.push_back(row->_bg->frameName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Oath of the Peach Garden Lv.1",
                                               "Green Dragon Slash Lv.1 (Lv.20, not <level>)"}));
    EXPECT_EQ(backs, (std::vector<std::string>{"card_detail_skill_bg_2.png", "card_detail_skill_bg_1.png"}));
}

// --- deputies ----------------------------------------------------------------------

TEST_F(CardDetailTest, AFullyEvolvedCardAsksForItsDeputiesAndShowsTheirHeads)
{
    ASSERT_TRUE(ok);
    folder.writeFile("1002_head.png", eng::test::pngBytes(30, 30));
    // The answer is prepared before the popup opens, because opening it sends the request. The
    // body holds a count of one, the deputy's card id, and then a name and a description for each
    // of two fetters. "Tiger" is therefore the second name, as checked at the end of this test.
    game.server().answer(kCmdOneCardDeputy,
                         Body().i16(1).str("pc-2").str("Oath").str("Brothers").str("Tiger").str("Five"));
    CardDetailLayer* popup = open(card(3, 0, 3));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdOneCardDeputy));
    // The request carries p-1 and then the id of the card on show, pc-1, and not the id of any
    // deputy.
    EXPECT_EQ(game.requestsOf(kCmdOneCardDeputy)[0].body, std::string(Body().str("p-1").str("pc-1")));
    // The answer arrives from the network at no fixed frame, so the test steps until the deputies
    // appear instead of counting frames.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return popup->_deputyNode->isVisible(); }));
    EXPECT_NE(dynamic_cast<BigCardEvolveNode*>(popup->_cardPlaceholder->childByTag(CardDetailLayer::kBigCardTag)),
              nullptr);
    EXPECT_FALSE(popup->_deputyMenu->isVisible());
    EXPECT_EQ(popup->_deputyMenu->priority(), CardDetailLayer::kInnerTouchPriority);
    EXPECT_NE(popup->_deputyOne->frameName().find("1002_head.png"), std::string::npos);

    // The head's panel names the deputy while the finger is down.
    h().touchDown(7, popup->_deputyNode->localToWorld(popup->_deputyOne->position()).x,
                  popup->_deputyNode->localToWorld(popup->_deputyOne->position()).y);
    // The finger is still down here: the panel must show during the press and not wait for the
    // release.
    h().step(2);
    EXPECT_TRUE(popup->_deputyInfoNode->isVisible());
    // The expected text is built from the held card pc-2. The answer gave just its id, so name and
    // level have to be looked up among the player's cards.
    EXPECT_EQ(popup->_deputyDes->text(), "  " + held("pc-2")->getCardData()->getName1()->str() + "   LV." +
                                             std::to_string(held("pc-2")->getLevel()));
    // The finger is lifted far from the head where it went down. The panel must hide wherever the
    // touch ends, and the release must not count as a tap that closes the popup.
    h().touchUp(7, 0, 0);
    h().step(2);
    EXPECT_FALSE(popup->_deputyInfoNode->isVisible());
    EXPECT_EQ(detail(), popup);

    // The fetters button of the answered card opens its two fetters over the popup.
    ASSERT_FALSE(popup->_fetterMenu->children().empty());
    eng::Node* button = popup->_fetterMenu->children().front();
    // A button's position is in the menu's coordinates, so the menu converts it to the world point
    // that the tap needs.
    tap(popup->_fetterMenu->localToWorld(button->position()));
    h().step(20);
    // The fetters popup is a child of the detail popup, not of the scene, so it is looked up
    // there.
    auto* fetters = dynamic_cast<CardFetterLayer*>(popup->childByTag(CardDetailLayer::kFetterTag));
    ASSERT_NE(fetters, nullptr);
    EXPECT_EQ(fetters->_fetterTwoName->text(), "Tiger");
}

TEST_F(CardDetailTest, AnEvolvedCardNotFullyEvolvedAsksForNoDeputies)
{
    ASSERT_TRUE(ok);
    // Status 2 already draws the evolved face, but asking for deputies needs status 3. The two
    // decisions use different limits.
    CardDetailLayer* popup = open(card(3, 0, 2));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(dynamic_cast<BigCardEvolveNode*>(popup->_cardPlaceholder->childByTag(CardDetailLayer::kBigCardTag)),
              nullptr);
    // A request sent after the popup was filled has arrived: nothing before it asked for deputies.
    DeputyModel::sharedDeputyModel()->requestDeputyList();
    ASSERT_TRUE(game.waitForCommand(kCmdDeputyList));
    EXPECT_TRUE(game.requestsOf(kCmdOneCardDeputy).empty());
    EXPECT_FALSE(popup->_deputyNode->isVisible());
}

TEST_F(CardDetailTest, AnOpenPopupShowsTheDeputiesOfWhicheverAnswerComes)
{
    ASSERT_TRUE(ok);
    folder.writeFile("1003_head.png", eng::test::pngBytes(30, 30));
    // The card has status 0, so the popup sends no deputy request of its own and the answer below
    // can only belong to the other screen's request.
    CardDetailLayer* popup = open(card(3));
    ASSERT_NE(popup, nullptr);
    game.server().answer(kCmdOneCardDeputy,
                         Body().i16(1).str("pc-3").str("Oath").str("Brothers").str("Tiger").str("Five"));
    // Another screen asks for another card while the popup is open.
    DeputyModel::sharedDeputyModel()->requestOneCardDeputy(eng::Text::create("pc-2"));
    // The popup shows pc-1 and the request was for pc-2, yet the deputy pc-3 from the answer
    // appears. The popup takes over any deputy answer without comparing card ids.
    ASSERT_TRUE(eng::test::stepUntil(h(), [&] { return popup->_deputyNode->isVisible(); }));
    EXPECT_NE(popup->_deputyOne->frameName().find("1003_head.png"), std::string::npos);
}

// --- equipment ---------------------------------------------------------------------

TEST_F(CardDetailTest, TheEquipmentPanelFillsItsValueFieldsAndDropsTheLineBreakCodes)
{
    ASSERT_TRUE(ok);
    // The prefix of the skill line comes from the text table, so it is set before the popup can
    // read it.
    ConfigDataModel::shareConfigDataModel()->getTextDict()->set(kTextInfo217, eng::Text::create("Skill: "));
    Card* c = card(3);
    eng::List* pieces = eng::List::create();
    pieces->push(piece(201, 1, 1));
    c->setEquipList(pieces);
    CardDetailLayer* popup = open(c);
    ASSERT_NE(popup, nullptr);
    eng::Sprite* slot = popup->_equip[0];
    // One stand-in picture, its frame and one star.
    EXPECT_EQ(slot->childCount(), 3u);

    // This press stays down while the panel is checked, and the same touch number lifts it further
    // on.
    h().touchDown(8, slotMiddle(slot).x, slotMiddle(slot).y);
    h().step(2);
    ASSERT_TRUE(popup->_equipInfoNode->isVisible());
    // The panel moves to the height of the pressed slot, so one panel can serve several slots.
    EXPECT_FLOAT_EQ(popup->_equipInfoNode->position().y, slot->position().y);
    EXPECT_EQ(popup->_equipNameLabel->text(), "Green Dragon Blade");
    // Level 1 of star 1: hp 21, attack 11.
    EXPECT_EQ(popup->_equipDescLabel->text(), "HP +21Attack +11");
    EXPECT_EQ(popup->_equipSkillLabel->text(), "Skill: Green Dragon Slash Lv.1");
    EXPECT_EQ(popup->_equipLvLabel->text(), "Lv.1");
    EXPECT_NE(popup->_equipNameLabel->childByTag(StrokeUtil::kStrokeTag), nullptr);

    // Lifting the finger hides the panel and keeps the popup.
    h().touchUp(8, slotMiddle(slot).x, slotMiddle(slot).y);
    // Twenty steps leave time for a wrongly started close to finish, so finding the popup
    // afterwards means that none was started.
    h().step(20);
    EXPECT_FALSE(popup->_equipInfoNode->isVisible());
    EXPECT_EQ(detail(), popup);
}

TEST_F(CardDetailTest, WithTwoPiecesOfOneTypeThePanelDescribesThePieceTheSlotShows)
{
    ASSERT_TRUE(ok);
    // Only piece 202 gets a picture of its own here, which makes its file name a clear sign of
    // which piece the slot drew.
    folder.writeFile("equip_202.png", eng::test::pngBytes(20, 20));
    Card* c = card(3);
    eng::List* pieces = eng::List::create();
    pieces->push(piece(201, 1, 1));
    // Both pieces are of one type and compete for one slot. The later one in the list wins, so 202
    // must replace 201.
    pieces->push(piece(202, 1, 2));
    c->setEquipList(pieces);
    CardDetailLayer* popup = open(c);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->slotPiece(1), nullptr);
    // Equipment types count from 1 and the slot array from 0, so type 1 is drawn in _equip[0].
    EXPECT_EQ(popup->slotPiece(1)->getEquipId(), 202);
    bool showsTheLater = false;
    // The slot's children include its frame and stars besides the picture, so all are searched and
    // no fixed index is relied on.
    for (eng::Node* part : popup->_equip[0]->children()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(part);
        if (sprite != nullptr && sprite->frameName().find("equip_202.png") != std::string::npos) showsTheLater = true;
    }
    EXPECT_TRUE(showsTheLater);

    h().touchDown(9, slotMiddle(popup->_equip[0]).x, slotMiddle(popup->_equip[0]).y);
    h().step(2);
    // The panel must describe the piece that was drawn. Taking the first match in the list would
    // give the name of 201 and level 1.
    EXPECT_EQ(popup->_equipNameLabel->text(), "Serpent Spear");
    EXPECT_EQ(popup->_equipLvLabel->text(), "Lv.2");
}

struct EquipStarRow {
    std::string name;
    int star;
    std::string skill;
};

class CardDetailEquipSkill : public CardDetailTest, public ::testing::WithParamInterface<EquipStarRow> {};

// The star class is part of the lookup key, and classes below three use that of three. Two stars
// therefore read "1_3" and get skill 121, while four read "1_4" and get skill 131.
TEST_P(CardDetailEquipSkill, ShowsTheSkillOfTheStarClassReached)
{
    ASSERT_TRUE(ok);
    const EquipStarRow& row = GetParam();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    config->getTextDict()->set(kTextInfo217, eng::Text::create(""));
    // Equipment skill 1 opens a different skill at each star class.
    for (const auto& [star, skillId] : std::vector<std::pair<int, int>>{{3, 121}, {4, 131}, {5, 141}}) {
        EquipSkillData* opens = EquipSkillData::create();
        opens->setEquipSkillId(1);
        opens->setOpenStar(star);
        opens->setSkillId(skillId);
        // The key joins the equipment skill id and the star with an underscore, for example "1_4".
        // An entry stored under another form would not be found.
        config->getEquipSkillDict()->set("1_" + std::to_string(star), opens);
    }
    Card* c = card(3);
    eng::List* pieces = eng::List::create();
    pieces->push(piece(201, row.star, 1));
    c->setEquipList(pieces);
    CardDetailLayer* popup = open(c);
    ASSERT_NE(popup, nullptr);
    h().touchDown(10, slotMiddle(popup->_equip[0]).x, slotMiddle(popup->_equip[0]).y);
    h().step(2);
    EXPECT_EQ(popup->_equipSkillLabel->text(), row.skill);
}

INSTANTIATE_TEST_SUITE_P(Stars, CardDetailEquipSkill,
                         ::testing::Values(EquipStarRow{"twoStarsTakeStarThree", 2, "Green Dragon Slash Lv.1"},
                                           EquipStarRow{"threeStars", 3, "Green Dragon Slash Lv.1"},
                                           EquipStarRow{"fourStars", 4, "Changban Roar Lv.1"},
                                           EquipStarRow{"fiveStars", 5, "Seven Entries Lv.1"}),
                         eng::test::RowName());

// --- closing -----------------------------------------------------------------------

enum class Gesture { TapOutside, DragFar, DragJust25, TapInList, DoubleTap };

// The flag closes gives both expectations: whether the popup is gone and whether the delegate was
// told once or not at all.
struct CloseRow {
    std::string name;
    Gesture gesture;
    bool closes;
};

class CardDetailClose : public CardDetailTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CardDetailClose, ClosesOnATapOutsideTheListAndTellsTheDelegateOnce)
{
    ASSERT_TRUE(ok);
    const CloseRow& row = GetParam();
    CardDetailLayer* popup = open(card(3));
    ASSERT_NE(popup, nullptr);
    CountingDelegate delegate;
    popup->setDelegate(&delegate);
    // Closing takes the popup out of the scene. This reference keeps it alive, so the pointer can
    // still be used at the end of the test.
    eng::Ref<CardDetailLayer> keep(popup);
    const eng::Point outside(20, 20);
    // A point inside the list's node, converted to world coordinates, so it follows the list if
    // the layout moves it.
    const eng::Point list = popup->_posNode->localToWorld(eng::Point(100, 80));
    switch (row.gesture) {
        case Gesture::TapOutside:
            tap(outside);
            break;
        case Gesture::DragFar:
            // From y 60 to y 20 the finger moves 40, more than the 25 allowed for a tap, so the
            // popup stays.
            h().step(h().drag(eng::Point(20, 60), outside, 3));
            break;
        case Gesture::DragJust25:
            // From y 45 to y 20 is exactly 25, which still counts as a tap: the limit itself is
            // allowed.
            h().step(h().drag(eng::Point(20, 45), outside, 3));
            break;
        case Gesture::TapInList:
            tap(list);
            break;
        case Gesture::DoubleTap:
            // The second tap comes while the popup is already closing and must not tell the
            // delegate again.
            tap(outside);
            tap(outside);
            break;
    }
    // Gives the closing animation time to end before the scene is searched.
    h().step(30);
    EXPECT_EQ(detail() == nullptr, row.closes);
    EXPECT_EQ(delegate.closes, row.closes ? 1 : 0);
    // The delegate is a local object, so the popup must let go of the pointer before this scope
    // ends.
    popup->setDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Gestures, CardDetailClose,
                         ::testing::Values(CloseRow{"tapOutside", Gesture::TapOutside, true},
                                           CloseRow{"dragMoreThan25", Gesture::DragFar, false},
                                           CloseRow{"dragOfJust25", Gesture::DragJust25, true},
                                           CloseRow{"tapInsideTheList", Gesture::TapInList, false},
                                           CloseRow{"secondTapWhileClosing", Gesture::DoubleTap, true}),
                         eng::test::RowName());

// --- the fetters popup -------------------------------------------------------------

struct FetterRow {
    std::string name;
    std::vector<std::string> names;
    std::vector<std::string> shown;  ///< one name, one des, two name, two des
};

class CardFetters : public CardDetailTest, public ::testing::WithParamInterface<FetterRow> {};

// The fetters are placed straight in the model, so no server answer is needed. The card has status
// 0, and so the popup asks for no deputies whose answer could replace the list.
TEST_P(CardFetters, ShowsExactlyTwoFettersAndClosesOnATouch)
{
    ASSERT_TRUE(ok);
    const FetterRow& row = GetParam();
    eng::List* fetters = eng::List::create();
    for (const std::string& name : row.names) {
        Fetters* f = Fetters::create();
        f->setFettersName(eng::Text::create(name));
        f->setFettersDes(eng::Text::create(name + " des"));
        fetters->push(f);
    }
    DeputyModel::sharedDeputyModel()->setFettersList(fetters);
    CardDetailLayer* popup = open(card(3));
    ASSERT_NE(popup, nullptr);
    // Calls the button's handler directly, because the fetters button is reached on screen only
    // after a deputy answer.
    popup->showFetters(nullptr);
    h().step(20);
    auto* layer = dynamic_cast<CardFetterLayer*>(popup->childByTag(CardDetailLayer::kFetterTag));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->zOrder(), CardDetailLayer::kFetterZ);
    EXPECT_EQ((std::vector<std::string>{layer->_fetterOneName->text(), layer->_fetterOneDes->text(),
                                        layer->_fetterTwoName->text(), layer->_fetterTwoDes->text()}),
              row.shown);
    // The outline comes with the filled text: with one or three fetters the labels stay blank and
    // get none.
    EXPECT_EQ(layer->_fetterOneName->childByTag(StrokeUtil::kStrokeTag) != nullptr, row.names.size() == 2);

    // This point lies outside the skill list, where a tap would close the detail popup. The
    // fetters popup on top takes the touch, so it closes alone and the popup beneath stays.
    tap(eng::Point(20, 20));
    h().step(20);
    EXPECT_EQ(popup->childByTag(CardDetailLayer::kFetterTag), nullptr);
    EXPECT_EQ(detail(), popup);
}

// Any count other than two leaves all four labels blank: one fetter is not shown by itself, and
// three are not cut down to the first two.
INSTANTIATE_TEST_SUITE_P(
    Counts, CardFetters,
    ::testing::Values(FetterRow{"two", {"Oath", "Tiger"}, {"Oath", "Oath des", "Tiger", "Tiger des"}},
                      FetterRow{"one", {"Oath"}, {"", "", "", ""}},
                      FetterRow{"three", {"Oath", "Tiger", "Wind"}, {"", "", "", ""}}),
    eng::test::RowName());

}  // namespace
