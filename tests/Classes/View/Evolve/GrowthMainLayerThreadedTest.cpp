// The three evolution workbenches (evolve, the second evolution, deify) of
// a session logged in against the fake game server: the preview's cost and
// level after, the title buttons by what is chosen, the requests' exact
// bytes, the answers under both their ids, the materials leaving the
// role's cards without a card-list request, the timeline on the stepped
// clock, and the card's row never written by the faces drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Card/CardDetailLayer.h"
#include "View/Card/CardNode.h"
#include "View/Evolve/DeifyMainLayer.h"
#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Frame.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardLevelupData.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

enum class Stage { kEvolve, kEvil, kDeify };

// Returns a reference to the stage's shared table, not a copy, which lets a test compare addresses
// to check which stage a screen uses. Deify leaves the switch by `break`, so every path ends in a
// return.
const GrowthStage& stageOf(Stage stage)
{
    switch (stage) {
        case Stage::kEvolve:
            return GrowthStage::evolve();
        case Stage::kEvil:
            return GrowthStage::evil();
        case Stage::kDeify:
            break;
    }
    return GrowthStage::deify();
}

// The class name has to match the layout that layoutOf() gives for the same stage, as both go into
// one screen change.
const char* screenOf(Stage stage)
{
    return stage == Stage::kEvolve ? "EvolveMainLayer" : stage == Stage::kEvil ? "EvilMainLayer" : "DeifyMainLayer";
}

const char* layoutOf(Stage stage)
{
    return stage == Stage::kEvolve ? "evolveMainLayer.ccbi"
           : stage == Stage::kEvil ? "evilMainLayer.ccbi"
                                   : "deifyMainLayer.ccbi";
}

/// A material: its configuration card id and its own experience.
struct Material {
    // The configuration card brings experience of its own, to which `curExp` is added. In the
    // deify previews 1015 gives 50, so with `curExp` 150 each material is worth 200.
    int cardId;
    int curExp;
};

// The hero is built with `curExp` left at 0, so the experience in the previews is that of the
// materials alone.
CardRow cardOf(const std::string& id, int cardId, int level, int status, int curExp = 0)
{
    CardRow row = eng::test::cardRow(id.c_str(), cardId, 10);
    row.level = level;
    row.evolveStatus = status;
    row.curExp = curExp;
    return row;
}

/// The frame pictures of card 1001's face (suit 1) plain and of status 1,
/// cached while the test runs so the faces can show them.
class FaceFrames {
public:
    FaceFrames()
    {
        // The picture is larger than the 70 by 100 frame cut from it, so the frame lies wholly
        // inside. Both names show the same pixels; tests tell the faces apart by frame name.
        folder_.writeFile("faces.png", eng::test::pngBytes(80, 110));
        for (const char* name : kNames) {
            eng::SpriteFrames::shared().add(eng::Frame::create("faces.png", eng::Rect(0, 0, 70, 100)), name);
        }
    }
    // The frame cache is shared by the whole process, so frames left in it would change what later
    // tests draw. This body runs before `folder_` is destroyed, so the names go before the
    // picture's folder does.
    ~FaceFrames()
    {
        for (const char* name : kNames) eng::SpriteFrames::shared().remove(name);
    }
    // A copy would remove the same shared names a second time, possibly while the other object
    // still needs them.
    FaceFrames(const FaceFrames&) = delete;
    FaceFrames& operator=(const FaceFrames&) = delete;

private:
    static constexpr const char* kNames[] = {"card_bg_1_s.png", "card_bg_80_s.png"};
    eng::test::LayoutFolder folder_;
};

// Ids count from 1, so slot index 0 holds "m-1".
std::string materialId(int n)
{
    return "m-" + std::to_string(n);
}

