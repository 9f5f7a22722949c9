// The tournament's three round popups in a session logged in against the
// fake game server, filled by the round pushes 680, 682 and 684 and read
// from their real layouts: the first round's team, standings, winner
// teams and rank text in device local time; the second round's groups,
// page turns by flick, drag and tap on the stepped clock, and the vote
// asks (671); the third round's bracket with its scores, crosses, final
// and champion, also when head pictures are missing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "View/FiveMonster/FiveMonsterRound1Layer.h"
#include "View/FiveMonster/FiveMonsterRound2InfoNode.h"
#include "View/FiveMonster/FiveMonsterRound2Layer.h"
#include "View/FiveMonster/FiveMonsterRound3Layer.h"
#include "View/FiveMonster/FiveMonsterTeamInfoLayer.h"
#include "View/FiveMonster/FiveMonsterWinnerInfoNode.h"
#include "engine/core/Clock.h"
#include "engine/core/List.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrames.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/MenuItem.h"
#include "models/Five/FiveTeam.h"
#include "models/Five/Fives.h"
#include "models/FiveMonsterModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "support/Layouts.h"
#include "support/Png.h"
#include "support/StepUntil.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/PkRecords.h"
#include "tests/Classes/View/Arena/ArenaTouchFloor.h"
#include "util/Pagination.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"

