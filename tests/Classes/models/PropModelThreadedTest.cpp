// The equipment model in a session logged in against the fake game server:
// the equipment (140) and fragment (152) requests each growth-menu entry
// makes, the notification that opens its screen, cut answers, and the
// clean-up of spent fragments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "models/ModelPosts.h"
#include "models/Prop/Equip.h"
#include "models/Prop/EquipSplit.h"
#include "models/PropModel.h"
#include "net/Command.h"
#include "support/StepUntil.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;

std::string equipAnswer(const std::vector<std::string>& ids)
{
    Body b;
    b.i16(static_cast<short>(ids.size()));
    // A piece with a four-character id takes 6 + 16 + 1 = 23 bytes, after the two-byte count; the
    // cut in a later test depends on this size.
    for (const std::string& id : ids) b.str(id).i32(201).i32(1).i32(2).i32(150).u8(0);
    return b;
}

std::string splitAnswer(const std::vector<int>& counts)
{
    Body b;
    b.i16(static_cast<short>(counts.size()));
    int k = 0;
    for (int count : counts)
        b.str("rs-" + std::to_string(++k)).i32(201).str("Shard").str("Makes a blade").i32(count).i32(10);
    return b;
}

// Does not derive from ::testing::Test, so it can be combined with TestWithParam in one suite and
// with Test in the other without a second Test base.
class PropModelFixture {
public:
    void enter() { ASSERT_TRUE(game.enterGame()); }
    static PropModel* model() { return PropModel::sharedPropModel(); }
    // The post log keeps growing, login included. Taking its size before an action lets a test
    // look just at what came afterwards.
    std::size_t mark() { return game.harness().posts().size(); }
    /// The equipment posts ("got65", "got87") since `from`, in order.
    std::vector<std::string> equipPostsSince(std::size_t from)
    {
        std::vector<std::string> names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            if (posts[k].name == kPostEquipList || posts[k].name == kPostEquipSplitList) names.push_back(posts[k].name);
        }
        return names;
    }
    [[nodiscard]] bool waitForPosts(std::size_t from, std::size_t n)
    {
        // Waits for at least n posts, so a surplus post does not fail here; callers compare the
        // exact list afterwards.
        return eng::test::stepUntil(game.harness(), [&] { return equipPostsSince(from).size() >= n; });
    }
    eng::test::GameSession game;
};

// Columns: the entry's type, whether it starts with the equipment list
// (else the fragments), the requests the server sees in order, and the one
// post that opens the entry's screen.
struct EntryRow {
    std::string name;
    int type;
    bool startsWithEquipment;
    std::vector<short> requests;
    std::string post;
};

class PropEntries : public PropModelFixture, public ::testing::TestWithParam<EntryRow> {
protected:
    // An ASSERT inside enter() leaves only that helper. This wrapper turns its failure into one of
    // SetUp, so the test body does not run without a session.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_P(PropEntries, EachEntryFetchesItsListsAndPostsOnceBothAreIn)
{
    const EntryRow& row = GetParam();
    // Both answers are set up before the first request goes out, since the star-up entry sends its
    // second request in reaction to the first answer.
    game.server().answer(kCmdEquipList, equipAnswer({"re-1", "re-2"}));
    game.server().answer(kCmdEquipSplitList, splitAnswer({4, 7}));
    model()->setType(row.type);
    const std::size_t from = mark();
    if (row.startsWithEquipment) {
        model()->equipList();
    } else {
        model()->equipSplitList();
    }
    ASSERT_TRUE(waitForPosts(from, 1));
    EXPECT_EQ(equipPostsSince(from), std::vector<std::string>{row.post});
    // Sentinel: every request sent before the heartbeat has arrived.
    ASSERT_TRUE(game.flushRequests());
    std::vector<short> seen;
    // Requests are gathered command by command, equipment first, and not by arrival, so a row must
    // list them in that order. The star-up test below checks the real sequence.
    for (short command : {kCmdEquipList, kCmdEquipSplitList}) {
        for (const auto& request : game.requestsOf(command)) {
            EXPECT_EQ(request.body, std::string(Body().str("p-1")));
            seen.push_back(command);
        }
    }
    EXPECT_EQ(seen, row.requests);
    EXPECT_EQ(model()->getMyEquipList()->size(), row.startsWithEquipment ? 2u : 0u);
    // Fragments are expected just where the row's last request is for them, so the equipment-only
    // entry must leave that list empty even though an answer was ready.
    EXPECT_EQ(model()->getMyEquipSplitList()->size(), row.requests.back() == kCmdEquipSplitList ? 2u : 0u);
    // Nothing more follows.
    EXPECT_EQ(equipPostsSince(from).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PropEntries,
    ::testing::Values(
        EntryRow{"fragments", PropModel::kTypeFragments, false, {kCmdEquipSplitList}, kPostEquipSplitList},
        EntryRow{"myEquipment", PropModel::kTypeMyEquipment, true, {kCmdEquipList}, kPostEquipList},
        EntryRow{"starUpWaitsForTheFragments",
                 PropModel::kTypeStarUp,
                 true,
                 {kCmdEquipList, kCmdEquipSplitList},
                 kPostEquipList}),
    eng::test::RowName());

class PropModelTest : public PropModelFixture, public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(enter()); }
};