// Not derived from ::testing::Test, because each suite adds either Test or TestWithParam itself. A
// gtest base here as well would give those suites two Test subobjects and make their members
// ambiguous.
class GrowthMainTest {
protected:
    /// Enters with hero "h" and materials m-1 ... m-n, plus a bystander "x".
    [[nodiscard]] bool enter(int heroCardId, int heroLevel, int heroStatus, const std::vector<Material>& materials)
    {
        // The role ends up with two cards more than there are materials. Two materials make 4
        // cards, and 2 remain after a successful evolution.
        std::vector<CardRow> cards{cardOf("h", heroCardId, heroLevel, heroStatus)};
        for (std::size_t i = 0; i < materials.size(); ++i) {
            cards.push_back(
                cardOf(materialId(static_cast<int>(i) + 1), materials[i].cardId, 1, 0, materials[i].curExp));
        }
        // The bystander is never put in a slot, so its survival shows that an answer takes the
        // chosen materials and not other cards.
        cards.push_back(cardOf("x", 1015, 1, 0));
        return game.enterGame(eng::test::RoleRow(), cards);
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    // Gives null once a card has left the role, which is how the tests see that a material was
    // spent.
    Card* owned(const std::string& id) const { return me()->getCardDict()->get<Card>(id); }
    MainGameController* main() const { return MainGameController::sharedMainGameController(); }
    TitleLayer* bar() const { return main()->getTitleLayer(); }

    /// Card `cardId`'s level-up table: levels 1 to 25, level L at a total
    /// experience of 100 × (L − 1), attack 1000 + 10 L, HP 3000 + 100 L;
    /// with `rows` false the card has no level row at all.
    static void levelTable(int cardId, bool rows = true)
    {
        // The new map replaces the card's whole table in the shared configuration. It must be in
        // place before the screen opens, since the preview is worked out from it on opening.
        eng::Map* levels = eng::Map::create();
        for (int level = 1; rows && level <= 25; ++level) {
            CardLevelupData* row = CardLevelupData::create();
            row->setCardId(cardId);
            row->setLevel(level);
            row->setAllExp(100 * (level - 1));
            row->setAttack(1000 + 10 * level);
            row->setHp(3000 + 100 * level);
            levels->set(level, row);
        }
        ConfigDataModel::shareConfigDataModel()->getCardLevelupDict()->set(cardId, levels);
    }
    /// The hero and the first `count` materials chosen, as the pickers leave them.
    void choose(Stage stage, int count)
    {
        // Starting from a reset keeps an earlier selection from filling slots that this case means
        // to leave empty. The cards must already be owned, so enter() comes first.
        UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
        upgrade->reset();
        upgrade->setHero(owned("h"));
        const GrowthStage& table = stageOf(stage);
        for (int n = 1; n <= count; ++n) {
            (upgrade->*table.setSlotCards[static_cast<std::size_t>(n - 1)])(owned(materialId(n)));
            // The chosen cards are held twice, in the stage's slots and in this list. A successful
            // answer has to clear both.
            upgrade->getCardList2()->push(owned(materialId(n)));
        }
    }
    // Call it after choose(), because the screen reads the selection as it opens. The full second
    // outlasts the curtain, so the screen returned already takes touches. Null means that the
    // switch led to some other screen.
    GrowthMainLayer* open(Stage stage)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        if (screen == nullptr) return nullptr;
        screen->changeLayerWithAction(screenOf(stage), layoutOf(stage));
        game.harness().advance(1.0);
        return dynamic_cast<GrowthMainLayer*>(main()->getCurLayer());
    }
    // Null as long as no alert is up, so it serves to check both that one appears and that none
    // does.
    AlertBoxLayer* alert() const { return dynamic_cast<AlertBoxLayer*>(main()->childByTag(BaseController::kAlertTag)); }
    // The wording expected comes from the configuration, so a test fails on the wrong key and not
    // on a reworded text.
    static std::string alertText(const char* key) { return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key); }

    eng::test::GameSession game;
};

// --- the preview -------------------------------------------------------------------

// Columns: the stage, the hero's card (3, 4 or 5 stars) and level, its
// materials, whether its level table has rows; the cost, `_lv2`, the
// level the model keeps and `_att2`.
struct PreviewRow {
    std::string name;
    Stage stage;
    int heroCardId;
    int heroLevel;
    std::vector<Material> materials;
    bool levelRows;
    // The fee plus the silver per point times the materials' experience. For evolveThreeStars two
    // materials of 150 make 300 points, and 5000 + 12 × 300 = 8600. For deifyMax five materials of
    // 550 make 2750 points, and 40000 + 25 × 2750 = 108750.
    int cost;
    // Text, because the label reads "Max" once the level is capped, while the model goes on
    // holding a number.
    std::string levelAfter;
    // In evolveThreeStars 300 points reach level 4, which starts at 100 × 3. In evolveMax 1500
    // points would reach level 16, but the stage stops at 15. The caps of the later stages are 20
    // and 25. Without level rows the model keeps 0 although the label shows the hero's present
    // level.
    int heroLevelAfter;
    // The attack at the level after the cap, 1000 + 10 × 15 = 1150 for evolveMax. Without level
    // rows it cannot come from the table, and 100 is expected.
    std::string attackAfter;
};

class GrowthPreview : public GrowthMainTest, public ::testing::TestWithParam<PreviewRow> {};

TEST_P(GrowthPreview, CostAndLevelAfterComeFromTheMaterialsExperience)
{
    const PreviewRow& row = GetParam();
    // The hero enters with the status this stage starts from, so one test body serves all three
    // stages.
    const int status = stageOf(row.stage).statusBefore;
    ASSERT_TRUE(enter(row.heroCardId, row.heroLevel, status, row.materials));
    levelTable(row.heroCardId, row.levelRows);
    choose(row.stage, static_cast<int>(row.materials.size()));
    GrowthMainLayer* screen = open(row.stage);
    ASSERT_NE(screen, nullptr);
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    EXPECT_EQ(screen->_useMoney->text(), std::to_string(row.cost));
    // The label and the model are checked separately, as the cost is both shown and kept for later
    // use.
    EXPECT_EQ(upgrade->getNeedMoney(), row.cost);
    EXPECT_EQ(upgrade->getHeroLevel(), row.heroLevelAfter);
    EXPECT_EQ(screen->_lv1->text(), std::to_string(row.heroLevel));
    EXPECT_EQ(screen->_lv2->text(), row.levelAfter);
    EXPECT_EQ(screen->_att2->text(), row.attackAfter);
    EXPECT_NE(screen->_heroOld->childByTag(GrowthMainLayer::kFaceTag), nullptr);
    EXPECT_NE(screen->_heroNew->childByTag(GrowthMainLayer::kFaceTag), nullptr);
    EXPECT_TRUE(screen->_newCard->isEnabled());
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    // The skill labels belong to the evolve workbench. The other two have no `_skill1`, so the
    // pointer must be tested before anything reads its text.
    if (row.stage == Stage::kEvolve) {
        EXPECT_EQ(screen->_skill1->text(), "3");
        EXPECT_EQ(screen->_skill2->text(), "4");
    } else {
        EXPECT_EQ(screen->_skill1, nullptr);
    }
}

