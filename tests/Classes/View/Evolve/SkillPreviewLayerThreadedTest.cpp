// The skill preview of a session logged in against the fake game server:
// the request each update type sends and the luck request on load; the
// accepted and succeeded bytes of an answer against the books held, the
// luck label, the hero's skill list changed in place and the next level's
// offer; the general-book mode's button and its spending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/View/Evolve/SkillScreensFixture.h"
#include "View/Card/BigCardSkillNode.h"
#include "View/Evolve/SkillMainLayer.h"
#include "View/Evolve/SkillPreviewLayer.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "models/CardData.h"
#include "net/Command.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"
#include "util/StrokeUtil.h"
#include "util/TextValue.h"

namespace {

using eng::test::Body;
using skill_test::addLevel;
using skill_test::bookStack;
using skill_test::entryAt;
using skill_test::skillNameOf;

// Books one attempt costs in each level row added below. Holding 3 is just enough; 5 held leaves 2
// after one attempt, too few for another.
constexpr int kNeed = 3;
// The right-hand number of the luck label, as in 3/7.
constexpr int kMaxLuck = 7;
// Neither 0 nor the limit, so the three outcomes stay apart: 0 after a success, 4 after a failure
// and 3 when nothing changed.
constexpr int kLuckOnLoad = 3;

// The steps have an order: choose the hero, hold the books, set the task, then open the preview.
// The task reads the hero's skill list, and the preview shows the task and the books as it finds
// them.
class SkillPreviewTest : public ::testing::Test, public skill_test::SkillScreensFixture {
protected:
    void SetUp() override
    {
        enter();
        // Book 904 climbs to 3 at status 1; book 905 has one level; book 906 is
        // learned; book 907's third level asks for evil (ids clear of the sample tables).
        addLevel({904, 1, 0, kNeed, 2550, 1200, kMaxLuck});
        // After book, level and asked status come the books needed, the chance, the price and the
        // luck limit. The chance 2550 shows as 25 percent. Prices of 1200, 1300 and 1400 differ by
        // level, so the price label tells which level is on offer.
        addLevel({904, 2, 1, kNeed, 2550, 1300, kMaxLuck});
        addLevel({904, 3, 1, kNeed, 2550, 1400, kMaxLuck});
        addLevel({905, 1, 0, kNeed, 2550, 1200, kMaxLuck});
        // No test hero starts with book 906, so its skill in the hero's list is proof that
        // learning or replacing worked.
        addLevel({906, 1, 0, kNeed, 4000, 900, kMaxLuck});
        addLevel({907, 1, 0, kNeed, 2550, 1200, kMaxLuck});
        addLevel({907, 2, 0, kNeed, 2550, 1200, kMaxLuck});
        // A hero of status 1 can reach level 2 of book 907 but not this one, though its price row
        // exists. That sets it apart from a book at its top level, which has no next row at all.
        addLevel({907, 3, 2, kNeed, 2550, 1200, kMaxLuck});
    }

    /// The hero at status 1 with a skill of book `upgradeBook` at `level`
    /// (open level 5) and book 5's (open level 10).
    Card* heroWith(int upgradeBook = 904, int level = 1)
    {
        // Slot 0 is the one most cases act on. Slot 1 has the same skill in each test, so a change
        // to the wrong slot would show.
        return chooseHero(1, {entryAt(upgradeBook, level, 5), entryAt(905, 1, 10)});
    }

    /// The growth selection for `type`: the entry of slot `slot` and the
    /// chosen book (null for an upgrade).
    void task(int type, int slot, SkillBook* chosen)
    {
        // The hero comes from the shared model, so one must have been chosen before a slot of 0 or
        // above is asked for.
        UpgradeModel* model = UpgradeModel::sharedUpgradeModel();
        model->setUpdateType(type);
        Card* hero = model->getHero();
        // Slot -1 leaves the entry null, which is how learning into an empty slot is told from
        // replacing a skill.
        model->setCurCardSkillData(slot >= 0 ? hero->getSkillList()->at<CardSkillData>(static_cast<std::size_t>(slot))
                                             : nullptr);
        model->setCurSkillBook(chosen);
    }

    /// Learning `chosen` into an empty slot of the usual hero, that book the only one held.
    [[nodiscard]] bool learnTask(SkillBook* chosen)
    {
        // False when no hero could be chosen; the books and the task are then left as they were.
        if (heroWith() == nullptr) return false;
        holdBooks({chosen});
        task(1, -1, chosen);
        return true;
    }