TEST_F(PropModelTest, StarUpSendsTheFragmentRequestBeforeItPosts)
{
    model()->setType(PropModel::kTypeStarUp);
    const std::size_t from = mark();
    model()->equipList();
    ASSERT_TRUE(game.waitForCommand(kCmdEquipList));
    // An empty equipment list still has to trigger the fragment request; otherwise the star-up
    // entry would never post.
    game.server().push(kCmdEquipList, equipAnswer({}));
    ASSERT_TRUE(game.deliver());
    ASSERT_TRUE(game.waitForCommand(kCmdEquipSplitList));
    // The equipment answer is in, but the post is held back until the fragments arrive.
    EXPECT_TRUE(equipPostsSince(from).empty());
    EXPECT_TRUE(model()->getMyEquipList()->empty());
    game.server().push(kCmdEquipSplitList, splitAnswer({1}));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(equipPostsSince(from), std::vector<std::string>{kPostEquipList});
}

TEST_F(PropModelTest, AStrayFragmentAnswerUnderMyEquipmentPostsTheFragmentList)
{
    model()->setType(PropModel::kTypeMyEquipment);
    const std::size_t from = mark();
    // Pushed without a request before it. The fragment answer posts under its own name here,
    // whereas under the star-up type it posts the equipment list.
    game.server().push(kCmdEquipSplitList, splitAnswer({2}));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(equipPostsSince(from), std::vector<std::string>{kPostEquipSplitList});
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdEquipList).empty());
}

TEST_F(PropModelTest, CutAnswersKeepTheRecordsBeforeTheCutAndStillPost)
{
    model()->getMyEquipList()->push(Equip::create());  // replaced by the answer
    std::string equipment = equipAnswer({"re-1", "re-2", "re-3"});
    // Three pieces make 2 + 3 * 23 = 71 bytes, and 41 remain. The first piece ends at byte 25 and
    // the second would end at 48.
    equipment.resize(equipment.size() - 30);  // inside the second piece
    std::string fragments = splitAnswer({3, 4});
    // Takes two bytes from the last int of the second fragment, so that record is incomplete and
    // is dropped whole.
    fragments.resize(fragments.size() - 2);
    model()->setType(PropModel::kTypeMyEquipment);
    const std::size_t from = mark();
    // Cleared here so that the count at the end covers just the two cut answers.
    eng::Log::shared().clear();
    game.server().push(kCmdEquipList, equipment);
    ASSERT_TRUE(game.deliver());
    game.server().push(kCmdEquipSplitList, fragments);
    ASSERT_TRUE(game.deliver());
    ASSERT_EQ(model()->getMyEquipList()->size(), 1u);
    EXPECT_EQ(model()->getMyEquipList()->at<Equip>(0)->getRoleEquipId()->str(), "re-1");
    ASSERT_EQ(model()->getMyEquipSplitList()->size(), 1u);
    EXPECT_EQ(model()->getMyEquipSplitList()->at<EquipSplit>(0)->getRoleEquipSplitId()->str(), "rs-1");
    EXPECT_EQ(equipPostsSince(from), (std::vector<std::string>{kPostEquipList, kPostEquipSplitList}));
    std::size_t cutLines = 0;
    for (const eng::LogLine& line : eng::Log::shared().lines())
        cutLines += line.message.find("PropModel") != std::string::npos;
    EXPECT_EQ(cutLines, 2u);  // one per cut answer
}

TEST_F(PropModelTest, CleaningDropsSpentFragmentsInPlaceAndKeepsTheOrder)
{
    model()->setType(PropModel::kTypeFragments);
    game.server().push(kCmdEquipSplitList, splitAnswer({3, 0, -1, 5}));
    ASSERT_TRUE(game.deliver());
    eng::List* held = model()->getMyEquipSplitList();
    ASSERT_EQ(held->size(), 4u);
    model()->cleanPropSplit();
    // The same list object must survive the clean-up, so a caller that already holds the pointer
    // sees the shortened list.
    EXPECT_EQ(model()->getMyEquipSplitList(), held);
    ASSERT_EQ(held->size(), 2u);
    EXPECT_EQ(held->at<EquipSplit>(0)->getCount(), 3);
    EXPECT_EQ(held->at<EquipSplit>(1)->getCount(), 5);
    // Counts 0 and -1 are both removed, and the survivors keep their ids: the fourth fragment
    // moves to index 1 but is still rs-4.
    EXPECT_EQ(held->at<EquipSplit>(1)->getRoleEquipSplitId()->str(), "rs-4");
}

TEST_F(PropModelTest, AFreshModelStartsEmptyAndHoldsTheCarriedPiece)
{
    // The model is shared, so these checks need a new session to start it without the type, lists
    // or piece left by an earlier test.
    PropModel* first = model();
    EXPECT_EQ(first->getSelectMode(), 0);
    EXPECT_EQ(first->getType(), PropModel::kTypeFragments);
    EXPECT_EQ(first->getCurEquip(), nullptr);
    EXPECT_FALSE(first->getIsForOff());
    Equip* piece = Equip::create();
    first->setCurEquip(piece);
    EXPECT_EQ(first->getCurEquip(), piece);
}

}  // namespace
