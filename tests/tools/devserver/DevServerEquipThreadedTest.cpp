// The equipment commands against the real development server on loopback
// with veteran roles: the pieces and fragments the role starts with, the
// card record carrying what a card wears, and each command's refusal and
// success in exact bytes, then the equipment kept over a restart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EquipService.h"
#include "GameService.h"
#include "RawClient.h"
#include "ServerFixture.h"
#include "ServiceFixture.h"
#include "net/Command.h"
#include "support/game/Body.h"

namespace devserver::test {
namespace {

using eng::test::Body;

/// An equipment record as the server writes it.
std::string piece(const std::string& id, int equipId, int star, bool worn)
{
    // The id comes first, then the kind and the star, and the last byte is 1 only for a worn
    // piece. Tests join these records behind an i16 count to form a whole list.
    return Body().str(id).i32(equipId).i32(star).i32(0).i32(0).u8(worn ? 1 : 0);
}

/// A fragment record as the server writes it.
std::string fragments(int equipId, const std::string& name, int count)
{
    // The record's id is derived from the kind: 201 gives "f201", the same id the exchange command
    // takes.
    return Body()
        .str("f" + std::to_string(equipId))
        .i32(equipId)
        .str(name)
        .str(EquipService::kFragmentDesc)
        .i32(count)
        .i32(EquipService::kFragmentsPerPiece);
}

// Keeps one veteran role and one connection per test and compares raw frames, so a changed field
// order or width fails here even if a lenient reader would accept it.
class EquipOnLoopback : public ServerFixture {
protected:
    void SetUp() override
    {
        DevServerConfig c = config();
        c.veteran = true;
        ASSERT_TRUE(startServer(std::move(c)));
        client = enterGame("02:00:00:00:00:71", true);
    }

    /// Every frame up to and including the first `until` after sending
    /// `command` with `body` after the player id.
    std::vector<WireFrame> ask(short command, const std::string& body, short until)
    {
        // The player id is put in front here and in one(), so callers pass only what follows it.
        client->sendFrame(command, Body().str("p1").raw(body));
        std::vector<WireFrame> frames;
        for (;;) {
            std::optional<WireFrame> frame = client->readFrame();
            // A closed or silent connection ends the loop with the frames read so far; callers
            // notice the shortfall by comparing commands or size.
            if (!frame) break;
            frames.push_back(*frame);
            if (frame->command == until) break;
        }
        return frames;
    }
    /// The single frame answering `command`.
    WireFrame one(short command, const std::string& body = std::string())
    {
        // The comma operator finishes the send before the read starts. Only the next frame is
        // taken, so a push following the answer stays queued and would be mistaken for the answer
        // to the next call; commands that push are sent through ask() instead when more requests
        // follow.
        std::optional<WireFrame> frame = (client->sendFrame(command, Body().str("p1").raw(body)), client->readFrame());
        // Command -1 equals no expected frame, so a missing answer fails the comparison instead of
        // dereferencing an empty optional.
        return frame ? *frame : WireFrame{-1, std::string()};
    }