// Stars 3 / 4 / 5 are cards 1014 (exp 150) / 1004 (200) / 1001 (250);
// silver per point 12 / 18 / 25; fees 5000 / 10000 / 20000 (evolve) and
// 10000 / 20000 / 40000 (the later stages).
INSTANTIATE_TEST_SUITE_P(
    Stages, GrowthPreview,
    ::testing::Values(
        PreviewRow{"evolveThreeStars", Stage::kEvolve, 1014, 10, {{1014, 0}, {1019, 0}}, true, 8600, "4", 4, "1040"},
        PreviewRow{"evolveFourStars", Stage::kEvolve, 1004, 10, {{1004, 0}, {1011, 0}}, true, 17200, "5", 5, "1050"},
        PreviewRow{"evolveMax", Stage::kEvolve, 1001, 10, {{1001, 1000}, {1002, 0}}, true, 57500, "Max", 15, "1150"},
        PreviewRow{"evilThreeStars", Stage::kEvil, 1014, 15, {{1014, 0}, {1019, 0}}, true, 13600, "4", 4, "1040"},
        PreviewRow{"evilMax", Stage::kEvil, 1001, 15, {{1001, 2000}, {1005, 0}}, true, 102500, "Max", 20, "1200"},
        PreviewRow{"deifyFiveStars",
                   Stage::kDeify,
                   1001,
                   20,
                   {{1015, 150}, {1015, 150}, {1015, 150}, {1015, 150}, {1015, 150}},
                   true,
                   65000,
                   "11",
                   11,
                   "1110"},
        PreviewRow{"deifyMax",
                   Stage::kDeify,
                   1001,
                   20,
                   {{1015, 500}, {1015, 500}, {1015, 500}, {1015, 500}, {1015, 500}},
                   true,
                   108750,
                   "Max",
                   25,
                   "1250"},
        PreviewRow{"noLevelRows", Stage::kEvolve, 1001, 10, {{1001, 0}, {1002, 0}}, false, 32500, "10", 0, "100"}),
    eng::test::RowName());

// --- the title bar -----------------------------------------------------------------

// Columns: the stage, how many slots are filled (-1: no hero); the left
// caption's key, the right button's state, where the left button leads.
struct TitleRow {
    std::string name;
    Stage stage;
    // Zero means a hero with every slot empty. With -1 choose() is not called at all, which leaves
    // the hero null.
    int filled;
    // A key of the text configuration, not the caption itself.
    const char* leftKey;
    bool rightEnabled;
    const char* leftTarget;
};

class GrowthTitle : public GrowthMainTest, public ::testing::TestWithParam<TitleRow> {};

TEST_P(GrowthTitle, ButtonsFollowWhatIsChosen)
{
    const TitleRow& row = GetParam();
    const GrowthStage& table = stageOf(row.stage);
    // The role owns five copies in every case, so the buttons can differ only through what is
    // chosen, not through what is owned.
    ASSERT_TRUE(enter(1001, 10, table.statusBefore, std::vector<Material>(5, Material{1001, 0})));
    // choose() resets by itself, but the case without a hero skips it and still needs an empty
    // selection.
    UpgradeModel::sharedUpgradeModel()->reset();
    if (row.filled >= 0) choose(row.stage, row.filled);
    GrowthMainLayer* screen = open(row.stage);
    ASSERT_NE(screen, nullptr);
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    EXPECT_EQ(std::string(screen->textLeftMenuItemLabel()), config->getText(row.leftKey));
    EXPECT_EQ(std::string(screen->textRightMenuItemLabel()), config->getText(table.titleKey));
    EXPECT_EQ(bar()->_rightMenuItem->isEnabled(), row.rightEnabled);
    EXPECT_EQ(screen->onClickHelp(), 23);
    EXPECT_EQ(screen->textLeftInfoLabel(), nullptr);
    // The hint to add a card stands in the hero's place exactly when no hero is chosen.
    EXPECT_EQ(screen->_heroOld->childByTag(GrowthMainLayer::kAddHintTag) != nullptr, row.filled < 0);
    // A press while nothing is missing goes out; otherwise nothing is sent.
    screen->onClickRight();
    // The handler was called directly, past the button's enabled state, so the screen's own check
    // has to stop an incomplete selection. The flush makes a count of 0 reliable.
    ASSERT_TRUE(game.flushRequests());
    // The deify stage has 0 in its table because its request is sent another way, so its command
    // is named here.
    const short request = table.request != 0 ? table.request : kCmdDeifyCard;
    EXPECT_EQ(game.requestsOf(request).size(), row.rightEnabled ? 1u : 0u);
    screen->onClickLeft();
    // The target's name is null until a press sets it. The check is fatal because the next line
    // reads through the pointer.
    ASSERT_NE(screen->getLayerName(), nullptr);
    EXPECT_EQ(screen->getLayerName()->str(), row.leftTarget);
}

