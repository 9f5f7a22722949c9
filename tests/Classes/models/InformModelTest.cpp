/*
 * Checks that notices are queued in order of arrival and belong to the shared model, which each
 * test purges before draining the pool so that the next one starts with an empty queue.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Object.h"
#include "models/Inform.h"
#include "models/InformModel.h"

namespace {

// Three equal notices stay three entries, so with the trophy the queue holds four. A null
// description is stored as an empty text, which lets readers call str() unchecked.
TEST(InformModelTest, NoticesQueueInArrivalOrderWithoutLimitOrMerging)
{
    InformModel* model = InformModel::sharedInformModel();
    for (int i = 0; i < 3; ++i) {
        model->addInform(eng::Text::create("Level up!"), eng::Text::create("You reached level 5."), 6);
    }
    model->addInform(eng::Text::create("New trophy"), nullptr, 7);
    eng::List* queue = model->getInformList();
    ASSERT_EQ(queue->size(), 4u);
    EXPECT_EQ(queue->at<Inform>(0)->getType(), 6);
    EXPECT_EQ(queue->at<Inform>(3)->getTitle()->str(), "New trophy");
    EXPECT_EQ(queue->at<Inform>(3)->getDesc()->str(), "");
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
}

TEST(InformModelTest, ReleasingTheModelDropsEveryNoticeAndTheNextOneIsEmpty)
{
    InformModel* model = InformModel::sharedInformModel();
    model->addInform(eng::Text::create("a"), eng::Text::create("b"), 5);
    // A weak reference does not keep the notice alive, so it turns null once the model's list was
    // the last holder and the pool is drained.
    eng::WeakRef<eng::Object> first(model->getInformList()->at(0));
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_TRUE(InformModel::sharedInformModel()->getInformList()->empty());
    InformModel::purgeInformModel();
    eng::AutoreleasePool::shared().drain();
}

TEST(InformTest, ANewNoticeHasTwoEmptyTexts)
{
    Inform* inform = Inform::create();
    EXPECT_EQ(inform->getTitle()->str(), "");
    EXPECT_EQ(inform->getDesc()->str(), "");
    EXPECT_EQ(inform->getType(), 0);
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