namespace {

using eng::test::Body;
using eng::test::listOf;

/// 2023-11-14 22:13:20 UTC; 06:13 in the pinned zone, eight hours ahead.
constexpr long kNow = 1700000000;
// SetUp gives this offset to the harness, and the expected time texts are written for it: kNow -
// 600 has to read 06:03.
constexpr int kZone = 8 * 3600;
/// Picture numbers 100 to 160 have head files; this one has none.
constexpr int kFirstPicture = 100;
constexpr int kNoPicture = 999;

// The shared model that the tests set up with mates and the vote mode, and from which they read
// back the chosen team.
FiveMonsterModel* five()
{
    return FiveMonsterModel::sharedFiveMonsterModel();
}

// Builds one member as a list row. The bytes are laid down in call order, so swapping two calls or
// changing a width shifts every field after it.
std::string memberRow(const std::string& id, int head, int encourage)
{
    return Body().str(id).i32(head).u8(1).str("Member " + id).i32(30).i32(encourage).i16(0);
}

// Numbers the members so that each slot can be told apart: membersOf(5, 120) gives "Member m0" to
// "Member m4" with pictures 120 to 124. Keep firstHead + count - 1 at or below 160, the last
// picture SetUp writes.
std::string membersOf(int count, int firstHead)
{
    std::vector<std::string> rows;
    for (int k = 0; k < count; ++k) rows.push_back(memberRow("m" + std::to_string(k), firstHead + k, k + 1));
    return listOf(rows);
}

// Derives every number from the round, so that a label filled from the wrong round or field shows
// up: round 2 carries 3, 20 and 42. The casts to int hold for times near kNow, which is below
// 2147483647.
std::string roundRow(int round, long start, long end)
{
    return Body()
        .i32(round)
        .i32(round + 1)
        .i32(10 * round)
        .i32(round + 40)
        .i32(static_cast<int>(start))
        .i32(static_cast<int>(end));
}

// One team's part in a match. knockout() fills it by position as {id, picture, score}, and since
// all three are int, a changed field order would still compile.
struct Side {
    int id;
    int picture;
    int score;
};

// Writes the attacker's five fields, then the defender's, then the winner as a team id rather than
// as a side. The fixed 1 and 20 against 2 and 21 keep the two sides distinct.
std::string matchRow(Side att, Side def, int winner)
{
    return Body()
        .i32(3)
        .i32(att.id)
        .i32(att.picture)
        .u8(1)
        .i32(20)
        .i32(att.score)
        .i32(def.id)
        .i32(def.picture)
        .u8(2)
        .i32(21)
        .i32(def.score)
        .i32(winner);
}

/// The knockout of teams 1 to 16 (picture 100 + id): every attacker wins
/// 2:1, the final 3:0; stage two puts the winners of matches 2j and 2j+1
/// together, so team 1 is the champion and team 9 the runner-up.
std::vector<std::string> knockout(int matches, std::optional<int> missingPictureOf = std::nullopt, int finalAtt = 3,
                                  int finalDef = 0)
{
    // The teams still in, in bracket order. Neighbours meet, so the order decides the pairings: 1
    // to 16, then 1, 3, 5 up to 15, then 1, 5, 9, 13, then 1 and 9.
    std::vector<int> teams;
    for (int id = 1; id <= 16; ++id) teams.push_back(id);
    std::vector<std::string> rows;
    // An empty optional equals no id, so by default every team gets 100 + id; the team named in
    // missingPictureOf gets a number without a file in all its matches.
    auto picture = [&](int id) { return missingPictureOf == id ? kNoPicture : kFirstPicture + id; };
    // The stages hold 8, 4, 2 and 1 matches. A limit of 14 is therefore used up when two teams are
    // left, and the final is not written; the same limit in the inner loop can stop within a
    // stage.
    while (teams.size() > 1 && static_cast<int>(rows.size()) < matches) {
        std::vector<int> winners;
        const bool final = teams.size() == 2;
        for (std::size_t k = 0; k + 1 < teams.size() && static_cast<int>(rows.size()) < matches; k += 2) {
            const int a = teams[k];
            const int d = teams[k + 1];
            // The attacker `a` is passed as the winner whatever the scores are, so a final of 0:0
            // still has team 1 as its champion.
            rows.push_back(matchRow({a, picture(a), final ? finalAtt : 2}, {d, picture(d), final ? finalDef : 1}, a));
            winners.push_back(a);
        }
        teams = winners;
    }
    return rows;
}

class FiveRounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(game.enterGame());
        game.harness().advance(0.5);
        game.harness().setUtcOffset(kZone);
        MainGameModel::sharedMainGameModel()->setServerTime(kNow);
        // The range covers what the openers use: 100 to 131 for the round 2 teams, 120 to 124 and
        // 130 to 133 for the winner members, 101 to 116 for the knockout.
        for (int p = kFirstPicture; p <= kFirstPicture + 60; ++p)
            folder.writeFile(std::to_string(p) + "_head.png", eng::test::pngBytes(40, 40));
        folder.writeFile("cross.png", eng::test::pngBytes(16, 16));
        // The crosses are looked up by frame name, so the small picture is registered under the
        // name the round 3 popup uses. The frame cache is shared between tests, which is why
        // TearDown removes that name again.
        eng::SpriteFrames::shared().add(eng::Frame::create("cross.png", eng::Rect(0, 0, 16, 16)),
                                        FiveMonsterRound3Layer::kCrossFrame);
    }
    void TearDown() override { eng::SpriteFrames::shared().remove(FiveMonsterRound3Layer::kCrossFrame); }

    // Queues the push and has the client take it in, so the model is filled before a popup opens.
    // The assertion returns from this helper alone: the opener that called it goes on, with the
    // failure already recorded.
    void push(short command, const std::string& body)
    {
        game.server().push(command, body);
        ASSERT_TRUE(game.deliver());
    }

    /// The popup read from `ccbi` and opened on the running scene over a
    /// floor that counts the touches falling through.
    template <class T>
    T* open(const char* ccbi, int z)
    {
        eng::Scene* scene = eng::SceneRunner::shared().runningScene();
        // The floor is added before the popup, and the popup gets its own z. A touch counted here
        // has therefore passed through the popup, and the tests expect zero.
        floor = eng::test::ArenaTouchFloor::create();
        scene->add(floor);
        auto* popup = eng::LayoutReader().readAs<T>(ccbi);
        // This function returns a value, so it cannot use a fatal assertion. Callers must check
        // for nullptr before they touch the popup.
        if (popup == nullptr) return nullptr;
        scene->add(popup, z);
        // The opening action gets 0.2 seconds to finish before a test reads from the popup; the
        // checks for a content scale of 1 count on it.
        popup->playAction();
        game.harness().advance(0.2);
        return popup;
    }

    FiveMonsterRound1Layer* openRound1(int teamRank, const std::vector<std::string>& rounds, int mates = 3)
    {
        // The body holds team id, rank, the rounds, the five winners of round 1 and the four of
        // round 2. The unequal counts let a test tell the two winner lists apart.
        push(kCmdFiveRound1, Body()
                                 .i32(77)
                                 .i32(teamRank)
                                 .raw(listOf(rounds))
                                 .raw(membersOf(5, kFirstPicture + 20))
                                 .raw(membersOf(4, kFirstPicture + 30)));
        // Push 680 as built here carries no mates, so they are put into the model by hand, and
        // before open(), because the popup shows them.
        eng::List* list = eng::List::create();
        for (int k = 0; k < mates; ++k) {
            auto* mate = Fives::create();
            mate->setName(eng::Text::create("Mate " + std::to_string(k)));
            mate->setHead(kFirstPicture + k);
            // Encouragement starts at 3 for mate 0, so the bonus texts run "+3", "+4" and on, and
            // differ from the slot's own number.
            mate->setEncourage(k + 3);
            list->push(mate);
        }
        five()->setTeamMate(list);
        return open<FiveMonsterRound1Layer>("fiveMonsterRound1Layer", FiveMonsterRound1Layer::kSceneZ);
    }

    /// 682 with `count` teams: team k in group k / 4 with score 50 - k.
    FiveMonsterRound2Layer* openRound2(int count = 32)
    {
        std::vector<std::string> rows;
        // The teams are sent last to first, so the expected order on the pages cannot come from
        // the push itself. Team 9, for example, goes out as id 509, group 2, score 41 and picture
        // 109.
        for (int k = count - 1; k >= 0; --k) {
            rows.push_back(Body()
                               .i32(500 + k)
                               .i32(k / 4)
                               .i32(50 - k)
                               .i32(k % 5 + 1)
                               .i32(kFirstPicture + k)
                               .u8(0)
                               .i32(9)
                               .str("Team " + std::to_string(k)));
        }
        push(kCmdFiveRound2, Body().raw(listOf(rows)).u8(0));
        return open<FiveMonsterRound2Layer>("fiveMonsterRound2Layer", FiveMonsterRound2Layer::kSceneZ);
    }

    // Row m of `matches` fills slots 2m for the attacker and 2m + 1 for the defender, so the rows
    // must come stage by stage, as knockout() returns them.
    FiveMonsterRound3Layer* openRound3(const std::vector<std::string>& matches)
    {
        push(kCmdFiveRound3, Body().raw(listOf(matches)).u8(0));
        return open<FiveMonsterRound3Layer>("fiveMonsterRound3Layer", FiveMonsterRound3Layer::kSceneZ);
    }

    /// The team id of the last vote ask (671) after `frames` of touches; -1 when none came.
    int askedTeam(std::size_t before, int frames)
    {
        game.harness().step(frames);
        // A failed flush also gives -1, the same answer as no new ask. `before` is the number of
        // asks already seen, so that an older one is not read again.
        if (!game.flushRequests()) return -1;
        const auto asked = game.requestsOf(kCmdFiveSupportTeamInfo);
        if (asked.size() <= before) return -1;
        const std::string& body = asked.back().body;
        const std::string head = Body().str("p-1");
        // The body must be exactly the player's id string and four bytes. Anything else gives -2,
        // which keeps a malformed ask apart from a missing one.
        if (body.size() != head.size() + 4 || body.compare(0, head.size(), head) != 0) return -2;
        int id = 0;
        // The id is sent lowest byte first, so it is built from the last byte down: FD 01 00 00
        // becomes 1 * 256 + 253 = 509. Without the cast to unsigned char, FD could count as -3.
        for (int k = 3; k >= 0; --k) id = id * 256 + static_cast<unsigned char>(body[head.size() + k]);
        return id;
    }

    // Tells whether the popup is still open. It reads the popup itself, so the popup must be
    // alive; tests that may see it close hold a Ref.
    bool onScene(eng::Node* popup) const
    {
        return popup->parent() == static_cast<eng::Node*>(eng::SceneRunner::shared().runningScene());
    }

    eng::test::GameSession game;
    eng::test::LayoutFolder folder;
    // Null until open() sets it; each open() puts a new floor here, with its count starting
    // afresh.
    eng::test::ArenaTouchFloor* floor = nullptr;
};

