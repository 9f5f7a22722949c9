// The chat window over the hub against the fake game server: the list
// rebuilt from the model and appended to by pushes (at most 30 lines, only
// the shown channel's, not while opening), its lower offset limit and a
// scrolled reader's view kept, the send (600) and its answer (601) with
// the cool-down that follows the server clock, and a card line's detail.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TalkFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Touch.h"
#include "engine/ui/Menu.h"
#include "engine/ui/SpriteItem.h"
#include "models/ConfigDataModel.h"
#include "models/MainGameModel.h"
#include "support/TableTest.h"
#include "support/Widgets.h"
#include "util/GameConstants.h"

namespace {

using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::talkBody;

// Lines reach the window in two ways: a rebuild from the model's lists, on opening or on a change
// of tab, and a push that appends to the list already shown. The tests drive both through the fake
// server and then compare the line nodes, the scroll offset and the model. Sending goes the other
// way, from the text field to a request whose answer starts the cool-down. Most cases mark the
// record as already fetched, because the first opening would otherwise ask for it and empty the
// lists. Line texts carry a prefix and a name, so they are compared by their ending.
bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One line is 12-point text: 15 points high.
constexpr float kLineHeight = 15;

class TalkWindow : public eng::test::TalkTest {};

TEST_F(TalkWindow, TheFirstOpeningAsksForTheRecordAndThirtyOneAppendsShowTheThirtyNewest)
{
    pushWorldLines(100, 3);
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdTalkRecord));
    // The request holds nothing but the player's id.
    EXPECT_EQ(game.requestsOf(kCmdTalkRecord)[0].body, std::string(Body().str(me()->getPlayerId()->str())));
    // The record request emptied the lists: the first window is empty.
    EXPECT_EQ(talk->getNodelist()->size(), 0u);
    EXPECT_EQ(talk->zOrder(), TalkLayer::kZ);

    pushWorldLines(0, 31);
    const std::vector<std::string> texts = shownTexts(*talk);
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(talk->scrollView()->container()->childCount(), 30u);
    EXPECT_TRUE(endsWith(texts.front(), "line 1")) << texts.front();
    EXPECT_TRUE(endsWith(texts.back(), "line 30")) << texts.back();
    // The newest sits at the bottom, the older ones stack upward.
    auto* newest = static_cast<TalkInfoLayer*>(talk->getNodelist()->back());
    EXPECT_EQ(newest->label()->positionY(), 0);
    auto* oldest = static_cast<TalkInfoLayer*>(talk->getNodelist()->at(0));
    // With 30 lines the oldest has 29 below it: 29 * 15 = 435 points, far above the 195-point
    // view, so its node is hidden while the newest at 0 is shown.
    EXPECT_EQ(oldest->label()->positionY(), 29 * kLineHeight);
    EXPECT_FALSE(oldest->isVisible());
    EXPECT_TRUE(newest->isVisible());

    // A later press opens at once, rebuilt from the model's 30 lines.
    closeWindow();
    // Closing the window marks the lines as read.
    EXPECT_FALSE(FriendModel::sharedFriendModel()->gethasNewTalk());
    talk = openWindow();
    ASSERT_NE(talk, nullptr);
    // Still one request in total: the record is asked for by the first opening only, so the second
    // one keeps the lists.
    EXPECT_EQ(game.requestsOf(kCmdTalkRecord).size(), 1u);
    EXPECT_EQ(talk->getNodelist()->size(), 30u);
    EXPECT_TRUE(endsWith(shownTexts(*talk).back(), "line 30"));
    // A press while it is open leaves the one window.
    hub()->onClickTalk(nullptr);
    std::size_t windows = 0;
    // Counted over the scene's children, since a lookup by tag returns one node and would not
    // reveal a second window.
    for (eng::Node* child : eng::SceneRunner::shared().runningScene()->children()) {
        if (child->tag() == TalkLayer::kTag) ++windows;
    }
    EXPECT_EQ(windows, 1u);
}

// Columns: the tab shown, the pushed line's channel, whether it comes while
// the window opens, and whether the list appends it at once.
struct AppendRow {
    std::string name;
    int tab;
    int lineChannel;
    bool duringOpening;
    // Tells only whether the line is added at once; a line held back may still turn up after a
    // rebuild.
    bool appended;
};

void PrintTo(const AppendRow& row, std::ostream* out)
{
    *out << row.name;
}

class TalkAppend : public eng::test::TalkTest, public ::testing::WithParamInterface<AppendRow> {};