    std::unique_ptr<RawClient> client;
};

TEST_F(EquipOnLoopback, TheVeteranStartsWithThreePiecesOneWornAndTwoFragmentKinds)
{
    EXPECT_EQ(one(kCmdEquipList), (WireFrame{kCmdEquipList, Body()
                                                                .i16(3)
                                                                .raw(piece("e1", 201, 1, false))
                                                                .raw(piece("e2", 203, 1, true))
                                                                .raw(piece("e3", 205, 1, false))}));
    EXPECT_EQ(
        one(kCmdEquipSplitList),
        (WireFrame{kCmdEquipSplitList,
                   Body().i16(2).raw(fragments(201, "Green Dragon Blade", 6)).raw(fragments(204, "Jade Seal", 3))}));
    // The first card of the group wears the armour, and only it.
    WireFrame cards = one(kCmdCardList);
    ASSERT_EQ(cards.command, kCmdCardList);
    // The pattern includes the count of 1, so it matches a card wearing exactly this piece and
    // nothing else.
    const std::string worn = Body().i16(1).raw(piece("e2", 203, 1, true));
    const std::size_t at = cards.body.find(worn);
    ASSERT_NE(at, std::string::npos);
    // Searching again from one byte further on shows that no second card carries the same record.
    EXPECT_EQ(cards.body.find(worn, at + 1), std::string::npos);
    // The match lies after "c1" and before "c2", which places it inside the first card's record.
    EXPECT_LT(cards.body.find(std::string(Body().str("c1"))), at);
    EXPECT_GT(cards.body.find(std::string(Body().str("c2"))), at);
}

// One refused command: `name` becomes the test's suffix, `body` leaves out the player id, and
// `why` is the exact alert text expected.
struct Refusal {
    const char* name;
    short command;
    std::string body;
    const char* why;
};

class EquipRefusals : public EquipOnLoopback, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EquipRefusals, AlertAndChangeNothing)
{
    // Both lists are captured first, because a refused command must leave pieces and fragments
    // byte for byte as they were.
    const WireFrame before = one(kCmdEquipList);
    const WireFrame fragmentsBefore = one(kCmdEquipSplitList);
    EXPECT_EQ(one(GetParam().command, GetParam().body), alert(GetParam().why));
    EXPECT_EQ(one(kCmdEquipList), before);
    EXPECT_EQ(one(kCmdEquipSplitList), fragmentsBefore);
}

// The rows depend on the starting stock: e2 is the worn piece, e3 is of kind 205, which has no
// fragments, and f204 holds 3 where an exchange takes 5. Changing what a veteran starts with can
// turn a refusal into a success.
INSTANTIATE_TEST_SUITE_P(
    EachCommand, EquipRefusals,
    ::testing::Values(Refusal{"SellWorn", kCmdEquipSell, Body().i16(1).str("e2"), EquipService::kWornPiece},
                      Refusal{"SellTwo", kCmdEquipSell, Body().i16(2).str("e1"), EquipService::kOneAtATime},
                      Refusal{"SellUnknown", kCmdEquipSell, Body().i16(1).str("e9"), EquipService::kNoSuchPiece},
                      Refusal{"StarUpTooFew", kCmdEquipStarUp, Body().str("e3"), EquipService::kTooFewFragments},
                      Refusal{"ExchangeTooFew", kCmdEquipExchange, Body().str("f204"), EquipService::kTooFewFragments},
                      Refusal{"ExchangeUnknown", kCmdEquipExchange, Body().str("f9"), EquipService::kNoSuchFragments},
                      Refusal{"OffUnworn", kCmdEquipOff, Body().str("e1"), EquipService::kNotWorn},
                      Refusal{"OnUnknownCard", kCmdEquipOn, Body().str("c99").str("e1"), EquipService::kNoSuchCard},
                      Refusal{"OnUnknownPiece", kCmdEquipOn, Body().str("c1").str("e9"), EquipService::kNoSuchPiece}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(EquipOnLoopback, SellingPaysThePriceAndPushesTheAssets)
{
    // A sale sends two frames, so reading runs on to the asset push.
    std::vector<WireFrame> frames = ask(kCmdEquipSell, Body().i16(1).str("e3"), kCmdPlayerAsset);
    ASSERT_EQ(commands(frames), (std::vector<short>{kCmdEquipSell, kCmdPlayerAsset}));
    EXPECT_EQ(frames[0].body, std::string(Body().u8(1).i32(2500)));
    // The balance is searched for anywhere in the push, which leaves this test independent of the
    // other asset fields.
    EXPECT_NE(frames[1].body.find(std::string(Body().i32(GameService::kVeteranSilver + 2500))), std::string::npos);
    EXPECT_EQ(one(kCmdEquipList),
              (WireFrame{kCmdEquipList, Body().i16(2).raw(piece("e1", 201, 1, false)).raw(piece("e2", 203, 1, true))}));
}

TEST_F(EquipOnLoopback, StarUpSpendsTheNextStarsFragmentsOfTheKind)
{
    // Star 2 needs four of the six blade fragments.
    EXPECT_EQ(one(kCmdEquipStarUp, Body().str("e1")), (WireFrame{kCmdEquipStarUp, Body().u8(1)}));
    // Skips the two-byte count and compares the first record alone: e1 now has star 2 and is still
    // unworn.
    EXPECT_EQ(one(kCmdEquipList).body.substr(2, piece("e1", 201, 2, false).size()), piece("e1", 201, 2, false));
    EXPECT_EQ(
        one(kCmdEquipSplitList),
        (WireFrame{kCmdEquipSplitList,
                   Body().i16(2).raw(fragments(201, "Green Dragon Blade", 2)).raw(fragments(204, "Jade Seal", 3))}));
    // Star 3 needs six: two are left.
    EXPECT_EQ(one(kCmdEquipStarUp, Body().str("e1")), alert(EquipService::kTooFewFragments));
}

TEST_F(EquipOnLoopback, AnExchangeMakesANewPieceAndAUsedUpKindLeaves)
{
    // An exchange costs five fragments: six of kind 201 become one. The new piece is numbered
    // after e3, hence e4, and starts at star 1.
    EXPECT_EQ(one(kCmdEquipExchange, Body().str("f201")), (WireFrame{kCmdEquipExchange, Body().u8(1)}));
    WireFrame list = one(kCmdEquipList);
    EXPECT_EQ(list.body.substr(0, 2), std::string(Body().i16(4)));
    EXPECT_NE(list.body.find(piece("e4", 201, 1, false)), std::string::npos);
    EXPECT_EQ(
        one(kCmdEquipSplitList),
        (WireFrame{kCmdEquipSplitList,
                   Body().i16(2).raw(fragments(201, "Green Dragon Blade", 1)).raw(fragments(204, "Jade Seal", 3))}));
    // Raising the new blade to star 2 would need four: one is left.
    EXPECT_EQ(one(kCmdEquipStarUp, Body().str("e4")), alert(EquipService::kTooFewFragments));
}

TEST_F(EquipOnLoopback, PuttingOnReplacesThePieceOfTheSameTypeAndTakingOffFreesIt)
{
    // The second card takes the first card's armour: the first wears nothing.
    EXPECT_EQ(one(kCmdEquipOn, Body().str("c2").str("e2")), (WireFrame{kCmdEquipOn, Body().u8(1)}));
    // A weapon and a mount go on the second card beside it.
    EXPECT_EQ(one(kCmdEquipOn, Body().str("c2").str("e1")), (WireFrame{kCmdEquipOn, Body().u8(1)}));
    // Makes e4, a second piece of kind 201, so that the next command has a weapon to displace e1
    // with.
    EXPECT_EQ(one(kCmdEquipExchange, Body().str("f201")), (WireFrame{kCmdEquipExchange, Body().u8(1)}));
    // A second weapon replaces the first.
    EXPECT_EQ(one(kCmdEquipOn, Body().str("c2").str("e4")), (WireFrame{kCmdEquipOn, Body().u8(1)}));
    // Only the weapon changed hands: e1 is back to unworn, while e2, of another type, stays on
    // beside e4.
    EXPECT_EQ(one(kCmdEquipList), (WireFrame{kCmdEquipList, Body()
                                                                .i16(4)
                                                                .raw(piece("e1", 201, 1, false))
                                                                .raw(piece("e2", 203, 1, true))
                                                                .raw(piece("e3", 205, 1, false))
                                                                .raw(piece("e4", 201, 1, true))}));
    WireFrame cards = one(kCmdCardList);
    const std::string secondWears = Body().i16(2).raw(piece("e2", 203, 1, true)).raw(piece("e4", 201, 1, true));
    EXPECT_NE(cards.body.find(secondWears), std::string::npos);

    // Selling e2 is refused while it is worn, so the sale that follows succeeds only if taking it
    // off really freed it.
    EXPECT_EQ(one(kCmdEquipOff, Body().str("e2")), (WireFrame{kCmdEquipOff, Body().u8(1)}));
    // The asset push of this sale is left unread, which does no harm as the last step of the test.
    EXPECT_EQ(one(kCmdEquipSell, Body().i16(1).str("e2")).command, kCmdEquipSell);
}

TEST_F(EquipOnLoopback, TheEquipmentOutlivesARestart)
{
    ASSERT_EQ(one(kCmdEquipOn, Body().str("c3").str("e1")).command, kCmdEquipOn);
    // Two frames means that the push was consumed too, so the next read gets the equipment list.
    ASSERT_EQ(ask(kCmdEquipSell, Body().i16(1).str("e3"), kCmdPlayerAsset).size(), 2u);
    const WireFrame pieces = one(kCmdEquipList);
    const WireFrame kinds = one(kCmdEquipSplitList);
    // The old connection is dropped before the server behind it is replaced.
    client.reset();
    DevServerConfig c = config();
    c.veteran = true;
    ASSERT_TRUE(startServer(std::move(c)));
    // The same device enters without creating a role, so what is listed next can only come from
    // the saved state.
    client = enterGame("02:00:00:00:00:71", false);
    EXPECT_EQ(one(kCmdEquipList), pieces);
    EXPECT_EQ(one(kCmdEquipSplitList), kinds);
    // The numbering goes on after the sold piece: no id is given twice.
    ASSERT_EQ(one(kCmdEquipExchange, Body().str("f201")).command, kCmdEquipExchange);
    // With e3 sold, numbering by list size or by the first gap would hand out e3 again; e4 shows
    // that the counter itself was kept.
    EXPECT_NE(one(kCmdEquipList).body.find(piece("e4", 201, 1, false)), std::string::npos);
}

}  // namespace
}  // namespace devserver::test
