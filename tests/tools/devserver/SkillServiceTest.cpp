// The development server's skill commands, request by request: the book
// stacks (130), learning and replacing (132), raising (134, 178), the luck
// points (138), extraction (136) and the bulk actions (182, 184); what each
// refuses, what an accepted attempt spends and changes, and what the state
// file keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameService.h"
#include "ServiceFixture.h"
#include "SkillService.h"
#include "StateFile.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSingletons.h"

namespace devserver::test {
namespace {

using eng::test::Body;
using Skills = std::vector<std::pair<int, int>>;

// A veteran role: besides its starter and spare cards it holds card 1002 at
// level 15, evolved once, with skills (1, 121) and (10, 132), and the
// stacks b1 (book 4 × 4), b2 (book 5 × 2), b3 (book 6 × 1).
class SkillCommands : public ServiceFixture {
protected:
    // The veteran setting has to come before roleFor, since the role gets its cards and books when
    // it is made. The id of the hero card is looked up by its card number, so the tests do not
    // depend on how many cards come before it.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service->setVeteran(true);
        pid = roleFor("02:00:00:00:00:51", "Scholar");
        ASSERT_FALSE(pid.empty());
        for (const OwnedCard& card : role().cards) {
            if (card.cardId == SkillService::kVeteranCard) hero = card.playerCardId;
        }
        ASSERT_FALSE(hero.empty());
    }
    // Clears the game's shared singletons after each test, including one that an ASSERT ended
    // early, so nothing carries over to the next.
    void TearDown() override { eng::test::resetGameSingletons(); }

    Role& role() { return *world.findByPlayerId(pid)->role; }
    // Valid only while the role holds the card: findCard returns null after an extraction, and
    // this would then dereference it.
    OwnedCard& heroCard() { return *role().findCard(hero); }
    // Lists the skills as pairs of open level and skill id, in the order the service holds them.
    // It asks the service's own heldSkills, so it sees what the commands see, whether or not the
    // card has a stored list of its own.
    Skills heroSkills()
    {
        Skills skills;
        for (const CardSkillRow& s : SkillService::heldSkills(role(), heroCard(), *data))
            skills.emplace_back(s.openLev, s.skillId);
        return skills;
    }
    // One count for each stack in stack order, so the first three belong to b1, b2 and b3. A
    // used-up stack stays in the list with a count of 0.
    std::vector<int> bookCounts()
    {
        std::vector<int> counts;
        for (const SkillBookStack& stack : role().skillBooks) counts.push_back(stack.cnt);
        return counts;
    }
    // A complete request with the player id in front; the free function `learn` below leaves the
    // id out.
    std::string learnBody(const std::string& card, int openLev, const std::string& stack)
    {
        return Body().str(pid).str(card).i32(openLev).str(stack);
    }
    std::string cardBody(const std::string& card, int openLev) { return Body().str(pid).str(card).i32(openLev); }
    // The first byte says that the attempt was accepted and the second whether it succeeded. A
    // failed attempt therefore still starts with 1, while a refusal is an alert and has no such
    // frame.
    static std::vector<WireFrame> attemptAnswer(short command, bool succeeded)
    {
        return {WireFrame{command, Body().u8(1).u8(succeeded ? 1 : 0)}};
    }
    // Asks by the skill being aimed at: while the card holds 132, the failures to raise it are
    // found under 133.
    std::vector<WireFrame> luckOf(int skillId) { return send(kCmdSkillLuckPoints, Body().str(pid).i32(skillId)); }

    std::string pid;
    std::string hero;
};

TEST_F(SkillCommands, TheBookListNamesEachStackWithItsBookAndCount)
{
    // Names and descriptions are read from the loaded tables, so this test is about the layout:
    // stack id, book id, name, description and count.
    const std::string book4 = data->skillTables().book(4)->name;
    EXPECT_EQ(send(kCmdSkillBookList, Body().str(pid)),
              (std::vector<WireFrame>{WireFrame{kCmdSkillBookList, Body()
                                                                       .i16(3)
                                                                       .str("b1")
                                                                       .i32(4)
                                                                       .str(book4)
                                                                       .str(data->skillTables().book(4)->desc)
                                                                       .i32(4)
                                                                       .str("b2")
                                                                       .i32(5)
                                                                       .str(data->skillTables().book(5)->name)
                                                                       .str(data->skillTables().book(5)->desc)
                                                                       .i32(2)
                                                                       .str("b3")
                                                                       .i32(6)
                                                                       .str(data->skillTables().book(6)->name)
                                                                       .str(data->skillTables().book(6)->desc)
                                                                       .i32(1)}}));
    // These three checks pin the starting point that the other tests count from.
    EXPECT_EQ(heroCard().level, 15);
    EXPECT_EQ(heroCard().evolveStatus, 1);
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 132}}));
}

