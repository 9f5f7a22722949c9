// The preview popup's help page: the title bar's help button shows it; a
// long text grows the panel, a page without a record stays empty; a touch
// closes it. Its reward, trade, fragment and reward-box forms, each read
// from the shipped layout. A skill book's page with its line breaks. What the
// shops sell: a store product, a shop item, a defence prop, the
// skill-learning choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Shop/PreviewInfoLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/Frame.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/Menu.h"
#include "models/Card.h"
#include "models/CardData.h"
#include "models/CardSkillData.h"
#include "models/CardSplitData.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/Evolve/SkillData.h"
#include "models/Guide/HelpData.h"
#include "models/ModelPosts.h"
#include "models/Product.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipData.h"
#include "models/Prop/EquipLevelupData.h"
#include "models/Prop/EquipSkillData.h"
#include "models/Prop/EquipSplit.h"
#include "models/RewardBoxData.h"
#include "models/Shop/ShopItemData.h"
#include "models/UpgradeModel.h"
#include "scenes/BaseController.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Each test starts with a running scene and a popup freshly read from its layout, with no page
// chosen yet. The test then calls one of the popup's init methods, or a button handler, and reads
// the popup's labels, groups and sizes directly. Since time moves just when a test steps the
// harness, the opening and closing animations have to be stepped through before their end state
// can be checked.
class PreviewInfoLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene is started and stepped once before the popup is read, so the popup joins a
        // scene that is already running.
        scene = eng::make<BaseController>();
        eng::SceneRunner::shared().start(scene);
        game.harness().step();
        preview = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // the popup without checking it for null again.
        ASSERT_NE(preview, nullptr);
        // The tests that close the popup look it up by tag 1001 afterwards, and a null result
        // means that it has left the scene.
        scene->add(preview, 1001, 1001);
    }

    // Declared before the folder and therefore built before it and destroyed after it. The two
    // pointers below are plain references into the scene and free nothing.
    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    BaseController* scene = nullptr;
    PreviewInfoLayer* preview = nullptr;
};

TEST_F(PreviewInfoLayerTest, AHelpPageWithoutARecordStaysEmptyAndOpens)
{
    // Read before the init call, because the position that the layout gives is the base from which
    // a long text would shift the group.
    const float before = preview->_typeNode2->positionY();
    // Type 11 stands for a page with no record. Both labels must end up empty, the group must keep
    // its place, and the popup must still open as usual.
    preview->initWithHelpType(11);
    EXPECT_TRUE(preview->_typeNode2->isVisible());
    EXPECT_FALSE(preview->_typeNode1->isVisible());
    EXPECT_EQ(preview->_titleLabel2->text(), "");
    EXPECT_EQ(preview->_infoLabel2->text(), "");
    EXPECT_FLOAT_EQ(preview->_typeNode2->positionY(), before);
    // After 0.2 seconds the opening is over: the mask has reached opacity 160, the main node is at
    // full size and touches are accepted.
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(preview->_mainNode->scale(), 1);
    EXPECT_TRUE(preview->isTouchEnabled());
}

