// The friend model's mailbox claims and codes against the fake game server:
// taking one entry (33) or all of them (35) and redeeming a gift or
// invitation code (42), each with a granted, a refused and a cut answer.
// One table: the mailbox before, the call, the request bytes the server
// got, its answer, the notifications posted and the state after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Notifications.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/ModelPosts.h"
#include "models/Player.h"
#include "models/SocialReward.h"
#include "support/TableTest.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"

namespace {

using eng::test::Body;
using Ids = std::vector<std::string>;

// Builds a mailbox entry by hand, without a server frame. The name is derived from the id ("m-1"
// gives "name m-1"); other fields keep what create() left in them.
SocialReward* entry(const std::string& id)
{
    SocialReward* mail = SocialReward::create();
    mail->setRewardId(eng::Text::create(id));
    mail->setRewardName(eng::Text::create("name " + id));
    return mail;
}

// Lists the ids in mailbox order, so a comparison with the expected ids checks the order as well
// as the content. The cast is unchecked: whatever is put in the reward list must be a
// SocialReward.
Ids mailIds()
{
    Ids ids;
    for (eng::Object* o : *FriendModel::sharedFriendModel()->getRewardList()) {
        ids.push_back(static_cast<SocialReward*>(o)->getRewardId()->str());
    }
    return ids;
}

// Folds a null invite id into an empty string, so a row that expects "" accepts both an id that is
// not set and one set to empty text.
std::string inviter()
{
    eng::Text* id = MainGameModel::sharedMainGameModel()->getPlayer()->getInviteId();
    return id != nullptr ? id->str() : std::string();
}

// Columns: the call (given the mailbox "m-1", "m-2"), the command and the
// request body it must send, the answer, the notifications that follow,
// the mailbox and the role's inviter after.
struct MailRow {
    std::string name;
    std::function<void(FriendModel*)> call;
    short command;
    // Compared byte for byte with what the server got, so the order and width of the fields count,
    // not just their values.
    std::string request;
    // An empty string is the cut answer: the frame arrives without the result byte.
    std::string answer;
    // Holds only names that begin with "got", in posting order, because postsSince drops the
    // others. An empty list therefore means that no such notification was posted.
    Ids posts;
    Ids mailAfter;
    std::string inviterAfter;
};

// Logs a session in and puts two entries straight into the model's list, so that claims have
// something to act on. FriendMailOrder reuses this setup without a parameter, so SetUp and the
// helpers must not call GetParam.
class FriendMail : public ::testing::TestWithParam<MailRow> {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp and skips the test body, so the player and the mailbox
        // are not touched without a session.
        ASSERT_TRUE(game.enterGame());
        // The sample role comes with an inviter; these cases start without one.
        MainGameModel::sharedMainGameModel()->getPlayer()->setInviteId(eng::Text::create(""));
        eng::List* mail = FriendModel::sharedFriendModel()->getRewardList();
        mail->push(entry("m-1"));
        mail->push(entry("m-2"));
    }

    // Takes an index into the harness's recorded posts, read before the action under test. Posts
    // from the login sit below that index and stay out of the result.
    Ids postsSince(std::size_t from)
    {
        Ids names;
        const auto& posts = game.harness().posts();
        for (std::size_t k = from; k < posts.size(); ++k) {
            // With a start position of 0, rfind can match at index 0 only, which makes this a test
            // for the prefix.
            if (posts[k].name.rfind("got", 0) == 0) names.push_back(posts[k].name);
        }
        return names;
    }

    eng::test::GameSession game;
};

TEST_P(FriendMail, SendsTheRequestAndTakesTheAnswerIn)
{
    const MailRow& row = GetParam();
    FriendModel* model = FriendModel::sharedFriendModel();
    // Must be read before the call: the notification is posted while ask runs, and an index taken
    // later would skip it.
    const std::size_t from = game.harness().posts().size();
    // The call runs inside ask, which ties the request to its answer: the row's command names the
    // frame, and the request body comes back to be compared. The lambda captures by reference,
    // which is fine as it is used within this statement's test body.
    const std::string sent = game.ask(row.command, row.answer, [&] { row.call(model); });
    EXPECT_EQ(sent, row.request);
    EXPECT_EQ(postsSince(from), row.posts);
    EXPECT_EQ(mailIds(), row.mailAfter);
    EXPECT_EQ(inviter(), row.inviterAfter);
}

// Claims index 1, "m-2", rather than the head of the list. A model that simply removed the first
// entry on a grant would leave "m-2" and fail the row that expects "m-1".
void takeSecond(FriendModel* m)
{
    m->takeReward(m->getRewardList()->at<SocialReward>(1));
}

