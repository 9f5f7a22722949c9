// The growth selection: reset() starts a new one on the role's own cards
// and keeps the skill-book screens' state.
#include <gtest/gtest.h>

#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "support/game/GameSession.h"

namespace {

TEST(UpgradeModelTest, ResetStartsANewSelectionOnTheRolesOwnCards)
{
    eng::test::GameSession game;
    UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
    EXPECT_EQ(model->getCardList(), nullptr);
    EXPECT_EQ(model->getListType(), 1);
    Player* me = MainGameModel::sharedMainGameModel()->getPlayer();
    Card* card = Card::create();
    me->addCard(card);
    model->setHero(card);
    model->getSelectList()->push(card);
    model->getCardList2()->push(card);
    model->setNeedMoney(300);
    model->setHeroLevel(9);
    model->setIsGetAll(true);
    model->setDeifyMaterialType(2);
    model->setRefineType(3);
    model->setListType(4);
    model->setUpdateSkillLearnType(2);

    model->reset();
    EXPECT_EQ(model->getHero(), nullptr);
    EXPECT_TRUE(model->getSelectList()->empty());
    EXPECT_TRUE(model->getCardList2()->empty());
    EXPECT_EQ(model->getNeedMoney(), 0);
    EXPECT_EQ(model->getHeroLevel(), 0);
    EXPECT_FALSE(model->getIsGetAll());
    EXPECT_EQ(model->getDeifyMaterialType(), 0);
    EXPECT_EQ(model->getRefineType(), 0);
    EXPECT_EQ(model->getListType(), 4);
    EXPECT_EQ(model->getUpdateSkillLearnType(), 2);
    // The same array: a card taken from the selection leaves the role too.
    ASSERT_EQ(model->getCardList(), me->getCardList());
    model->getCardList()->removeFirst(card);
    EXPECT_TRUE(me->getCardList()->empty());
}

}  // namespace
