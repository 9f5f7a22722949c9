// The deputy model of a session logged in against the fake game server: the
// bytes of its four requests, how each answer replaces its own view (cards
// the role does not hold are skipped, cut bodies keep what was whole), the
// refused deputy choice, and the logout emptying what the last role left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "models/Card.h"
#include "models/Card/Fetters.h"
#include "models/ConfigDataModel.h"
#include "models/DailyModel.h"
#include "models/DeputyModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;

// Encodes one fetter as it appears inside an answer, name first and then description. The result
// is raw bytes, meant to be appended to a larger body with raw().
std::string fetter(const std::string& name, const std::string& des)
{
    return Body().str(name).str(des);
}

// Collects the player card ids in list order, so a comparison checks both content and sequence.
// The cast is unchecked: the list must hold nothing but Card objects.
std::vector<std::string> idsOf(const eng::List* cards)
{
    std::vector<std::string> ids;
    for (eng::Object* object : *cards) ids.push_back(static_cast<Card*>(object)->getPlayerCardId()->str());
    return ids;
}

// The same for fetter names; every element has to be a Fetters object.
std::vector<std::string> namesOf(const eng::List* fetters)
{
    std::vector<std::string> names;
    for (eng::Object* object : *fetters) names.push_back(static_cast<Fetters*>(object)->getFettersName()->str());
    return names;
}

// Looks a card up in the logged-in player's own dictionary, so it needs a session that has entered
// the game. The tests treat pc-1, pc-2 and pc-3 as held, and pc-8 and pc-9 as ids the role does
// not have.
Card* held(const std::string& id)
{
    return MainGameModel::sharedMainGameModel()->getPlayer()->getCardDict()->get<Card>(id);
}

// Bundles a logged-in game session with the shared deputy model, for use both as a local variable
// and as a fixture member.
class DeputySession {
public:
    // The login result is stored because fatal assertions cannot be used in a constructor. Each
    // user has to assert ok before touching the player or its cards.
    DeputySession() { ok = game.enterGame(); }

    DeputyModel* model() const { return DeputyModel::sharedDeputyModel(); }

    // Runs the request, has the server reply to the command with the given answer, and returns the
    // bytes that were sent. A caller that does not need those bytes must discard them explicitly.
    [[nodiscard]] std::string ask(short command, const std::string& answer, const std::function<void()>& request)
    {
        return game.ask(command, answer, request);
    }

    /// Views from an earlier role or answer, which every answer must drop.
    void fillStale()
    {
        // Needs the login to be complete, since the card comes from the player's dictionary. Each
        // list and the map get one entry here.
        Card* stale = held("pc-3");
        model()->getDeputyCardList()->push(stale);
        model()->getDeputyCardToCardList()->set("pc-1", stale);
        model()->getDeputyList()->push(stale);
        model()->getFettersList()->push(Fetters::create());
        model()->getCardGroupFettersList()->push(Fetters::create());
        // The counts are stored apart from the lists, so 2 can stand beside a deputy list of one.
        // The answer test relies on this exact value to notice a change made by an unrelated
        // answer.
        model()->setDeputyCount(2);
        model()->setCardGroupDeputyCount(1);
    }

    // Searches the whole record of posts, not just those since the last request, so a negative
    // check is valid only if no earlier step of the test posted the same name.
    bool posted(const char* name)
    {
        for (const auto& post : game.harness().posts()) {
            if (post.name == name) return true;
        }
        return false;
    }

    eng::test::GameSession game;
    bool ok = false;
};

// --- the answers, one row per case ------------------------------------------------

struct AnswerRow {
    // One server answer and its expected effect. The rows are built before a session exists, so
    // the request and the check are stored as functions that receive the model once the test has
    // logged in.
    const char* name;
    short command;
    std::function<void(DeputyModel*)> request;
    std::string expectedRequest;  ///< after the player id "p-1"
    std::string answer;
    // Whether the view's notification is expected; a cut body can still post, depending on the
    // command.
    bool posts;
    std::function<void(DeputyModel*)> check;
};

class DeputyAnswerTest : public ::testing::TestWithParam<AnswerRow> {};

