// The shop model's answers: the fragment list (110) keeps the two generic
// fragments as counts; the session values go back at logout.
#include <gtest/gtest.h>

#include "engine/core/Notifications.h"
#include "models/Fragment.h"
#include "models/ModelPosts.h"
#include "models/ShopModel.h"
#include "net/Command.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

std::string fragment(const std::string& id, int fragmentId, int count)
{
    return Body().str(id).i32(fragmentId).str("name").str("desc").i32(count).i32(10).i32(0).i32(0);
}

TEST(ShopModelTest, TheFragmentListKeepsTheGenericFragmentsAsCounts)
{
    eng::test::GameSession game;
    ShopModel* shop = ShopModel::sharedShopModel();
    shop->setCnt5(7);
    eng::Notifications::shared().post(
        commandName(kCmdFragmentList),
        eng::Text::create(
            Body().i16(3).raw(fragment("f1", 1004, 3)).raw(fragment("g4", 10001, 12)).raw(fragment("f2", 1006, 1))));
    ASSERT_EQ(shop->getFragmentList()->size(), 2u);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(0)->getId(), 1004);
    EXPECT_EQ(shop->getFragmentList()->at<Fragment>(1)->getCnt(), 1);
    EXPECT_EQ(shop->getCnt4(), 12);
    EXPECT_EQ(shop->getCnt5(), 7);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted(kPostFragmentList));

    // A new list replaces the old one.
    eng::Notifications::shared().post(commandName(kCmdFragmentList),
                                      eng::Text::create(Body().i16(1).raw(fragment("g5", 10002, 2))));
    EXPECT_TRUE(shop->getFragmentList()->empty());
    EXPECT_EQ(shop->getCnt5(), 2);
}

}  // namespace