    /// The preview, its luck request answered with kLuckOnLoad.
    SkillPreviewLayer* openPreview()
    {
        // The answer is scripted before the screen opens, because the request goes out during
        // loading.
        game.server().answer(kCmdSkillLuckPoints, Body().i32(kLuckOnLoad));
        auto* screen = open<SkillPreviewLayer>("SkillPreviewLayer", "skillPreviewLayer.ccbi");
        if (screen == nullptr || !game.waitForCommand(kCmdSkillLuckPoints)) return nullptr;
        // The request reaching the server doesn't mean its answer has been handled, so this also
        // waits for the points to arrive in the screen. Null when any of these steps fails.
        if (!eng::test::stepUntil(h(), [screen] { return screen->getLuckPoints() == kLuckOnLoad; })) return nullptr;
        return screen;
    }

    std::vector<std::string> heroSkills() const
    {
        std::vector<std::string> names;
        for (eng::Object* o : *UpgradeModel::sharedUpgradeModel()->getHero()->getSkillList()) {
            auto* entry = static_cast<CardSkillData*>(o);
            // An entry without skill data becomes a question mark instead of being skipped, so the
            // later names keep their positions.
            names.push_back(entry->getSkillData() != nullptr ? TextValue::of(entry->getSkillData()->getSkillName())
                                                             : std::string("?"));
        }
        return names;
    }

    /// The luck label at `points`; -1: no price row at the level reached.
    static std::string luck(int points)
    {
        // luck(3) gives "3/7" and luck(0) gives "0/7".
        return points < 0 ? std::string("--/--") : std::to_string(points) + "/" + std::to_string(kMaxLuck);
    }
};

// A task and the request it must lead to: which command, which open level, whether the stack id
// goes along, and the skill the luck points are asked for.
struct RequestCase {
    std::string name;
    int type;
    int learnType;
    int slot;  ///< -1: an empty slot
    short command;
    int openLevel;
    bool sendsStack;
    int luckSkillId;
};

// Each row runs the same steps: open the preview, check its luck request, click the right button
// and compare the request's bytes.
class SkillPreviewRequests : public SkillPreviewTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SkillPreviewRequests, CarryTheHeroTheSlotAndTheStack)
{
    const RequestCase& c = GetParam();
    ASSERT_NE(heroWith(), nullptr);
    // An upgrade has no chosen book, as its books follow from the skill. The other types choose
    // stack b6 of book 906.
    SkillBook* chosen = c.type == 2 ? nullptr : bookStack("b6", 906, 5);
    // b6x is a second stack of book 906 and comes before b6, so a request that looked up the stack
    // by its book would send the wrong id.
    holdBooks(
        {bookStack("b4", 904, 5), bookStack("b6x", 906, 1), chosen != nullptr ? chosen : bookStack("b5", 905, 1)});
    task(c.type, c.slot, chosen);
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(c.learnType);
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    // The skill id is that of the level aimed at, not the one held: upgrading book 904 from level
    // 1 asks for level 2, and learning asks for level 1 of the new book.
    EXPECT_EQ(game.requestsOf(kCmdSkillLuckPoints).back().body, Body().str("p-1").i32(c.luckSkillId).bytes());

    // The luck answer scripted by openPreview is dropped, so nothing scripted there answers the
    // request sent next.
    game.server().clearScript();
    screen->onClickRight();
    ASSERT_TRUE(game.waitForCommand(c.command));
    Body want;
    // The body is compared as a whole, so the order counts: player, card, open level and then, for
    // learning and replacing, the stack id.
    want.str("p-1").str("pc-1").i32(c.openLevel);
    if (c.sendsStack) want.str("b6");
    EXPECT_EQ(game.requestsOf(c.command).back().body, want.bytes());
}

