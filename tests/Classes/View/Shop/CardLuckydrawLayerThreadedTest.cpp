// The draw result screens on the main scene: the ten-card reveal in rows of
// three then four with the pieces summed, the single card, the rarity's
// sound, light and share box, draw again without asking and the wait for
// its cards, Return, and the single reward card's title and Return by
// where the card came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShopCardFixture.h"
#include "View/Card/BigCardNode.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Shop/CardLuckydrawLayer.h"
#include "View/Shop/CardLuckydrawNormalLayer.h"
#include "engine/audio/Audio.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/ui/MenuItem.h"
#include "models/GuideModel.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

using drawtest::reward;
using eng::test::Body;

// Drives the card result screens through the main scene: the shared ShopModel gets the offer id
// and the rewards, the scene opens the screen, and the harness clock runs until the animations are
// over; then the tests read nodes, model and recorded audio calls. The model has to be filled
// before the scene is told to open anything, since the screen works from it. The draw tests share
// one helper for this, while the single-card table sets a card id instead of a list and skips the
// long wait.
constexpr int kPiece = 7;
constexpr int kSuperPiece = 8;
// A card reward passes its card id as the second argument of reward(); the piece kinds pass 0
// there and their amount as the third.
constexpr int kCard = 4;
// Past the opening, every card's move and the share box's wait.
constexpr double kWholeReveal = 9.0;

// Has no gtest base of its own, so that plain and parameterized suites can both add theirs without
// ending up with two Test bases.
class DrawResultFixture : public drawtest::ShopCardFixture {
public:
    /// The draw result of offer `item` for `rewards`, revealed.
    CardLuckydrawLayer* reveal(int item, std::initializer_list<Reward*> rewards)
    {
        ShopModel::sharedShopModel()->setShopItemSeqId(item);
        eng::List* list = eng::List::create();
        for (Reward* one : rewards) list->push(one);
        ShopModel::sharedShopModel()->setLuckydrawRewardList(list);
        // Drops the sounds made on the way here, so that played() answers for this reveal alone.
        eng::Audio::shared().clearCalls();
        main->showLuckyDraw();
        auto* screen = eng::test::arriveAt<CardLuckydrawLayer>(game.harness(), "the draw result");
        // Skipped when the screen never came. The null goes back to the caller, which must assert
        // on it, because a fatal gtest assertion cannot stand in a function that returns a value.
        if (screen != nullptr) game.harness().advance(kWholeReveal);
        return screen;
    }
    // Keeps the placeholder's child order, which the tests rely on as the order of dealing: slots
    // are compared by index and back() is taken as the last card. Children of other types are left
    // out.
    static std::vector<BigCardNode*> faces(CardLuckydrawLayer* screen)
    {
        std::vector<BigCardNode*> out;
        for (eng::Node* child : screen->_cardPlaceholder->children()) {
            if (auto* face = dynamic_cast<BigCardNode*>(child)) out.push_back(face);
        }
        return out;
    }
    // Looks for the file anywhere in the calls since the last clearCalls(); neither the order nor
    // the number of plays is checked.
    static bool played(const char* file)
    {
        const auto& calls = eng::Audio::shared().calls();
        return std::any_of(calls.begin(), calls.end(), [&](const eng::AudioCall& c) { return c.file == file; });
    }
    // The share box is looked up on the main scene, not on the result screen. A missing child and
    // a child of another type under the tag both count as not shown.
    bool shareBoxShown() const
    {
        return dynamic_cast<ShareSnsLayer*>(main->childByTag(BaseController::kSnsTag)) != nullptr;
    }
};

class CardLuckydrawTest : public DrawResultFixture, public ::testing::Test {};