// Order matters here: log in, plant the stale views, then send the request and its answer.
// Planting them beforehand lets the row's check tell a replaced view from one that was merely
// added to.
TEST_P(DeputyAnswerTest, TheAnswerReplacesItsOwnView)
{
    const AnswerRow& row = GetParam();
    DeputySession session;
    ASSERT_TRUE(session.ok);
    session.fillStale();
    DeputyModel* model = session.model();
    const std::string sent = session.ask(row.command, row.answer, [&] { row.request(model); });
    // Compares the complete request byte for byte, so a missing, extra or reordered field fails
    // the test.
    EXPECT_EQ(sent, Body().str("p-1").raw(row.expectedRequest).bytes());
    // Each command announces its result under its own name, so the expected post is chosen from
    // the row's command.
    const char* post = row.command == kCmdDeputyList         ? kPostDeputyView
                       : row.command == kCmdOneCardDeputy    ? kPostOneCardDeputy
                       : row.command == kCmdCardGroupFetters ? kPostCardGroupDeputy
                                                             : kPostDeputyResult;
    EXPECT_EQ(session.posted(post), row.posts);
    row.check(model);
    // The views of the other answers stay as they were.
    if (row.command != kCmdDeputyList) EXPECT_EQ(model->getDeputyCardList()->size(), 1u);
    // The values 1, 2 and 1 in these checks are the ones planted by fillStale(). An answer may
    // change its own view but must leave the other two alone.
    if (row.command != kCmdOneCardDeputy) EXPECT_EQ(model->getDeputyCount(), 2);
    if (row.command != kCmdCardGroupFetters) EXPECT_EQ(model->getCardGroupFettersList()->size(), 1u);
}

// Keeps only the pointer to the id, which is fine for the string literals used in the rows. The
// text object itself is created when the request runs.
auto oneCard(const char* id)
{
    return [id](DeputyModel* m) { m->requestOneCardDeputy(eng::Text::create(id)); };
}

// The group number travels as a 32-bit integer, so group(4) is matched by an expected i32(4).
auto group(int id)
{
    return [id](DeputyModel* m) { m->requestDeputyCardGroup(id); };
}