// The open level names the slot on the server: replacing in slot 1 sends 10 and upgrading slot 0
// sends 5. The last two rows differ in the learn type alone, which switches the command but leaves
// the body and the luck request the same.
INSTANTIATE_TEST_SUITE_P(Types, SkillPreviewRequests,
                         ::testing::Values(
                             // Learning always names open level 15, whatever empty slot was chosen.
                             RequestCase{"learn", 1, 0, -1, kCmdSkillLearn, 15, true, skill_test::skillIdOf(906, 1)},
                             RequestCase{"replace", 3, 0, 1, kCmdSkillLearn, 10, true, skill_test::skillIdOf(906, 1)},
                             RequestCase{"upgrade", 2, 0, 0, kCmdSkillUpgrade, 5, false, skill_test::skillIdOf(904, 2)},
                             RequestCase{"upgradeWithGeneralBooks", 2, 2, 0, kCmdSkillGeneralUp, 5, false,
                                         skill_test::skillIdOf(904, 2)}),
                         eng::test::RowName());

// A starting state, the bytes the server answers with and all that must follow: copies left, luck,
// alert, the hero's skills, the right button and where the alert's OK leads.
struct AnswerCase {
    std::string name;
    int type;
    int upgradeBook;  ///< the book of slot 0's skill
    int level;        ///< its level
    int held;
    std::string answer;
    int wantCnt;
    int wantLuck;
    const char* wantAlert;  ///< null: no alert
    std::string skill1;     ///< what the alert's <skill1> and <skill2> become
    std::string skill2;
    std::vector<std::string> wantSkills;
    bool wantRight;
    bool alertReturns;
};

// The answers are pushed without a click on the button, so these cases test the handling of an
// answer apart from the sending of a request.
class SkillPreviewAnswers : public SkillPreviewTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SkillPreviewAnswers, SpendTheBooksAndChangeTheHeroInPlace)
{
    const AnswerCase& c = GetParam();
    Card* hero = heroWith(c.upgradeBook, c.level);
    ASSERT_NE(hero, nullptr);
    // Kept to compare the pointer later: others may hold this list, so a success must change its
    // entries and not swap the list for a new one.
    eng::List* skillsBefore = hero->getSkillList();
    // An upgrade spends copies of the skill's own book; learning and replacing spend the new book
    // 906.
    SkillBook* owned = c.type == 2 ? bookStack("b4", c.upgradeBook, c.held) : bookStack("b6", 906, c.held);
    holdBooks({owned});
    // Learning has no slot, the other two types act on slot 0, and the upgrade goes without a
    // chosen book.
    task(c.type, c.type == 1 ? -1 : 0, c.type == 2 ? nullptr : owned);
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    // For an upgrade no stack was chosen, so the screen must have found it among the books held by
    // the skill's book.
    EXPECT_EQ(screen->getOwnedBook(), owned);
    EXPECT_EQ(screen->_luckLabel->text(), luck(kLuckOnLoad));
    // Exactly 3 held is enough, which the rows with 3 copies check.
    EXPECT_EQ(rightEnabled(), c.held >= kNeed);

    // Learning and replacing share one command, so the handler has to tell them apart by the
    // update type and not by the answer.
    const short command = c.type == 2 ? kCmdSkillUpgrade : kCmdSkillLearn;
    // The answer, then a luck answer as the sentinel that every frame before it ran.
    game.server().push(command, c.answer);
    ASSERT_TRUE(game.deliver());
    // An accepted attempt costs 3 copies whether it succeeded or not; a refused one costs none.
    EXPECT_EQ(owned->getCnt(), c.wantCnt);
    EXPECT_EQ(screen->_luckLabel->text(), luck(c.wantLuck));
    EXPECT_EQ(heroSkills(), c.wantSkills);
    EXPECT_EQ(hero->getSkillList(), skillsBefore) << "changed in place";
    EXPECT_EQ(rightEnabled(), c.wantRight);
    AlertBoxLayer* box = alert();
    // A refused or empty answer must stay silent. There is no OK to press, so the case ends here.
    if (c.wantAlert == nullptr) {
        EXPECT_EQ(box, nullptr);
        return;
    }
    ASSERT_NE(box, nullptr);
    // The expected text is built the way the alert's must be: the first skill name goes in before
    // the second, each replacing one marker.
    const std::string message = eng::text::replaceFirst(ScreenText::text(c.wantAlert), "<skill1>", c.skill1);
    EXPECT_EQ(box->_infoLabel->text(), eng::text::replaceFirst(message, "<skill2>", c.skill2));
    eng::MenuItem* ok = eng::test::alertOk();
    ASSERT_NE(ok, nullptr);
    ok->activate();
    // A second passes before the target is checked, so that a wrong change of screen would have
    // had time to happen in the cases that stay.
    h().advance(1.0);
    if (c.alertReturns) {
        EXPECT_NE(eng::test::arriveAt<SkillMainLayer>(h(), "the skill screen"), nullptr);
    } else {
        EXPECT_EQ(main->getCurLayer(), screen);
    }
}