TEST_F(PreviewInfoLayerTest, ALongHelpTextGrowsThePanelAndATouchClosesThePopup)
{
    // The record goes into the shared configuration under id 4 before the init call, which is
    // given nothing but that number and has to look the text up itself.
    HelpData* help = HelpData::create();
    help->setId(4);
    help->setTitle(eng::Text::create("Cards"));
    std::string lines;
    // The doubled backslash puts two characters into the text, a backslash and an n, the way a
    // table stores a line break. The popup has to turn the twenty of them into real breaks, or the
    // label would stay one long line.
    for (int k = 0; k < 20; ++k) lines += "line\\n";
    help->setDesc(eng::Text::create(lines));
    ConfigDataModel::shareConfigDataModel()->getHelpDataDict()->set(4, help);
    const float before = preview->_typeNode2->positionY();
    preview->initWithHelpType(4);
    EXPECT_EQ(preview->_titleLabel2->text(), "Cards");
    EXPECT_EQ(preview->_infoLabel2->text().find("\\n"), std::string::npos);
    const float height = preview->_infoLabel2->contentSize().height;
    // The sums below describe growth, so the text must really be taller than the standard body
    // height. A text that fits would make them meaningless, hence the fatal check.
    ASSERT_GT(height, PreviewInfoLayer::kHelpBodyHeight);
    // The excess is cut to a whole number and then halved with integer division. A text 45.6
    // taller than the body gives an excess of 45: the group moves up by 22 and the background
    // becomes 260 by 255.
    const int excess = static_cast<int>(height - PreviewInfoLayer::kHelpBodyHeight);
    EXPECT_FLOAT_EQ(preview->_typeNode2->positionY(), before + static_cast<float>(excess / 2));
    EXPECT_EQ(preview->_bg->contentSize(), eng::Size(260, static_cast<float>(excess) + 210));
    // The opening is played to its end first, as the closing touch is meant for a popup that
    // already accepts touches. The second advance, after the tap, gives the closing animation time
    // to remove the popup.
    game.harness().advance(0.2);
    game.harness().step(game.harness().tap(20, 20));
    game.harness().advance(0.2);
    EXPECT_EQ(scene->childByTag(1001), nullptr);
}

// --- the forms of the reward, trade and shop screens --------------------------------

std::vector<eng::TextLabel*> labelsOf(eng::Node* node)
{
    // Looks at direct children and skips those that are not text labels. The labels come back in
    // child order, which the trade test relies on to pair the left and right label of a row.
    std::vector<eng::TextLabel*> labels;
    for (eng::Node* child : node->children()) {
        if (auto* label = dynamic_cast<eng::TextLabel*>(child)) labels.push_back(label);
    }
    return labels;
}

// Wraps plain strings in engine text objects, in the same order. An empty vector gives an empty
// list, not null.
eng::List* texts(const std::vector<std::string>& values)
{
    eng::List* list = eng::List::create();
    for (const std::string& value : values) list->push(eng::Text::create(value));
    return list;
}

// The first group shows as the layout has it: no other group is opened.
void expectGroup1(PreviewInfoLayer* preview, const std::string& title, const std::string& info)
{
    EXPECT_TRUE(preview->_typeNode1->isVisible());
    for (eng::Node* other : {preview->_typeNode2, preview->_typeNode3, preview->_typeNode4}) {
        EXPECT_FALSE(other->isVisible());
    }
    EXPECT_EQ(preview->_titleLabel->text(), title);
    EXPECT_EQ(preview->_infoLabel->text(), info);
}

// This form has to hide the first group, which the layout shows by default, and set the panel to
// 250 by 80. The callers expect that same size for empty texts too.
void expectGroup3(PreviewInfoLayer* preview, const std::string& title, const std::string& info)
{
    EXPECT_TRUE(preview->_typeNode3->isVisible());
    EXPECT_FALSE(preview->_typeNode1->isVisible());
    EXPECT_EQ(preview->_titleLabel3->text(), title);
    EXPECT_EQ(preview->_infoLabel3->text(), info);
    EXPECT_EQ(preview->_bg->contentSize(), eng::Size(250, 80));
}

TEST_F(PreviewInfoLayerTest, ARewardShowsItsIconNameAndDescriptionAndOpens)
{
    // A real picture file is written first, so that the frame has an image behind it when the
    // popup shows it.
    folder.writeFile("reward.png", eng::test::pngBytes(32, 32));
    eng::Frame* icon = eng::Frame::create("reward.png", eng::Rect(0, 0, 32, 32));
    preview->initWithNameAndDesc(icon, "Red Hare", "A fast horse");
    expectGroup3(preview, "Red Hare", "A fast horse");
    EXPECT_TRUE(preview->_pic3->shows(icon));
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(preview->_mainNode->scale(), 1);
}

