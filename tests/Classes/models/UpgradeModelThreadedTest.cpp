// The upgrade model's requests and answers in a session logged in against
// the fake game server: the merge presets' bytes (and the presses ignored
// while a merge is unanswered), the merge answer taking the consumed cards
// out of the role and the new ones in, the deify answer for a held and an
// unheld card, the skill books and their lazy fetch, and bodies cut inside
// their lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/core/Notifications.h"
#include "models/Card.h"
#include "models/ConfigDataModel.h"
#include "models/Evolve/SkillBook.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/UpgradeModel.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "scenes/BaseController.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/Records.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;
using eng::test::CardRow;

Player* me()
{
    return MainGameModel::sharedMainGameModel()->getPlayer();
}

// Looks the card up in the role's dictionary by id and gives null when the role does not hold it,
// which the tests use to check that a card has gone.
Card* held(const std::string& id)
{
    return me()->getCardDict()->get<Card>(id);
}

// Builds one book record in wire order: id, book number, name, description, count. A count of 0 is
// a valid record; it matters later to cleanSkillBook().
std::string book(const std::string& id, int bookId, int count)
{
    return Body().str(id).i32(bookId).str("Book " + id).str("desc").i32(count);
}

// Level 3 is the value the merge test looks for on each added card, which shows that the record's
// fields were read and not just its id.
std::string newCard(const std::string& id)
{
    CardRow row;
    row.playerCardId = id;
    row.cardId = 1002;
    row.level = 3;
    return eng::test::cardRecord(row);
}

// Logs in while being constructed and keeps the outcome in ok. GoogleTest's ASSERT macros cannot
// be used in a constructor, so each test has to assert ok itself before it touches the model.
class UpgradeSession {
public:
    UpgradeSession() { ok = game.enterGame(); }

    UpgradeModel* model() const { return UpgradeModel::sharedUpgradeModel(); }

    // Runs the request, has the server reply with the given answer, and returns the body the
    // server received. One call can therefore check both the bytes sent and what the answer did.
    [[nodiscard]] std::string ask(short command, const std::string& answer, const std::function<void()>& request)
    {
        return game.ask(command, answer, request);
    }
    /// How many requests of `command` the server has, once every request
    /// sent so far has arrived.
    std::size_t sent(short command)
    {
        // Requests travel to the server separately from the test's own steps, so without this
        // flush a count could be read too early, and a check for zero requests would prove
        // nothing.
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command).size();
    }
    bool posted(const char* name)
    {
        for (const auto& post : game.harness().posts()) {
            if (post.name == name) return true;
        }
        return false;
    }
    // Gives a fixed marker when the running scene has no alert, or has something else under the
    // alert tag, so a row that expects no alert can use the same text comparison as the others.
    std::string alertText()
    {
        auto* alert =
            dynamic_cast<AlertBoxLayer*>(game.harness().runningScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string("<no alert>");
    }

    eng::test::GameSession game;
    bool ok = false;
};

std::string mergerText(const char* key, const std::string& count)
{
    std::string text = ConfigDataModel::shareConfigDataModel()->getText(key);
    // The 3 is the length of the "<n>" placeholder. If the configured text lacks it, find()
    // returns npos and replace() throws std::out_of_range, so the test fails instead of comparing
    // a text without its count.
    return text.replace(text.find("<n>"), 3, count);
}

// --- the merge presets ---------------------------------------------------------

struct PresetRow {
    std::string name;
    int type;
    // The two counts are shorts because they are written as 16-bit values, while the kind between
    // them is written as 32 bits.
    short consumed;
    int kind;
    short received;
};

class MergerPresets : public ::testing::TestWithParam<PresetRow> {};

// The refusing answer keeps the role's cards out of the matter, so only the request is tested. For
// type 3 the body must be the player id, then 100, kind 2 and 10, and the model must still hold
// kind 2 after the refusal.
TEST_P(MergerPresets, SendTheirCountsAndKeepTheKind)
{
    const PresetRow& row = GetParam();
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    const std::string body = session.ask(kCmdMergeCards, Body().u8(0), [&] { session.model()->postMerger(row.type); });
    EXPECT_EQ(body, std::string(Body().str("p-1").i16(row.consumed).i32(row.kind).i16(row.received)));
    EXPECT_EQ(session.model()->getMergerType(), row.kind);
}

// Types 1 and 2 share kind 1 and types 3 and 4 share kind 2; within a pair only the amounts
// differ, always ten cards consumed for one received or, for the first pair, five for one.
INSTANTIATE_TEST_SUITE_P(Cases, MergerPresets,
                         ::testing::Values(PresetRow{"fiftyForTen", 1, 50, 1, 10}, PresetRow{"fiveForOne", 2, 5, 1, 1},
                                           PresetRow{"hundredForTenGreat", 3, 100, 2, 10},
                                           PresetRow{"tenForOneGreat", 4, 10, 2, 1}),
                         eng::test::RowName());