// For evolve and evil the left button leads to the picker of the first empty slot and stays on the
// last one when all are filled. With deify it leads to the hero's picker even with four or five
// slots filled.
INSTANTIATE_TEST_SUITE_P(
    States, GrowthTitle,
    ::testing::Values(
        TitleRow{"evolveNoHero", Stage::kEvolve, -1, "title_upgrade_hero", false, "EvolveCardLayer"},
        TitleRow{"evolveHeroOnly", Stage::kEvolve, 0, "title_evolve_same_name", false, "EvolveSameCardLayer"},
        TitleRow{"evolveSameName", Stage::kEvolve, 1, "title_evolve_same_star", false, "EvolveSameStarLayer"},
        TitleRow{"evolveBoth", Stage::kEvolve, 2, "title_evolve_same_star", true, "EvolveSameStarLayer"},
        TitleRow{"evilNoHero", Stage::kEvil, -1, "title_upgrade_hero", false, "EvilCardLayer"},
        TitleRow{"evilHeroOnly", Stage::kEvil, 0, "title_evil_same_name", false, "EvilSameCardLayer"},
        TitleRow{"evilBoth", Stage::kEvil, 2, "title_evolve_same_star", true, "EvilSameStarLayer"},
        TitleRow{"deifyFour", Stage::kDeify, 4, "title_upgrade_hero", false, "DeifyCardLayer"},
        TitleRow{"deifyFive", Stage::kDeify, 5, "title_upgrade_hero", true, "DeifyCardLayer"}),
    eng::test::RowName());

// Columns: the stage, the slot button pressed, whether a hero is chosen;
// the screen it leads to (empty: none) and the material type it names.
struct SlotRow {
    std::string name;
    Stage stage;
    // Counts from 1, as the handlers' names do; the test subtracts 1 to index its array of
    // handlers.
    int button;
    bool hero;
    std::string target;
    // Stays 0 for evolve and evil. Deify uses one picker for all its slots, so this number has to
    // say which slot is being filled.
    int materialType;
};

class GrowthSlot : public GrowthMainTest, public ::testing::TestWithParam<SlotRow> {};

TEST_P(GrowthSlot, ASlotButtonOpensItsPickerOnlyWithAHero)
{
    const SlotRow& row = GetParam();
    ASSERT_TRUE(enter(1001, 10, stageOf(row.stage).statusBefore, std::vector<Material>(5, Material{1001, 0})));
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    upgrade->reset();
    // A count of 0 chooses the hero and leaves every slot empty.
    if (row.hero) choose(row.stage, 0);
    GrowthMainLayer* screen = open(row.stage);
    ASSERT_NE(screen, nullptr);
    // Member pointers let the case's number pick the handler. They are called with a null sender,
    // so the handlers must not rely on the button that was pressed.
    void (GrowthMainLayer::*const buttons[])(eng::Object*) = {
        &GrowthMainLayer::onClickBtn1, &GrowthMainLayer::onClickBtn2, &GrowthMainLayer::onClickBtn3,
        &GrowthMainLayer::onClickBtn4, &GrowthMainLayer::onClickBtn5};
    (screen->*buttons[row.button - 1])(nullptr);
    // A press that leads nowhere leaves the name null, which is turned into the empty string the
    // table uses for "none".
    EXPECT_EQ(screen->getLayerName() != nullptr ? screen->getLayerName()->str() : std::string(), row.target);
    EXPECT_EQ(upgrade->getDeifyMaterialType(), row.materialType);
}

// In the evolve and evil cases button 1 opens the same-name picker, and the higher buttons tried,
// even the fourth, open the same-star one. Deify passes its button number on: the third gives type
// 3, the fifth type 5.
INSTANTIATE_TEST_SUITE_P(Buttons, GrowthSlot,
                         ::testing::Values(SlotRow{"evolveNoHero", Stage::kEvolve, 1, false, "", 0},
                                           SlotRow{"evolveSameName", Stage::kEvolve, 1, true, "EvolveSameCardLayer", 0},
                                           SlotRow{"evolveSameStar", Stage::kEvolve, 2, true, "EvolveSameStarLayer", 0},
                                           SlotRow{"evolveFourthButton", Stage::kEvolve, 4, true, "EvolveSameStarLayer",
                                                   0},
                                           SlotRow{"evilSameName", Stage::kEvil, 1, true, "EvilSameCardLayer", 0},
                                           SlotRow{"evilSameStar", Stage::kEvil, 3, true, "EvilSameStarLayer", 0},
                                           SlotRow{"deifyNoHero", Stage::kDeify, 2, false, "", 0},
                                           SlotRow{"deifyThird", Stage::kDeify, 3, true, "DeifyMaterialCardLayer", 3},
                                           SlotRow{"deifyFifth", Stage::kDeify, 5, true, "DeifyMaterialCardLayer", 5}),
                         eng::test::RowName());