// The left column's texts, the right column's texts, the expected height of each row from the top
// down, and the expected panel height. The number of rows checked is the length of ys, not that of
// either text list.
struct TradeRow {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> multipliers;
    std::vector<float> ys;
    float height;
};

class PreviewTradeTest : public PreviewInfoLayerTest, public ::testing::WithParamInterface<TradeRow> {};

TEST_P(PreviewTradeTest, RowsAreTwentyApartAroundTheMiddleInTheTemplatesColumns)
{
    const TradeRow& row = GetParam();
    // The two lists are separate columns matched by index, so they may differ in length.
    preview->initWithTrade(texts(row.lines), texts(row.multipliers));
    EXPECT_TRUE(preview->_typeNode4->isVisible());
    // The two labels from the layout serve as templates: they are hidden, yet their position and
    // colour are what the new labels are compared with below.
    EXPECT_FALSE(preview->_tradeLabel1->isVisible());
    EXPECT_FALSE(preview->_tradeLabel2->isVisible());
    const std::vector<eng::TextLabel*> labels = labelsOf(preview->_typeNode4);
    // Two new labels are expected for each row, left before right. The check is fatal because the
    // loop indexes the vector by that count.
    ASSERT_EQ(labels.size(), 2 * row.ys.size());
    for (std::size_t i = 0; i < row.ys.size(); ++i) {
        eng::TextLabel* left = labels[2 * i];
        eng::TextLabel* right = labels[2 * i + 1];
        // Where one list is shorter, its label still exists but is empty. With lines a and b and
        // the single multiplier x3, the second row reads b on the left and nothing on the right.
        EXPECT_EQ(left->text(), i < row.lines.size() ? row.lines[i] : "") << i;
        EXPECT_EQ(right->text(), i < row.multipliers.size() ? row.multipliers[i] : "") << i;
        EXPECT_FLOAT_EQ(left->positionY(), row.ys[i]) << i;
        EXPECT_FLOAT_EQ(right->positionY(), row.ys[i]) << i;
        EXPECT_FLOAT_EQ(left->positionX(), preview->_tradeLabel1->positionX());
        EXPECT_FLOAT_EQ(right->positionX(), preview->_tradeLabel2->positionX());
        // The left label is anchored at its right edge and the right label at its left edge, so
        // the two texts meet at the column positions however long they are.
        EXPECT_EQ(left->anchorPoint(), eng::Point(1, 0.5f));
        EXPECT_EQ(right->anchorPoint(), eng::Point(0, 0.5f));
        EXPECT_EQ(left->color(), preview->_tradeLabel1->color());
        EXPECT_EQ(right->color(), preview->_tradeLabel2->color());
    }
    EXPECT_EQ(preview->_bg->contentSize(), eng::Size(220, row.height));
}

// The panel is 40 high plus 20 for each row: 60, 80, 100 and 120 for one to four rows. A single
// row sits at 0. With more rows the first sits at 5 plus 20 times (rows - 1) / 2 in whole numbers,
// so two rows start at 5, while three and four both start at 25 and continue downwards in steps of
// 20.
INSTANTIATE_TEST_SUITE_P(
    Trades, PreviewTradeTest,
    ::testing::Values(TradeRow{"OneRowInTheMiddle", {"1000 silver"}, {"x2"}, {0}, 60},
                      TradeRow{"ThreeRows", {"a", "b", "c"}, {"x1", "x2", "x5"}, {25, 5, -15}, 100},
                      TradeRow{"FourRows", {"a", "b", "c", "d"}, {"1", "2", "3", "4"}, {25, 5, -15, -35}, 120},
                      TradeRow{"AShortMultiplierListLeavesItsColumnEmpty", {"a", "b"}, {"x3"}, {5, -15}, 80}),
    eng::test::RowName());