TEST_P(TalkAppend, AppendsOnlyTheShownChannelsNewestLineOnceOpen)
{
    const AppendRow& row = GetParam();
    // The record asked for once, so that the lines pushed stay listed.
    FriendModel::sharedFriendModel()->setHasGotTalk(true);
    // One line for each channel. The world list takes both of them and the guild list only the
    // guild line, which gives the starting sizes 2 and 1 used below.
    pushLines({talkBody(1, 2, "Gil", 1, "old guild"), talkBody(1, 1, "Ann", 0, "old world")});
    TalkLayer* talk = nullptr;
    if (row.duringOpening) {
        hub()->onClickTalk(nullptr);
        talk = window();
        ASSERT_NE(talk, nullptr);
        ASSERT_TRUE(talk->isBusy());
        // The tab can be changed while the window is still opening; only the appending of pushed
        // lines waits.
        if (row.tab == TalkLayer::kGuildChannel) talk->onClickGuild(nullptr);
        pushLines({talkBody(1, row.lineChannel, "New", 2, "fresh")});
        // Confirms that the opening outlasted the push; otherwise the row would test an open
        // window without anyone noticing.
        ASSERT_TRUE(talk->isBusy());
        ASSERT_TRUE(stepUntil(game.harness(), [&] { return !talk->isBusy(); }));
    } else {
        talk = openWindow();
        ASSERT_NE(talk, nullptr);
        if (row.tab == TalkLayer::kGuildChannel) talk->onClickGuild(nullptr);
        pushLines({talkBody(1, row.lineChannel, "New", 2, "fresh")});
    }
    const std::size_t before = row.tab == TalkLayer::kGuildChannel ? 1 : 2;
    const std::vector<std::string> texts = shownTexts(*talk);
    ASSERT_EQ(texts.size(), before + (row.appended ? 1 : 0));
    // Checks the newest node as well as the size, so a line that is added at the wrong end fails
    // too.
    EXPECT_EQ(endsWith(texts.back(), "fresh"), row.appended);

    // A rebuild (switching tabs there and back) shows what the model holds.
    const int other = row.tab == TalkLayer::kGuildChannel ? TalkLayer::kWorldChannel : TalkLayer::kGuildChannel;
    // Going to the other tab and back forces two rebuilds, the second for the tab under test. A
    // line that came during the opening is picked up here, so the sizes of window and model agree
    // again.
    other == TalkLayer::kGuildChannel ? talk->onClickGuild(nullptr) : talk->onClickWorld(nullptr);
    row.tab == TalkLayer::kGuildChannel ? talk->onClickGuild(nullptr) : talk->onClickWorld(nullptr);
    FriendModel* model = FriendModel::sharedFriendModel();
    eng::List* lines = row.tab == TalkLayer::kGuildChannel ? model->getTalkListGuild() : model->getTalkListAll();
    EXPECT_EQ(talk->getNodelist()->size(), lines->size());
}

// The world tab takes a guild line only on a rebuild, whereas the guild tab leaves world lines out
// altogether. The last two rows show that the opening holds back even a line of the tab's own
// channel.
INSTANTIATE_TEST_SUITE_P(ByTabLineAndBusy, TalkAppend,
                         ::testing::Values(AppendRow{"WorldLineOnTheWorldTab", 1, 1, false, true},
                                           AppendRow{"GuildLineOnTheWorldTabWaitsForARebuild", 1, 2, false, false},
                                           AppendRow{"GuildLineOnTheGuildTab", 2, 2, false, true},
                                           AppendRow{"WorldLineOnTheGuildTabNever", 2, 1, false, false},
                                           AppendRow{"WorldLineWhileOpening", 1, 1, true, false},
                                           AppendRow{"GuildLineWhileOpeningOnTheGuildTab", 2, 2, true, false}),
                         eng::test::RowName());

TEST_F(TalkWindow, TheLowerOffsetLimitLetsTheOldestLineReachTheTopOfTheView)
{
    FriendModel::sharedFriendModel()->setHasGotTalk(true);
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    // Less than 195 points of lines: the list cannot be pulled down.
    pushWorldLines(0, 12);
    EXPECT_EQ(talk->scrollView()->minOffsetExtra().y, 0);
    pushWorldLines(12, 8);
    // 20 lines of 15 points: the oldest label sits at 285.
    EXPECT_EQ(talk->scrollView()->minOffsetExtra().y, 285 + kLineHeight - TalkLayer::kViewHeight);
    // A rebuild counts the whole height: 300 − 195.
    talk->onClickWorld(nullptr);
    EXPECT_EQ(talk->scrollView()->minOffsetExtra().y, 20 * kLineHeight - TalkLayer::kViewHeight);
    EXPECT_EQ(talk->scrollView()->offset(), eng::Point(0, 0));
    // All the lines pushed here belong to the world channel, so the guild list is empty and its
    // limit falls back to 0.
    talk->onClickGuild(nullptr);
    EXPECT_EQ(talk->scrollView()->minOffsetExtra().y, 0);
}