// This request carries nothing beyond the player id, which is why its rows expect an empty
// remainder.
void deputyView(DeputyModel* m)
{
    m->requestDeputyList();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeputyAnswerTest,
    ::testing::Values(
        AnswerRow{"OneCardWithoutDeputiesStillListsItsTwoFetters", kCmdOneCardDeputy, oneCard("pc-1"),
                  Body().str("pc-1"), Body().i16(0).raw(fetter("Oath", "Brothers")).raw(fetter("Tiger", "Five")),
                  true,
                  [](DeputyModel* m) {
                      // A count of 0 means no ids follow, and the reader goes straight on to the
                      // two fetters. The planted count of 2 and the stale card must be gone.
                      EXPECT_EQ(m->getDeputyCount(), 0);
                      EXPECT_TRUE(m->getDeputyList()->empty());
                      EXPECT_EQ(namesOf(m->getFettersList()), (std::vector<std::string>{"Oath", "Tiger"}));
                      EXPECT_EQ(m->getFettersList()->at<Fetters>(1)->getFettersDes()->str(), "Five");
                      // Fetters of a one-card answer come without a card id; the field is then an
                      // empty text, not null.
                      EXPECT_EQ(m->getFettersList()->at<Fetters>(0)->getCardId()->str(), "");
                  }},
        AnswerRow{"OneCardSkipsADeputyTheRoleDoesNotHold", kCmdOneCardDeputy, oneCard("pc-1"), Body().str("pc-1"),
                  Body().i16(2).str("pc-9").str("pc-2").raw(fetter("A", "a")).raw(fetter("", "")), true,
                  [](DeputyModel* m) {
                      // The count is kept as sent, although pc-9 is not held and only pc-2 reaches
                      // the list. Count and list size may therefore differ. A fetter with an empty
                      // name still takes its place.
                      EXPECT_EQ(m->getDeputyCount(), 2);
                      EXPECT_EQ(idsOf(m->getDeputyList()), (std::vector<std::string>{"pc-2"}));
                      EXPECT_EQ(namesOf(m->getFettersList()), (std::vector<std::string>{"A", ""}));
                  }},
        AnswerRow{"OneCardWithAnOddCountReadsNoIds", kCmdOneCardDeputy, oneCard("pc-2"), Body().str("pc-2"),
                  Body().i16(3).raw(fetter("A", "a")).raw(fetter("B", "b")), true,
                  [](DeputyModel* m) {
                      // With a count of 3 no ids are read, so the bytes after it are taken as the
                      // first fetter. The count itself is still stored as 3.
                      EXPECT_EQ(m->getDeputyCount(), 3);
                      EXPECT_TRUE(m->getDeputyList()->empty());
                      EXPECT_EQ(namesOf(m->getFettersList()), (std::vector<std::string>{"A", "B"}));
                  }},
        AnswerRow{"OneCardCutInItsSecondFetterKeepsTheFirstAndPostsNothing", kCmdOneCardDeputy, oneCard("pc-1"),
                  Body().str("pc-1"), Body().i16(1).str("pc-3").raw(fetter("A", "a")).str("B"), false,
                  [](DeputyModel* m) {
                      // The body ends after the name "B", so the second fetter has no description
                      // and is dropped. The deputy and the first fetter read before that point
                      // stay, but the view is not announced.
                      EXPECT_EQ(idsOf(m->getDeputyList()), (std::vector<std::string>{"pc-3"}));
                      EXPECT_EQ(namesOf(m->getFettersList()), (std::vector<std::string>{"A"}));
                  }},
        AnswerRow{"GroupWithoutActiveFettersIsEmpty", kCmdCardGroupFetters, group(4), Body().i32(4),
                  Body().i16(2).i32(0).i32(3), true,
                  [](DeputyModel* m) {
                      // Both entries, 0 and 3, are inactive: only a 1 is followed by a card id and
                      // a fetter. Reading more after either of them would put the parser out of
                      // step with the body.
                      EXPECT_TRUE(m->getCardGroupFettersList()->empty());
                      EXPECT_EQ(m->getCardGroupDeputyCount(), 0);
                  }},
        AnswerRow{"GroupCountsOnlyTheActiveFettersEachWithItsCard", kCmdCardGroupFetters, group(1), Body().i32(1),
                  Body()
                      .i16(3)
                      .i32(1)
                      .str("pc-1")
                      .raw(fetter("Oath", "o"))
                      .i32(0)
                      .i32(1)
                      .str("pc-3")
                      .raw(fetter("Tiger", "t")),
                  true,
                  [](DeputyModel* m) {
                      // The body announces three entries with the flags 1, 0 and 1, so the stored
                      // count is 2: it counts the active fetters, not the announced entries.
                      EXPECT_EQ(m->getCardGroupDeputyCount(), 2);
                      EXPECT_EQ(namesOf(m->getCardGroupFettersList()), (std::vector<std::string>{"Oath", "Tiger"}));
                      EXPECT_EQ(m->getCardGroupFettersList()->at<Fetters>(0)->getCardId()->str(), "pc-1");
                      EXPECT_EQ(m->getCardGroupFettersList()->at<Fetters>(1)->getCardId()->str(), "pc-3");
                  }},
        AnswerRow{"GroupCutInsideAFetterKeepsTheOnesBefore", kCmdCardGroupFetters, group(2), Body().i32(2),
                  Body().i16(2).i32(1).str("pc-1").raw(fetter("Oath", "o")).i32(1).str("pc-2").str("Half"), true,
                  [](DeputyModel* m) {
                      // The second entry has a card id and the name "Half" but no description, so
                      // it is neither listed nor counted. Unlike a cut one-card answer, this one
                      // still posts.
                      EXPECT_EQ(m->getCardGroupDeputyCount(), 1);
                      EXPECT_EQ(namesOf(m->getCardGroupFettersList()), (std::vector<std::string>{"Oath"}));
                  }},
        AnswerRow{"ViewSkipsACardTheRoleDoesNotHoldAndReadsTheNext", kCmdDeputyList, deputyView, Body(),
                  Body().i16(2).str("pc-9").i16(1).str("pc-3").str("pc-1").i16(2).str("pc-2").str("pc-3"), true,
                  [](DeputyModel* m) {
                      // The entry for pc-9 is dropped together with its deputy pc-3, but its bytes
                      // must still be consumed or the entry for pc-1 would be read from the wrong
                      // position.
                      EXPECT_EQ(idsOf(m->getDeputyCardList()), (std::vector<std::string>{"pc-1"}));
                      eng::Map* served = m->getDeputyCardToCardList();
                      // The map leads from a deputy's id to the card it serves. Its two keys come
                      // from the pc-1 entry, and the planted pc-1 key is gone.
                      EXPECT_EQ(served->size(), 2u);
                      EXPECT_EQ(served->get<Card>("pc-2"), held("pc-1"));
                      EXPECT_EQ(served->get<Card>("pc-3"), held("pc-1"));
                      EXPECT_EQ(held("pc-1")->getDeputyNum(), 2);
                      EXPECT_EQ(idsOf(held("pc-1")->getDeputyCardList()),
                                (std::vector<std::string>{"pc-2", "pc-3"}));
                  }},
        AnswerRow{"ViewKeepsTheCountOfADeputyTheRoleDoesNotHold", kCmdDeputyList, deputyView, Body(),
                  Body().i16(1).str("pc-2").i16(2).str("pc-1").str("pc-8"), true,
                  [](DeputyModel* m) {
                      EXPECT_EQ(idsOf(m->getDeputyCardList()), (std::vector<std::string>{"pc-2"}));
                      // pc-8 is not held, so it appears in neither the deputy list nor the map,
                      // yet the card's number stays at the 2 the server sent.
                      EXPECT_EQ(held("pc-2")->getDeputyNum(), 2);
                      EXPECT_EQ(idsOf(held("pc-2")->getDeputyCardList()), (std::vector<std::string>{"pc-1"}));
                      EXPECT_EQ(m->getDeputyCardToCardList()->size(), 1u);
                      EXPECT_EQ(m->getDeputyCardToCardList()->get<Card>("pc-8"), nullptr);
                  }},
        AnswerRow{"ViewCutInsideAnEntryKeepsTheCardsBefore", kCmdDeputyList, deputyView, Body(),
                  Body().i16(2).str("pc-1").i16(1).str("pc-2").str("pc-3").i16(2).str("pc-1"), true,
                  [](DeputyModel* m) {
                      // The entry for pc-3 promises two deputies but the body ends after one. The
                      // whole entry is discarded: pc-3 keeps a deputy number of 0, and pc-1 is not
                      // recorded as its deputy.
                      EXPECT_EQ(idsOf(m->getDeputyCardList()), (std::vector<std::string>{"pc-1"}));
                      EXPECT_EQ(m->getDeputyCardToCardList()->size(), 1u);
                      EXPECT_EQ(held("pc-3")->getDeputyNum(), 0);
                  }}),
    eng::test::RowName());