TEST_F(PreviewInfoLayerTest, TheGenericFragmentsShowTheirOwnTexts)
{
    // The ids 10001 and 10002 name no particular card and take fixed texts. The pairs cross over:
    // 10001 has title text 4 with body text 2, and 10002 has title text 5 with body text 1.
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    preview->initWithFragment(10001);
    expectGroup3(preview, config->getText("fragment_desc_4"), config->getText("fragment_desc_2"));

    // The second id gets a fresh popup, so nothing left by the first init can make its checks
    // pass. It is added with 1002 as its last number to keep it apart from the first.
    auto* five = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    ASSERT_NE(five, nullptr);
    scene->add(five, 1001, 1002);
    five->initWithFragment(10002);
    expectGroup3(five, config->getText("fragment_desc_5"), config->getText("fragment_desc_1"));
}

TEST_F(PreviewInfoLayerTest, ACardFragmentNamesTheCardItsCountAndStarsAndWearsTheBadge)
{
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    config->getTextDict()->set("fragment_desc_6", eng::Text::create(" fragment"));
    // The test brings its own template so that the expected sentence is known exactly. The first
    // count marker appears twice on purpose: one occurrence is replaced and the second stays in
    // the text as written.
    config->getTextDict()->set("fragment_desc_3",
                               eng::Text::create("<cnt1> of <name> make a <cnt2>-star card; <cnt1> stays"));
    CardData* card = config->getCardData(1001);
    ASSERT_NE(card, nullptr);
    // The count of 30 comes from the split record stored under the card's id, while the name and
    // the stars come from the card's own record. The page needs both.
    CardSplitData* split = CardSplitData::create();
    split->setCardId(1001);
    split->setNeedCount(30);
    config->getCardSplitDict()->set(1001, split);
    const std::string name = card->getName1()->str();

    preview->initWithFragment(1001);
    expectGroup3(preview, name + " fragment",
                 "30 of " + name + " make a " + std::to_string(card->getStar()) + "-star card; <cnt1> stays");
    // The badge is the single child of the picture. The check is fatal because taking the front of
    // an empty list is undefined.
    ASSERT_EQ(preview->_pic3->children().size(), 1u);
    eng::Node* badge = preview->_pic3->children().front();
    EXPECT_EQ(badge->anchorPoint(), eng::Point(0, 0));
    EXPECT_EQ(badge->position(), eng::Point(2, 2.5f));
}

TEST_F(PreviewInfoLayerTest, AFragmentOfNoKnownCardShowsEmptyTextsAndStillCloses)
{
    // No card has this id, so there is no name, count or star to fill in. The page shows two empty
    // texts but must still open and close on a touch, so that the player is not stuck behind it.
    preview->initWithFragment(987654);
    expectGroup3(preview, "", "");
    game.harness().advance(0.2);
    game.harness().step(game.harness().tap(20, 20));
    game.harness().advance(0.2);
    EXPECT_EQ(scene->childByTag(1001), nullptr);
}

TEST_F(PreviewInfoLayerTest, ARewardBoxShowsItsNameAndDescriptionAndTheLiftedPanel)
{
    RewardBoxData* box = RewardBoxData::create();
    box->setName(eng::Text::create("Gold chest"));
    box->setDesc(eng::Text::create("Three cards"));
    preview->initWithRewardBox(box);
    expectGroup3(preview, "Gold chest", "Three cards");
    // The caller may move the panel after the init call, and the new height lands on the main node
    // as given.
    preview->setMainPositionY(320);
    EXPECT_FLOAT_EQ(preview->_mainNode->positionY(), 320);

    auto* empty = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    ASSERT_NE(empty, nullptr);
    scene->add(empty, 1001, 1002);
    // A null box is accepted and gives the same page with empty texts.
    empty->initWithRewardBox(nullptr);
    expectGroup3(empty, "", "");
}