TEST_F(TalkWindow, AReaderScrolledUpKeepsTheLinesInViewWhenALineArrives)
{
    FriendModel::sharedFriendModel()->setHasGotTalk(true);
    pushWorldLines(0, 20);
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    eng::ScrollView* view = talk->scrollView();
    view->setOffset(eng::Point(0, -50));
    // Index 10 of 20 has nine lines below it, so its label sits at 9 * 15 = 135 and appears at 135
    // - 50 = 85. The list stays under 30 lines, so this node is not dropped when another arrives.
    auto* reading = static_cast<TalkInfoLayer*>(talk->getNodelist()->at(10));
    const float onScreen = reading->label()->positionY() + view->offset().y;
    pushWorldLines(20, 1);
    // The new line lifts the label from 135 to 150 and the offset goes from -50 to -65, which
    // leaves the label at 85 on screen.
    EXPECT_EQ(view->offset(), eng::Point(0, -50 - kLineHeight));
    EXPECT_EQ(reading->label()->positionY() + view->offset().y, onScreen);
    // The lines outside the 195-point view are hidden after the move.
    for (eng::Object* o : talk->getNodelist()->items()) {
        auto* node = static_cast<TalkInfoLayer*>(o);
        const float y = node->label()->positionY() + view->offset().y;
        // A line that only touches an edge of the view counts as visible, hence the comparisons
        // that include equality.
        EXPECT_EQ(node->isVisible(), y <= TalkLayer::kViewHeight && y + kLineHeight >= 0) << y;
    }
    // A reader at the newest line stays there.
    view->setOffset(eng::Point(0, 0));
    pushWorldLines(21, 1);
    EXPECT_EQ(view->offset(), eng::Point(0, 0));
}

TEST_F(TalkWindow, AnEmptyLineIsNotSentAndATypedOneGoesOutAs600)
{
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(talk->textField(), nullptr);
    EXPECT_EQ(talk->textField()->maxLength(), 60);
    EXPECT_EQ(talk->textField()->hint(), ConfigDataModel::shareConfigDataModel()->getText(kTalkInfo6));
    // The field is still empty, so this press only raises the alert.
    talk->onClickSend(nullptr);
    EXPECT_EQ(alertText(), ConfigDataModel::shareConfigDataModel()->getText(kTalkInfo7));
    dropAlert();

    // Refused: the text stays for another try and no cool-down starts.
    game.server().answerRaw(kCmdTalkInfo, FakeGameServer::frame(kCmdTalkSent, Body().u8(0)));
    eng::test::typeInto(talk->textField(), "hello there");
    // Changing the tab keeps the typed text, and the shown channel goes out as the last byte of
    // the request, here 2.
    talk->onClickGuild(nullptr);
    talk->onClickSend(nullptr);
    ASSERT_TRUE(game.waitForCommand(kCmdTalkInfo));
    EXPECT_EQ(game.requestsOf(kCmdTalkInfo)[0].body,
              std::string(Body().str(me()->getPlayerId()->str()).str("hello there").u8(2)));
    // Waits for the post of the answer, not just for the request, so that the checks below see the
    // state after the refusal.
    ASSERT_TRUE(stepUntil(game.harness(), [&] { return postsOf(commandName(kCmdTalkSent).c_str()) == 1; }));
    EXPECT_EQ(talk->textField()->text(), "hello there");
    // A time of 0 means that no line was accepted on this channel, so there is nothing to count
    // down.
    EXPECT_EQ(FriendModel::sharedFriendModel()->getTalkCoolDownTimeGuild(), 0);
    EXPECT_TRUE(talk->_sendBtn->isEnabled());
    EXPECT_EQ(talk->_sendLabel->text(), ConfigDataModel::shareConfigDataModel()->getText(kTextInfo77));
}

// Columns: the channel sent on and its cool-down in seconds.
struct CoolDownRow {
    std::string name;
    int channel;
    // The length of the cool-down, and also the first number the caption shows.
    int seconds;
};

