// The card-growth screens of the main scene show their tutorial picture the
// first time they open and never again: evolve 8, second evolution 9,
// skill extraction 10 without a card in the refinery and 11 with one,
// skill books 12.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/BaseLayer.h"
#include "View/Evolve/EvilMainLayer.h"
#include "View/Evolve/EvolveMainLayer.h"
#include "View/Evolve/SkillBookLayer.h"
#include "View/GuidePicLayer.h"
#include "View/Refine/SkillExtracMainLayer.h"
#include "engine/core/List.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "models/Card.h"
#include "models/Evolve/SkillBook.h"
#include "models/GuideModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "scenes/MainGameController.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/game/GameTestEnv.h"

namespace {

// Frames run after the main scene starts, before a test uses it.
constexpr int kHubEntryFrames = 19;
// Run after each change of screen, so that the new screen is current and has put up its picture
// before anything is checked.
constexpr float kSwitchSeconds = 0.7f;

// Deliberately no ::testing::Test itself: one suite below combines it with TestWithParam and
// another with Test. The preparation therefore sits in the constructor and not in SetUp.
class GrowthPicturesFixture {
protected:
    GrowthPicturesFixture()
    {
        eng::SceneRunner::shared().view().setContentScale(2);
        // The id is part of the key under which seen pictures are saved, "GuidePic_p-1", so it is
        // set before the main scene exists.
        MainGameModel::sharedMainGameModel()->getPlayer()->setPlayerId(eng::Text::create("p-1"));
        main = MainGameController::create();
        eng::SceneRunner::shared().start(main);
        h.step(kHubEntryFrames);
    }

    /// The current screen switches to `name` / `ccbi`, as a screen's
    /// button does.
    void switchTo(const std::string& name, const std::string& ccbi)
    {
        auto* screen = dynamic_cast<BaseLayer*>(main->getCurLayer());
        ASSERT_NE(screen, nullptr);
        screen->changeLayerWithAction(name.c_str(), ccbi.c_str());
        h.advance(kSwitchSeconds);
    }
    // Collects the pictures among the main scene's direct children anew on each call. The pointers
    // are not owned, so a test asks again after dismissing one.
    std::vector<GuidePicLayer*> pictures() const
    {
        std::vector<GuidePicLayer*> out;
        for (eng::Node* child : main->children()) {
            if (auto* p = dynamic_cast<GuidePicLayer*>(child)) out.push_back(p);
        }
        return out;
    }
    /// The picture goes on the first touch.
    void dismiss() { h.step(h.tap({160, 240})); }

    eng::test::Harness h;
    eng::test::GameTestEnv env;
    MainGameController* main = nullptr;
};

// Columns: the screen's class and layout, its picture, whether a card
// waits in the refinery when it opens.
struct PictureRow {
    std::string name;
    std::string screen;
    std::string ccbi;
    int picture;
    bool refineryCard;
};

class GrowthScreenPictures : public GrowthPicturesFixture, public ::testing::TestWithParam<PictureRow> {};

TEST_P(GrowthScreenPictures, ShowTheirPictureTheFirstTimeOnly)
{
    const PictureRow& row = GetParam();
    // A list is set for every row, even an empty one, so no row depends on cards that an earlier
    // test left in the shared model.
    eng::List* queue = eng::List::create();
    if (row.refineryCard) queue->push(Card::create());
    UpgradeModel::sharedUpgradeModel()->setRefineryCardList(queue);
    // The book screen shows its picture only with a book listed.
    eng::List* books = eng::List::create();
    books->push(SkillBook::create());
    books->at<SkillBook>(0)->setCnt(1);
    UpgradeModel::sharedUpgradeModel()->setSkillBookList(books);

    switchTo(row.screen, row.ccbi);
    ASSERT_EQ(pictures().size(), 1u);
    // Exactly the row's picture may be visible. A number that has no node in the layout gives null
    // and is passed over.
    for (int n = 1; n <= MainGameController::kGuidePictureCount; ++n) {
        eng::Node* shown = pictures()[0]->pictureNode(n);
        if (shown != nullptr) EXPECT_EQ(shown->isVisible(), n == row.picture) << "picture " << n;
    }
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsGuidePic(row.picture));
    // Seen is saved for the player at once.
    std::string flags;
    // The saved text has one "1 " or "0 " for each picture in order, with a space after the last
    // one too. For picture 8 it is seven times "0 ", then "1 ", then zeros up to the picture
    // count.
    for (int n = 1; n <= MainGameController::kGuidePictureCount; ++n) flags += n == row.picture ? "1 " : "0 ";
    EXPECT_EQ(eng::Settings::shared().getString("GuidePic_p-1"), flags);
    dismiss();
    EXPECT_TRUE(pictures().empty());

