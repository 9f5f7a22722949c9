// The deputies a role's cards hold, through the state file: what a restart
// gets back, and saved deputies that must not be taken.
#include <gtest/gtest.h>

#include <string>

#include "StateFile.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Builds a world with one role whose first card holds two deputies, and sends it through the state
// file's encoder and decoder. One test expects the same deputies back; the table damages the
// encoded text first and expects a refusal with a reason. The cards get the ids c1, c2 and c3 in
// the order they are made, and the deputies are listed as c3, c2 so that sorting them would be
// noticed.
World worldWithDeputies()
{
    World world;
    Account& account = world.account(0, "02:00:00:00:00:61");
    Role role;
    role.playerId = world.newPlayerId();
    role.name = "Hero";
    for (int cardId : {1001, 1015, 1016}) {
        OwnedCard card;
        card.playerCardId = world.newPlayerCardId();
        card.cardId = cardId;
        role.cards.push_back(card);
    }
    role.deputies["c1"] = {"c3", "c2"};
    account.role = role;
    return world;
}

TEST(DeputySaves, TheDeputiesComeBackInTheirOrderAndACardWithoutAnyWritesNone)
{
    const std::string text = StateFile::encode(worldWithDeputies());
    // The first and the last match being the same place means that the key is not written a second
    // time for c2 or c3.
    EXPECT_EQ(text.find("\"deputies\""), text.rfind("\"deputies\"")) << "only the card that holds deputies";
    std::string why;
    std::optional<World> back = StateFile::decode(text, &why);
    ASSERT_TRUE(back) << why;
    const Role& role = *back->findByUserId("u1")->role;
    EXPECT_EQ(role.deputies.at("c1"), (std::vector<std::string>{"c3", "c2"}));
    EXPECT_EQ(role.deputies.count("c2"), 0u);
    // Encoding the decoded world must give the same text, so nothing else is lost or added on the
    // way.
    EXPECT_EQ(StateFile::encode(*back), text);
}

struct BadDeputies {
    const char* name;
    const char* from;
    const char* to;
    const char* why;
};

class BadDeputySaves : public ::testing::TestWithParam<BadDeputies> {};

TEST_P(BadDeputySaves, AreRefused)
{
    std::string text = StateFile::encode(worldWithDeputies());
    // Only the first match is edited, so the searched text must occur in the deputies before it
    // occurs elsewhere.
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::string why;
    EXPECT_FALSE(StateFile::decode(text, &why));
    EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
}

// The first row turns the list into c3, c9, c2, one more than a card may hold. The last row puts
// an empty object under the key and moves the old list to the key x, which keeps the text valid
// JSON, so the refusal comes from the type.
INSTANTIATE_TEST_SUITE_P(Load, BadDeputySaves,
                         ::testing::Values(BadDeputies{"threeDeputies", "\"c3\",", "\"c3\", \"c9\",", "too many"},
                                           BadDeputies{"aNumber", "\"c3\",", "3,", "not a string"},
                                           BadDeputies{"anObject", "\"deputies\" : ", "\"deputies\" : {}, \"x\" : ",
                                                       "\"deputies\" has the wrong type"}),
                         eng::test::RowName());

}  // namespace
}  // namespace devserver::test
