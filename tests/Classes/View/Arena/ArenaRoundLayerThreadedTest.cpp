// The arena's knockout bracket of a session logged in against the fake
// game server: the full bracket (15 and 12 matches), the one that starts
// at the quarter-finals (7), the crosses, the final's score and the
// champion, heads without a picture, which player a head asks for (920)
// under both starts, and the touches that close it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/Arena/ArenaRoundLayer.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/SpriteItem.h"
#include "models/Arena/ArenaBattleInfo.h"
#include "models/ArenaModel.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "tests/Classes/View/Arena/ArenaTouchFloor.h"

namespace {

using eng::test::Body;

/// Picture numbers with a head file: players get 100 + 2 × match (first)
/// and 101 + 2 × match (second).
constexpr int kFirstPicture = 100;
// Lies outside 100 … 129, the numbers SetUp writes files for, so a player given this number has no
// head picture to load.
constexpr int kNoPicture = 999;

// One match before it becomes a model object. `attWins` alone decides the winner, so a test can
// set the scores to 0:0 without changing who goes through.
struct MatchRow {
    int level;
    int attScore;
    int defScore;
    bool attWins;
};

// Ids and pictures both come from the index in the list, so a picture or an asked id tells which
// match and which side a head took. Index 12 gives the ids "a12" and "d12" with the pictures 124
// and 125.
ArenaBattleInfo* match(int index, const MatchRow& row)
{
    ArenaBattleInfo* m = ArenaBattleInfo::create();
    m->setLevelId(row.level);
    m->setAttId(eng::Text::create("a" + std::to_string(index)));
    m->setDefId(eng::Text::create("d" + std::to_string(index)));
    m->setAttPic(kFirstPicture + 2 * index);
    m->setDefPic(kFirstPicture + 2 * index + 1);
    m->setAttEvolveStatus(1);
    m->setDefEvolveStatus(2);
    m->setAttScore(row.attScore);
    m->setDefScore(row.defScore);
    m->setWinnerId(eng::Text::create(row.attWins ? "a" + std::to_string(index) : "d" + std::to_string(index)));
    // Exactly one side is marked as lost, in step with the winner id set above. An undecided match
    // has to be made by changing the object afterwards.
    m->setIsDefLose(row.attWins);
    m->setIsAttLose(!row.attWins);
    return m;
}

/// `first16` round-of-16 matches, then `quarters`, `semis` and `finals`
/// ones; the first player wins each, 2:1 (the final 3:1).
std::vector<MatchRow> knockout(int first16, int quarters, int semis, int finals)
{
    // The rounds must be appended in playing order, because tests address matches by index. The
    // full list has the round of 16 at 0 … 7, the quarter-finals at 8 … 11, the semi-finals at 12
    // and 13 and the final at 14. Started at the quarter-finals, the same rounds stand at 0 … 3, 4
    // … 5 and 6.
    std::vector<MatchRow> rows;
    for (int i = 0; i < first16; ++i) rows.push_back({ArenaBattleInfo::kRoundOf16, 2, 1, true});
    for (int i = 0; i < quarters; ++i) rows.push_back({ArenaBattleInfo::kQuarterFinal, 2, 1, true});
    for (int i = 0; i < semis; ++i) rows.push_back({ArenaBattleInfo::kSemiFinal, 2, 1, true});
    for (int i = 0; i < finals; ++i) rows.push_back({ArenaBattleInfo::kFinal, 3, 1, true});
    return rows;
}

class ArenaRoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests can rely on a
        // logged-in session.
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        // Fifteen matches with two players each need thirty pictures, 100 … 129, which covers the
        // longest list used here.
        for (int p = kFirstPicture; p < kFirstPicture + 30; ++p) {
            folder.writeFile(std::to_string(p) + "_head.png", eng::test::pngBytes(40, 40));
        }
        folder.writeFile("cross.png", eng::test::pngBytes(16, 16));
        // The cross is registered under the frame name the layer uses. The frame store is shared
        // between tests, which is why TearDown takes this entry out again.
        eng::SpriteFrames::shared().add(eng::Frame::create("cross.png", eng::Rect(0, 0, 16, 16)),
                                        ArenaRoundLayer::kCrossFrame);
    }
    void TearDown() override { eng::SpriteFrames::shared().remove(ArenaRoundLayer::kCrossFrame); }

    /// The model holds `rows` (with their round counts); the bracket read
    /// and put on the running scene over a counting floor.
    ArenaRoundLayer* open(const std::vector<MatchRow>& rows)
    {
        // Fills the model completely before the layer is read. The list and the four round counts
        // have to agree: the full bracket gives 8, 4, 2 and 1, the shorter one 0, 4, 2 and 1.
        ArenaModel* arena = ArenaModel::sharedArenaModel();
        eng::List* list = eng::List::create();
        // Indexed directly by a row's level, so the level constants must stay below 5.
        int counts[5] = {};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            list->push(match(static_cast<int>(i), rows[i]));
            ++counts[rows[i].level];
        }
        arena->setRoundTeamList(list);
        arena->setWinNum16(counts[ArenaBattleInfo::kRoundOf16]);
        arena->setWinNum8(counts[ArenaBattleInfo::kQuarterFinal]);
        arena->setWinNum4(counts[ArenaBattleInfo::kSemiFinal]);
        arena->setWinNum2(counts[ArenaBattleInfo::kFinal]);
        return show();
    }

    // Shows whatever the model holds now. Tests that need a changed match call `open` first,
    // detach that bracket, alter the model and then call this. Each call adds a new floor, and
    // `floor` points to the latest one. Null when the layout does not give an ArenaRoundLayer.
    ArenaRoundLayer* show()
    {
        eng::Scene* scene = eng::SceneRunner::shared().runningScene();
        floor = eng::test::ArenaTouchFloor::create();
        scene->add(floor);
        auto* bracket = eng::LayoutReader().readAs<ArenaRoundLayer>("arenaRoundLayer");
        if (bracket == nullptr) return nullptr;
        scene->add(bracket, 974);
        bracket->playAction();
        game.harness().advance(0.2);
        return bracket;
    }

    /// Heads 1 … 23 whose buttons are enabled.
    static std::vector<int> enabledHeads(ArenaRoundLayer* bracket)
    {
        // Heads count from 1, so index 0 of the button array is not looked at.
        std::vector<int> heads;
        for (int k = 1; k <= ArenaRoundLayer::kHeads; ++k) {
            if (bracket->_menuImage[k]->isEnabled()) heads.push_back(k);
        }
        return heads;
    }

    static bool crossed(ArenaRoundLayer* bracket, int head)
    {
        return bracket->_card[head]->childByTag(ArenaRoundLayer::kCrossTag) != nullptr;
    }

    /// The role id the last detail request (920) asked for, after a tap on `head`.
    std::string askedAfterTapOn(ArenaRoundLayer* bracket, int head)
    {
        // The requests are counted before the tap, so an earlier 920 cannot pass for the answer to
        // this one. The text returned on a timeout differs from any detail request, which makes
        // the comparison in the test fail with a readable message.
        const std::size_t before = game.requestsOf(kCmdArenaRoundDetail).size();
        game.harness().step(game.harness().tapNode(bracket->_menuImage[head]));
        if (!game.waitForCommand(kCmdArenaRoundDetail, before + 1)) return "<no request>";
        return game.requestsOf(kCmdArenaRoundDetail).back().body;
    }

    // The body is the asking player's own id followed by the id of the player on the head.
    static std::string detailRequest(const std::string& roleId) { return Body().str("p-1").str(roleId); }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    // Set by `show`; null until a bracket has been opened.
    eng::test::ArenaTouchFloor* floor = nullptr;
};