void PrintTo(const CoolDownRow& row, std::ostream* out)
{
    *out << row.name;
}

class TalkCoolDown : public eng::test::TalkTest, public ::testing::WithParamInterface<CoolDownRow> {
protected:
    void showChannel(TalkLayer& talk, int channel)
    {
        channel == TalkLayer::kGuildChannel ? talk.onClickGuild(nullptr) : talk.onClickWorld(nullptr);
    }
    /// The caption the cool-down should show now by the server clock.
    std::string expectedCaption(long last, int seconds) const
    {
        const long elapsed = MainGameModel::sharedMainGameModel()->getServerTime() - last;
        // With 10 seconds, an elapsed 0 gives "10s" and 9 gives "1s"; from 10 on the plain caption
        // is back, so "0s" is never shown.
        if (elapsed <= seconds - 1) return std::to_string(seconds - elapsed) + "s";
        return ConfigDataModel::shareConfigDataModel()->getText(kTextInfo77);
    }
};

TEST_P(TalkCoolDown, CountsDownFromTheServerTimeOfTheAcceptedLineAlsoAfterReopening)
{
    const CoolDownRow& row = GetParam();
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    showChannel(*talk, row.channel);
    // Two frames go out in one reply: the acceptance, with result 1, and then the line itself
    // pushed back as the server does for a chat line.
    game.server().answerRaw(kCmdTalkInfo,
                            FakeGameServer::frame(kCmdTalkSent, Body().u8(1)) +
                                FakeGameServer::frame(kCmdTalkInfo, talkBody(1, row.channel, "Hero", 0, "hi")));
    eng::test::typeInto(talk->textField(), "hi");
    talk->onClickSend(nullptr);
    ASSERT_TRUE(stepUntil(game.harness(), [&] { return postsOf(commandName(kCmdTalkSent).c_str()) == 1; }));
    FriendModel* model = FriendModel::sharedFriendModel();
    const long sentAt = MainGameModel::sharedMainGameModel()->getServerTime();
    // Each channel has its own time of the last accepted line, and it is taken from the server
    // clock.
    EXPECT_EQ(
        row.channel == TalkLayer::kGuildChannel ? model->getTalkCoolDownTimeGuild() : model->getTalkCoolDownTimeAll(),
        sentAt);
    // An accepted line empties the field and leaves the hint, unlike a refused one, whose text
    // stays.
    EXPECT_EQ(talk->textField()->text(), "");
    EXPECT_EQ(talk->textField()->hint(), ConfigDataModel::shareConfigDataModel()->getText(kTalkInfo6));

    // Every caption the button shows until it is free again, in order.
    std::vector<std::string> captions{talk->_sendLabel->text()};
    EXPECT_FALSE(talk->_sendBtn->isEnabled());
    const std::string free = ConfigDataModel::shareConfigDataModel()->getText(kTextInfo77);
    // The limit of 60 frames a second for the cool-down plus two seconds, 720 frames for the world
    // channel, makes a stuck count fail instead of looping forever.
    for (int frame = 0; frame < 60 * (row.seconds + 2) && captions.back() != free; ++frame) {
        game.harness().step(1);
        // Notes a caption only when it changes. A number that is skipped or shown twice would
        // therefore break the comparison with the full sequence.
        if (talk->_sendLabel->text() != captions.back()) captions.push_back(talk->_sendLabel->text());
        // Checked on every frame: the button has to come free in the same frame as its caption.
        EXPECT_EQ(talk->_sendBtn->isEnabled(), talk->_sendLabel->text() == free);
    }
    std::vector<std::string> expected;
    // Three seconds give "3s", "2s", "1s" and then the plain caption, four entries in all.
    for (int s = row.seconds; s >= 1; --s) expected.push_back(std::to_string(s) + "s");
    expected.push_back(free);
    EXPECT_EQ(captions, expected);

    // A second line, then the window closed and opened again: the count
    // goes on from the server clock.
    model->setTalkCoolDownTimeAll(MainGameModel::sharedMainGameModel()->getServerTime());
    model->setTalkCoolDownTimeGuild(MainGameModel::sharedMainGameModel()->getServerTime());
    const long last = MainGameModel::sharedMainGameModel()->getServerTime();
    game.harness().advance(1.0);
    closeWindow();
    talk = openWindow();
    ASSERT_NE(talk, nullptr);
    showChannel(*talk, row.channel);
    // Closing and opening take time as well, so the expected number is worked out from the clock
    // at this moment and not fixed. The whole detour must stay under the guild channel's 3 seconds
    // for the next two checks to hold.
    EXPECT_EQ(talk->_sendLabel->text(), expectedCaption(last, row.seconds));
    EXPECT_NE(talk->_sendLabel->text(), free);
    EXPECT_FALSE(talk->_sendBtn->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(ByChannel, TalkCoolDown,
                         ::testing::Values(CoolDownRow{"WorldTenSeconds", 1, 10},
                                           CoolDownRow{"GuildThreeSeconds", 2, 3}),
                         eng::test::RowName());

TEST_F(TalkWindow, ACardLineOpensTheCardsDetailAboveTheWindowWhichThenBlocksIt)
{
    FriendModel::sharedFriendModel()->setHasGotTalk(true);
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    // Type 3 lines carry a card id in the number that other lines use for the vip. The known card
    // comes first, so it is the oldest node and the unknown one the newest.
    pushLines({talkBody(3, 1, "", 1001, "Liu Bei joins!"), talkBody(3, 1, "", 999999, "an unknown card")});
    auto* unknown = static_cast<TalkInfoLayer*>(talk->getNodelist()->back());
    auto* card = static_cast<TalkInfoLayer*>(talk->getNodelist()->at(0));
    ASSERT_EQ(card->getVal(), 1001);

    // A card the table does not hold opens nothing.
    game.harness().step(game.harness().tapNode(unknown->label()));
    EXPECT_EQ(eng::test::mainScene()->childByTag(BaseController::kCardDetailTag), nullptr);
    ASSERT_NE(window(), nullptr);

    game.harness().step(game.harness().tapNode(card->label()));
    eng::Node* detail = eng::test::mainScene()->childByTag(BaseController::kCardDetailTag);
    ASSERT_NE(detail, nullptr);
    // The detail is raised above the chat window, which stays open beneath it.
    EXPECT_EQ(detail->zOrder(), TalkInfoLayer::kRaisedDetailZ);
    ASSERT_EQ(window(), talk);
    EXPECT_FALSE(talk->isBusy());

    // While it is open, the tabs, the send and the close do nothing.
    eng::test::typeInto(talk->textField(), "hello");
    talk->onClickGuild(nullptr);
    EXPECT_EQ(talk->channel(), TalkLayer::kWorldChannel);
    talk->onClickSend(nullptr);
    talk->onClickClose(nullptr);
    // This point lies below the window, where the end of a touch would otherwise close it. The
    // handler is called directly, so the detail cannot take the touch first.
    eng::Ref<eng::Touch> below(eng::Touch::create(1, eng::Point(160, 20)));
    talk->ccTouchEnded(below.get());
    EXPECT_FALSE(talk->isBusy());
    // Sends out anything still queued, so that the absence of a chat request is certain.
    ASSERT_TRUE(game.flushRequests());
    EXPECT_TRUE(game.requestsOf(kCmdTalkInfo).empty());
    // Half a second is longer than the window's animation, so a close begun by mistake would be
    // finished by now.
    game.harness().advance(0.5);
    EXPECT_EQ(window(), talk);
}

TEST_F(TalkWindow, OpensByUncoveringAPictureFromTheTopAndClosesByCoveringItBack)
{
    FriendModel::sharedFriendModel()->setHasGotTalk(true);
    pushWorldLines(0, 2);
    // Remembers how long the log already is, so that only messages written while the window is
    // built are examined.
    const std::size_t logged = eng::Log::shared().lines().size();
    hub()->onClickTalk(nullptr);
    TalkLayer* talk = window();
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->isBusy());
    // The shipped layout binds every member without a layout or binding line.
    for (const eng::Node* member :
         std::vector<const eng::Node*>{talk->_mainLayer, talk->_posNode, talk->_scrollViewNode, talk->_mainMenu,
                                       talk->_sendMenu, talk->_worldLabel, talk->_guildLabel, talk->_sendLabel,
                                       talk->_worldBtn, talk->_guildBtn, talk->_sendBtn, talk->_bar}) {
        EXPECT_NE(member, nullptr);
    }
    const auto lines = eng::Log::shared().lines();
    for (std::size_t k = logged; k < lines.size(); ++k) {
        EXPECT_FALSE(lines[k].tagged && (lines[k].tag == "layout" || lines[k].tag == "ccb")) << lines[k].message;
    }
    // The menus and the edit box share one priority and the window has its own, at which it
    // swallows touches so that they do not reach the hub beneath.
    EXPECT_EQ(talk->_mainMenu->priority(), TalkLayer::kInnerTouchPriority);
    EXPECT_EQ(talk->_sendMenu->priority(), TalkLayer::kInnerTouchPriority);
    EXPECT_EQ(talk->touchPriority(), TalkLayer::kTouchPriority);
    EXPECT_TRUE(talk->swallowsTouches());
    eng::ProgressBar* picture = talk->picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->zOrder(), -1);
    EXPECT_EQ(picture->kind(), eng::ProgressKind::Bar);
    // The change rate varies the height alone, and the midpoint at the top edge makes the picture
    // grow downward from there, starting at 0 percent.
    EXPECT_EQ(picture->midpoint(), eng::Point(0.5f, 1));
    EXPECT_EQ(picture->barChangeRate(), eng::Point(0, 1));
    EXPECT_EQ(picture->percent(), 0);
    EXPECT_EQ(picture->anchorPoint(), eng::Point(0, 0));
    EXPECT_TRUE(picture->sprite()->isFlippedY());
    EXPECT_FALSE(talk->_mainLayer->isVisible());
    // The edit box is created only when the opening has ended, so code that runs earlier must
    // expect null.
    EXPECT_EQ(talk->textField(), nullptr);
    // The lines pushed before the opening are listed at once.
    EXPECT_EQ(talk->getNodelist()->size(), 2u);

    const float height = eng::SceneRunner::shared().windowSize().height;
    int frames = 0;
    // The limit of 60 frames ends the loop if the window stays busy; the check after it then
    // fails.
    while (talk->isBusy() && frames < 60) {
        game.harness().step(1);
        ++frames;
    }
    // 0.25 s: 15 frames, counted from the frame after the start.
    EXPECT_LE(frames, 16);
    // The picture ends at 280 points of the screen's height, written as a percentage: 280 * 100 /
    // height. A height of 480 would give about 58.3.
    EXPECT_NEAR(picture->percent(), 28000 / height, 1e-3);
    // Once open, the picture gives way to the real content; it is kept, not removed, because
    // closing plays it backward.
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(talk->_mainLayer->isVisible());
    EXPECT_TRUE(talk->scrollView()->isVisible());
    EXPECT_EQ(talk->_bar->position(), eng::Point(160, height - 290));
    eng::EditBox* field = talk->textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->parent(), talk->_posNode);
    EXPECT_EQ(field->contentSize(), eng::Size(180, 24));
    EXPECT_EQ(field->touchPriority(), TalkLayer::kInnerTouchPriority);
    EXPECT_EQ(field->returnKey(), eng::EditReturnKey::Done);
    EXPECT_EQ(field->fontColor(), (eng::Rgb{0, 0, 0}));
    EXPECT_EQ(talk->_sendLabel->text(), ConfigDataModel::shareConfigDataModel()->getText(kTextInfo77));

    talk->onClickClose(nullptr);
    EXPECT_TRUE(talk->isBusy());
    EXPECT_FALSE(talk->_mainLayer->isVisible());
    EXPECT_TRUE(picture->isVisible());
    // Eight frames are roughly half of a 15-frame run, so both the picture and the bar must be
    // strictly between their two ends. An animation that jumped or had not begun would fail here.
    game.harness().step(8);
    EXPECT_GT(picture->percent(), 0);
    EXPECT_LT(picture->percent(), 28000 / height);
    EXPECT_GT(talk->_bar->positionY(), height - 290);
    EXPECT_LT(talk->_bar->positionY(), height);
    ASSERT_TRUE(stepUntil(game.harness(), [] { return window() == nullptr; }));
}

TEST_F(TalkWindow, ATouchEndingBelowTheWindowClosesItAndOneInsideDoesNot)
{
    TalkLayer* talk = openWindow();
    ASSERT_NE(talk, nullptr);
    // This touch ends inside the window. The half second after it gives a wrongly started close
    // the time to finish and be noticed.
    game.harness().step(game.harness().tap(160, 300));
    game.harness().advance(0.5);
    ASSERT_EQ(window(), talk);
    // This one ends below the window's lower edge and starts the same closing as the button does,
    // with the picture shown again.
    game.harness().step(game.harness().tap(160, 100));
    EXPECT_TRUE(talk->isBusy());
    ASSERT_NE(talk->picture(), nullptr);
    EXPECT_TRUE(talk->picture()->isVisible());
    ASSERT_TRUE(stepUntil(game.harness(), [] { return window() == nullptr; }));
    EXPECT_FALSE(FriendModel::sharedFriendModel()->gethasNewTalk());
}

}  // namespace