// ---- refusals: the alert push and nothing spent or changed ----

struct RefusalRow {
    const char* name;
    short command;
    // May be empty when the veteran role already fits the case.
    std::function<void(Role&)> setup;
    // The body after the player id, made from the role's hero card id.
    std::function<std::string(const std::string& hero)> body;
    // The exact text expected in the alert push.
    const char* alert;
};

class SkillRefusals : public SkillCommands, public ::testing::WithParamInterface<RefusalRow> {};

// Runs one refused request and compares the books, skills and number of cards before and after.
TEST_P(SkillRefusals, AlertAndSpendNothing)
{
    const RefusalRow& row = GetParam();
    // Calling an empty std::function throws, so rows without a setup are skipped here.
    if (row.setup) row.setup(role());
    // The three snapshots are taken after the setup, so its changes do not count as effects of the
    // request.
    const std::vector<int> books = bookCounts();
    const Skills skills = heroSkills();
    const std::size_t cards = role().cards.size();
    // The whole answer must be this one alert. raw() joins the row's bytes to the player id
    // without adding anything.
    EXPECT_EQ(send(row.command, Body().str(pid).raw(row.body(hero))), std::vector<WireFrame>{alert(row.alert)});
    EXPECT_EQ(bookCounts(), books);
    EXPECT_EQ(heroSkills(), skills);
    EXPECT_EQ(role().cards.size(), cards);
    // A refused request is not a failed attempt and must not add to the luck points.
    EXPECT_TRUE(role().skillFailures.empty());
}