// Both ends are included: range(1, 3) gives 1, 2, 3.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int k = from; k <= to; ++k) out.push_back(k);
    return out;
}

TEST_F(ArenaRoundTest, AWholeKnockoutFillsEveryHeadAndCrossesTheLosers)
{
    ArenaRoundLayer* bracket = open(knockout(8, 4, 2, 1));
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(enabledHeads(bracket), range(1, 23));
    // The first player of each match stands on the odd head and wins, so the crosses fall on the
    // even ones.
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(crossed(bracket, k), k % 2 == 0) << "head " << k;
    EXPECT_FALSE(crossed(bracket, 17));
    EXPECT_TRUE(crossed(bracket, 18));
    EXPECT_TRUE(crossed(bracket, 22));
    EXPECT_FALSE(crossed(bracket, 23));
    EXPECT_EQ(bracket->_card[3]->frameName(), "102_head.png");
    // Heads 17 … 20 take the semi-finalists, matches 12 and 13 of the full list, so head 17 shows
    // 100 + 2 × 12 = 124. The champion comes from match 14: 100 + 2 × 14 = 128.
    EXPECT_EQ(bracket->_card[17]->frameName(), "124_head.png");  // semi-final 12's first player
    EXPECT_EQ(bracket->_card[23]->frameName(), "128_head.png");  // the final's winner
    // Labels 17 … 24 hold the quarter-final scores of matches 8 … 11, the first player's on the
    // odd label.
    for (int k = 17; k <= 24; ++k) EXPECT_EQ(bracket->_s[k]->text(), k % 2 == 1 ? "2" : "1") << "score " << k;
    EXPECT_EQ(bracket->_s[29]->text(), "3:1");
    EXPECT_FLOAT_EQ(bracket->_contentNode->scaleX(), 1);
}