// --- round 1 ---------------------------------------------------------------

/// The title of the block's winner team; "<none>" when the block shows its standing.
std::string winnerTitle(eng::Node* block)
{
    // No case expects "<mixed>", so a block that shows a winner team beside leftovers of its
    // standing fails whichever title was wanted.
    std::string title = "<none>";
    for (eng::Node* child : block->children()) {
        if (auto* node = dynamic_cast<FiveMonsterWinnerInfoNode*>(child)) title = node->_titleLabel->text();
    }
    // A replaced block holds the winner team alone.
    if (title != "<none>" && block->childCount() != 1) return "<mixed>";
    return title;
}

// One push 680 and what the popup makes of it. `name` becomes part of the test's name, so it must
// be unique within the suite and hold nothing but letters, digits and underscores.
struct Round1Case {
    std::string name;
    int records;
    int rank;
    std::string round2Block;  // the winner title in the block, "<none>" when it has none
    std::string round3Block;
    std::string info;  // empty: hidden
};

// WithParamInterface adds the parameter without a second ::testing::Test base; FiveRounds already
// brings one.
class Round1Records : public FiveRounds, public ::testing::WithParamInterface<Round1Case> {};

TEST_P(Round1Records, PutTheWinnersInTheBlocksNotReachedAndTheRankAtTheEnd)
{
    const Round1Case& c = GetParam();
    std::vector<std::string> rounds;
    // Every round lasts ten minutes and lies in the past: round 3 starts two hours before kNow,
    // round 1 six hours before. So no round is running at the server's time.
    for (int r = 1; r <= c.records; ++r)
        rounds.push_back(roundRow(r, kNow - 7200 * (4 - r), kNow - 7200 * (4 - r) + 600));
    FiveMonsterRound1Layer* popup = openRound1(c.rank, rounds);
    ASSERT_NE(popup, nullptr);
    // The nodes count from 0, so index 1 is the block of round 2. With two records that block
    // keeps its standing, and the winners of round 1 move into the third block.
    EXPECT_EQ(winnerTitle(popup->_roundNode[1]), c.round2Block);
    EXPECT_EQ(winnerTitle(popup->_roundNode[2]), c.round3Block);
    EXPECT_EQ(popup->_infoLabel->isVisible(), !c.info.empty());
    if (!c.info.empty()) {
        const std::string expected =
            eng::text::replaceFirst(ScreenText::text(c.info.c_str()), "<cnt>", std::to_string(c.rank));
        EXPECT_EQ(popup->_infoLabel->text(), expected);
        // If the text had no <cnt>, the comparison above could still pass with the rank missing
        // from both sides; this makes sure the number is really there.
        EXPECT_NE(expected.find(std::to_string(c.rank)), std::string::npos);
    }
    // Here r counts from 0 while roundRow counts from 1: r = 1 is round 2, which shows "3", "20"
    // and "42".
    for (int r = 0; r < c.records; ++r) {
        EXPECT_TRUE(popup->_roundNode[r]->isVisible()) << "round " << r + 1;
        EXPECT_EQ(popup->_winLabel[r]->text(), std::to_string(r + 2));
        EXPECT_EQ(popup->_score[r]->text(), std::to_string(10 * (r + 1)));
        EXPECT_EQ(popup->_rank[r]->text(), std::to_string(r + 41));
    }
}

// Ranks 33 and 32 lie on either side of the border between the two closing texts. Rank 50 with two
// records shows no text, as the third record is still to come.
INSTANTIATE_TEST_SUITE_P(Records, Round1Records,
                         ::testing::Values(Round1Case{"none", 0, 50, "First-round winners", "Second-round winners", ""},
                                           Round1Case{"two", 2, 50, "<none>", "First-round winners", ""},
                                           Round1Case{"threeAtRank33", 3, 33, "<none>", "<none>", "text_info_174"},
                                           Round1Case{"threeAtRank32", 3, 32, "<none>", "<none>", "text_info_175"}),
                         [](const ::testing::TestParamInfo<Round1Case>& info) { return info.param.name; });

