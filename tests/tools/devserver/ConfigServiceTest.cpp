// The development server's reinforcement (105) and card catalogue (108):
// what each answers, what it keeps, and the catalogue in the state file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ConfigService.h"
#include "GameService.h"
#include "ServiceFixture.h"
#include "StateFile.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"

namespace devserver::test {
namespace {

using eng::test::Body;

// A new role owns c1 (card 1001, the reinforcement), c2 (1015) and c3
// (1016), all three in group 1.
class ReinforceAndCatalogue : public ServiceFixture {
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        pid = roleFor("02:00:00:00:00:41", "Lender");
        ASSERT_EQ(pid, "p1");
    }
    void TearDown() override { eng::test::resetGameSingletons(); }

    Role& role() { return *world.findByPlayerId(pid)->role; }
    std::string give(int cardId)
    {
        OwnedCard card;
        card.playerCardId = world.newPlayerCardId();
        card.cardId = cardId;
        card.createTime = kNow;
        role().cards.push_back(card);
        return card.playerCardId;
    }
    static std::string catalogue(const std::vector<int>& ids)
    {
        Body body;
        body.i16(static_cast<short>(ids.size()));
        for (int id : ids) body.i32(id);
        return body;
    }

    std::string pid;
};

TEST_F(ReinforceAndCatalogue, AnOwnedCardBecomesTheReinforcementAndIsSaved)
{
    const int savesBefore = saves;
    EXPECT_EQ(send(105, Body().str(pid).str("c2")), (std::vector<WireFrame>{WireFrame{105, Body().u8(1)}}));
    EXPECT_EQ(role().reinforceCardId, "c2");
    EXPECT_EQ(saves, savesBefore + 1);
    std::optional<World> back = StateFile::decode(saved, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->findByPlayerId(pid)->role->reinforceCardId, "c2");
    // The same card again is still a success; nothing new to save.
    EXPECT_EQ(send(105, Body().str(pid).str("c2")), (std::vector<WireFrame>{WireFrame{105, Body().u8(1)}}));
    EXPECT_EQ(saves, savesBefore + 1);
}

TEST_F(ReinforceAndCatalogue, ACardTheRoleDoesNotOwnIsRefusedWithZero)
{
    EXPECT_EQ(send(105, Body().str(pid).str("c99")), (std::vector<WireFrame>{WireFrame{105, Body().u8(0)}}));
    EXPECT_EQ(role().reinforceCardId, "c1");
    // No card id at all: the body cannot be read, the alert says nothing.
    EXPECT_EQ(commands(send(105, Body().str(pid))), (std::vector<short>{9000}));
    EXPECT_EQ(role().reinforceCardId, "c1");
}

TEST_F(ReinforceAndCatalogue, TheCatalogueListsEveryCardTheRoleHasOwnedOnceAscending)
{
    EXPECT_EQ(send(108, Body().str(pid)), (std::vector<WireFrame>{WireFrame{108, catalogue({1001, 1015, 1016})}}));
    const std::string spare = give(1017);
    give(1015);
    // Sold: gone from the cards, kept in the catalogue.
    ASSERT_EQ(commands(send(107, Body().str(pid).i16(1).str(spare))).front(), 107);
    EXPECT_EQ(role().findCard(spare), nullptr);
    EXPECT_EQ(send(108, Body().str(pid)),
              (std::vector<WireFrame>{WireFrame{108, catalogue({1001, 1015, 1016, 1017})}}));
    std::optional<World> back = StateFile::decode(saved, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->findByPlayerId(pid)->role->bookCardIds, (std::set<int>{1001, 1015, 1016, 1017}));
}

TEST_F(ReinforceAndCatalogue, AStateFileWrittenBeforeTheCatalogueStillLoads)
{
    role().bookCardIds = {1001, 1019};
    std::string text = StateFile::encode(world);
    std::optional<World> back = StateFile::decode(text, nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->findByPlayerId(pid)->role->bookCardIds, (std::set<int>{1001, 1019}));

    const std::string member = "\"bookCardIds\" : ";
    const std::size_t at = text.find(member);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, member.size(), "\"formerly\" : ");
    std::string why;
    back = StateFile::decode(text, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_TRUE(back->findByPlayerId(pid)->role->bookCardIds.empty());
    // Its cards still make the catalogue.
    service.emplace(
        *back, *data, [](const World&) { return true; }, [this] { return now; }, 7u);
    send(2, deviceLogin("02:00:00:00:00:41"));
    EXPECT_EQ(send(108, Body().str(pid)), (std::vector<WireFrame>{WireFrame{108, catalogue({1001, 1015, 1016})}}));
}

}  // namespace
}  // namespace devserver::test