TEST(UpgradeModelMerger, TypesOutsideThePresetsSendNothing)
{
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    // Sets a kind first so that the check below can tell "left alone" from "reset". 0 and 5 are
    // the values just outside the presets 1 to 4.
    session.model()->setMergerType(2);
    session.model()->postMerger(0);
    session.model()->postMerger(5);
    EXPECT_EQ(session.sent(kCmdMergeCards), 0u);
    EXPECT_EQ(session.model()->getMergerType(), 2);
    EXPECT_FALSE(session.model()->isMergerPending());
}

TEST(UpgradeModelMerger, PressesWhileAMergeIsUnansweredSendNothing)
{
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    UpgradeModel* model = session.model();
    model->postMerger(2);
    model->postMerger(2);
    // A different preset is held back as well: the wait covers merging as a whole, not just a
    // repeat of the same type.
    model->postMerger(1);
    EXPECT_TRUE(model->isMergerPending());
    EXPECT_EQ(session.sent(kCmdMergeCards), 1u);
    // The answer ends the wait: the next press trades again.
    session.game.server().push(kCmdMergeCards, Body().u8(0));
    ASSERT_TRUE(session.game.deliver());
    EXPECT_FALSE(model->isMergerPending());
    model->postMerger(2);
    EXPECT_EQ(session.sent(kCmdMergeCards), 2u);
    // Unanswered, the wait overlay giving up ends the wait too.
    model->postMerger(4);
    model->postMerger(4);
    EXPECT_EQ(session.sent(kCmdMergeCards), 2u);
    // Posts the timeout by hand, with no answer from the server. The two presses of type 4 above
    // made one request, the second of them being ignored, and the press after this makes the
    // third.
    eng::Notifications::shared().post(kPostTimeout);
    model->postMerger(4);
    EXPECT_EQ(session.sent(kCmdMergeCards), 3u);
}

// --- the merge answer -----------------------------------------------------------

struct MergerAnswerRow {
    std::string name;
    int type;
    std::string answer;
    // Ids that must have left the role. An id in the answer that the role never held does not
    // belong here, because the size of this list is used to work out the expected card count.
    std::vector<std::string> gone;
    std::vector<std::string> kept;
    std::vector<std::string> added;
    const char* textKey;  ///< null: no alert
    // The number of cards that really came, as text for the alert, which can be lower than the
    // number the answer claims.
    std::string count;
};

class MergerAnswers : public ::testing::TestWithParam<MergerAnswerRow> {};

TEST_P(MergerAnswers, TradeTheRolesCardsAndTellHowManyCame)
{
    const MergerAnswerRow& row = GetParam();
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    // Taken before the answer, since the expected size is worked out from it. In the row with the
    // unheld id, three ids are consumed but two are held and one card comes in, so the role ends
    // with one card fewer.
    const std::size_t before = me()->getCardList()->size();
    (void)session.ask(kCmdMergeCards, row.answer, [&] { session.model()->postMerger(row.type); });
    // Lets game time run on before the alert is looked for.
    session.game.harness().advance(0.3);
    // The role keeps its cards in both a dictionary and a list, so a consumed card has to be
    // missing from both; a leftover in the list would still show the card.
    for (const std::string& id : row.gone) {
        EXPECT_EQ(held(id), nullptr) << id;
        for (eng::Object* card : *me()->getCardList())
            EXPECT_NE(static_cast<Card*>(card)->getPlayerCardId()->str(), id);
    }
    for (const std::string& id : row.kept) EXPECT_NE(held(id), nullptr) << id;
    for (const std::string& id : row.added) {
        ASSERT_NE(held(id), nullptr) << id;
        // The card found by id must be the same object as the one in the list, not a second copy.
        EXPECT_TRUE(me()->getCardList()->contains(held(id)));
        EXPECT_EQ(held(id)->getLevel(), 3);
    }
    EXPECT_EQ(me()->getCardList()->size(), before - row.gone.size() + row.added.size());
    EXPECT_EQ(session.alertText(), row.textKey != nullptr ? mergerText(row.textKey, row.count) : "<no alert>");
}