TEST_F(PreviewInfoLayerTest, ASkillBooksEscapedLineBreaksBecomeLineBreaks)
{
    SkillBook* book = SkillBook::create();
    book->setName(eng::Text::create("Book of Tactics"));
    // The breaks are again stored as a backslash and an n. Both must be replaced, so a replacement
    // that stopped after the first would fail here.
    book->setDesc(eng::Text::create("First line\\nSecond line\\nThird"));
    preview->initWithSkillBook(book);
    expectGroup1(preview, "Book of Tactics", "First line\nSecond line\nThird");
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 160);
    EXPECT_FLOAT_EQ(preview->_mainNode->scale(), 1);
    EXPECT_TRUE(preview->isTouchEnabled());

    auto* empty = eng::LayoutReader().readAs<PreviewInfoLayer>("previewInfoLayer.ccbi");
    ASSERT_NE(empty, nullptr);
    scene->add(empty, 1001, 1002);
    // A null book also leaves the first group showing, with both texts empty.
    empty->initWithSkillBook(nullptr);
    expectGroup1(empty, "", "");
}

// A piece of equipment: the name, the description with its level row's
// statistics, the skill its stars hold and the next one to open, and the
// experience bar of its level rows. Columns: name, stars, the skill lines.
struct EquipPageRow {
    // The expected skill lines hold real line breaks, because they are compared with the finished
    // label text.
    const char* name;
    int star;
    std::string skills;
};
// The test framework finds this function by its name and prints the row's name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const EquipPageRow& row, std::ostream* os)
{
    *os << row.name;
}

class EquipPage : public PreviewInfoLayerTest, public ::testing::WithParamInterface<EquipPageRow> {};

TEST_P(EquipPage, ShowsTheStatisticsTheSkillsAndTheBar)
{
    const EquipPageRow& row = GetParam();
    ConfigDataModel* config = ConfigDataModel::shareConfigDataModel();
    // The kind carries the name, the description with its two markers, and skill group 77. The
    // markers are filled from the level row and the skill lines are appended from the star rows.
    EquipData* kind = EquipData::create();
    kind->setEquipId(901);
    kind->setEquipName(eng::Text::create("Iron Blade"));
    kind->setEquipDesc(eng::Text::create("HP <hp>\\nATK <attack>"));
    kind->setEquipSkillId(77);
    // The keys are made of the equipment id, the stars and the level, such as 901_4_2, so rows
    // exist for the star count under test and no other. The experience in them is a running total:
    // 100, 200 and 300 for levels one to three.
    for (int level = 1; level <= 3; ++level) {
        EquipLevelupData* rowData = EquipLevelupData::create();
        rowData->setAllExp(100 * level);
        rowData->setHp(10 * level);
        rowData->setAttack(level);
        config->getEquipLevelupDict()->set(eng::formatString("%d_%d_%d", 901, row.star, level), rowData);
    }
    // Star counts three to five each open one skill. The key 77_4, for example, leads to skill
    // 7004, which is named S4 and described as d4.
    for (int star = 3; star <= 5; ++star) {
        EquipSkillData* opens = EquipSkillData::create();
        opens->setSkillId(7000 + star);
        config->getEquipSkillDict()->set(eng::formatString("%d_%d", 77, star), opens);
        SkillData* skill = SkillData::create();
        skill->setSkillName(eng::Text::create("S" + std::to_string(star)));
        skill->setSkillDesc(eng::Text::create("d" + std::to_string(star)));
        config->getSkillDict()->set(7000 + star, skill);
    }
    eng::Ref<Equip> piece = Equip::create();
    piece->setEquipId(901);
    piece->setEquipData(kind);
    piece->setStar(row.star);
    piece->setLevel(2);
    // Level 2 begins at 200 and level 3 at 300, so a total of 250 is 50 out of the 100 needed. The
    // label reads 50/100 and the bar stands at 50 percent.
    piece->setExp(250);
    // Taken before the init call, which lifts the title by 10. The lift is measured from the
    // layout's own position.
    const float titleY = preview->_titleLabel->positionY();
    preview->initWithEquip(piece.get());

    // Level row 2 supplies 20 for the first marker and 2 for the second, and the escaped break
    // between them has become a real one.
    expectGroup1(preview, "Iron Blade", "HP 20\nATK 2\n" + row.skills);
    EXPECT_FLOAT_EQ(preview->_titleLabel->positionY(), titleY + 10);
    EXPECT_TRUE(preview->_expNode->isVisible());
    EXPECT_EQ(preview->_expPercentLabel->text(), "Lv.2 50/100");
    eng::ProgressBar* bar = nullptr;
    // The bar is found by its type among the children of the experience node, and the fatal check
    // below guards the reading of its percentage.
    for (eng::Node* child : preview->_expNode->children()) {
        if (auto* found = dynamic_cast<eng::ProgressBar*>(child)) bar = found;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percent(), 50);
}