// --- choosing a card's deputies ---------------------------------------------------

class DeputyChoiceTest : public ::testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so the tests can rely on a
    // logged-in session.
    void SetUp() override
    {
        ASSERT_TRUE(session.ok);
        DeputyModel* model = session.model();
        model->setDeifyCard(held("pc-1"));
        // Pushed in the opposite order to the ids, so the request check can tell list order from
        // sorted order.
        model->getSelectDeputyCardList()->push(held("pc-3"));
        model->getSelectDeputyCardList()->push(held("pc-2"));
    }

    DeputySession session;
};

TEST_F(DeputyChoiceTest, TwoChosenCardsAreSentInListOrderAndASuccessPosts)
{
    const std::string sent =
        session.ask(kCmdSetDeputies, Body().u8(1), [this] { session.model()->postDeputyForOneDeify(); });
    // After the player id come the card being equipped, a 16-bit count of 2 and the two deputy ids
    // in the order they were pushed.
    EXPECT_EQ(sent, Body().str("p-1").str("pc-1").i16(2).str("pc-3").str("pc-2").bytes());
    EXPECT_TRUE(session.posted(kPostDeputyResult));
    // The alert is looked up by its tag in the running scene; null means that no alert was shown.
    EXPECT_EQ(session.game.harness().runningScene()->childByTag(BaseController::kAlertTag), nullptr);
}