TEST_F(FiveRounds, Round1WithoutRecordsShowsTheSecondWinnerTwentyPointsLower)
{
    FiveMonsterRound1Layer* popup = openRound1(50, {});
    ASSERT_NE(popup, nullptr);
    // The count is asserted first because the lines below take child 0 without a check.
    ASSERT_EQ(popup->_roundNode[1]->childCount(), 1u);
    ASSERT_EQ(popup->_roundNode[2]->childCount(), 1u);
    auto* first = dynamic_cast<FiveMonsterWinnerInfoNode*>(popup->_roundNode[1]->children()[0]);
    auto* second = dynamic_cast<FiveMonsterWinnerInfoNode*>(popup->_roundNode[2]->children()[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->_titleLabel->text(), ScreenText::text("text_info_172"));
    EXPECT_EQ(second->_titleLabel->text(), ScreenText::text("text_info_173"));
    EXPECT_FLOAT_EQ(second->position().y, first->position().y - FiveMonsterRound1Layer::kSecondWinnerDrop);
    EXPECT_TRUE(popup->_roundNode[1]->isVisible());
    EXPECT_TRUE(popup->_roundNode[2]->isVisible());
    // Five winners fill every slot; four leave the last hidden.
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(first->_node[k]->isVisible());
        EXPECT_EQ(first->_n[k]->text(), "Member m" + std::to_string(k));
        EXPECT_EQ(first->_card[k]->frameName(), std::to_string(kFirstPicture + 20 + k) + "_head.png");
        EXPECT_EQ(second->_node[k]->isVisible(), k < 4);
    }
}

// Six mates are given for five slots: the sixth must not disturb the first five, whose bonuses run
// from "+3" to "+7".
TEST_F(FiveRounds, Round1ShowsFiveOfSixMatesWithTheirBonusAndTheTeamId)
{
    FiveMonsterRound1Layer* popup = openRound1(50, {}, 6);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_idLabel->text(), "77");
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(popup->_node[k]->isVisible());
        EXPECT_EQ(popup->_n[k]->text(), "Mate " + std::to_string(k));
        EXPECT_EQ(popup->_add[k]->text(), "+" + std::to_string(k + 3));
        EXPECT_EQ(popup->_card[k]->frameName(), std::to_string(kFirstPicture + k) + "_head.png");
    }
    EXPECT_FLOAT_EQ(popup->_contentNode->scaleX(), 1);
}

TEST_F(FiveRounds, Round1MarksTheRunningRoundInLocalTime)
{
    // Round 1 ended a minute ago, round 2 holds the server clock, round 3
    // begins at 07:03 local time.
    FiveMonsterRound1Layer* popup =
        openRound1(50, {roundRow(1, kNow - 3660, kNow - 60), roundRow(2, kNow - 600, kNow + 600),
                        roundRow(3, kNow + 3000, kNow + 6600)});
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->_startLabel[0]->isVisible());
    EXPECT_TRUE(popup->_startLabel[1]->isVisible());
    EXPECT_FALSE(popup->_startLabel[2]->isVisible());
    // Seconds are dropped: the round starts at 06:03:20 and ends at 06:23:20 in the pinned zone.
    // Round 3 likewise starts at 07:03:20, 3000 seconds after kNow.
    EXPECT_EQ(popup->_timeLabel[1]->text(), "06:03-06:23");
    EXPECT_EQ(popup->_timeLabel[2]->text(), "07:03-08:03");
}

TEST_F(FiveRounds, Round1ClosesOnATouchAndLeavesTheTeamInfoMode)
{
    FiveMonsterRound1Layer* popup = openRound1(50, {});
    ASSERT_NE(popup, nullptr);
    // Closing takes the popup off the scene; this reference keeps it alive so that its parent can
    // still be read.
    eng::Ref<FiveMonsterRound1Layer> held(popup);
    five()->setTeamInfoMode(2);
    game.harness().step(game.harness().tap(160, 240));
    game.harness().advance(0.2);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(floor->touches, 0);
    // Round 1 leaves the mode as it was, unlike rounds 2 and 3, which set it back to 1 when they
    // close.
    EXPECT_EQ(five()->getTeamInfoMode(), 2);
}

// --- round 2 ---------------------------------------------------------------

FiveMonsterRound2InfoNode* group(eng::Node* place)
{
    return place != nullptr && place->childCount() == 1 ? dynamic_cast<FiveMonsterRound2InfoNode*>(place->children()[0])
                                                        : nullptr;
}