// The page names the skill held at the current stars and the next one to open. Two stars lie below
// the first skill, so just the next is named. Five stars have nothing further, so just the held
// one is. At four stars S3 is no longer listed, because S4 has taken its place.
INSTANTIATE_TEST_SUITE_P(PreviewInfoLayer, EquipPage,
                         ::testing::Values(EquipPageRow{"twoStarsNameTheFirstToOpen", 2, "S3 (opens at 3 stars)\nd3"},
                                           EquipPageRow{"threeStarsHoldTheFirstAndNameTheNext", 3,
                                                        "S3 (active)\nd3\nS4 (opens at 4 stars)\nd4"},
                                           EquipPageRow{"fourStarsHoldTheSecondAndNameTheLast", 4,
                                                        "S4 (active)\nd4\nS5 (opens at 5 stars)\nd5"},
                                           EquipPageRow{"fiveStarsHoldTheLast", 5, "S5 (active)\nd5"}),
                         eng::test::RowName());

TEST_F(PreviewInfoLayerTest, AFragmentShowsItsNameAndDescriptionWithLineBreaks)
{
    eng::Ref<EquipSplit> split = EquipSplit::create();
    split->setName(eng::Text::create("Blade Shard"));
    split->setDesc(eng::Text::create("Ten make\\na blade"));
    // An equipment fragment uses the first group, unlike a card fragment, which uses the third.
    preview->initWithEquipSplit(split.get());
    expectGroup1(preview, "Blade Shard", "Ten make\na blade");
    game.harness().advance(0.2);
    EXPECT_TRUE(preview->isTouchEnabled());
}

// The learning-type buttons: the type chosen, "got1014", the popup gone.
class LearnTypeButtons : public PreviewInfoLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(LearnTypeButtons, SetTheTypePostTheChoiceAndClose)
{
    const int type = GetParam();
    int posted = 0;
    eng::Ref<eng::Text> listener = eng::Text::create("listener");
    // The text object serves merely as the identity under which the observer is registered, so
    // that it can be removed again by the same pointer.
    eng::Notifications::shared().observe(listener.get(), kPostSkillLearnChosen, [&](eng::Object*) { ++posted; });
    // The handlers are called directly with no sender and without any init call, so they may
    // depend on neither.
    if (type == 1) {
        preview->onClickType1(nullptr);
    } else {
        preview->onClickType2(nullptr);
    }
    EXPECT_EQ(UpgradeModel::sharedUpgradeModel()->getUpdateSkillLearnType(), type);
    EXPECT_EQ(posted, 1);
    game.harness().advance(0.2);
    EXPECT_EQ(scene->childByTag(1001), nullptr);
    // The notification centre is shared and the callback holds a reference to the local counter.
    // It has to be removed before the counter goes out of scope, and the checks above are
    // non-fatal, so a failed one does not skip this line.
    eng::Notifications::shared().forgetAll(listener.get());
}

INSTANTIATE_TEST_SUITE_P(PreviewInfoLayer, LearnTypeButtons, ::testing::Values(1, 2));

// --- what the shops sell --------------------------------------------------------