TEST_F(CardLuckydrawTest, TenCardsComeOutInRowsOfThreeThenFourWithThePiecesSummed)
{
    // A fatal failure inside enter() would only leave enter() itself; the wrapper ends the test
    // too, before it touches a half-built scene.
    ASSERT_NO_FATAL_FAILURE(enter());
    // Thirteen rewards, of which ten are cards. The pieces are scattered between them and must
    // take no slot, and repeated ids such as 1015 still count as separate cards. The piece label
    // adds 5 + 7 + 1 to 13.
    CardLuckydrawLayer* screen = reveal(
        102, {reward(kCard, 1015), reward(kPiece, 0, 5), reward(kCard, 1016), reward(kCard, 1017), reward(kCard, 1018),
              reward(kPiece, 0, 7), reward(kCard, 1019), reward(kCard, 1015), reward(kCard, 1016), reward(kCard, 1017),
              reward(kCard, 1018), reward(kPiece, 0, 1), reward(kCard, 1014)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCardCount(), 10);
    EXPECT_EQ(screen->getFragmentKind(), kPiece);
    EXPECT_EQ(screen->_pieceCountLabel->text(), "13");
    EXPECT_TRUE(screen->_pieceIcon->isVisible());
    EXPECT_FALSE(screen->_superPieceIcon->isVisible());
    const std::vector<BigCardNode*> cards = faces(screen);
    ASSERT_EQ(cards.size(), 10u);
    // Cards stand 80 apart and rows 110 apart. Rows of three and four are centred on x = 0, from
    // -80 to 80 and from -120 to 120. The three cards left for the last row take the first slots
    // of a four-card row, so they end at 40 and are not centred.
    const eng::Point slots[] = {{-80, 135}, {0, 135},  {80, 135},   {-120, 25}, {-40, 25},
                                {40, 25},   {120, 25}, {-120, -85}, {-40, -85}, {40, -85}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->position(), slots[i]) << "card " << i;
        EXPECT_FLOAT_EQ(cards[i]->scale(), CardLuckydrawLayer::kCardScale) << "card " << i;
    }
    EXPECT_EQ(cards.back()->getCardData()->getCardId(), 1014);
    EXPECT_TRUE(screen->_luckydrawMenu->isVisible());
    EXPECT_EQ(screen->_menuLabel->text(), ScreenText::text(kMenu26));
    // A gold offer: the gold door and its button.
    EXPECT_EQ(screen->getDoorKind(), 2);
    EXPECT_TRUE(screen->_orangeMenuItem->isVisible());
    EXPECT_FALSE(screen->_greenMenuItem->isVisible());
    // The screen takes the list out of the model, so the same draw cannot be revealed from there
    // twice.
    EXPECT_TRUE(ShopModel::sharedShopModel()->getLuckydrawRewardList() == nullptr);
    EXPECT_NE(screen->getProgressBar(), nullptr);
}

TEST_F(CardLuckydrawTest, OneCardGrowsInTheMiddleWithTheSuperPieces)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // Set before the reveal so that the bar has a value to show: 3 purchases at 30 percent means
    // this offer's reward count is 10.
    ShopModel::sharedShopModel()->setBuyPer1(3);
    CardLuckydrawLayer* screen = reveal(100, {reward(kSuperPiece, 0, 2), reward(kCard, 1017)});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getCardCount(), 1);
    EXPECT_EQ(screen->getFragmentKind(), kSuperPiece);
    EXPECT_TRUE(screen->_superPieceIcon->isVisible());
    EXPECT_FLOAT_EQ(screen->_cardPlaceholder->scale(), 1.0f);
    EXPECT_EQ(screen->_menuLabel->text(), ScreenText::text(kMenu27));
    // A silver offer: the silver door; its box's progress over its reward count.
    EXPECT_EQ(screen->getDoorKind(), 1);
    EXPECT_TRUE(screen->_greenMenuItem->isVisible());
    ASSERT_NE(screen->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->getProgressBar()->percent(), 30.0f);
}

TEST_F(CardLuckydrawTest, ABoxWithoutARewardCountShowsAnEmptyBar)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    // A count of 0 would be the divisor of the progress. With 3 purchases on the other side, the
    // bar must still read 0 and not an infinite value.
    ConfigDataModel::shareConfigDataModel()->getShopItemData(103)->setBuyRewardCnt(0);
    ShopModel::sharedShopModel()->setBuyPer4(3);
    CardLuckydrawLayer* screen = reveal(103, {reward(kCard, 1017)});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getProgressBar(), nullptr);
    EXPECT_FLOAT_EQ(screen->getProgressBar()->percent(), 0.0f);
}