TEST_F(FiveRounds, Round2PutsEightOutlinedGroupsOnEachPage)
{
    FiveMonsterRound2Layer* popup = openRound2();
    ASSERT_NE(popup, nullptr);
    for (int g = 0; g < 8; ++g) {
        // The same groups are shown twice with one node type: page one shows pictures and scores
        // through _node1, page two names and counts through _node2.
        FiveMonsterRound2InfoNode* pictures = group(popup->_posNode[g]);
        FiveMonsterRound2InfoNode* names = group(popup->_posNode2[g]);
        ASSERT_NE(pictures, nullptr);
        ASSERT_NE(names, nullptr);
        const std::string letter(1, static_cast<char>('A' + g));
        EXPECT_EQ(pictures->_tagLabel->text(), letter);
        EXPECT_EQ(names->_tag2Label->text(), letter);
        EXPECT_NE(pictures->_tagLabel->childByTag(StrokeUtil::kStrokeTag), nullptr);
        EXPECT_NE(names->_tag2Label->childByTag(StrokeUtil::kStrokeTag), nullptr);
        EXPECT_TRUE(pictures->_node1->isVisible());
        EXPECT_FALSE(pictures->_node2->isVisible());
        EXPECT_FALSE(names->_node1->isVisible());
        EXPECT_TRUE(names->_node2->isVisible());
        for (int j = 0; j < 4; ++j) {
            // The push arrived in reverse; the model's order puts team 4g + j here.
            const int k = 4 * g + j;
            // For g = 2 and j = 1, k is 9: picture 109 and score "41" on page one, "Team 9" and
            // count "5" on page two.
            EXPECT_EQ(pictures->_card[j]->frameName(), std::to_string(kFirstPicture + k) + "_head.png");
            EXPECT_EQ(pictures->_add[j]->text(), std::to_string(50 - k));
            EXPECT_EQ(names->_name[j]->text(), "Team " + std::to_string(k));
            EXPECT_EQ(names->_cnt[j]->text(), std::to_string(k % 5 + 1));
        }
    }
    EXPECT_EQ(popup->pagination()->getPageCount(), 2);
    EXPECT_FLOAT_EQ(popup->pagination()->position().y, 10);
}

// The argument is a team's place in the list, four to a group: 7 / 4 is 1, thus "B", and 28 / 4 is
// 7, thus "H". Places outside the 32 teams give an empty letter.
TEST(FiveRound2Letters, ComeFromTheGroupsPlace)
{
    EXPECT_EQ(FiveMonsterRound2InfoNode::groupLetter(0), "A");
    EXPECT_EQ(FiveMonsterRound2InfoNode::groupLetter(7), "B");
    EXPECT_EQ(FiveMonsterRound2InfoNode::groupLetter(28), "H");
    EXPECT_EQ(FiveMonsterRound2InfoNode::groupLetter(32), "");
    EXPECT_EQ(FiveMonsterRound2InfoNode::groupLetter(-4), "");
}

/// One finger: down at `from`, then to each point after its frames, then up.
struct Move {
    float x;
    // Counted from the event before it. It must be at least 1, because gestureOn steps one frame
    // less before the move and one after it.
    int frames;
};

struct GestureCase {
    std::string name;
    int startPage;
    float from;
    // The drag names count from the first move, not from the touch down: 225 to 104 is 121 points,
    // though the finger landed at 250. The flick names count from the touch down: 200 to 179 is
    // 21.
    std::vector<Move> moves;
    int upAfter;  // frames after the last move
    int page;     // expected page after the slide
};

/// Down at `from`, each move after its frames, up after `upAfter` frames.
void gestureOn(eng::test::Harness& h, float from, const std::vector<Move>& moves, int upAfter)
{
    h.touchDown(7, from, 100);
    h.step(1);
    for (const Move& m : moves) {
        // One frame has already passed since the last event, so the rest is stepped here. The time
        // from down to up is thus the sum of all frames and upAfter: 3 + 3 + 2 = 8 for a flick.
        h.step(m.frames - 1);
        h.touchMove(7, m.x, 100);
        h.step(1);
    }
    h.step(upAfter - 1);
    // The finger lifts where it last was, so the up event adds no movement of its own.
    h.touchUp(7, moves.empty() ? from : moves.back().x, 100);
    h.step(1);
}

class Round2Gestures : public FiveRounds, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(Round2Gestures, TurnOrKeepThePage)
{
    const GestureCase& c = GetParam();
    FiveMonsterRound2Layer* popup = openRound2();
    ASSERT_NE(popup, nullptr);
    if (c.startPage == 1) {
        // A long drag to page two first.
        game.harness().step(game.harness().drag({300, 100}, {100, 100}, 10));
        game.harness().advance(0.3);
        // Without this check, a case that expects page 0 could pass although page two was never
        // reached.
        ASSERT_EQ(popup->getCurrentPage(), 1);
    }
    gestureOn(game.harness(), c.from, c.moves, c.upAfter);
    // A gesture that keeps the page slides as well, back to its place, so the popup is animating
    // in every case until the 0.3 seconds below are over.
    EXPECT_TRUE(popup->getIsAnimating());
    game.harness().advance(0.3);
    EXPECT_FALSE(popup->getIsAnimating());
    // A gesture mistaken for a tap would have closed the popup.
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(popup->getCurrentPage(), c.page);
    EXPECT_EQ(popup->pagination()->getCurPage(), c.page);
    // The pages lie 320 apart and move together: page 0 has them at 160 and 480, page 1 at -160
    // and 160.
    EXPECT_FLOAT_EQ(popup->_contentNode->position().x, 160 - 320 * c.page);
    EXPECT_FLOAT_EQ(popup->_contentNode2->position().x, 480 - 320 * c.page);
    EXPECT_EQ(floor->touches, 0);
}