// The first byte says whether the attempt was accepted, the second whether it succeeded. A refusal
// ends after the first byte.
const std::string kRefused = Body().u8(0).bytes();
const std::string kFailed = Body().u8(1).u8(0).bytes();
const std::string kSucceeded = Body().u8(1).u8(1).bytes();

// learnSucceeds goes from 6 copies to 3, still enough for another attempt, so the button stays on;
// fiveHeldThreeNeeded goes from 5 to 2 and turns it off. upgradeToTheTop reaches level 3 of book
// 904, which has no level 4 row, so luck -1 stands for the dashes. upgradeBelowANeedOfEvil reaches
// level 2 of book 907: its level 3 row exists, so the label reads 0/7, but it asks for status 2
// and the hero has 1. Both end with the same alert and go back to the skill screen.
INSTANTIATE_TEST_SUITE_P(Outcomes, SkillPreviewAnswers,
                         ::testing::Values(AnswerCase{"learnSucceeds",
                                                      1,
                                                      904,
                                                      1,
                                                      6,
                                                      kSucceeded,
                                                      3,
                                                      0,
                                                      kTextInfo116,
                                                      skillNameOf(906, 1),
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1), skillNameOf(906, 1)},
                                                      true,
                                                      true},
                                           AnswerCase{"learnFailsWithBooksLeft",
                                                      1,
                                                      904,
                                                      1,
                                                      6,
                                                      kFailed,
                                                      3,
                                                      kLuckOnLoad + 1,
                                                      kTextInfo119,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      true,
                                                      false},
                                           AnswerCase{"fiveHeldThreeNeeded",
                                                      1,
                                                      904,
                                                      1,
                                                      5,
                                                      kFailed,
                                                      2,
                                                      kLuckOnLoad + 1,
                                                      kTextInfo119,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      false,
                                                      false},
                                           AnswerCase{"refusedChangesNothing",
                                                      1,
                                                      904,
                                                      1,
                                                      5,
                                                      kRefused,
                                                      5,
                                                      kLuckOnLoad,
                                                      nullptr,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      true,
                                                      false},
                                           AnswerCase{"emptyAnswerIsRefused",
                                                      1,
                                                      904,
                                                      1,
                                                      5,
                                                      "",
                                                      5,
                                                      kLuckOnLoad,
                                                      nullptr,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      true,
                                                      false},
                                           AnswerCase{"replaceSucceeds",
                                                      3,
                                                      904,
                                                      1,
                                                      3,
                                                      kSucceeded,
                                                      0,
                                                      0,
                                                      kTextInfo118,
                                                      skillNameOf(904, 1),
                                                      skillNameOf(906, 1),
                                                      {skillNameOf(906, 1), skillNameOf(905, 1)},
                                                      false,
                                                      true},
                                           AnswerCase{"replaceFails",
                                                      3,
                                                      904,
                                                      1,
                                                      3,
                                                      kFailed,
                                                      0,
                                                      kLuckOnLoad + 1,
                                                      kTextInfo121,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      false,
                                                      false},
                                           // Level 3 of book 904 is open to status 1: offered at once.
                                           AnswerCase{"upgradeOffersTheNextLevel",
                                                      2,
                                                      904,
                                                      1,
                                                      7,
                                                      kSucceeded,
                                                      4,
                                                      0,
                                                      kTextInfo117,
                                                      skillNameOf(904, 1),
                                                      skillNameOf(904, 2),
                                                      {skillNameOf(904, 2), skillNameOf(905, 1)},
                                                      true,
                                                      false},
                                           AnswerCase{"upgradeToTheTop",
                                                      2,
                                                      904,
                                                      2,
                                                      7,
                                                      kSucceeded,
                                                      4,
                                                      -1,
                                                      kTextInfo122,
                                                      skillNameOf(904, 2),
                                                      "",
                                                      {skillNameOf(904, 3), skillNameOf(905, 1)},
                                                      true,
                                                      true},
                                           AnswerCase{"upgradeBelowANeedOfEvil",
                                                      2,
                                                      907,
                                                      1,
                                                      6,
                                                      kSucceeded,
                                                      3,
                                                      0,
                                                      kTextInfo122,
                                                      skillNameOf(907, 1),
                                                      "",
                                                      {skillNameOf(907, 2), skillNameOf(905, 1)},
                                                      true,
                                                      true},
                                           AnswerCase{"upgradeFails",
                                                      2,
                                                      904,
                                                      1,
                                                      3,
                                                      kFailed,
                                                      0,
                                                      kLuckOnLoad + 1,
                                                      kTextInfo120,
                                                      "",
                                                      "",
                                                      {skillNameOf(904, 1), skillNameOf(905, 1)},
                                                      false,
                                                      false}),
                         eng::test::RowName());