/// Frames registered for a test, dropped again when it ends.
class ShopPreviewTest : public PreviewInfoLayerTest {
protected:
    void TearDown() override
    {
        // The frame store is shared between tests, so a name left behind could let a later test
        // find a picture that it never registered.
        for (const std::string& name : registered_) eng::SpriteFrames::shared().remove(name);
    }
    /// Registers a frame named `name`, so that a picture of that name can show.
    void registerFrame(const std::string& name)
    {
        // One picture file serves all the frames of a test and is written on the first
        // registration. Each name then gets its own frame cut from the same 16 by 16 corner.
        if (registered_.empty()) folder.writeFile("frames.png", eng::test::pngBytes(32, 32));
        eng::SpriteFrames::shared().add(eng::Frame::create("frames.png", eng::Rect(0, 0, 16, 16)), name);
        registered_.push_back(name);
    }

private:
    std::vector<std::string> registered_;
};

// The identifier is the input from which the icon name is derived. The flag decides whether the
// product gets a second description, and with it which body text is expected.
struct ProductRow {
    const char* name;
    const char* identifier;
    bool secondDescription;
    const char* icon;
    const char* body;
};

class ProductPage : public ShopPreviewTest, public ::testing::WithParamInterface<ProductRow> {};

TEST_P(ProductPage, ShowsTheIconPastThePrefixAndTheMonthlyCardsTextForASecondDescription)
{
    const ProductRow& row = GetParam();
    // The frame has to be registered before the init call, which looks the picture up by name.
    registerFrame(row.icon);
    ShopItemData* monthly = ShopItemData::create();
    // Shop item 30 holds the monthly card's text. It is stored for each row, so the rows without a
    // second description also show that its mere presence does not replace the product's own text.
    monthly->setShopItemSeqId(30);
    monthly->setDesc(eng::Text::create("Gold every day"));
    ConfigDataModel::shareConfigDataModel()->getShopItemDict()->set(30, monthly);
    Product* product = Product::create();
    product->setProductIdentifier(eng::Text::create(row.identifier));
    product->setLocalizedTitle(eng::Text::create("Pack"));
    product->setLocalizedDescription(eng::Text::create("Own text"));
    if (row.secondDescription) product->setLocalizedDescription1(eng::Text::create("second"));

    EXPECT_TRUE(preview->initWithProduct(product));
    expectGroup1(preview, "Pack", row.body);
    EXPECT_EQ(preview->_pic->frameName(), row.icon);
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 160);
}

// The icon is the identifier without its 13-character dotted prefix, plus the ending .png: the
// first row leaves 30rmb and so gives 30rmb.png. The identifier gift is shorter than the prefix
// and is used whole.
INSTANTIATE_TEST_SUITE_P(
    PreviewInfoLayer, ProductPage,
    ::testing::Values(ProductRow{"thirtyPack", "com.qzk.mirn.30rmb", false, "30rmb.png", "Own text"},
                      ProductRow{"monthlyCard", "com.qzk.mirn.month", true, "month.png", "Gold every day"},
                      ProductRow{"shortIdentifierNamesTheIconWhole", "gift", false, "gift.png", "Own text"}),
    eng::test::RowName());

TEST_F(ShopPreviewTest, AShopItemShowsItsDrawPictureNameAndSecondDescription)
{
    // The picture's name is built from the item's sequence id: 101 gives couka_101.png.
    registerFrame("couka_101.png");
    ShopItemData* item = ShopItemData::create();
    item->setShopItemSeqId(101);
    item->setShopItemName(eng::Text::create("Ten draws"));
    // The body comes from the item's second description field. The first is left unset.
    item->setDesc1(eng::Text::create("Three stars or better"));
    EXPECT_TRUE(preview->initWithShopData(item));
    expectGroup1(preview, "Ten draws", "Three stars or better");
    EXPECT_EQ(preview->_pic->frameName(), "couka_101.png");
}

TEST_F(PreviewInfoLayerTest, AnUnknownPropShowsEmptyTextsAndLeavesTheOpeningToTheCaller)
{
    // Remembered so that the check below can show that an unknown prop leaves the layout's picture
    // in place.
    const std::string picture = preview->_pic->frameName();
    EXPECT_TRUE(preview->initWithNanbanPropsId(7));
    expectGroup1(preview, "", "");
    EXPECT_EQ(preview->_pic->frameName(), picture);
    // The same time that opens the other pages changes nothing here: the mask stays clear and
    // touches stay off, because this init fills the page without starting the opening.
    game.harness().advance(0.2);
    EXPECT_EQ(preview->_mask->opacity(), 0);
    EXPECT_FALSE(preview->isTouchEnabled());
}