// At 60 frames a second a frame is 1.67 hundredths: the flick's eight
// frames from down to up take 13.3, the slow drag's forty 66.7.
INSTANTIATE_TEST_SUITE_P(
    Gestures, Round2Gestures,
    ::testing::Values(GestureCase{"flickOf21Points", 0, 200, {{190, 3}, {179, 3}}, 2, 1},
                      GestureCase{"slowDragOf100PointsSnapsBack", 0, 250, {{225, 10}, {175, 10}, {125, 10}}, 10, 0},
                      GestureCase{"dragOf121PointsTurns", 0, 250, {{225, 10}, {160, 10}, {104, 10}}, 10, 1},
                      GestureCase{"dragOf120PointsSnapsBack", 0, 250, {{225, 10}, {160, 10}, {105, 10}}, 10, 0},
                      GestureCase{"flickLeftOnPageTwoStays", 1, 200, {{190, 3}, {179, 3}}, 2, 1},
                      GestureCase{"flickRightOnPageTwoGoesBack", 1, 100, {{110, 3}, {121, 3}}, 2, 0},
                      GestureCase{"flickRightOnPageOneStays", 0, 100, {{110, 3}, {121, 3}}, 2, 0}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

struct TapCase {
    std::string name;
    std::vector<Move> moves;
    int upAfter;
};

class Round2Taps : public FiveRounds, public ::testing::WithParamInterface<TapCase> {};

// The cases lie just beside a flick: 20 points in 8 frames is one point short, and 21 points in 42
// frames, about 70 hundredths, is too slow. All of them must count as a tap and close the popup.
TEST_P(Round2Taps, CloseThePopupAndEndTheVoteMode)
{
    FiveMonsterRound2Layer* popup = openRound2();
    ASSERT_NE(popup, nullptr);
    eng::Ref<FiveMonsterRound2Layer> held(popup);
    five()->setTeamInfoMode(2);
    gestureOn(game.harness(), 200, GetParam().moves, GetParam().upAfter);
    game.harness().advance(0.2);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(five()->getTeamInfoMode(), 1);
    EXPECT_EQ(floor->touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Taps, Round2Taps,
                         ::testing::Values(TapCase{"withoutMovement", {}, 2},
                                           TapCase{"quickOf20Points", {{195, 3}, {180, 3}}, 2},
                                           TapCase{"slowOf21Points", {{190, 20}, {179, 20}}, 2}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(FiveRounds, Round2MeasuresTouchesInHundredthsOfTheSteppedClock)
{
    // Far into the wall clock's future the hundredths still count on.
    game.harness().setWallClock(4102444800);
    // The wall clock now stands past the largest signed 32-bit number of seconds, so a count taken
    // from it in too narrow a type could turn negative.
    const std::int64_t before = FiveMonsterRound2Layer::currentTimeInMS();
    EXPECT_GE(before, 0);
    game.harness().advance(1.0);
    const std::int64_t after = FiveMonsterRound2Layer::currentTimeInMS();
    // One stepped second is 100 counts. A frame is 1.67 counts, so the upper limit leaves room for
    // about one extra frame.
    EXPECT_GE(after - before, 100);
    EXPECT_LE(after - before, 102);
}

// The finger moves 21 points in six frames, a flick. Timed by the wall clock it would last an
// hour, count as a slow tap and close the popup, so the test asks for both the open popup and page
// 1.
TEST_F(FiveRounds, Round2FlickStaysAFlickWhenTheWallClockJumpsDuringIt)
{
    FiveMonsterRound2Layer* popup = openRound2();
    ASSERT_NE(popup, nullptr);
    eng::Ref<FiveMonsterRound2Layer> held(popup);
    game.harness().touchDown(7, 200, 100);
    game.harness().step(3);
    // The device's clock is set an hour on while the finger moves.
    game.harness().jumpWallClock(3600);
    game.harness().touchMove(7, 179, 100);
    game.harness().step(3);
    game.harness().touchUp(7, 179, 100);
    game.harness().step(1);
    game.harness().advance(0.3);
    EXPECT_TRUE(onScene(held.get()));
    EXPECT_EQ(held->getCurrentPage(), 1);
}

TEST_F(FiveRounds, Round2TeamTapsAskForTheTeamToVote)
{
    FiveMonsterRound2Layer* popup = openRound2();
    ASSERT_NE(popup, nullptr);
    FiveMonsterRound2InfoNode* third = group(popup->_posNode[2]);
    ASSERT_NE(third, nullptr);
    // Group index 2 and button 1 give place 2 * 4 + 1 = 9 in the model's ordered list, which is
    // the team with id 509.
    FiveTeam* expected = five()->getRound2TeamList()->at<FiveTeam>(9);
    EXPECT_EQ(askedTeam(0, game.harness().tapNode(third->_menuItem[1])), 509);
    EXPECT_EQ(five()->getCurTeam(), expected);
    EXPECT_EQ(five()->getTeamInfoMode(), 2);
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(floor->touches, 0);
}

TEST_F(FiveRounds, Round2GroupsPastTheListStayEmptyAndAskNothing)
{
    // With 30 teams the last group has teams 28 and 29 in its first two slots; slots 2 and 3 stay
    // without picture and name and show a score of "0".
    FiveMonsterRound2Layer* popup = openRound2(30);
    ASSERT_NE(popup, nullptr);
    FiveMonsterRound2InfoNode* last = group(popup->_posNode[7]);
    FiveMonsterRound2InfoNode* lastNames = group(popup->_posNode2[7]);
    ASSERT_NE(last, nullptr);
    ASSERT_NE(lastNames, nullptr);
    EXPECT_EQ(last->_card[1]->frameName(), std::to_string(kFirstPicture + 29) + "_head.png");
    EXPECT_EQ(last->_card[2]->frameName(), "");
    EXPECT_EQ(last->_add[3]->text(), "0");
    EXPECT_EQ(lastNames->_name[2]->text(), "");
    // A tap on an empty slot must neither send an ask nor choose a team, since there is no team
    // behind it.
    EXPECT_EQ(askedTeam(0, game.harness().tapNode(last->_menuItem[3])), -1);
    EXPECT_EQ(five()->getCurTeam(), nullptr);
}

// --- round 3 ---------------------------------------------------------------

bool crossed(FiveMonsterRound3Layer* popup, int head)
{
    return popup->_card[head]->childByTag(FiveMonsterRound3Layer::kCrossTag) != nullptr;
}

std::string headOf(int team)
{
    return std::to_string(kFirstPicture + team) + "_head.png";
}

TEST_F(FiveRounds, Round3DrawsTheWholeKnockout)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(15));
    ASSERT_NE(popup, nullptr);
    for (int head = 1; head <= 16; ++head) {
        EXPECT_EQ(popup->_card[head]->frameName(), headOf(head)) << "head " << head;
        // Odd heads are the attackers, who win each first match 2:1, and even heads the defenders.
        EXPECT_EQ(popup->_s[head]->text(), head % 2 == 1 ? "2" : "1") << "score " << head;
    }
    // Teams 1, 5, 9 and 13 won their first match; only team 1 and 9 the
    // second, and team 9 lost the final: its early slots are crossed too.
    for (int head = 1; head <= 16; ++head) EXPECT_EQ(crossed(popup, head), head != 1) << "head " << head;
    // These twelve labels belong to the four matches of stage two and the two of stage three,
    // attacker on the odd number and defender on the even one.
    for (int label = 17; label <= 28; ++label) EXPECT_EQ(popup->_s[label]->text(), label % 2 == 1 ? "2" : "1");
    // Heads 17 to 20 show the four teams of stage three, 21 and 22 the finalists and 23 the
    // champion. Stage two has scores but no heads of its own.
    EXPECT_EQ(popup->_card[17]->frameName(), headOf(1));
    EXPECT_EQ(popup->_card[18]->frameName(), headOf(5));
    EXPECT_EQ(popup->_card[19]->frameName(), headOf(9));
    EXPECT_EQ(popup->_card[20]->frameName(), headOf(13));
    EXPECT_EQ(popup->_card[21]->frameName(), headOf(1));
    EXPECT_EQ(popup->_card[22]->frameName(), headOf(9));
    EXPECT_FALSE(crossed(popup, 17));
    EXPECT_TRUE(crossed(popup, 18));
    EXPECT_TRUE(crossed(popup, 19));
    EXPECT_FALSE(crossed(popup, 21));
    EXPECT_TRUE(crossed(popup, 22));
    EXPECT_EQ(popup->_s[29]->text(), "3:0");
    EXPECT_EQ(popup->_card[23]->frameName(), headOf(1));
    EXPECT_FALSE(crossed(popup, 23));
    EXPECT_FLOAT_EQ(popup->_contentNode->scaleX(), 1);
    EXPECT_EQ(popup->_mask->opacity(), 160);
}

TEST_F(FiveRounds, Round3WithFourteenMatchesHasNoFinalNorChampion)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(14));
    ASSERT_NE(popup, nullptr);
    // A freshly read layout, never filled, supplies the expected text, so the test holds no copy
    // of the layout's wording.
    const std::string layoutFinal =
        eng::LayoutReader().readAs<FiveMonsterRound3Layer>("fiveMonsterRound3Layer")->_s[29]->text();
    EXPECT_EQ(popup->_s[29]->text(), layoutFinal);
    // Teams 1 and 9 have already won their way into the final, but heads 21 and 22 are filled from
    // the final's own row, which is not there yet.
    EXPECT_EQ(popup->_card[21]->frameName(), "");
    EXPECT_EQ(popup->_card[23]->frameName(), "");
    EXPECT_EQ(askedTeam(0, game.harness().tapNode(popup->_card[23])), -1);
    EXPECT_EQ(askedTeam(0, game.harness().tapNode(popup->_card[21])), -1);
    // The taps on the empty heads must not close the popup either, although a touch beside the
    // heads does.
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(five()->getCurTeam(), nullptr);
}

TEST_F(FiveRounds, Round3FinalWithoutPointsKeepsTheLayoutsLabel)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(15, std::nullopt, 0, 0));
    ASSERT_NE(popup, nullptr);
    const std::string layoutFinal =
        eng::LayoutReader().readAs<FiveMonsterRound3Layer>("fiveMonsterRound3Layer")->_s[29]->text();
    EXPECT_EQ(popup->_s[29]->text(), layoutFinal);
    // The champion is taken from the row's winner and not from the scores, so a final of 0:0 still
    // shows team 1.
    EXPECT_EQ(popup->_card[23]->frameName(), headOf(1));
}

