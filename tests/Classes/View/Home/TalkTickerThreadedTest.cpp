// The hub's system-message ticker against the fake game server: the strip
// and its timings by the message's length, its clipping, a second message
// not shown while it runs, and its link opened only as a web address.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TalkFixture.h"
#include "View/Home/SystemInfoBgLayer.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/TextLabel.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "models/TalkInfo.h"
#include "support/ActionTree.h"
#include "support/TableTest.h"

namespace {

using eng::test::talkBody;

// System messages are pushed as type 4 chat lines, and the strip they raise is found on the hub by
// its tag. One test follows a strip through its whole life: layout, actions, clipping, a message
// arriving meanwhile, removal, and the next message. The other taps the strip and counts the
// browser calls recorded by the Java bridge. Virtual time moves only when the harness steps, so
// the checks just before and just after the end of the strip are exact.
const std::string kFortyBytes(40, 'x');

class TalkTicker : public eng::test::TalkTest {
protected:
    // Null when no strip is running. The strip removes itself when its time is up, so tests ask
    // again after moving time on and do not reuse an earlier pointer.
    SystemInfoBgLayer* strip() const
    {
        return dynamic_cast<SystemInfoBgLayer*>(hub()->childByTag(HomeLayer::kTickerTag));
    }
    static float windowHeight() { return eng::SceneRunner::shared().windowSize().height; }
    // Counts each call recorded since the last clearing, whichever test or step made it.
    static std::size_t openUrlCalls()
    {
        std::size_t n = 0;
        for (const eng::JavaCall& call : eng::RecordingJavaBridge::headless().calls()) {
            if (call.method == "openUrl") ++n;
        }
        return n;
    }
};

TEST_F(TalkTicker, AFortyByteMessageTravels490PointsIn8Point2SecondsThenTheStripGoes)
{
    pushLines({talkBody(4, 1, "", 0, kFortyBytes, "https://a")});
    SystemInfoBgLayer* shown = strip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->position(), eng::Point(85, windowHeight() - 85));
    EXPECT_EQ(shown->contentSize(), eng::Size(230, 20));
    EXPECT_EQ(shown->opacity(), 160);
    EXPECT_EQ(shown->color(), (eng::Rgb{0, 0, 0}));
    ASSERT_EQ(shown->childCount(), 1u);
    auto* text = dynamic_cast<eng::TextLabel*>(shown->children()[0]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), kFortyBytes);
    // The text starts at x 280, beyond the strip's width of 230, so it enters from the right.
    EXPECT_EQ(text->position(), eng::Point(280, 10));

    auto* travel = dynamic_cast<eng::MoveBy*>(eng::test::newestActionOn(text));
    ASSERT_NE(travel, nullptr);
    // Moving by -490 takes the text from x 280 to x -210, out past the strip's left edge.
    EXPECT_EQ(travel->delta(), eng::Point(-490, 0));
    EXPECT_NEAR(travel->duration(), 8.2f, 1e-4);
    auto* life = dynamic_cast<eng::Sequence*>(eng::test::newestActionOn(shown));
    ASSERT_NE(life, nullptr);
    // The first three steps add up to 1.0 + 6.7 + 0.5 = 8.2 seconds, the same as the text's
    // travel, so the fourth step takes no time. If the two sums drifted apart, the strip would go
    // before its text had passed or stay on empty.
    ASSERT_EQ(life->size(), 4u);
    EXPECT_NEAR(life->at(0)->duration(), 1.0f, 1e-4);
    EXPECT_NEAR(life->at(1)->duration(), 6.7f, 1e-4);
    EXPECT_NEAR(life->at(2)->duration(), 0.5f, 1e-4);
    EXPECT_NEAR(life->duration(), travel->duration(), 1e-4);

    // Drawn clipped to its own rectangle on screen.
    game.harness().step(1);
    const eng::ScissorRecord* clip = nullptr;
    for (const eng::ScissorRecord& record : eng::Scissor::shared().records()) {
        // Keeps the last record that switched clipping on for this strip; the records of other
        // nodes are passed over.
        if (record.node == shown && record.enabled) clip = &record;
    }
    ASSERT_NE(clip, nullptr);
    // The strip's last record has to switch clipping off again, or whatever is drawn after it
    // would be cut to the same rectangle.
    EXPECT_FALSE(eng::Scissor::shared().lastBy(shown)->enabled);
    EXPECT_EQ(clip->rect.origin, eng::Point(85, windowHeight() - 85));
    EXPECT_EQ(clip->rect.size, eng::Size(230, 20));

    // A second message while it runs does not show.
    pushLines({talkBody(4, 1, "", 0, "second", "https://b")});
    ASSERT_EQ(strip(), shown);
    EXPECT_EQ(text->text(), kFortyBytes);

    // The frames stepped so far plus 8.0 seconds must stay under the 8.2 of the strip's life, and
    // the next 0.25 carries it past: 8.0 + 0.25 = 8.25.
    game.harness().advance(8.0);
    ASSERT_EQ(strip(), shown);
    game.harness().advance(0.25);
    EXPECT_EQ(strip(), nullptr);
    // The model's last system message is cleared when the strip ends, and the message refused
    // meanwhile is not shown late.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getLastSystemTalk(), nullptr);

    // One after the fade-out starts a new strip.
    pushLines({talkBody(4, 1, "", 0, "third", "https://c")});
    ASSERT_NE(strip(), nullptr);
    auto* next = dynamic_cast<eng::TextLabel*>(strip()->children()[0]);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), "third");
}

// Columns: the message's link and whether a tap on the strip opens it.
struct LinkRow {
    std::string name;
    // Sent only with type 4 lines; an empty link is still written to the body as an empty string.
    std::string link;
    bool opens;
};

void PrintTo(const LinkRow& row, std::ostream* out)
{
    *out << row.name;
}

class TalkTickerLink : public TalkTicker, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(TalkTickerLink, OnlyAWebAddressReachesTheBrowser)
{
    const LinkRow& row = GetParam();
    pushLines({talkBody(4, 1, "", 0, "news", row.link)});
    ASSERT_NE(strip(), nullptr);
    // The bridge is shared, so earlier calls are dropped to let the counts below start from 0.
    eng::RecordingJavaBridge::headless().clearCalls();
    // A tap left of the strip's row opens nothing, whatever the link.
    game.harness().step(game.harness().tap(86 - 2, windowHeight() - 75));
    EXPECT_EQ(openUrlCalls(), 0u);
    game.harness().step(game.harness().tap(200, windowHeight() - 75));
    EXPECT_EQ(openUrlCalls(), row.opens ? 1u : 0u);
}

// A bare scheme with no host after it is refused as well, so the check asks for more than the
// right beginning.
INSTANTIATE_TEST_SUITE_P(ByLink, TalkTickerLink,
                         ::testing::Values(LinkRow{"SchemeAlone", "http://", false},
                                           LinkRow{"Script", "javascript:x", false}, LinkRow{"NoLink", "", false},
                                           LinkRow{"WebAddress", "https://a", true}),
                         eng::test::RowName());

}  // namespace
