// The equipment part of a role in the state file: a round trip, a role
// saved before equipment was kept, a piece whose wearer has gone, and the
// malformed members that must not be taken.
#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>

#include "EquipSaves.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Decoding checks each wearer against the role's cards, so the card c1 has to be there before the
// equipment is read.
Role roleWithOneCard()
{
    Role role;
    OwnedCard card;
    card.playerCardId = "c1";
    role.cards.push_back(card);
    return role;
}

// Text that is not valid JSON fails the test here, so a typing slip in a case is not mistaken for
// a refusal by the decoder.
Json::Value parse(const std::string& text)
{
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << errors;
    return value;
}

TEST(EquipSaves, ARoleComesBackAsItWasSaved)
{
    Role saved = roleWithOneCard();
    // After the id and the equipment number come star, level, experience and wearer. One piece is
    // worn and one is not, so both forms make the trip.
    saved.equipment.pieces = {OwnedEquip{"e1", 201, 2, 3, 40, "c1"}, OwnedEquip{"e4", 205, 1, 0, 0, ""}};
    saved.equipment.fragments = {OwnedEquipFragments{"f201", 201, 6}};
    // Four made but only two held: the counter must be stored by itself, as it cannot be had from
    // the number of pieces.
    saved.equipment.made = 4;
    Json::Value out(Json::objectValue);
    EquipSaves::encode(saved, out);

    // A new role, so that whatever is found in it afterwards came out of the JSON.
    Role read = roleWithOneCard();
    std::string error;
    ASSERT_TRUE(EquipSaves::decode(out, read, error)) << error;
    ASSERT_EQ(read.equipment.pieces.size(), 2u);
    EXPECT_EQ(read.equipment.pieces[0].id, "e1");
    EXPECT_EQ(read.equipment.pieces[0].star, 2);
    EXPECT_EQ(read.equipment.pieces[0].level, 3);
    EXPECT_EQ(read.equipment.pieces[0].exp, 40);
    EXPECT_EQ(read.equipment.pieces[0].wornBy, "c1");
    EXPECT_EQ(read.equipment.pieces[1].wornBy, "");
    ASSERT_EQ(read.equipment.fragments.size(), 1u);
    EXPECT_EQ(read.equipment.fragments[0].count, 6);
    EXPECT_EQ(read.equipment.made, 4);
}

TEST(EquipSaves, ARoleSavedBeforeHoldsNoEquipment)
{
    Role read = roleWithOneCard();
    std::string error;
    // A missing equipment member is no error; decoding succeeds and leaves the defaults.
    ASSERT_TRUE(EquipSaves::decode(parse(R"({"name": "old"})"), read, error));
    EXPECT_TRUE(read.equipment.pieces.empty());
    EXPECT_TRUE(read.equipment.fragments.empty());
    EXPECT_EQ(read.equipment.made, 0);
}

TEST(EquipSaves, APieceWhoseCardHasGoneIsNoLongerWorn)
{
    Role read = roleWithOneCard();
    std::string error;
    // Card c9 is not among the role's cards. The piece is kept and only its wearer is emptied, so
    // one lost card does not make the whole save unreadable.
    ASSERT_TRUE(EquipSaves::decode(
        parse(R"({"equipment": {"pieces": [["e1", 201, 1, 0, 0, "c9"]], "fragments": [], "made": 1}})"), read, error));
    ASSERT_EQ(read.equipment.pieces.size(), 1u);
    EXPECT_EQ(read.equipment.pieces[0].wornBy, "");
}

struct BadRow {
    std::string name;
    std::string json;
};

class EquipSavesRefuse : public ::testing::TestWithParam<BadRow> {};

// A refusal has to return false, give a reason and leave the role's pieces as they were, so the
// caller never sees part of a list.
TEST_P(EquipSavesRefuse, AMalformedMemberAndKeepsNothing)
{
    Role read = roleWithOneCard();
    std::string error;
    EXPECT_FALSE(EquipSaves::decode(parse(GetParam().json), read, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(read.equipment.pieces.empty()) << "a half-read part is not kept";
}

// The short piece lacks its sixth value, the wearer. The last row matters most for keeping
// nothing: its piece is well formed and only the fragment count of 0 is wrong, so a decoder that
// stored pieces as it went would leave one behind.
INSTANTIATE_TEST_SUITE_P(
    Members, EquipSavesRefuse,
    ::testing::Values(BadRow{"notAnObject", R"({"equipment": 3})"},
                      BadRow{"noMade", R"({"equipment": {"pieces": [], "fragments": []}})"},
                      BadRow{"negativeMade", R"({"equipment": {"pieces": [], "fragments": [], "made": -1}})"},
                      BadRow{"shortPiece",
                             R"({"equipment": {"pieces": [["e1", 201, 1, 0, 0]], "fragments": [], "made": 1}})"},
                      BadRow{"emptyKind", R"({"equipment": {"pieces": [["e1", 201, 1, 0, 0, ""]],
                             "fragments": [["f201", 201, 0]], "made": 1}})"}),
    eng::test::RowName());

}  // namespace
}  // namespace devserver::test