// --- the answers -------------------------------------------------------------------

// Columns: the stage, the answer's id, its result byte and card id; whether
// the evolution happened.
struct AnswerRow {
    std::string name;
    Stage stage;
    // The id the answer arrives under. It can differ from the id of the request, as each of these
    // two stages accepts two.
    short command;
    int result;
    const char* cardId;
    bool done;
    // Leaves the last figure out, so the body ends too early although its result byte and card id
    // are good. The default lets the complete answers omit it.
    bool cut = false;
};

class GrowthAnswer : public GrowthMainTest, public ::testing::TestWithParam<AnswerRow> {};

TEST_P(GrowthAnswer, ASuccessRaisesTheCardAndTakesTheMaterialsOthersChangeNothing)
{
    const AnswerRow& row = GetParam();
    const GrowthStage& table = stageOf(row.stage);
    // The hero, two materials and the bystander make 4 cards. The level is 10 for a hero not yet
    // evolved and 15 for one of status 1.
    ASSERT_TRUE(enter(1001, table.statusBefore == 0 ? 10 : 15, table.statusBefore, {{1001, 0}, {1002, 0}}));
    levelTable(1001);
    choose(row.stage, 2);
    GrowthMainLayer* screen = open(row.stage);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.flushRequests());
    // Taken after a flush, so card lists asked for while entering are already counted and only a
    // request caused by the answer could raise the number.
    const std::size_t cardListsBefore = game.requestsOf(kCmdCardList).size();

    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(table.request, 1));
    // The role's id, the hero and then the materials in slot order, byte for byte. Swapped slots
    // would fail here.
    EXPECT_EQ(game.requestsOf(table.request)[0].body, std::string(Body().str("p-1").str("h").str("m-1").str("m-2")));
    Body answer;
    answer.u8(static_cast<unsigned char>(row.result)).str(row.cardId).i32(5400).i32(1300).i32(16).i32(0);
    // The last figure is the card's experience. When it is missing, the level and the others must
    // not be applied either, so the answer has to be read completely before the card is changed.
    if (!row.cut) answer.i32(1600);
    game.server().push(row.command, answer);
    ASSERT_TRUE(game.deliver());
    // Checked before the branch because it holds for both outcomes: a refused, unknown or cut
    // answer leaves the button off as well.
    EXPECT_FALSE(bar()->_rightMenuItem->isEnabled());
    Card* hero = owned("h");
    UpgradeModel* upgrade = UpgradeModel::sharedUpgradeModel();
    if (row.done) {
        EXPECT_EQ(hero->getHp(), 5400);
        EXPECT_EQ(hero->getAttack(), 1300);
        EXPECT_EQ(hero->getLevel(), 16);
        EXPECT_EQ(hero->getCurExp(), 1600);
        EXPECT_EQ(hero->getEvolveStatus(), table.statusAfter);
        EXPECT_EQ(owned("m-1"), nullptr);
        EXPECT_EQ(owned("m-2"), nullptr);
        // 4 cards less the two materials: the hero and the bystander remain.
        EXPECT_EQ(me()->getCardList()->size(), 2u);
        // The slots must let go of the spent cards, or the selection would still name cards the
        // role no longer has.
        EXPECT_EQ(upgrade->getSameNameHero(), nullptr);
        EXPECT_EQ(upgrade->getSameStarHero(), nullptr);
        EXPECT_TRUE(upgrade->getCardList2()->empty());
    } else {
        EXPECT_EQ(hero->getLevel(), table.statusBefore == 0 ? 10 : 15);
        EXPECT_EQ(hero->getEvolveStatus(), table.statusBefore);
        EXPECT_NE(owned("m-1"), nullptr);
        EXPECT_EQ(me()->getCardList()->size(), 4u);
        // After a failed answer the selection stands as it was, with the same card in its slot and
        // the same hero.
        EXPECT_EQ(upgrade->getSameNameHero(), owned("m-1"));
        EXPECT_EQ(upgrade->getHero(), hero);
    }
    // No card list is asked for: the heartbeat behind the answer came first.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_EQ(game.requestsOf(kCmdCardList).size(), cardListsBefore);
    // The evolve alert is up by 1.4 s, so after 2 s a missing alert means that none is coming.
    game.harness().advance(2.0);
    EXPECT_EQ(alert() != nullptr, row.done);
}

