/*
 * Checks how card groups are filled from serialized records and how a save answer changes the
 * role's groups. The parsing tests build a byte body, hand it to a fresh group and compare the
 * resulting card ids. The saving tests file groups with the role, put the edited cards in the
 * shared group model, then post a save command whose one-byte body is 1 for success or 0 for
 * failure. Both kinds rely on the fixture having made its player the session role first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/scene/SceneRunner.h"
#include "models/Card.h"
#include "models/CardGroup.h"
#include "models/CardGroupModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/MainMenuController.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"

namespace {

using eng::test::Body;

eng::Text* text(const std::string& bytes)
{
    return eng::Text::create(bytes);
}

// Keeps list order, so comparing the result checks the order of the cards as well as which ones
// are present. The cast is unchecked: the list must hold only cards whose id is set.
std::vector<std::string> idsOf(eng::List* cards)
{
    std::vector<std::string> ids;
    for (eng::Object* c : *cards) ids.push_back(static_cast<Card*>(c)->getPlayerCardId()->str());
    return ids;
}

// Only the id varies between cards, so any difference in how the tests see them comes from the id
// text.
std::string battleCard(const std::string& id)
{
    return Body().str(id).i32(1001).i32(1).i32(0).i32(10).i32(20).i16(0).i16(0).u8(0);
}

// The session role holds cards "a" to "d".
class CardGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        role = Player::create();
        for (const char* id : {"a", "b", "c", "d"}) {
            Card* c = Card::create();
            c->setPlayerCardId(eng::Text::create(id));
            role->addCard(c);
        }
        // A group record is parsed from its body alone, so the role has to be reachable through
        // the shared model before any test parses one.
        MainGameModel::sharedMainGameModel()->setPlayer(role);
    }
    Card* cardOf(const char* id) { return role->getCardDict()->get<Card>(id); }
    // Group `id` with these cards, filed in the role's dictionary.
    CardGroup* group(int id, const std::vector<const char*>& ids)
    {
        CardGroup* g = CardGroup::create();
        g->setCardGroupId(id);
        // Pushes the role's own card objects, not copies, so a lock flag read through cardOf() is
        // the one on the card in the group.
        for (const char* c : ids) g->getCardList()->push(cardOf(c));
        role->getCardGroupDict()->set(id, g);
        return g;
    }

    eng::test::GameSession game;
    Player* role = nullptr;
};

TEST_F(CardGroupTest, TheGroupRecordTakesTheRolesCardsAndSkipsUnknownIds)
{
    CardGroup* g = CardGroup::create();
    // This leftover card must be gone after parsing, which shows that the record replaces the list
    // instead of adding to it.
    g->getCardList()->push(Card::create());
    eng::Text* body = text(eng::test::groupRecord(3, {"c", "zz", "a"}));
    EXPECT_TRUE(g->initWithData(body));
    // Parsing consumes the text it is given, so a fully read record leaves nothing behind.
    EXPECT_TRUE(body->empty());
    EXPECT_EQ(g->getCardGroupId(), 3);
    EXPECT_EQ(idsOf(g->getCardList()), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(g->getCardList()->at(0), cardOf("c"));
    EXPECT_TRUE(g->checkCardInGroup(cardOf("a")));
    EXPECT_FALSE(g->checkCardInGroup(cardOf("b")));
}

TEST_F(CardGroupTest, AShortGroupRecordKeepsTheCardsReadSoFar)
{
    CardGroup* g = CardGroup::create();
    const std::string full = eng::test::groupRecord(3, {"a", "b"});
    // With the last byte cut off, "b" cannot be completed: the call returns false, yet "a" stays
    // in the list.
    EXPECT_FALSE(g->initWithData(text(full.substr(0, full.size() - 1))));
    EXPECT_EQ(idsOf(g->getCardList()), (std::vector<std::string>{"a"}));
}

TEST_F(CardGroupTest, BattleGroupTypesItsReinforcementCards)
{
    CardGroup* g = CardGroup::create();
    Body b;
    // Group id 2, then a count of 1 with its card, then a count of 2 with the reinforcements. The
    // "n-" card comes out as kGameReinforce and the "p-" card as kPlayerReinforce.
    b.i32(2).i16(1).raw(battleCard("m1")).i16(2).raw(battleCard("n-07")).raw(battleCard("p-9"));
    EXPECT_TRUE(g->initWithBattleData(text(b)));
    EXPECT_EQ(g->getCardGroupId(), 2);
    EXPECT_EQ(idsOf(g->getCardList()), (std::vector<std::string>{"m1"}));
    ASSERT_EQ(g->getReinforceCardList()->size(), 2u);
    EXPECT_EQ(g->getReinforceCardList()->at<Card>(0)->getCardType(), Card::kGameReinforce);
    EXPECT_EQ(g->getReinforceCardList()->at<Card>(1)->getCardType(), Card::kPlayerReinforce);
    EXPECT_EQ(g->getPlayerReinforceCard(), g->getReinforceCardList()->at(1));
}

TEST_F(CardGroupTest, ABattleGroupWithoutARolesCardReportsNone)
{
    CardGroup* g = CardGroup::create();
    // Sets a player reinforcement first, so the null after the next record proves that the old one
    // was cleared.
    EXPECT_TRUE(g->initWithBattleData(text(Body().i32(2).i16(0).i16(1).raw(battleCard("p-1")))));
    ASSERT_NE(g->getPlayerReinforceCard(), nullptr);
    EXPECT_TRUE(g->initWithBattleData(text(Body().i32(2).i16(0).i16(0))));
    EXPECT_EQ(g->getPlayerReinforceCard(), nullptr);
    // Sets it again, because the second case differs: the list is not empty but holds only an "n-"
    // card.
    EXPECT_TRUE(g->initWithBattleData(text(Body().i32(2).i16(0).i16(1).raw(battleCard("p-1")))));
    EXPECT_TRUE(g->initWithBattleData(text(Body().i32(2).i16(0).i16(1).raw(battleCard("n-1")))));
    EXPECT_EQ(g->getPlayerReinforceCard(), nullptr);
}

TEST_F(CardGroupTest, SavingMovesTheCardsAndRefreshesTheirLocks)
{
    group(1, {"a"});
    CardGroup* two = group(2, {"a", "c"});
    role->setCurCardGroupId(2);
    // The current group starts as the object for group 9 although the current id is 2, so finding
    // group 2 there afterwards shows that the save replaced it.
    role->setCardGroup(group(9, {}));
    for (const char* id : {"a", "c"}) cardOf(id)->setIsLock(true);
    CardGroupModel* model = CardGroupModel::sharedCardGroupModel();
    model->setCurCardGroupId(2);
    model->getCurGroupCardList()->push(cardOf("a"));
    model->getCurGroupCardList()->push(cardOf("b"));
    // Group 2 goes from {a, c} to {a, b}: "b" becomes locked, "a" stays locked, and "c", now in no
    // group, is unlocked.
    eng::Notifications::shared().post(commandName(kCmdSaveCardGroup), text(Body().u8(1)));
    EXPECT_EQ(idsOf(two->getCardList()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(cardOf("a")->getIsLock());
    EXPECT_TRUE(cardOf("b")->getIsLock());
    EXPECT_FALSE(cardOf("c")->getIsLock());
    EXPECT_EQ(role->getCardGroup(), two);
    EXPECT_TRUE(game.harness().posts().back().name == kPostCardGroupSaved);
}

TEST_F(CardGroupTest, SavingAnotherGroupLeavesTheCurrentGroup)
{
    CardGroup* current = group(1, {"a"});
    group(2, {});
    role->setCurCardGroupId(1);
    role->setCardGroup(current);
    CardGroupModel* model = CardGroupModel::sharedCardGroupModel();
    // The edited group is 2 while the role's current one is 1, so the save must lock "d" without
    // switching the current group.
    model->setCurCardGroupId(2);
    model->getCurGroupCardList()->push(cardOf("d"));
    eng::Notifications::shared().post(commandName(kCmdSaveCardGroup), text(Body().u8(1)));
    EXPECT_EQ(role->getCardGroup(), current);
    EXPECT_TRUE(cardOf("d")->getIsLock());
}

TEST_F(CardGroupTest, ASaveThatFailedChangesNothingAndTellsThePlayer)
{
    // The alert is looked up on the running scene, so one has to be started before the failure is
    // posted.
    eng::SceneRunner::shared().start(MainMenuController::create());
    CardGroup* two = group(2, {"c"});
    cardOf("c")->setIsLock(true);
    CardGroupModel* model = CardGroupModel::sharedCardGroupModel();
    model->setCurCardGroupId(2);
    model->getCurGroupCardList()->push(cardOf("a"));
    eng::Notifications::shared().post(commandName(kCmdSaveCardGroup), text(Body().u8(0)));
    EXPECT_EQ(idsOf(two->getCardList()), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(cardOf("c")->getIsLock());
    EXPECT_FALSE(cardOf("a")->getIsLock());
    EXPECT_FALSE(eng::Notifications::shared().wasPosted(kPostCardGroupSaved));
    auto* alert = dynamic_cast<AlertBoxLayer*>(eng::SceneRunner::shared().runningScene()->childByTag(1001));
    // The cast gives null if the child is absent or of another type, so the test stops here before
    // reading its text.
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->infoText(), "The card group could not be saved. Please try again.");
}

TEST_F(CardGroupTest, ASaveForAGroupTheRoleLacksChangesNothing)
{
    CardGroupModel* model = CardGroupModel::sharedCardGroupModel();
    // No group 5 was filed with the role, so even a success answer must neither lock "a" nor
    // announce a save.
    model->setCurCardGroupId(5);
    model->getCurGroupCardList()->push(cardOf("a"));
    eng::Notifications::shared().post(commandName(kCmdSaveCardGroup), text(Body().u8(1)));
    EXPECT_FALSE(cardOf("a")->getIsLock());
    EXPECT_FALSE(eng::Notifications::shared().wasPosted(kPostCardGroupSaved));
}

TEST_F(CardGroupTest, ANewSessionBuildsAFreshEditor)
{
    // A non-zero id marks the old instance; reading 0 after the purge shows that the state was not
    // carried over.
    CardGroupModel::sharedCardGroupModel()->setCurCardGroupId(4);
    CardGroupModel::purgeCardGroupModel();
    EXPECT_EQ(CardGroupModel::sharedCardGroupModel()->getCurCardGroupId(), 0);
}

}  // namespace