// After a success the screen moves on by itself: the raised skill becomes the current entry, and
// the price label must follow to the level after it.
TEST_F(SkillPreviewTest, TheOfferedLevelBecomesTheTaskAndItsLabelsShow)
{
    ASSERT_NE(heroWith(904, 1), nullptr);
    SkillBook* owned = bookStack("b4", 904, 9);
    // With 9 copies, 6 are left after the upgrade, so a shortage of books plays no part here.
    holdBooks({owned});
    task(2, 0, nullptr);
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    // The price of level 2, the one aimed at, and not the 1200 of level 1, the one held.
    EXPECT_EQ(screen->_useMoney->text(), "1300");
    // 2550 must come out as 25: the part after the whole percent is cut, not rounded up to 26.
    EXPECT_EQ(screen->_infoLabel->text(),
              eng::text::replaceFirst(eng::text::replaceFirst(ScreenText::text(kTextInfo123), "<percent>", "25"),
                                      "<skill>", skillNameOf(904, 2)));
    game.server().push(kCmdSkillUpgrade, kSucceeded);
    ASSERT_TRUE(game.deliver());
    // Read from the model after the answer, since the next request is built from this entry and
    // not from labels on the screen.
    CardSkillData* now = UpgradeModel::sharedUpgradeModel()->getCurCardSkillData();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getSkillData()->getSkillLevel(), 2);
    // The level rises but the open level stays 5, because the skill remains in the same slot.
    EXPECT_EQ(now->getOpenLev(), 5);
    EXPECT_EQ(screen->_useMoney->text(), "1400");
    // The entry now stands at level 2, so the next attempt aims at 3, whose price of 1400 the
    // label already shows.
    EXPECT_EQ(SkillPreviewLayer::targetLevel(), 3);
}

// The hero knows two skills and learns a third, so the left side shows two rows and the right side
// three, the new one last.
TEST_F(SkillPreviewTest, ThePreviewSideBlinksTheNewSkillWithoutItsOutline)
{
    ASSERT_TRUE(learnTask(bookStack("b6", 906, 5)));
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    std::vector<BigCardSkillNode*> now;
    std::vector<BigCardSkillNode*> after;
    // The cast picks out the skill rows, so other children of the node don't disturb the counts.
    // Rows are taken in child order, which the indexes below rely on.
    for (eng::Node* n : screen->_node1->children())
        if (auto* row = dynamic_cast<BigCardSkillNode*>(n)) now.push_back(row);
    for (eng::Node* n : screen->_node2->children())
        if (auto* row = dynamic_cast<BigCardSkillNode*>(n)) after.push_back(row);
    ASSERT_EQ(now.size(), 2u);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2]->position(), eng::Point(0, -90));
    EXPECT_EQ(after[2]->_skillNameLabel->text(), skillNameOf(906, 1));
    // The outline is a tagged child of the name label. The new skill has none, while the known
    // skill in the row before it does, so the lack is particular to the new row.
    EXPECT_EQ(after[2]->_skillNameLabel->childByTag(StrokeUtil::kStrokeTag), nullptr);
    EXPECT_NE(after[1]->_skillNameLabel->childByTag(StrokeUtil::kStrokeTag), nullptr);
    // Blinking shows as a running action on the icon. The known skill's icon must have none.
    EXPECT_TRUE(after[2]->_iconSprite->actionCount() > 0);
    EXPECT_FALSE(after[1]->_iconSprite->actionCount() > 0);
    EXPECT_EQ(bar()->_rightMenuItemLabel->text(), ScreenText::text(kTextInfo112));
}