// One knockout in which a single team has picture 999. `champion` is the frame name expected on
// head 23, empty when the champion is the team without a picture.
struct MissingCase {
    std::string name;
    int team;        // the team without a head picture
    int head;        // a head of that team, left as the layout drew it
    int scoreLabel;  // a score label of that team, still written
    std::string score;
    std::string finalScore;
    std::string champion;
};

class Round3MissingPictures : public FiveRounds, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(Round3MissingPictures, LeaveTheHeadButKeepTheScore)
{
    const MissingCase& c = GetParam();
    FiveMonsterRound3Layer* popup = openRound3(knockout(15, c.team));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_card[c.head]->frameName(), "");
    // Teams 4 and 9 are beaten, yet their heads get no cross here: a head without its picture is
    // left entirely as the layout drew it.
    EXPECT_FALSE(crossed(popup, c.head));
    EXPECT_EQ(popup->_s[c.scoreLabel]->text(), c.score);
    EXPECT_EQ(popup->_s[29]->text(), c.finalScore);
    EXPECT_EQ(popup->_card[23]->frameName(), c.champion);
}

INSTANTIATE_TEST_SUITE_P(Teams, Round3MissingPictures,
                         ::testing::Values(MissingCase{"aBeatenDefender", 4, 4, 4, "1", "3:0", headOf(1)},
                                           MissingCase{"theRunnerUp", 9, 22, 26, "1", "3:0", headOf(1)},
                                           MissingCase{"theChampion", 1, 21, 25, "2", "3:0", ""}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

struct HeadCase {
    std::string name;
    int head;
    int team;
};

class Round3Heads : public FiveRounds, public ::testing::WithParamInterface<HeadCase> {};

// The ask must name the team shown on the head, not the head's number: head 20 stands for slot 27,
// the defender of the second match in stage three, which is team 13.
TEST_P(Round3Heads, AskForTheirTeamToVote)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(15));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(askedTeam(0, game.harness().tapNode(popup->_card[GetParam().head])), GetParam().team);
    ASSERT_NE(five()->getCurTeam(), nullptr);
    EXPECT_EQ(five()->getCurTeam()->getId(), GetParam().team);
    EXPECT_EQ(five()->getTeamInfoMode(), 2);
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(floor->touches, 0);
}