TEST_F(ArenaRoundTest, AKnockoutUpToTheQuarterFinalsLeavesTheLaterHeadsEmpty)
{
    ArenaRoundLayer* bracket = open(knockout(8, 4, 0, 0));
    ASSERT_NE(bracket, nullptr);
    // The quarter-finals have winners here, yet heads 17 and up stay disabled: they are filled
    // from the semi-final matches, not from the results of the round before.
    EXPECT_EQ(enabledHeads(bracket), range(1, 16));
    EXPECT_EQ(bracket->_s[24]->text(), "1");
    EXPECT_EQ(bracket->_s[25]->text(), "0");  // the layout's text
    EXPECT_EQ(bracket->_s[29]->text(), "0");
    EXPECT_EQ(bracket->_card[23]->frameName(), "");
}

TEST_F(ArenaRoundTest, AKnockoutFromTheQuarterFinalsStandsOnEveryOtherFirstRoundHead)
{
    ArenaRoundLayer* bracket = open(knockout(0, 4, 2, 1));
    ASSERT_NE(bracket, nullptr);
    // Each quarter-final takes the outer two of four neighbouring heads: match 0 stands on 1 and
    // 4, match 1 on 5 and 8, match 2 on 9 and 12, match 3 on 13 and 16. The heads from 17 on are
    // used as in the full bracket.
    EXPECT_EQ(enabledHeads(bracket), (std::vector<int>{1, 4, 5, 8, 9, 12, 13, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(bracket->_card[4]->frameName(), "101_head.png");
    EXPECT_EQ(bracket->_card[5]->frameName(), "102_head.png");
    EXPECT_EQ(bracket->_card[17]->frameName(), "108_head.png");
    EXPECT_EQ(bracket->_card[21]->frameName(), "112_head.png");
    // Same picture as head 21, since the final's first player, 100 + 2 × 6 = 112, is also its
    // winner.
    EXPECT_EQ(bracket->_card[23]->frameName(), "112_head.png");
    EXPECT_TRUE(crossed(bracket, 4));
    EXPECT_EQ(bracket->_s[17]->text(), "0");  // quarter-final labels stay
    EXPECT_EQ(bracket->_s[29]->text(), "3:1");
}

TEST_F(ArenaRoundTest, AFinalWithoutScoresKeepsTheScoreLabel)
{
    std::vector<MatchRow> rows = knockout(8, 4, 2, 1);
    // Only the scores are cleared; the winner id stays, so the champion's head must still be
    // filled.
    rows.back().attScore = 0;
    rows.back().defScore = 0;
    ArenaRoundLayer* bracket = open(rows);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(bracket->_s[29]->text(), "0");
    EXPECT_TRUE(bracket->_menuImage[23]->isEnabled());
}

TEST_F(ArenaRoundTest, AnUndecidedFinalCrownsNobody)
{
    std::vector<MatchRow> rows = knockout(0, 4, 2, 1);
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    ArenaRoundLayer* first = open(rows);
    ASSERT_NE(first, nullptr);
    // The first opening only serves to fill the model. Its bracket is detached so that just the
    // second one is on the scene.
    first->detach(true);
    auto* final = arena->getRoundTeamList()->at<ArenaBattleInfo>(6);
    // The winner id and the first player's id now hold the same text, so comparing the two is not
    // enough to find a champion: head 23 must stay disabled and without a picture.
    final->setAttId(eng::Text::create(""));
    final->setWinnerId(eng::Text::create(""));
    ArenaRoundLayer* bracket = show();
    ASSERT_NE(bracket, nullptr);
    EXPECT_FALSE(bracket->_menuImage[23]->isEnabled());
    EXPECT_EQ(bracket->_card[23]->frameName(), "");
}

TEST_F(ArenaRoundTest, APlayerWithoutAHeadPictureIsLeftOutWithItsScore)
{
    ArenaRoundLayer* first = open(knockout(8, 4, 2, 1));
    ASSERT_NE(first, nullptr);
    first->detach(true);
    ArenaModel* arena = ArenaModel::sharedArenaModel();
    // Match 1 stands on heads 3 and 4, so its second player is head 4. Match 8 is the first
    // quarter-final, whose first player's score belongs to label 17. The opponents, head 3 and
    // label 18, must be filled as usual.
    arena->getRoundTeamList()->at<ArenaBattleInfo>(1)->setDefPic(kNoPicture);
    arena->getRoundTeamList()->at<ArenaBattleInfo>(8)->setAttPic(kNoPicture);
    ArenaRoundLayer* bracket = show();
    ASSERT_NE(bracket, nullptr);
    EXPECT_FALSE(bracket->_menuImage[4]->isEnabled());
    EXPECT_EQ(bracket->_card[4]->frameName(), "");
    EXPECT_EQ(bracket->_s[4]->text(), "0");
    EXPECT_EQ(bracket->_s[17]->text(), "0");
    EXPECT_EQ(bracket->_s[18]->text(), "1");
    EXPECT_TRUE(bracket->_menuImage[3]->isEnabled());
}

struct HeadRow {
    std::string name;
    std::vector<MatchRow> rows;
    int head;
    std::string asked;
};

// The fixture is already a ::testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ArenaRoundHeadTest : public ArenaRoundTest, public ::testing::WithParamInterface<HeadRow> {};

TEST_P(ArenaRoundHeadTest, AHeadAsksForItsPlayer)
{
    ArenaRoundLayer* bracket = open(GetParam().rows);
    ASSERT_NE(bracket, nullptr);
    EXPECT_EQ(askedAfterTapOn(bracket, GetParam().head), detailRequest(GetParam().asked));
    // The head's menu took the tap: the bracket stays.
    EXPECT_EQ(bracket->parent(), static_cast<eng::Node*>(eng::SceneRunner::shared().runningScene()));
}

// The same head means another match under each start. Head 4 is the second player of match 0 in
// the short list ("d0") but of match 1 in the full one ("d1"). Head 19 is the first player of the
// second semi-final, index 5 in the short list, hence "a5".
INSTANTIATE_TEST_SUITE_P(Starts, ArenaRoundHeadTest,
                         ::testing::Values(HeadRow{"head4FromTheQuarterFinals", knockout(0, 4, 2, 1), 4, "d0"},
                                           HeadRow{"head4OfTheFullList", knockout(8, 4, 2, 1), 4, "d1"},
                                           HeadRow{"semiFinalistFromTheQuarterFinals", knockout(0, 4, 2, 1), 19, "a5"},
                                           HeadRow{"finalistFromTheQuarterFinals", knockout(0, 4, 2, 1), 22, "d6"},
                                           HeadRow{"semiFinalistOfTheFullList", knockout(8, 4, 2, 1), 18, "d12"},
                                           HeadRow{"championOfTheFullList", knockout(8, 4, 2, 1), 23, "a14"}),
                         [](const ::testing::TestParamInfo<HeadRow>& info) { return info.param.name; });

TEST_F(ArenaRoundTest, ATouchBesideTheHeadsClosesItAndReachesNothingBelow)
{
    ArenaRoundLayer* bracket = open(knockout(0, 4, 0, 0));
    ASSERT_NE(bracket, nullptr);
    // Closing takes the bracket off the scene, so this reference keeps the object alive for the
    // parent check below.
    eng::Ref<ArenaRoundLayer> held(bracket);
    // Head 2 is empty: its disabled button lets the touch through to the popup.
    game.harness().step(game.harness().tapNode(bracket->_menuImage[2]));
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(floor->touches, 0);
    // Requests still under way are pushed through first; otherwise an empty list could merely mean
    // that a 920 had not arrived yet.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdArenaRoundDetail).empty());
}

TEST(ArenaRoundSlots, HeadsPassTheirBracketSlots)
{
    // Checks the ends of both runs: heads 1 and 16 are one above their slot, heads 17 and 22 seven
    // below it. The champion's head 23 and the number 0 have no slot and give -1.
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(1), 0);
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(16), 15);
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(17), 24);
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(22), 29);
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(23), -1);
    EXPECT_EQ(ArenaRoundLayer::slotOfHead(0), -1);
}

}  // namespace