TEST_F(CardLuckydrawTest, TheOfferWithoutProgressShowsItsTitleInstead)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    CardLuckydrawLayer* screen = reveal(101, {reward(kCard, 1017)});
    ASSERT_NE(screen, nullptr);
    // This offer has no bar object at all, so code using getProgressBar() has to allow for null.
    EXPECT_EQ(screen->getProgressBar(), nullptr);
    EXPECT_TRUE(screen->_titleLabel->isVisible());
    EXPECT_FALSE(screen->_jinduNode->isVisible());
    EXPECT_EQ(screen->_titleLabel->text(), "Gold Box");
}

// Columns: the cards drawn, the campaign level reached, and the sound,
// light and share box the best star must bring.
struct StarRow {
    std::string name;
    int card;
    // The share box depends on this as well as on the stars: level 201 is enough and 104 is not.
    int maxLevel;
    const char* sound;
    eng::Rgb light;
    bool shared;
};

class CardLuckydrawBestStar : public DrawResultFixture, public ::testing::TestWithParam<StarRow> {};

TEST_P(CardLuckydrawBestStar, ChoosesTheSoundTheLightAndTheShareBox)
{
    const StarRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // Level and switches are set before the reveal, which decides on the share box. Both switches
    // stay on in every row, so they cannot explain a difference between rows.
    me()->setMaxLevelId(row.maxLevel);
    me()->setIsOpenShare(true);
    me()->setQuindleSuperIO(true);
    // Card 1015 comes first in every row and the row's own card second, so a screen that judged by
    // the first card alone would fail the higher rows.
    CardLuckydrawLayer* screen = reveal(102, {reward(kCard, 1015), reward(kCard, row.card)});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(played(row.sound)) << row.sound;
    EXPECT_TRUE(played("se12.mp3"));
    EXPECT_TRUE(played("se15.mp3"));
    EXPECT_EQ(screen->_burstLight->color(), row.light);
    EXPECT_TRUE(screen->_burstLight->isVisible());
    EXPECT_EQ(shareBoxShown(), row.shared);
}

// The last row repeats card 1004 at a lower level: sound and light stay the same and only the
// share box goes.
INSTANTIATE_TEST_SUITE_P(Cards, CardLuckydrawBestStar,
                         ::testing::Values(StarRow{"threeStars", 1014, 201, "se06.mp3", eng::Rgb{255, 255, 255}, false},
                                           StarRow{"fourStars", 1004, 201, "se17.mp3", eng::Rgb{255, 233, 0}, true},
                                           StarRow{"fiveStars", 1001, 201, "se17.mp3", eng::Rgb{255, 233, 0}, true},
                                           StarRow{"fourStarsBeforeTheShareLevel", 1004, 104, "se17.mp3",
                                                   eng::Rgb{255, 233, 0}, false}),
                         eng::test::RowName());

TEST_F(CardLuckydrawTest, DrawAgainBuysAtOnceClosesTheDoorAndWaitsForTheCards)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    CardLuckydrawLayer* screen = reveal(103, {reward(kCard, 1015), reward(kCard, 1016)});
    ASSERT_NE(screen, nullptr);
    // Cards granted while nothing waits are not this screen's.
    game.server().push(kCmdRewardList, Body().i16(1).u8(4).i32(1001).i32(1).u8(0).i16(0));
    // Gives the pushed message time to arrive, so that the unchanged count shows it was ignored
    // and not merely late.
    game.harness().advance(3.0);
    EXPECT_EQ(screen->getCardCount(), 2);

    ASSERT_FALSE(screen->_greenMenuItem->isVisible() && screen->_orangeMenuItem->isVisible());
    game.harness().step(game.harness().tapNode(screen->_orangeMenuItem));
    EXPECT_EQ(alert(), nullptr) << "draw again asks nothing";
    // The wait lasts until the answers pushed below, so the closed state can be checked here
    // without a race.
    EXPECT_TRUE(screen->isWaiting());
    EXPECT_FALSE(screen->_luckydrawMenu->isVisible());
    EXPECT_EQ(sent(kCmdShopBuy), std::string(Body().str("p-1").i32(103)));

    // The purchase answer comes before the cards. Its 4 becomes the box's purchase count, and 4 of
    // a reward count of 5 makes the 80 percent checked below.
    game.server().push(kCmdShopBuy, Body().u8(1).i32(0).u8(0).i32(2).i32(4).u8(1));
    game.server().push(kCmdRewardList, Body().i16(1).u8(4).i32(1004).i32(1).u8(0).i16(0));
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] { return !screen->isWaiting(); }));
    EXPECT_EQ(ShopModel::sharedShopModel()->getBuyPer4(), 4);
    EXPECT_TRUE(ShopModel::sharedShopModel()->getHasbuy4());
    EXPECT_FLOAT_EQ(screen->getProgressBar()->percent(), 80.0f);
    // The end of the wait only starts the new reveal; the card and the menu need the full time
    // again. The new card replaces the two old ones.
    game.harness().advance(kWholeReveal);
    EXPECT_EQ(screen->getCardCount(), 1);
    ASSERT_EQ(faces(screen).size(), 1u);
    EXPECT_EQ(faces(screen).front()->getCardData()->getCardId(), 1004);
    EXPECT_TRUE(screen->_luckydrawMenu->isVisible());
    EXPECT_EQ(screen->_menuLabel->text(), ScreenText::text(kMenu27));
}