// Success is tried under both ids of each stage. The refused, unknown and cut answers are spread
// over the ids, so both ways in meet failures too.
INSTANTIATE_TEST_SUITE_P(
    Answers, GrowthAnswer,
    ::testing::Values(AnswerRow{"evolve122", Stage::kEvolve, kCmdEvolveCard, 1, "h", true},
                      AnswerRow{"evolve160", Stage::kEvolve, kCmdEvolveCardAgain, 1, "h", true},
                      AnswerRow{"evil126", Stage::kEvil, kCmdEvilCard, 1, "h", true},
                      AnswerRow{"evil162", Stage::kEvil, kCmdEvilCardAgain, 1, "h", true},
                      AnswerRow{"evolveRefused", Stage::kEvolve, kCmdEvolveCard, 0, "h", false},
                      AnswerRow{"evilRefused", Stage::kEvil, kCmdEvilCardAgain, 0, "h", false},
                      AnswerRow{"evolveUnknownCard", Stage::kEvolve, kCmdEvolveCardAgain, 1, "pc-gone", false},
                      AnswerRow{"evilUnknownCard", Stage::kEvil, kCmdEvilCard, 1, "pc-gone", false},
                      AnswerRow{"evolveCutFigures", Stage::kEvolve, kCmdEvolveCard, 1, "h", false, true},
                      AnswerRow{"evilCutFigures", Stage::kEvil, kCmdEvilCardAgain, 1, "h", false, true}),
    eng::test::RowName());

// --- the timeline ------------------------------------------------------------------

class GrowthTimelineTest : public GrowthMainTest, public ::testing::Test {};

TEST_F(GrowthTimelineTest, TheMaterialsFlyAtZeroAndATenthThePopAndTheAlertFollow)
{
    ASSERT_TRUE(enter(1001, 10, 0, {{1001, 0}, {1002, 0}}));
    // Created before the screen opens and alive to the end of the test, because the face is drawn
    // again during the timeline and needs the frames then as well.
    FaceFrames frames;
    levelTable(1001);
    choose(Stage::kEvolve, 2);
    GrowthMainLayer* screen = open(Stage::kEvolve);
    ASSERT_NE(screen, nullptr);
    // The answer is pushed without a press. The screen acts on the id that arrives and does not
    // need a request of its own to be pending.
    game.server().push(kCmdEvolveCard, Body().u8(1).str("h").i32(5400).i32(1300).i32(16).i32(0).i32(1600));
    ASSERT_TRUE(game.deliver());
    eng::test::Harness& h = game.harness();
    // At 0.05 s the first particle is flying, and the second, due at 0.1 s, is not there yet.
    h.advance(0.05);
    EXPECT_NE(screen->childByTag(101), nullptr);
    EXPECT_EQ(screen->childByTag(102), nullptr);
    h.advance(0.1);
    EXPECT_NE(screen->childByTag(102), nullptr);
    EXPECT_LT(screen->_card1->opacity(), 255);
    // The card itself already has level 16 by now. The label has to start from the old value, so
    // it must not simply show the card's present level.
    EXPECT_EQ(screen->_lv1->text(), "10");
    // Particles gone at 1.0 s, the labels rolled by then.
    h.advance(0.9);
    // The clock stands at 0.05 + 0.1 + 0.9 = 1.05 s, between the end of the particles at 1.0 s and
    // the pop at 1.1 s, which is why no alert is expected yet.
    EXPECT_EQ(screen->childByTag(101), nullptr);
    EXPECT_EQ(screen->childByTag(102), nullptr);
    EXPECT_EQ(screen->_lv1->text(), "16");
    EXPECT_EQ(screen->_att1->text(), "1300");
    EXPECT_EQ(screen->_hp1->text(), "5400");
    EXPECT_EQ(alert(), nullptr);
    // The pop from 1.1 s, then the alert.
    h.advance(0.35);
    // Now at 1.4 s. The selection and the cost are already cleared, while the old card's place
    // shows the evolved face until the alert is answered.
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_info_100"));
    EXPECT_EQ(screen->_useMoney->text(), "0");
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getHero(), nullptr);
    auto* face = dynamic_cast<CardNode*>(screen->_heroOld->childByTag(GrowthMainLayer::kFaceTag));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->_cardFrame->frameName(), "card_bg_80_s.png");
    EXPECT_EQ(face->_levelLabel->text(), "16");

    alert()->onClickOK(nullptr);
    // Only after the OK do the figures return to 0 and the hint take the face's place, leaving the
    // workbench as if no hero had been chosen.
    h.advance(0.3);
    for (eng::TextLabel* label :
         {screen->_lv1, screen->_lv2, screen->_att1, screen->_att2, screen->_hp1, screen->_hp2, screen->_skill1}) {
        EXPECT_EQ(label->text(), "0");
    }
    EXPECT_FALSE(screen->_card1->isVisible());
    EXPECT_FALSE(screen->_card2->isVisible());
    EXPECT_FALSE(screen->_newCard->isEnabled());
    EXPECT_NE(screen->_heroOld->childByTag(GrowthMainLayer::kAddHintTag), nullptr);
    EXPECT_EQ(screen->_heroOld->childByTag(GrowthMainLayer::kFaceTag), nullptr);
}