// The skill-learning choice by the hero's stars: the refine book's picture
// and the counts of the skill's own book (the last entry of its id) and of
// the refine book (the first entry of its id).
struct ChoiceRow {
    // The flag chooses where the book's id comes from: the chosen book itself, or the skill of the
    // current card entry.
    const char* name;
    int stars;
    bool bookChosen;
    const char* refineFrame;
    const char* ownCount;
    const char* refineCount;
};

class SkillChoice : public ShopPreviewTest, public ::testing::WithParamInterface<ChoiceRow> {};

TEST_P(SkillChoice, CountsTheSkillsBookAndTheRefineBookForTheHerosStars)
{
    const ChoiceRow& row = GetParam();
    registerFrame(row.refineFrame);
    auto book = [](int id, int count) {
        SkillBook* b = SkillBook::create();
        b->setId(id);
        b->setCnt(count);
        return b;
    };
    UpgradeModel* growth = UpgradeModel::sharedUpgradeModel();
    eng::List* books = eng::List::create();
    // Ids 40 and 1 appear twice with different counts so that the order of the search shows. The
    // last entry of 40 has 5 and the first entry of 1 has 7. Taking the other entry in either case
    // would give 2 or 8.
    for (SkillBook* b : {book(40, 2), book(1, 7), book(2, 4), book(3, 9), book(40, 5), book(1, 8)}) books->push(b);
    growth->setSkillBookList(books);
    CardData* data = CardData::create();
    data->setStar(row.stars);
    Card* hero = Card::create();
    hero->setCardData(data);
    growth->setHero(hero);
    if (row.bookChosen) {
        // The chosen book has a count of 0 while 5 is expected, so the number must come from the
        // list and not from this object.
        growth->setCurSkillBook(book(40, 0));
    } else {
        SkillData* skill = SkillData::create();
        // With no book chosen here, the id is reached through the skill in the current card entry
        // and leads to the same entries of the list.
        skill->setBookId(40);
        CardSkillData* entry = CardSkillData::create();
        entry->setSkillData(skill);
        growth->setCurCardSkillData(entry);
    }

    EXPECT_TRUE(preview->initWithSkillChoose());
    EXPECT_TRUE(preview->_typeNode7->isVisible());
    EXPECT_FALSE(preview->_typeNode1->isVisible());
    // This form also hides the trade template label, which would otherwise show its layout text on
    // the page.
    EXPECT_FALSE(preview->_tradeLabel1->isVisible());
    EXPECT_EQ(preview->_cnt1->text(), row.ownCount);
    EXPECT_EQ(preview->_cnt2->text(), row.refineCount);
    EXPECT_EQ(preview->_res7_2->frameName(), row.refineFrame);
    EXPECT_EQ(preview->_bg->contentSize(), eng::Size(230, 160));
    EXPECT_EQ(preview->_type7Menu->touchPriority(), PreviewInfoLayer::kType7MenuPriority);
}

// The refine book's id falls as the stars rise: five stars use book 1 with count 7, four use book
// 2 with count 4 and three use book 3 with count 9. The skill's own count stays at 5 in each row,
// as it does not depend on the stars.
INSTANTIATE_TEST_SUITE_P(PreviewInfoLayer, SkillChoice,
                         ::testing::Values(ChoiceRow{"fiveStarsChosenBook", 5, true, "refine_skillbook5.png", "5", "7"},
                                           ChoiceRow{"fourStarsSkillsBook", 4, false, "refine_skillbook4.png", "5",
                                                     "4"},
                                           ChoiceRow{"threeStars", 3, true, "refine_skillbook3.png", "5", "9"}),
                         eng::test::RowName());

}  // namespace