    // Going home and back opens the screen a second time; the picture must now stay away.
    main->changeLayerToHome();
    h.advance(kSwitchSeconds);
    switchTo(row.screen, row.ccbi);
    EXPECT_TRUE(pictures().empty());
}

// The extraction screen is listed twice with the same layout. Only the card in the refinery
// decides between picture 10 and picture 11.
INSTANTIATE_TEST_SUITE_P(
    Screens, GrowthScreenPictures,
    ::testing::Values(PictureRow{"evolve", "EvolveMainLayer", "evolveMainLayer.ccbi", 8, false},
                      PictureRow{"evil", "EvilMainLayer", "evilMainLayer.ccbi", 9, false},
                      PictureRow{"extractionNoCard", "SkillExtracMainLayer", "skillExtracMainLayer.ccbi", 10, false},
                      PictureRow{"extractionWithCard", "SkillExtracMainLayer", "skillExtracMainLayer.ccbi", 11, true},
                      PictureRow{"skillBooks", "SkillBookLayer", "skillBookLayer.ccbi", 12, false}),
    eng::test::RowName());

class GrowthPicturesTest : public GrowthPicturesFixture, public ::testing::Test {};

TEST_F(GrowthPicturesTest, TheExtractionScreenHasTwoPicturesEachShownOnce)
{
    UpgradeModel::sharedUpgradeModel()->setRefineryCardList(eng::List::create());
    switchTo("SkillExtracMainLayer", "skillExtracMainLayer.ccbi");
    ASSERT_EQ(pictures().size(), 1u);
    dismiss();

    // With a card it is the other picture, seen for the first time.
    UpgradeModel::sharedUpgradeModel()->getRefineryCardList()->push(Card::create());
    // The card went into the list the model already holds, but the picture is chosen when the
    // screen opens, so the test leaves it and comes back.
    main->changeLayerToHome();
    h.advance(kSwitchSeconds);
    switchTo("SkillExtracMainLayer", "skillExtracMainLayer.ccbi");
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_TRUE(pictures()[0]->pictureNode(SkillExtracMainLayer::kCardPicture)->isVisible());
    dismiss();

    main->changeLayerToHome();
    h.advance(kSwitchSeconds);
    switchTo("SkillExtracMainLayer", "skillExtracMainLayer.ccbi");
    // The card is still in the refinery and both pictures have been seen, so the third opening
    // shows neither.
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsGuidePic(SkillExtracMainLayer::kNoCardPicture));
    EXPECT_TRUE(GuideModel::sharedGuideModel()->getIsGuidePic(SkillExtracMainLayer::kCardPicture));
}

TEST_F(GrowthPicturesTest, APictureSeenInAnEarlierSessionStaysAway)
{
    // Marks picture 8 as seen directly in the model, before the screen has ever been opened in
    // this test.
    GuideModel::sharedGuideModel()->setIsGuidePic(8, true);
    switchTo("EvolveMainLayer", "evolveMainLayer.ccbi");
    // Confirms that the switch took place. Otherwise the missing picture could simply mean that
    // the screen never opened.
    EXPECT_NE(dynamic_cast<EvolveMainLayer*>(main->getCurLayer()), nullptr);
    EXPECT_TRUE(pictures().empty());
}

}  // namespace