// The alert's text follows the kind: types 1 and 2 use the first key, types 3 and 4 the second.
// Its count is the cards read whole, so the row that claims nine new cards and holds one tells
// "1", and a row that claims 30000 consumed ids takes the single id present. The byte strings are
// given an explicit length because one contains a zero byte, which would end a plain C string.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergerAnswers,
    ::testing::Values(
        MergerAnswerRow{"refusedChangesNothing", 2, Body().u8(0), {}, {"pc-1", "pc-2", "pc-3"}, {}, nullptr, ""},
        MergerAnswerRow{
            "emptyTradeStillTellsZero", 1, Body().u8(1).i16(0).i16(0), {}, {"pc-1"}, {}, kAlertMerger1, "0"},
        MergerAnswerRow{"unheldConsumedIdIsSkipped",
                        3,
                        Body().u8(1).i16(3).str("pc-1").str("pc-gone").str("pc-3").i16(1).raw(newCard("pc-new")),
                        {"pc-1", "pc-3"},
                        {"pc-2"},
                        {"pc-new"},
                        kAlertMerger2,
                        "1"},
        // A list stops at the end of the body: what was whole is traded.
        MergerAnswerRow{"cutInsideTheConsumedIds",
                        2,
                        Body().u8(1).i16(3).str("pc-1").raw(std::string("\x05\x00pc", 4)),
                        {"pc-1"},
                        {"pc-2", "pc-3"},
                        {},
                        kAlertMerger1,
                        "0"},
        MergerAnswerRow{"cutInsideTheNewCards",
                        4,
                        Body().u8(1).i16(1).str("pc-2").i16(9).raw(newCard("pc-new")).raw(newCard("pc-x").substr(0, 9)),
                        {"pc-2"},
                        {"pc-1", "pc-3"},
                        {"pc-new"},
                        kAlertMerger2,
                        "1"},
        MergerAnswerRow{"countsClaimingMoreThanTheBody",
                        2,
                        Body().u8(1).i16(30000).str("pc-3"),
                        {"pc-3"},
                        {},
                        {},
                        kAlertMerger1,
                        "0"}),
    eng::test::RowName());

// --- the deify answer -----------------------------------------------------------

TEST(UpgradeModelDeify, SendsTheHeroAndItsFiveMaterials)
{
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    UpgradeModel* model = session.model();
    // Three held cards fill six slots, so some are used twice; the request takes them as set. The
    // order on the wire is the player, the hero, the same-name card, the three numbered ones and
    // the four-star one.
    model->setHero(held("pc-1"));
    model->setSameNameHero(held("pc-2"));
    model->setDeifyHeroOne(held("pc-3"));
    model->setDeifyHeroTwo(held("pc-2"));
    model->setDeifyHeroThree(held("pc-3"));
    model->setDeify4StarHero(held("pc-1"));
    const std::string body = session.ask(kCmdDeifyCard, Body().u8(0), [&] { model->postCardsToUpdate(); });
    EXPECT_EQ(body,
              std::string(Body().str("p-1").str("pc-1").str("pc-2").str("pc-3").str("pc-2").str("pc-3").str("pc-1")));
}

struct DeifyRow {
    std::string name;
    std::string answer;
    bool deified;
    int hp;  ///< pc-2's HP afterwards
    // 0 stands for "unchanged": the test then compares with the level the card had before the
    // answer.
    int level;
};

class DeifyAnswers : public ::testing::TestWithParam<DeifyRow> {};

TEST_P(DeifyAnswers, RaiseAHeldCardOnly)
{
    const DeifyRow& row = GetParam();
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    // The card is fetched before the answer and read through the same pointer afterwards, so the
    // test also shows that the held object is updated in place and not replaced.
    Card* card = held("pc-2");
    const int levelBefore = card->getLevel();
    (void)session.model();  // built on the way to the growth screens
    (void)session.ask(kCmdDeifyCard, row.answer,
                      [] { SocketClient::shareSocketClient()->sendData(kCmdDeifyCard, Body().str("p-1")); });
    EXPECT_EQ(session.posted(kPostCardDeified), row.deified);
    EXPECT_EQ(card->getEvolveStatus() == 3, row.deified);
    // The model picks the raised card as its hero by itself; this test never calls setHero(). When
    // the answer is refused, names an unheld card or is cut, the hero is not this card.
    EXPECT_EQ(session.model()->getHero() == card, row.deified);
    EXPECT_EQ(card->getHp(), row.hp);
    EXPECT_EQ(card->getLevel(), row.level > 0 ? row.level : levelBefore);
    // A cut answer can change the HP without reaching these figures, so they are checked only for
    // a complete one.
    if (row.deified) {
        EXPECT_EQ(card->getAttack(), 700);
        EXPECT_EQ(card->getCurExp(), 4200);
    }
}