// Leaves out the player id, which the refusal test puts in front. The rows are built before any
// fixture exists and cannot know it.
std::string learn(const std::string& card, int openLev, const std::string& stack)
{
    return Body().str(card).i32(openLev).str(stack);
}
std::string onCard(const std::string& card, int openLev)
{
    return Body().str(card).i32(openLev);
}
// Finds the card by its card number, because a row's setup is given only the role and not the
// hero's id.
void evolveHeroTo(Role& role, int status)
{
    for (OwnedCard& card : role.cards) {
        if (card.cardId == SkillService::kVeteranCard) card.evolveStatus = status;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillRefusals,
    ::testing::Values(RefusalRow{"learnFromAStackNotHeld", kCmdSkillLearn, nullptr,
                                 [](const std::string& h) { return learn(h, 15, "b9"); }, SkillService::kNoSuchBooks},
                      RefusalRow{"learnIntoACardNotHeld", kCmdSkillLearn, nullptr,
                                 [](const std::string&) { return learn("c999", 15, "b1"); },
                                 SkillService::kNotYourCard},
                      RefusalRow{"learnIntoAPlainCard", kCmdSkillLearn, nullptr,
                                 [](const std::string&) { return learn("c1", 15, "b1"); }, SkillService::kNotEvolved},
                      RefusalRow{"replaceASkillTheCardLacks", kCmdSkillLearn, nullptr,
                                 [](const std::string& h) { return learn(h, 7, "b1"); }, SkillService::kNoSlot},
                      RefusalRow{"learnWithTooFewBooks", kCmdSkillLearn, [](Role& r) { r.skillBooks[0].cnt = 0; },
                                 [](const std::string& h) { return learn(h, 15, "b1"); }, SkillService::kTooFewBooks},
                      RefusalRow{"raiseASkillTheCardLacks", kCmdSkillUpgrade, nullptr,
                                 [](const std::string& h) { return onCard(h, 3); }, SkillService::kNoSlot},
                      RefusalRow{"raiseWithoutTheBooks", kCmdSkillUpgrade, nullptr,
                                 [](const std::string& h) { return onCard(h, 1); }, SkillService::kNoSuchBooks},
                      RefusalRow{"raiseAboveTheEvolveStatus", kCmdSkillUpgrade,
                                 [](Role& r) {
                                     // Nine copies of book 3 are more than the raise to 133 needs,
                                     // so the evolve status of 1 is the only thing in the way.
                                     r.skillBooks.push_back(SkillBookStack{"b4", 3, 9});
                                 },
                                 [](const std::string& h) { return onCard(h, 10); }, SkillService::kPhaseTooLow},
                      RefusalRow{"raiseATopLevelSkill", kCmdSkillUpgrade,
                                 [](Role& r) {
                                     // The high evolve status and the nine copies of book 1 remove
                                     // the other grounds for refusal, which leaves the top level
                                     // as the cause.
                                     evolveHeroTo(r, 3);
                                     r.skillBooks.push_back(SkillBookStack{"b4", 1, 9});
                                     for (OwnedCard& card : r.cards) {
                                         // A stored list replaces the card's usual skills
                                         // completely, so the hero now holds only skill 113 at
                                         // open level 1.
                                         if (card.cardId == SkillService::kVeteranCard)
                                             r.cardSkills[card.playerCardId] = {{1, 113}};
                                     }
                                 },
                                 [](const std::string& h) { return onCard(h, 1); }, SkillService::kTopLevel},
                      RefusalRow{"raiseWithGeneralBooks", kCmdSkillGeneralUp, nullptr,
                                 [](const std::string& h) { return onCard(h, 1); }, SkillService::kNoGeneralBooks},
                      RefusalRow{"extractFromACardInAGroup", kCmdExtractSkill, nullptr,
                                 [](const std::string&) { return onCard("c1", 1); }, SkillService::kCardLocked},
                      RefusalRow{"extractASkillNotYetOpen", kCmdExtractSkill, [](Role& r) { r.cards.back().level = 5; },
                                 [](const std::string& h) { return onCard(h, 10); }, SkillService::kSkillNotOpen},
                      RefusalRow{"extractFromACardNotHeld", kCmdExtractSkill, nullptr,
                                 [](const std::string&) { return onCard("c999", 1); }, SkillService::kNotYourCard}),
    eng::test::RowName());

// ---- accepted attempts ----

TEST_F(SkillCommands, ALearnSpendsTheBooksAndAddsTheSkillAtOpenLevelFifteenThenReplacesIt)
{
    // The hero is at level 15 and has no skill at open level 15 yet, so this learn adds one. It
    // takes one copy from b1, from 4 to 3.
    EXPECT_EQ(send(kCmdSkillLearn, learnBody(hero, 15, "b1")), attemptAnswer(kCmdSkillLearn, true));
    EXPECT_EQ(bookCounts(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 132}, {15, 141}}));
    // Replacing names the slot by its open level.
    EXPECT_EQ(send(kCmdSkillLearn, learnBody(hero, 10, "b2")), attemptAnswer(kCmdSkillLearn, true));
    // Open level 10 was taken, so skill 132 gives way to 151 in the same place and the list does
    // not grow.
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 151}, {15, 141}}));
    EXPECT_EQ(bookCounts(), (std::vector<int>{3, 1, 1}));
    // The fourth slot, then none is left: open level 15 names the learned skill.
    EXPECT_EQ(send(kCmdSkillLearn, learnBody(hero, 15, "b3")), attemptAnswer(kCmdSkillLearn, true));
    // A second skill at open level 15 is added beside 141 rather than replacing it.
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 151}, {15, 141}, {15, 161}}));
    EXPECT_EQ(send(kCmdSkillLearn, learnBody(hero, 15, "b1")), attemptAnswer(kCmdSkillLearn, true));
    // With four skills held, the learn replaces the first entry at open level 15. That entry was
    // 141 already and b1 teaches 141, so the list looks the same; had the last entry been chosen,
    // 161 would be gone.
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 151}, {15, 141}, {15, 161}}));
    // The replacement that changed nothing still cost a book: b1 fell from 3 to 2. The last copy
    // in b3 went to skill 161.
    EXPECT_EQ(bookCounts(), (std::vector<int>{2, 1, 0}));
    // The card list shows the card's own skills.
    const std::vector<WireFrame> list = send(kCmdCardList, Body().str(pid));
    ASSERT_EQ(list.size(), 1u);
    // Looks for the count of 4 followed directly by the first two pairs, so the replaced skill 151
    // has to appear in the hero's own entry.
    EXPECT_NE(list[0].body.find(std::string(Body().i16(4).i32(1).i32(121).i32(10).i32(151))), std::string::npos);
}

TEST_F(SkillCommands, AnUncertainAttemptSucceedsOnEverySecondTryAndTheLuckPointsCountTheFailures)
{
    // Level 3 of book 3 (skill 133) has a chance of 4000, needs three books
    // and an evolve status of 2.
    evolveHeroTo(role(), 2);
    // Six copies are exactly enough for two attempts at three books each.
    role().skillBooks.push_back(SkillBookStack{"b4", 3, 6});
    EXPECT_EQ(luckOf(133), (std::vector<WireFrame>{WireFrame{kCmdSkillLuckPoints, Body().i32(0)}}));
    // The outcome follows from the number of earlier failures and not from chance, so the test can
    // expect this first try to fail.
    EXPECT_EQ(send(kCmdSkillUpgrade, cardBody(hero, 10)), attemptAnswer(kCmdSkillUpgrade, false));
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 132}}));
    // The failure is counted under skill 133, the level that was not reached.
    EXPECT_EQ(luckOf(133), (std::vector<WireFrame>{WireFrame{kCmdSkillLuckPoints, Body().i32(1)}}));
    EXPECT_EQ(send(kCmdSkillUpgrade, cardBody(hero, 10)), attemptAnswer(kCmdSkillUpgrade, true));
    EXPECT_EQ(heroSkills(), (Skills{{1, 121}, {10, 133}}));
    // Success sets the count back to 0, so the next raise to this skill would start afresh.
    EXPECT_EQ(luckOf(133), (std::vector<WireFrame>{WireFrame{kCmdSkillLuckPoints, Body().i32(0)}}));
    // The failed try cost as much as the successful one: 6 - 3 - 3 = 0. The other stacks are
    // untouched.
    EXPECT_EQ(bookCounts(), (std::vector<int>{4, 2, 1, 0}));
    // A sure level (book 2's level 2, chance 6000) succeeds at once.
    role().skillBooks.push_back(SkillBookStack{"b5", 2, 2});
    // The two lines differ by chance: 4000 needed a second try, while 6000 succeeds on the first.
    EXPECT_EQ(send(kCmdSkillUpgrade, cardBody(hero, 1)), attemptAnswer(kCmdSkillUpgrade, true));
    EXPECT_EQ(heroSkills(), (Skills{{1, 122}, {10, 133}}));
}