TEST_F(DeputyChoiceTest, ARefusalShowsTheDeputyAlertAndChangesNothing)
{
    // Loads a real deputy view first, so there is something the refusal could wrongly alter. The
    // size check also confirms that the request was sent.
    ASSERT_TRUE(session
                    .ask(kCmdOneCardDeputy, Body().i16(1).str("pc-2").raw(fetter("A", "a")).raw(fetter("B", "b")),
                         [this] { session.model()->requestOneCardDeputy(eng::Text::create("pc-1")); })
                    .size() > 0);
    (void)session.ask(kCmdSetDeputies, Body().u8(0), [this] { session.model()->postDeputyForOneDeify(); });
    EXPECT_FALSE(session.posted(kPostDeputyResult));
    auto* alert =
        dynamic_cast<AlertBoxLayer*>(session.game.harness().runningScene()->childByTag(BaseController::kAlertTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->_infoLabel->text(), ConfigDataModel::shareConfigDataModel()->getText(kDeputyAlert3));
    // The deputy from the earlier answer, the two selected cards and the chosen card all survive,
    // so the player can try again without selecting anew.
    EXPECT_EQ(idsOf(session.model()->getDeputyList()), (std::vector<std::string>{"pc-2"}));
    EXPECT_EQ(session.model()->getSelectDeputyCardList()->size(), 2u);
    EXPECT_EQ(session.model()->getDeifyCard(), held("pc-1"));
}

TEST_F(DeputyChoiceTest, WithoutAChosenCardNothingIsSent)
{
    // The two selected deputies from SetUp() are still in place, so the missing chosen card alone
    // has to stop the request.
    session.model()->setDeifyCard(nullptr);
    session.model()->postDeputyForOneDeify();
    // The deputy view asked after it is the sentinel: once it arrived, a
    // choice sent before it would have too.
    (void)session.ask(kCmdDeputyList, Body().i16(0), [this] { session.model()->requestDeputyList(); });
    EXPECT_TRUE(session.game.requestsOf(kCmdSetDeputies).empty());
}

// --- the logout -------------------------------------------------------------------

TEST(DeputyLogoutTest, TheLogoutEmptiesEveryViewOfTheLastRole)
{
    DeputySession session;
    ASSERT_TRUE(session.ok);
    DeputyModel* model = session.model();
    (void)session.ask(kCmdDeputyList, Body().i16(1).str("pc-1").i16(1).str("pc-2"),
                      [model] { model->requestDeputyList(); });
    // Makes sure the map was filled by a real answer, pc-2 leading to pc-1, before the other views
    // are added by hand.
    ASSERT_EQ(model->getDeputyCardToCardList()->size(), 1u);
    // Together with the chosen and selected cards below, this leaves each view non-empty, so none
    // of the emptiness checks can pass without a reset.
    session.fillStale();
    model->setDeifyCard(held("pc-1"));
    model->getSelectDeputyCardList()->push(held("pc-2"));

    DailyModel::sharedDailyModel()->logoutGame(false);

    // The deputy model is emptied in place and not released, so the pointer taken before the
    // logout stays valid for the checks that follow.
    EXPECT_EQ(DeputyModel::sharedDeputyModel(), model);
    EXPECT_TRUE(model->getDeputyCardList()->empty());
    EXPECT_EQ(model->getDeputyCardToCardList()->size(), 0u);
    EXPECT_EQ(model->getDeifyCard(), nullptr);
    EXPECT_TRUE(model->getSelectDeputyCardList()->empty());
    EXPECT_EQ(model->getDeputyCount(), 0);
    EXPECT_TRUE(model->getDeputyList()->empty());
    EXPECT_TRUE(model->getFettersList()->empty());
    EXPECT_EQ(model->getCardGroupDeputyCount(), 0);
    EXPECT_TRUE(model->getCardGroupFettersList()->empty());
}

}  // namespace