// After the card id come HP, attack, level, one figure not checked here, and experience. Each is
// applied as it is read: in the cut row the HP of 2500 arrives whole and stays, while only two
// bytes of the attack follow, so the card is not deified. The refused and unheld rows leave pc-2
// at 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeifyAnswers,
    ::testing::Values(
        DeifyRow{"held", Body().u8(1).str("pc-2").i32(2500).i32(700).i32(30).i32(9).i32(4200), true, 2500, 30},
        DeifyRow{"unheld", Body().u8(1).str("pc-gone").i32(2500).i32(700).i32(30).i32(9).i32(4200), false, 300, 0},
        DeifyRow{"refused", Body().u8(0).str("pc-2").i32(2500), false, 300, 0},
        // A cut keeps the figures read whole and posts nothing.
        DeifyRow{"cutAfterTheHp", Body().u8(1).str("pc-2").i32(2500).raw(std::string("\x01\x02", 2)), false, 2500, 0}),
    eng::test::RowName());

// --- the skill books -----------------------------------------------------------

TEST(UpgradeModelSkillBooks, AreFetchedWhileNoneAreHeldAndKeptByReset)
{
    // The list goes through its whole cycle: fetched while empty, kept by reset(), thinned by
    // cleanSkillBook(), emptied, and fetched again.
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    UpgradeModel* model = session.model();
    bool sent = false;
    const std::string body = session.ask(kCmdSkillBookList, Body().i16(2).raw(book("b-1", 1, 3)).raw(book("b-2", 2, 0)),
                                         [&] { sent = model->lazySkillBookList(); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(body, std::string(Body().str("p-1")));
    EXPECT_TRUE(session.posted(kPostSkillBookList));
    ASSERT_EQ(model->getSkillBookList()->size(), 2u);
    EXPECT_EQ(model->getSkillBookList()->at<SkillBook>(1)->getRoleCardSplitId()->str(), "b-2");

    model->reset();
    EXPECT_EQ(model->getSkillBookList()->size(), 2u);
    // Returns false and sends nothing because books are held; the request count of 1 further down
    // confirms it.
    EXPECT_FALSE(model->lazySkillBookList());
    model->cleanSkillBook();
    // Book b-2 came with a count of 0. It was accepted into the list, and cleaning removes it
    // while b-1 with its three copies stays.
    ASSERT_EQ(model->getSkillBookList()->size(), 1u);
    EXPECT_EQ(model->getSkillBookList()->at<SkillBook>(0)->getCnt(), 3);
    EXPECT_EQ(session.sent(kCmdSkillBookList), 1u);
    model->getSkillBookList()->at<SkillBook>(0)->setCnt(0);
    model->cleanSkillBook();
    // The last book gone, the next call asks again.
    (void)session.ask(kCmdSkillBookList, Body().i16(1).raw(book("b-9", 3, 1)).raw(std::string("\x04", 1)),
                      [&] { sent = model->lazySkillBookList(); });
    EXPECT_TRUE(sent);
    // The second answer claims one book and has one stray byte after it. Reading stops at the
    // claimed count, so the extra byte adds nothing.
    ASSERT_EQ(model->getSkillBookList()->size(), 1u);
    EXPECT_EQ(model->getSkillBookList()->at<SkillBook>(0)->getRoleCardSplitId()->str(), "b-9");
}

TEST(UpgradeModelSkillBooks, AListCutAtTheBodysEndKeepsTheWholeBooks)
{
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    // Seven bytes are less than a whole record. The answer claims three books but holds one whole
    // and this piece, so one book is kept. The list is still announced, unlike a cut deify answer,
    // which posts nothing.
    const std::string cut = book("b-2", 2, 5).substr(0, 7);
    (void)session.ask(kCmdSkillBookList, Body().i16(3).raw(book("b-1", 1, 3)).raw(cut),
                      [&] { (void)session.model()->lazySkillBookList(); });
    ASSERT_EQ(session.model()->getSkillBookList()->size(), 1u);
    EXPECT_EQ(session.model()->getSkillBookList()->at<SkillBook>(0)->getRoleCardSplitId()->str(), "b-1");
    EXPECT_TRUE(session.posted(kPostSkillBookList));
}

TEST(UpgradeModelCards, LazyCardListTakesTheRolesCardsWhenItHasSome)
{
    UpgradeSession session;
    ASSERT_TRUE(session.ok);
    // False means no request was needed. The model takes the role's own list, the same object and
    // not a copy, so later changes to either are seen by both.
    EXPECT_FALSE(session.model()->lazyCardList());
    EXPECT_EQ(session.model()->getCardList(), me()->getCardList());
    EXPECT_EQ(session.sent(kCmdCardList), 1u);  // the login road's only
}

}  // namespace