TEST_F(SkillCommands, AnExtractionSpendsTheCardIntoItsSkillsBooks)
{
    const std::size_t cards = role().cards.size();
    EXPECT_EQ(send(kCmdExtractSkill, cardBody(hero, 1)),
              (std::vector<WireFrame>{WireFrame{kCmdExtractSkill, Body().u8(1).u8(1).i32(0).i32(0)}}));
    // The whole card is spent, although the request names only one of its skills.
    EXPECT_EQ(role().cards.size(), cards - 1);
    // From here on `hero` names a card that no longer exists, so heroCard() and heroSkills() must
    // not be called.
    EXPECT_EQ(role().findCard(hero), nullptr);
    // Book 2 had no stack: a new one holds split_gain_cnt copies.
    ASSERT_EQ(role().skillBooks.size(), 4u);
    // The new stack takes the next free id after b1 to b3.
    EXPECT_EQ(role().skillBooks.back().id, "b4");
    EXPECT_EQ(role().skillBooks.back().bookId, 2);
    // The expected count is read from the table row of book 2 at level 1, the source of the
    // extracted skill 121.
    EXPECT_EQ(role().skillBooks.back().cnt, data->skillTables().byBook(2, 1)->splitGainCnt);
}

TEST_F(SkillCommands, TheBulkActionsAnswerNothing)
{
    // An empty list means that no frame is sent at all, not even an alert. The book counts below
    // show that nothing was spent either.
    EXPECT_TRUE(send(kCmdSkillBooksLeft, Body().str(pid)).empty());
    EXPECT_TRUE(send(kCmdSkillBooksRight, Body().str(pid)).empty());
    EXPECT_EQ(bookCounts(), (std::vector<int>{4, 2, 1}));
}

TEST_F(SkillCommands, BooksFailuresAndLearnedSkillsAreKeptAcrossARestart)
{
    evolveHeroTo(role(), 2);
    role().skillBooks.push_back(SkillBookStack{"b4", 3, 6});
    // Leaves one failure under skill 133 and three of the six copies in b4, which gives the state
    // file something to keep.
    send(kCmdSkillUpgrade, cardBody(hero, 10));  // fails
    send(kCmdSkillLearn, learnBody(hero, 15, "b1"));
    std::string error;
    // Reads the text from the service's last save. The books pushed in by hand are in it because
    // each save encodes the whole world.
    std::optional<World> restarted = StateFile::decode(saved, &error);
    ASSERT_TRUE(restarted) << error;
    const Role& kept = *restarted->findByPlayerId(pid)->role;
    ASSERT_EQ(kept.skillBooks.size(), 4u);
    EXPECT_EQ(kept.skillBooks[0].cnt, 3);
    // The failed raise took three of the six copies, and that loss must outlast the restart too.
    EXPECT_EQ(kept.skillBooks[3].cnt, 3);
    // Failures are kept for each pair of card and target skill, so the same skill on another card
    // has its own count.
    EXPECT_EQ(kept.skillFailures.at({hero, 133}), 1);
    ASSERT_NE(kept.findCard(hero), nullptr);
    // The first learn stores the card's complete list, including the two skills it held before,
    // not only the new one.
    EXPECT_EQ(kept.cardSkills.at(hero), (Skills{{1, 121}, {10, 132}, {15, 141}}));
    // A malformed stack is refused with its member named.
    const std::string bad = std::string(saved).replace(saved.find("\"b1\""), 4, "7");
    // The first stack id is now the number 7 instead of a text. The file is still well-formed
    // JSON, so the refusal has to come from the check of the member's type.
    EXPECT_FALSE(StateFile::decode(bad, &error));
    EXPECT_NE(error.find("skills"), std::string::npos) << error;
}

}  // namespace
}  // namespace devserver::test