TEST_F(GrowthTimelineTest, AnUnevolvedCopyStillDrawsPlainAfterTheEvolvedFaces)
{
    ASSERT_TRUE(enter(1001, 10, 0, {{1001, 0}, {1002, 0}}));
    FaceFrames frames;
    // The evolved frame has to be available. If it were missing, a face could fail to show it for
    // that reason alone, and the plain frame at the end would prove nothing.
    ASSERT_NE(eng::SpriteFrames::shared().find("card_bg_80_s.png"), nullptr);
    levelTable(1001);
    choose(Stage::kEvolve, 2);
    GrowthMainLayer* screen = open(Stage::kEvolve);
    ASSERT_NE(screen, nullptr);
    auto* after = dynamic_cast<CardNode*>(screen->_heroNew->childByTag(GrowthMainLayer::kFaceTag));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->_cardFrame->frameName(), "card_bg_80_s.png");
    game.server().push(kCmdEvolveCard, Body().u8(1).str("h").i32(5400).i32(1300).i32(16).i32(0).i32(1600));
    ASSERT_TRUE(game.deliver());
    // Runs past the pop and the alert, so both the preview's face and the redrawn one have been
    // made before the row is examined.
    game.harness().advance(1.5);

    // This row is shared by every copy of card 1001. A face that wrote its status here to pick the
    // evolved frame would make unevolved copies look evolved too.
    CardData* row = ConfigDataModel::shareConfigDataModel()->getCardData(1001);
    EXPECT_EQ(row->getEvolveStatus(), 0);
    auto* copy = eng::LayoutReader().readAs<CardNode>("cardNode.ccbi");
    ASSERT_NE(copy, nullptr);
    // The node has no parent to hold it, so this reference keeps it alive for the rest of the
    // test.
    eng::Ref<CardNode> keep = copy;
    copy->initLevelInfo(row, 1);
    // The suit is part of the plain frame's name, so the name expected below is right only for
    // suit 1.
    ASSERT_EQ(row->getSuit(), 1);
    EXPECT_EQ(copy->_cardFrame->frameName(), "card_bg_1_s.png");
}

TEST_F(GrowthTimelineTest, ACrowdedSelectionListFliesNoParticlesButTheRestRuns)
{
    ASSERT_TRUE(enter(1001, 10, 0, {{1001, 0}, {1002, 0}}));
    levelTable(1001);
    choose(Stage::kEvolve, 2);
    eng::List* selected = UpgradeModel::sharedUpgradeModel()->getSelectList();
    // Three entries in the selection list, for a stage with two slots, are enough to keep the
    // particles from flying.
    for (const char* id : {"m-1", "m-2", "x"}) selected->push(owned(id));
    GrowthMainLayer* screen = open(Stage::kEvolve);
    ASSERT_NE(screen, nullptr);
    game.server().push(kCmdEvolveCardAgain, Body().u8(1).str("h").i32(5400).i32(1300).i32(16).i32(0).i32(1600));
    ASSERT_TRUE(game.deliver());
    // At this moment the ordinary run has both particles up and the first card fading. Here
    // neither happens, and the card stays at full opacity.
    game.harness().advance(0.15);
    EXPECT_EQ(screen->childByTag(101), nullptr);
    EXPECT_EQ(screen->childByTag(102), nullptr);
    EXPECT_EQ(screen->_card1->opacity(), 255);
    game.harness().advance(1.2);
    EXPECT_NE(alert(), nullptr);
    EXPECT_TRUE(UpgradeModel::sharedUpgradeModel()->getSelectList()->empty());
    // The bystander was in the selection list but in no slot. The list is emptied, yet the card
    // stays with the role: the slots decide what is spent.
    EXPECT_NE(owned("x"), nullptr);
}

TEST_F(GrowthTimelineTest, ThePreviewShowsATemporaryCardOfTheNextStatus)
{
    ASSERT_TRUE(enter(1001, 15, 1, {{1001, 0}, {1002, 0}}));
    levelTable(1001);
    choose(Stage::kEvil, 2);
    GrowthMainLayer* screen = open(Stage::kEvil);
    ASSERT_NE(screen, nullptr);
    screen->onClickHeroNew(nullptr);
    game.harness().step();
    // The detail screen hangs on the running scene rather than on the main controller, so it is
    // looked up there.
    auto* detail = dynamic_cast<CardDetailLayer*>(
        eng::SceneRunner::shared().runningScene()->childByTag(BaseController::kCardDetailTag));
    ASSERT_NE(detail, nullptr);
    Card* shown = detail->getCurCard();
    ASSERT_NE(shown, nullptr);
    // The preview must show a separate card. Raising the status on the owned one would evolve it
    // on the client before the server had agreed.
    EXPECT_NE(shown, owned("h"));
    EXPECT_EQ(shown->getEvolveStatus(), 2);
    EXPECT_EQ(shown->getLevel(), UpgradeModel::sharedUpgradeModel()->getHeroLevel());
    // Cards 1001 and 1002 bring 250 each and have no experience of their own.
    EXPECT_EQ(shown->getCurExp(), 500);
    EXPECT_EQ(owned("h")->getEvolveStatus(), 1);
    // Takes the detail screen off the running scene, so it does not stay open behind the test.
    detail->detach();
}