INSTANTIATE_TEST_SUITE_P(Heads, Round3Heads,
                         ::testing::Values(HeadCase{"firstStageAttacker", 1, 1}, HeadCase{"firstStageDefender", 4, 4},
                                           HeadCase{"lastFirstStageSlot", 16, 16}, HeadCase{"semiFinalist", 17, 1},
                                           HeadCase{"secondSemiFinalsDefender", 20, 13},
                                           HeadCase{"finalsDefender", 22, 9}, HeadCase{"champion", 23, 1}),
                         [](const ::testing::TestParamInfo<HeadCase>& info) { return info.param.name; });

TEST_F(FiveRounds, Round3TeamPopupOverTheKnockoutTakesItsTouchesFirst)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(15));
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(askedTeam(0, game.harness().tapNode(popup->_card[22])), 9);
    game.server().push(kCmdFiveSupportTeamInfo, Body().u8(1).i32(9).raw(membersOf(2, kFirstPicture)));
    ASSERT_TRUE(game.deliver());
    FiveMonsterTeamInfoLayer* team = nullptr;
    ASSERT_TRUE(eng::test::stepUntil(game.harness(), [&] {
        // The team popup need not be there right after the push is delivered, so the scene's
        // children are searched again while frames are stepped.
        for (eng::Node* child : eng::SceneRunner::shared().runningScene()->children())
            if (auto* found = dynamic_cast<FiveMonsterTeamInfoLayer*>(child)) team = found;
        return team != nullptr;
    }));
    game.harness().advance(0.2);
    ASSERT_EQ(team->getMode(), FiveMonsterTeamInfoLayer::kModeVote);
    // Its vote button lies over the knockout's heads and background: the
    // tap reaches the button, and the knockout stays open under it.
    game.harness().step(game.harness().tapNode(team->_leftBtn));
    ASSERT_TRUE(game.waitForCommand(kCmdFiveSupport));
    EXPECT_EQ(game.requestsOf(kCmdFiveSupport).back().body, Body().str("p-1").i32(9).bytes());
    // Still the single ask from the tap on head 22: the tap on the vote button did not also reach
    // a head of the knockout below.
    EXPECT_EQ(game.requestsOf(kCmdFiveSupportTeamInfo).size(), 1u);
    EXPECT_TRUE(onScene(popup));
    EXPECT_EQ(floor->touches, 0);
}

// Slots count two per match, attacker first. Heads 1 to 16 are slots 0 to 15, and heads 17 to 22
// are slots 24 to 29, eight of stage two's slots being skipped. These have no head and give 0,
// which is free because heads start at 1; the champion's head 23 has no slot and gives -1.
TEST(FiveRound3Slots, HeadsStandForTheirSlots)
{
    EXPECT_EQ(FiveMonsterRound3Layer::slotOfHead(1), 0);
    EXPECT_EQ(FiveMonsterRound3Layer::slotOfHead(16), 15);
    EXPECT_EQ(FiveMonsterRound3Layer::slotOfHead(17), 24);
    EXPECT_EQ(FiveMonsterRound3Layer::slotOfHead(22), 29);
    EXPECT_EQ(FiveMonsterRound3Layer::slotOfHead(23), -1);
    EXPECT_EQ(FiveMonsterRound3Layer::headOfSlot(16), 0);
    EXPECT_EQ(FiveMonsterRound3Layer::headOfSlot(23), 0);
    EXPECT_EQ(FiveMonsterRound3Layer::headOfSlot(28), 21);
}

TEST_F(FiveRounds, Round3ClosesOnATouchBesideTheHeadsAndEndsTheVoteMode)
{
    FiveMonsterRound3Layer* popup = openRound3(knockout(15));
    ASSERT_NE(popup, nullptr);
    eng::Ref<FiveMonsterRound3Layer> held(popup);
    five()->setTeamInfoMode(2);
    // The corner lies clear of all the heads, so this touch closes the popup instead of asking for
    // a team.
    game.harness().step(game.harness().tap(5, 5));
    game.harness().advance(0.2);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_EQ(five()->getTeamInfoMode(), 1);
    EXPECT_EQ(floor->touches, 0);
    // No frames are stepped here; this checks that the closing touch sent no vote ask.
    EXPECT_EQ(askedTeam(0, 0), -1);
}

}  // namespace