TEST_F(CardLuckydrawTest, ReturnBringsTheBarsBackAndLeadsToTheShop)
{
    ASSERT_NO_FATAL_FAILURE(enter());
    CardLuckydrawLayer* screen = reveal(102, {reward(kCard, 1015)});
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(main->getIsBottomWillShow());
    // Calls the handler directly with no sender, so it must not depend on one.
    screen->onClickReturn(nullptr);
    EXPECT_TRUE(main->getIsBottomWillShow());
    EXPECT_TRUE(main->getIsTopWillShow());
    EXPECT_EQ(target(screen), "ShopCardLayer");
}

// Columns: where the card came from, the title and the screen Return leads to.
struct OriginRow {
    std::string name;
    int marker;
    // A function and not a string, because the table is built before any test body runs; the text
    // is looked up only after enter().
    std::function<std::string()> title;
    std::string back;
};

class CardLuckydrawNormalOrigins : public DrawResultFixture, public ::testing::TestWithParam<OriginRow> {};

TEST_P(CardLuckydrawNormalOrigins, TitleTheCardAndLeadBackWhereItCameFrom)
{
    const OriginRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(enter());
    // The offer id field doubles as a marker of origin: 10000, 10005 and 10010 stand for other
    // screens, while 105 is an offer whose own name becomes the title.
    ShopModel::sharedShopModel()->setShopItemSeqId(row.marker);
    ShopModel::sharedShopModel()->setRewardCardDataId(1004);
    eng::Audio::shared().clearCalls();
    main->showRewardCard();
    auto* screen = eng::test::arriveAt<CardLuckydrawNormalLayer>(game.harness(), "the single card");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTitle(), row.title());
    EXPECT_EQ(screen->getBackName(), row.back);
    ASSERT_EQ(screen->_cardPlaceholder->children().size(), 1u);
    auto* face = dynamic_cast<BigCardNode*>(screen->_cardPlaceholder->children().front());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->getCardData()->getCardId(), 1004);
    EXPECT_FLOAT_EQ(screen->_cardPlaceholder->scale(), 1.0f);
    // The same light and sound that card 1004 brings in the draw table above.
    EXPECT_EQ(screen->_burstLight->color(), (eng::Rgb{255, 233, 0}));
    EXPECT_TRUE(played("se17.mp3"));
}

INSTANTIATE_TEST_SUITE_P(
    Marker, CardLuckydrawNormalOrigins,
    ::testing::Values(OriginRow{"fragments", 10000, [] { return ScreenText::text(kTitleFragment); }, "FragmentLayer"},
                      OriginRow{"goodsShops", 10005, [] { return ScreenText::text(kTitleMysteryShop); },
                                "MysteryShopLayer"},
                      OriginRow{"treasures", 10010, [] { return ScreenText::text(kTitleTreasure); }, "TreasureLayer"},
                      OriginRow{"drawOffer", 105, [] { return std::string("Piece Card"); }, "ShopCardLayer"}),
    eng::test::RowName());

}  // namespace