TEST_F(GrowthTimelineTest, EachWorkbenchEntersWithTheCurtainTouchOffUntilItEnds)
{
    ASSERT_TRUE(enter(1001, 10, 0, {{1001, 0}, {1002, 0}}));
    for (Stage stage : {Stage::kEvolve, Stage::kEvil, Stage::kDeify}) {
        auto* from = dynamic_cast<BaseLayer*>(main()->getCurLayer());
        ASSERT_NE(from, nullptr);
        from->changeLayerWithAction(screenOf(stage), layoutOf(stage));
        // Stops at the first frame that shows the workbench. A fixed advance could run past the
        // curtain and miss the state checked below.
        ASSERT_TRUE(
            eng::test::stepUntil(game.harness(), [] { return eng::test::shown<GrowthMainLayer>() != nullptr; }));
        GrowthMainLayer* screen = eng::test::shown<GrowthMainLayer>();
        // Compares addresses: the screen has to use the shared table of its stage, not one with
        // equal contents.
        EXPECT_EQ(&screen->stage(), &stageOf(stage)) << screenOf(stage);
        EXPECT_NE(screen->childByTag(BaseLayer::kCurtainTag), nullptr) << screenOf(stage);
        EXPECT_TRUE(screen->getIsMoving()) << screenOf(stage);
        EXPECT_FALSE(screen->isTouchEnabled()) << screenOf(stage);
        EXPECT_EQ(main()->getChangeType(), MainGameController::kChangeCurtain);
        // Half a second is enough for the curtain to end, and moving and touch must then change
        // over together.
        game.harness().advance(0.5);
        EXPECT_FALSE(screen->getIsMoving()) << screenOf(stage);
        EXPECT_TRUE(screen->isTouchEnabled()) << screenOf(stage);
        // Each round starts from home, so the next workbench is again entered by a full screen
        // change.
        main()->changeLayerToHome();
        game.harness().advance(1.0);
    }
}

// --- deify -------------------------------------------------------------------------

TEST_F(GrowthTimelineTest, DeifySendsSixIdsThroughTheModelAndFliesFiveParticles)
{
    ASSERT_TRUE(enter(1001, 20, 2, std::vector<Material>(5, Material{1015, 0})));
    levelTable(1001);
    choose(Stage::kDeify, 5);
    GrowthMainLayer* screen = open(Stage::kDeify);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(kCmdDeifyCard, 1));
    // The role's id comes first, then the hero and the five materials in slot order. A slot left
    // out or out of order changes the bytes.
    EXPECT_EQ(game.requestsOf(kCmdDeifyCard)[0].body,
              std::string(Body().str("p-1").str("h").str("m-1").str("m-2").str("m-3").str("m-4").str("m-5")));
    game.server().push(kCmdDeifyCard, Body().u8(1).str("h").i32(9000).i32(2000).i32(21).i32(0).i32(2100));
    ASSERT_TRUE(game.deliver());
    // The card changes as soon as the answer is delivered, before the clock moves. The timeline
    // only shows what has already happened.
    EXPECT_EQ(owned("h")->getEvolveStatus(), 3);
    EXPECT_EQ(owned("h")->getLevel(), 21);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(owned(materialId(n)), nullptr) << n;
    EXPECT_NE(owned("x"), nullptr);
    game.harness().advance(0.45);
    // At 0.45 s all five particles are in flight together, the last of them having started shortly
    // before.
    for (int tag = 101; tag <= 105; ++tag) EXPECT_NE(screen->childByTag(tag), nullptr) << tag;
    // Particles go at 1.3 s, the alert after the pop from 1.4 s.
    game.harness().advance(0.9);
    // The clock stands at 0.45 + 0.9 = 1.35 s. Everything comes 0.3 s later than with evolve,
    // where the particles go at 1.0 s, because three more particles have to start.
    for (int tag = 101; tag <= 105; ++tag) EXPECT_EQ(screen->childByTag(tag), nullptr) << tag;
    game.harness().advance(0.3);
    // At 1.65 s the alert is up and the rolled label shows the level from the answer.
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->infoText(), alertText("alert_deify_1"));
    EXPECT_EQ(screen->_lv1->text(), "21");
}

TEST_F(GrowthTimelineTest, ARefusedDeifyLeavesTheScreenAsItWas)
{
    ASSERT_TRUE(enter(1001, 20, 2, std::vector<Material>(5, Material{1015, 0})));
    choose(Stage::kDeify, 5);
    GrowthMainLayer* screen = open(Stage::kDeify);
    ASSERT_NE(screen, nullptr);
    // A refusal carries the result byte alone, so nothing after it may be needed to handle it.
    game.server().push(kCmdDeifyCard, Body().u8(0));
    ASSERT_TRUE(game.deliver());
    // Longer than the 1.65 s by which a successful deify has shown its alert, so its absence is
    // final.
    game.harness().advance(2.0);
    EXPECT_EQ(alert(), nullptr);
    EXPECT_EQ(owned("h")->getEvolveStatus(), 2);
    for (int n = 1; n <= 5; ++n) EXPECT_NE(owned(materialId(n)), nullptr) << n;
    // Nothing was pressed in this test and all five slots are still filled, so the player can try
    // again at once.
    EXPECT_TRUE(bar()->_rightMenuItem->isEnabled());
}

}  // namespace