TEST_F(SkillPreviewTest, GeneralBooksWithoutATargetRowKeepTheButtonDisabled)
{
    // Book 905's skill is at its top: no row says what an attempt costs.
    ASSERT_NE(chooseHero(1, {entryAt(905, 1, 5)}), nullptr);
    // Learn type 2 turns the upgrade to general books, as in the request cases above. It is set
    // before the screen opens.
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(2);
    const int general = SkillPreviewLayer::generalBookId();
    // Nine copies each of the skill's own book and the general one, so a lack of books can't be
    // what keeps the button off.
    holdBooks({bookStack("b5", 905, 9), bookStack("g", general, 9)});
    task(2, 0, nullptr);
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    // A need of 0 would be met by any number of copies, so comparing the counts isn't enough:
    // without a target row the button has to stay off.
    EXPECT_EQ(SkillPreviewLayer::booksNeeded(), 0);
    EXPECT_FALSE(rightEnabled());
}

// Two general stacks are held with the skill's own book between them, so the counts afterwards
// show which stack paid.
TEST_F(SkillPreviewTest, AnAcceptedGeneralUpgradeSpendsFromTheLastStackOnlyAndNeverBelowZero)
{
    ASSERT_NE(heroWith(), nullptr);
    // The need is set on level 2, the level aimed at, since the hero's skill of book 904 stands at
    // level 1. It is 2, so it can't be mistaken for the 3 ordinary books of the same row.
    ConfigDataModel::shareConfigDataModel()->getSkillBookData(904, 2)->setGeneralBookCnt(2);
    UpgradeModel::sharedUpgradeModel()->setUpdateSkillLearnType(2);
    const int general = SkillPreviewLayer::generalBookId();
    SkillBook* first = bookStack("g1", general, 5);
    SkillBook* last = bookStack("g2", general, 1);
    SkillBook* own = bookStack("b4", 904, 9);
    holdBooks({first, own, last});
    task(2, 0, nullptr);
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SkillPreviewLayer::booksNeeded(), 2);
    EXPECT_FALSE(rightEnabled()) << "the last general stack holds 1 of 2";
    // The answer is pushed although the button is off. It is accepted but failed, which still
    // costs the books.
    game.server().push(kCmdSkillGeneralUp, kFailed);
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(first->getCnt(), 5);
    // 1 copy less the 2 needed stops at 0, and the missing one isn't taken from the first stack,
    // which keeps its 5.
    EXPECT_EQ(last->getCnt(), 0);
    EXPECT_EQ(own->getCnt(), 9);
    // A general upgrade that fails adds a luck point just as an ordinary one does, here from 3 to
    // 4.
    EXPECT_EQ(screen->getLuckPoints(), kLuckOnLoad + 1);
    EXPECT_FALSE(rightEnabled());
}

// A luck answer too short to hold its number must not touch the points already shown.
TEST_F(SkillPreviewTest, AShortLuckAnswerKeepsThePoints)
{
    ASSERT_TRUE(learnTask(bookStack("b6", 906, 5)));
    SkillPreviewLayer* screen = openPreview();
    ASSERT_NE(screen, nullptr);
    // One byte where the points take four. Had the 9 been read, the label would show 9/7 instead
    // of staying at 3/7.
    game.server().push(kCmdSkillLuckPoints, Body().u8(9).bytes());
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(screen->getLuckPoints(), kLuckOnLoad);
    EXPECT_EQ(screen->_luckLabel->text(), luck(kLuckOnLoad));
}

TEST_F(SkillPreviewTest, WithoutAPriceRowTheLuckLabelShowsDashes)
{
    // No level was added for book 909, so there is no row to give a luck limit.
    ASSERT_TRUE(learnTask(bookStack("b9", 909, 5)));
    // openPreview isn't used here, as it waits for 3 points and this answer brings 2.
    game.server().answer(kCmdSkillLuckPoints, Body().i32(2));
    auto* screen = open<SkillPreviewLayer>("SkillPreviewLayer", "skillPreviewLayer.ccbi");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdSkillLuckPoints));
    // Without a target skill the request still goes out, with 0 as the skill id.
    EXPECT_EQ(game.requestsOf(kCmdSkillLuckPoints).back().body, Body().str("p-1").i32(0).bytes());
    // The points are stored even without a row. Waiting for them makes sure the dashes come from
    // the missing row and not from an answer still on its way.
    ASSERT_TRUE(eng::test::stepUntil(h(), [screen] { return screen->getLuckPoints() == 2; }));
    EXPECT_EQ(screen->_luckLabel->text(), "--/--");
}

}  // namespace