// Command 33 carries the player id and the entry id, command 35 the player id alone. A result byte
// of 1 grants and 0 refuses. Just the two granted rows expect a notification and a changed
// mailbox; a refused or empty answer must leave both entries, so the player can still claim them.
INSTANTIATE_TEST_SUITE_P(Claims, FriendMail,
                         ::testing::Values(MailRow{"takeOneGrantedTakesThatEntryOut",
                                                   takeSecond,
                                                   33,
                                                   Body().str("p-1").str("m-2"),
                                                   Body().u8(1),
                                                   {kPostMailRewardTaken},
                                                   {"m-1"},
                                                   ""},
                                           MailRow{"takeOneRefusedKeepsTheMailbox",
                                                   takeSecond,
                                                   33,
                                                   Body().str("p-1").str("m-2"),
                                                   Body().u8(0),
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""},
                                           MailRow{"takeOneCutBeforeTheResultKeepsTheMailbox",
                                                   takeSecond,
                                                   33,
                                                   Body().str("p-1").str("m-2"),
                                                   "",
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""},
                                           MailRow{"takeAllGrantedEmptiesTheMailbox",
                                                   [](FriendModel* m) { m->takeAllRewards(); },
                                                   35,
                                                   Body().str("p-1"),
                                                   Body().u8(1),
                                                   {kPostMailRewardsAllTaken},
                                                   {},
                                                   ""},
                                           MailRow{"takeAllRefusedKeepsTheMailbox",
                                                   [](FriendModel* m) { m->takeAllRewards(); },
                                                   35,
                                                   Body().str("p-1"),
                                                   Body().u8(0),
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""},
                                           MailRow{"takeAllCutBeforeTheResultKeepsTheMailbox",
                                                   [](FriendModel* m) { m->takeAllRewards(); },
                                                   35,
                                                   Body().str("p-1"),
                                                   "",
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""}),
                         eng::test::RowName());

// The request is the player id, the code and a kind byte. A granted code of kind 2 becomes the
// inviter ("S-9"), while a granted code of kind 1 posts the same notification and leaves the
// inviter empty. The inviter must wait for the grant: the refused and the cut row send the same
// request and expect "". The mailbox stays as it was in these rows.
INSTANTIATE_TEST_SUITE_P(Codes, FriendMail,
                         ::testing::Values(MailRow{"giftCodeGrantedPostsAndLeavesTheInviter",
                                                   [](FriendModel* m) { m->redeemCode("GIFT-1", 1); },
                                                   42,
                                                   Body().str("p-1").str("GIFT-1").u8(1),
                                                   Body().u8(1),
                                                   {kPostCodeRedeemed},
                                                   {"m-1", "m-2"},
                                                   ""},
                                           MailRow{"invitationCodeGrantedIsTheInviter",
                                                   [](FriendModel* m) { m->redeemCode("S-9", 2); },
                                                   42,
                                                   Body().str("p-1").str("S-9").u8(2),
                                                   Body().u8(1),
                                                   {kPostCodeRedeemed},
                                                   {"m-1", "m-2"},
                                                   "S-9"},
                                           MailRow{"invitationCodeRefusedChangesNothing",
                                                   [](FriendModel* m) { m->redeemCode("S-9", 2); },
                                                   42,
                                                   Body().str("p-1").str("S-9").u8(2),
                                                   Body().u8(0),
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""},
                                           MailRow{"invitationCodeCutChangesNothing",
                                                   [](FriendModel* m) { m->redeemCode("S-9", 2); },
                                                   42,
                                                   Body().str("p-1").str("S-9").u8(2),
                                                   "",
                                                   {},
                                                   {"m-1", "m-2"},
                                                   ""}),
                         eng::test::RowName());

// Gives the unparameterized tests their own suite name while keeping the session and the two
// entries. TEST_F supplies no parameter, so GetParam must not be used in them.
class FriendMailOrder : public FriendMail {};

TEST_F(FriendMailOrder, EachAnswerTakesTheOldestClaimStillUnanswered)
{
    FriendModel* model = FriendModel::sharedFriendModel();
    // Two claims in flight: the first answer refuses "m-1", the second grants "m-2".
    model->takeReward(model->getRewardList()->at<SocialReward>(0));
    // Index 1 is still "m-2" because the first claim, not yet answered, has not taken "m-1" out of
    // the list.
    model->takeReward(model->getRewardList()->at<SocialReward>(1));
    // Both requests must have reached the server before the first answer goes out; otherwise there
    // would be one claim in flight and the matching order would not be tested.
    ASSERT_TRUE(game.waitForCommand(33, 2));
    // The answer is a bare result byte with no entry id, so the model can tell which claim it
    // belongs to by the order of sending alone.
    game.server().push(33, Body().u8(0));
    ASSERT_TRUE(game.deliver());
    // The refusal changes nothing visible, but it must still use up the claim on "m-1". If that
    // claim stayed in line, the grant that follows would remove "m-1" instead of "m-2".
    EXPECT_EQ(mailIds(), (Ids{"m-1", "m-2"}));
    game.server().push(33, Body().u8(1));
    ASSERT_TRUE(game.deliver());
    EXPECT_EQ(mailIds(), Ids{"m-1"});
}

TEST_F(FriendMailOrder, TheKindRedeemedTravelsWithTheNotification)
{
    // Starts at a value the test does not expect, so a notification that is not heard fails the
    // check at the end.
    int kind = 0;
    struct Listener : eng::Object {
        int* into = nullptr;
        bool init() { return true; }
        // A null object or one that is not an Int fails the cast and leaves the target untouched,
        // which then shows as kind 0 rather than as a crash.
        void heard(eng::Object* o)
        {
            if (auto* value = dynamic_cast<eng::Int*>(o)) *into = value->value();
        }
    };
    eng::Ref<Listener> listener = eng::make<Listener>();
    listener->into = &kind;
    // Registered before the code is redeemed, since the notification is posted while the answer is
    // being taken in.
    eng::Notifications::shared().observe(listener.get(), &Listener::heard, kPostCodeRedeemed);
    (void)game.ask(42, Body().u8(1), [] { FriendModel::sharedFriendModel()->redeemCode("S-9", 2); });
    // Ends the registration while the listener and the local it writes to are both still alive.
    eng::Notifications::shared().forgetAll(listener.get());
    // The answer holds just the result byte 1, so the 2 has to come from the redeemCode call that
    // was answered.
    EXPECT_EQ(kind, 2);
}

}  // namespace
