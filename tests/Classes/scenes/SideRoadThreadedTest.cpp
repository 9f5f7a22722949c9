// The hub's side screens end to end, as a player walks them: the chat
// button with the recent lines pushed after 605, a world line typed and
// sent (600) with its answer (601), the line pushed back and the send
// button's cool-down, closed; the events button (314), the event list, its
// rewards (316), a claimable reward claimed (318) with its reward popup,
// back through the event list to the hub; the all-rewards page, its share
// row and the share box, the platform's share callback claiming once (38)
// and the grant; the trade button and the free trade (292 kind 1) with its
// alert, back to the hub. Real layouts and sample tables, the fake game
// server on loopback with scripted answers and exact request bytes, taps
// through the touch dispatcher, the stepped clock through the real frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "View/AlertBoxLayer.h"
#include "View/Home/AllRewardLayer.h"
#include "View/Home/EventLayer.h"
#include "View/Home/EventNode.h"
#include "View/Home/EventRewardLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Home/HomeLocks.h"
#include "View/Home/ShareSnsLayer.h"
#include "View/Home/TalkInfoLayer.h"
#include "View/Home/TalkLayer.h"
#include "View/Home/TradeLayer.h"
#include "View/ScreenList.h"
#include "View/Social/SocialFriendUnitNode.h"
#include "View/Social/SocialUnitNode.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/List.h"
#include "engine/draw/GlyphLabel.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/Settings.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/SpriteItem.h"
#include "engine/ui/TableCell.h"
#include "engine/ui/TableView.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Social/ActiveReward.h"
#include "models/TalkInfo.h"
#include "net/Command.h"
#include "scenes/BaseController.h"
#include "scenes/MainGameController.h"
#include "support/Layouts.h"
#include "support/StepUntil.h"
#include "support/Widgets.h"
#include "support/game/Body.h"
#include "support/game/GameSession.h"
#include "support/game/MainScenePages.h"
#include "util/GameConstants.h"
#include "util/JavaNatives.h"

namespace {

using eng::test::alertOk;
using eng::test::Body;
using eng::test::FakeGameServer;
using eng::test::mainScene;
using eng::test::shown;

// Past the trade button's lock.
constexpr int kCampaignLevel = HomeLocks::kTrade + 1;
// The events and the event rewards the server lists.
constexpr int kFeastId = 7;
constexpr int kClaimableId = 41;
constexpr int kOpenId = 42;
constexpr int kRewardSilver = 500;
constexpr int kTradeSilver = 1250;
// One share of the first kind is owed.
constexpr int kShareKind = 1;
// A tap on the reward popup left of its list and above the bottom bar: it closes.
const eng::Point kBlankSpot(10, 300);
const std::string kTyped = "hello Luoyang";

std::string text(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getText(key);
}

std::string alertInfo(const char* key)
{
    return ConfigDataModel::shareConfigDataModel()->getAlertInfo(key);
}

bool endsWith(const std::string& whole, const std::string& end)
{
    return whole.size() >= end.size() && whole.compare(whole.size() - end.size(), end.size(), end) == 0;
}

/// A chat push: a plain line of `channel` from "p9" named `name`, white.
std::string chatLine(int channel, const std::string& name, const std::string& info)
{
    return Body().u8(1).u8(channel).str("p9").str(name).i32(0).str(info).i16(255).i16(255).i16(255);
}

/// Answer 314: one event with banner 2.
std::string eventList()
{
    return Body().i16(1).i32(kFeastId).i32(2).str("Spring feast").str("all week");
}

/// One event reward as answer 316 lists it: not yet taken.
Body& eventReward(Body& body, int id, int progress, int goal, const char* name)
{
    return body.i32(id).i32(progress).u8(0).str(name).str("ends soon").i32(1).i32(goal).i32(1).str("Battles");
}

/// Answer 316: the open reward first, so that the order comes from the model.
std::string eventRewardList()
{
    Body body;
    body.i16(2);
    eventReward(body, kOpenId, 3, 10, "Ten more");
    eventReward(body, kClaimableId, 12, 10, "Ten battles");
    return body;
}

/// Push 9002 of `silver` silver.
std::string silverPush(int silver)
{
    return Body().i16(1).u8(1).i32(0).i32(silver).u8(0).i16(0);
}

class SideRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.enterGame());
        h.advance(1.0);
        ASSERT_EQ(h.runningScene(), mainScene());
        ASSERT_NE(shown<HomeLayer>(), nullptr);
        // The enter-game answer carries neither the campaign's progress
        // nor owed shares in a form the session's record varies.
        me()->setMaxLevelId(kCampaignLevel);
        me()->setSysCntType1(1);
        ASSERT_TRUE(me()->getQuindleSuperIO()) << "the edition's extra features are on";
    }
    Player* me() const { return MainGameModel::sharedMainGameModel()->getPlayer(); }
    TitleLayer* title() const { return mainScene()->getTitleLayer(); }
    HomeLayer* hub() const { return shown<HomeLayer>(); }
    /// The requests of `command` once every request sent so far arrived.
    std::vector<eng::test::ReceivedRequest> sent(short command)
    {
        EXPECT_TRUE(game.flushRequests());
        return game.requestsOf(command);
    }
    std::string alertText() const
    {
        auto* alert = dynamic_cast<AlertBoxLayer*>(mainScene()->childByTag(BaseController::kAlertTag));
        return alert != nullptr ? alert->infoText() : std::string();
    }
    /// Taps the alert's OK and steps until the alert is gone.
    void closeTheAlert()
    {
        h.advance(0.5);
        eng::MenuItem* ok = alertOk();
        ASSERT_NE(ok, nullptr);
        h.step(h.tapNode(ok));
        ASSERT_TRUE(
            eng::test::stepUntil(h, [] { return mainScene()->childByTag(BaseController::kAlertTag) == nullptr; }));
    }
    /// Taps the hub's button bound to `selector`.
    void pressHubButton(const char* selector)
    {
        ASSERT_NE(hub(), nullptr);
        eng::MenuItem* button = eng::test::menuItemFor(hub(), selector);
        ASSERT_NE(button, nullptr) << selector;
        h.step(h.tapNode(button));
    }
    /// Taps the title bar's Return and waits for `T`.
    template <class T>
    T* goBack(const char* what)
    {
        eng::Node* back = title()->_backMenu;
        EXPECT_TRUE(back->isVisible()) << what;
        if (back->children().empty()) return nullptr;
        h.step(h.tapNode(back->children().front()));
        return eng::test::arriveAt<T>(h, what);
    }
    /// The hub again, its title bar hidden and neither entry request asked twice.
    void expectTheHub(const char* what)
    {
        ASSERT_NE(eng::test::arriveAt<HomeLayer>(h, what), nullptr);
        EXPECT_EQ(mainScene()->getPageId(), MainGameController::kPageHome);
        EXPECT_FALSE(title()->isVisible());
        EXPECT_EQ(sent(kCmdHomeInfo).size(), 1u);
        EXPECT_EQ(sent(kCmdSignState).size(), 1u);
    }
    static TalkLayer* chatWindow()
    {
        eng::Scene* scene = eng::SceneRunner::shared().runningScene();
        return scene != nullptr ? dynamic_cast<TalkLayer*>(scene->childByTag(TalkLayer::kTag)) : nullptr;
    }
    static std::vector<std::string> shownLines(const TalkLayer& talk)
    {
        std::vector<std::string> texts;
        for (eng::Object* o : talk.getNodelist()->items())
            texts.push_back(static_cast<TalkInfoLayer*>(o)->label()->text());
        return texts;
    }
    /// The world lines the model holds, oldest first as the window lists them.
    static std::vector<std::string> worldLines()
    {
        std::vector<std::string> texts;
        for (eng::Object* o : FriendModel::sharedFriendModel()->getTalkListAll()->items())
            texts.insert(texts.begin(), TalkInfoLayer::lineText(*static_cast<TalkInfo*>(o)));
        return texts;
    }
    template <class Row, class Screen>
    static Row* rowAt(Screen* screen, int idx)
    {
        eng::TableCell* cell = screen->getTableView()->visibleCell(idx);
        return cell != nullptr ? dynamic_cast<Row*>(cell->childByTag(ScreenList::kRowTag)) : nullptr;
    }

    /// The chat button → exactly one 605 → the window opened, then the
    /// two recent lines pushed and listed.
    TalkLayer* openTheChat()
    {
        EXPECT_FALSE(FriendModel::sharedFriendModel()->getHasGotTalk());
        EXPECT_NE(hub()->_talkMenuItem, nullptr);
        if (hub()->_talkMenuItem == nullptr) return nullptr;
        h.step(h.tapNode(hub()->_talkMenuItem));
        EXPECT_TRUE(game.waitForCommand(kCmdTalkRecord));
        const auto asked = sent(kCmdTalkRecord);
        EXPECT_EQ(asked.size(), 1u);
        if (asked.empty()) return nullptr;
        EXPECT_EQ(asked[0].bytes, FakeGameServer::frame(kCmdTalkRecord, Body().str("p-1")));
        TalkLayer* talk = chatWindow();
        EXPECT_NE(talk, nullptr);
        if (talk == nullptr || !eng::test::stepUntil(h, [&] { return !talk->isBusy(); })) return nullptr;
        EXPECT_EQ(talk->channel(), TalkLayer::kWorldChannel);
        EXPECT_TRUE(talk->getNodelist()->empty());

        // The server's record: its lines as pushes, then the empty 605 that
        // ends the wait overlay.
        EXPECT_NE(mainScene()->childByTag(BaseController::kLoadingTag), nullptr) << "the record is waited for";
        game.server().push(kCmdTalkInfo, chatLine(TalkLayer::kWorldChannel, "Ann", "good morning"));
        game.server().push(kCmdTalkInfo, chatLine(TalkLayer::kWorldChannel, "Bo", "anyone for a dungeon?"));
        game.server().push(kCmdTalkRecord, std::string());
        EXPECT_TRUE(eng::test::stepUntil(h, [&] {
            return talk->getNodelist()->size() == 2 && mainScene()->childByTag(BaseController::kLoadingTag) == nullptr;
        }));
        const std::vector<std::string> lines = shownLines(*talk);
        EXPECT_EQ(lines, worldLines());
        if (lines.size() == 2) {
            EXPECT_TRUE(endsWith(lines[0], "good morning")) << lines[0];
            EXPECT_TRUE(endsWith(lines[1], "anyone for a dungeon?")) << lines[1];
        }
        EXPECT_EQ(talk->_sendLabel->text(), text(kTextInfo77));
        EXPECT_TRUE(talk->_sendBtn->isEnabled());
        return talk;
    }

    /// A world line typed and sent → exactly 600 → 601 accepted and the
    /// line pushed back → listed, the field emptied, the cool-down shown.
    void sendAWorldLine(TalkLayer* talk)
    {
        ASSERT_NE(talk->textField(), nullptr);
        game.server().answerRaw(kCmdTalkInfo, FakeGameServer::frame(kCmdTalkSent, Body().u8(1)) +
                                                  FakeGameServer::frame(kCmdTalkInfo, chatLine(TalkLayer::kWorldChannel,
                                                                                               "Liu Bei", kTyped)));
        eng::test::typeInto(talk->textField(), kTyped);
        h.step(h.tapNode(talk->_sendBtn));
        ASSERT_TRUE(game.waitForCommand(kCmdTalkInfo));
        const auto lines = sent(kCmdTalkInfo);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].bytes,
                  FakeGameServer::frame(kCmdTalkInfo, Body().str("p-1").str(kTyped).u8(TalkLayer::kWorldChannel)));
        ASSERT_TRUE(eng::test::stepUntil(h, [&] { return talk->getNodelist()->size() == 3; }));
        const std::vector<std::string> shownNow = shownLines(*talk);
        EXPECT_EQ(shownNow, worldLines());
        EXPECT_TRUE(endsWith(shownNow.back(), kTyped)) << shownNow.back();
        EXPECT_EQ(talk->textField()->text(), "");
        // The count starts at the server time of the answer (a loaded machine
        // may have passed a second since).
        const long elapsed = MainGameModel::sharedMainGameModel()->getServerTime() -
                             FriendModel::sharedFriendModel()->getTalkCoolDownTimeAll();
        ASSERT_GE(elapsed, 0);
        ASSERT_LT(elapsed, 2);
        EXPECT_EQ(talk->_sendLabel->text(), std::to_string(TalkLayer::kWorldCoolDown - elapsed) + "s");
        EXPECT_FALSE(talk->_sendBtn->isEnabled());
        h.advance(2.0);
        const std::string caption = talk->_sendLabel->text();
        EXPECT_NE(caption, std::to_string(TalkLayer::kWorldCoolDown) + "s") << "the cool-down counts down";
        EXPECT_NE(caption, text(kTextInfo77));
    }

    /// The close button → the window gone, the hub under it.
    void closeTheChat(TalkLayer* talk)
    {
        eng::MenuItem* close = eng::test::menuItemFor(talk, "onClickClose");
        ASSERT_NE(close, nullptr);
        h.step(h.tapNode(close));
        ASSERT_TRUE(eng::test::stepUntil(h, [] { return chatWindow() == nullptr; }));
        EXPECT_FALSE(FriendModel::sharedFriendModel()->gethasNewTalk());
        EXPECT_NE(hub(), nullptr);
    }

    /// The events button → exactly one 314 → the event list with its banner row.
    EventLayer* openTheEvents()
    {
        game.server().answer(kCmdEventList, eventList());
        pressHubButton("onClickEvent");
        EXPECT_TRUE(game.waitForCommand(kCmdEventList));
        const auto asked = sent(kCmdEventList);
        EXPECT_EQ(asked.size(), 1u);
        if (asked.empty()) return nullptr;
        EXPECT_EQ(asked[0].bytes, FakeGameServer::frame(kCmdEventList, Body().str("p-1")));
        auto* events = eng::test::arriveAt<EventLayer>(h, "the event list");
        if (events == nullptr) return nullptr;
        EXPECT_TRUE(title()->isVisible());
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleEvent));
        EXPECT_EQ(title()->getLayerName()->str(), "HomeLayer");
        EXPECT_EQ(events->getRowCount(), 1);
        EXPECT_NE(rowAt<EventNode>(events, 0), nullptr);
        eng::List* listed = FriendModel::sharedFriendModel()->getEventList();
        EXPECT_EQ(listed->size(), 1u);
        if (!listed->empty()) {
            EXPECT_EQ(listed->at<ActiveReward>(0)->getTrophyId(), kFeastId);
            EXPECT_EQ(listed->at<ActiveReward>(0)->getActiveName()->str(), "Spring feast");
        }
        return events;
    }

    /// The title bar's right button → exactly one 316 → the rewards, the
    /// claimable one first.
    EventRewardLayer* openTheEventRewards()
    {
        game.server().answer(kCmdEventRewardList, eventRewardList());
        EXPECT_TRUE(title()->_rightMenuItem->isVisible());
        h.step(h.tapNode(title()->_rightMenuItem));
        EXPECT_TRUE(game.waitForCommand(kCmdEventRewardList));
        const auto asked = sent(kCmdEventRewardList);
        EXPECT_EQ(asked.size(), 1u);
        if (asked.empty()) return nullptr;
        EXPECT_EQ(asked[0].bytes, FakeGameServer::frame(kCmdEventRewardList, Body().str("p-1")));
        auto* rewards = eng::test::arriveAt<EventRewardLayer>(h, "the event rewards");
        if (rewards == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleEventReward));
        EXPECT_EQ(title()->getLayerName()->str(), "EventLayer") << "Return leads to the event list";
        EXPECT_EQ(rewards->getRowCount(), 2);
        auto* first = rowAt<SocialFriendUnitNode>(rewards, 0);
        auto* second = rowAt<SocialFriendUnitNode>(rewards, 1);
        EXPECT_NE(first, nullptr);
        EXPECT_NE(second, nullptr);
        if (first == nullptr || second == nullptr) return nullptr;
        EXPECT_EQ(first->_nameLabel->text(), "Ten battles");
        EXPECT_EQ(first->_proLabel->text(), "Battles 10/10");
        EXPECT_TRUE(first->_status->isVisible());
        EXPECT_EQ(second->_nameLabel->text(), "Ten more");
        EXPECT_EQ(second->_proLabel->text(), "Battles 3/10");
        EXPECT_FALSE(second->_status->isVisible());
        return rewards;
    }

    /// A tap on the claimable row → exactly one 318 → granted → the reward
    /// push → its popup, closed by a tap, and the row gone.
    void claimTheReward(EventRewardLayer* rewards)
    {
        // The open row asks nothing: the sentinel below proves it.
        ASSERT_TRUE(eng::test::tapCell(h, rewards->getTableView(), 1));
        EXPECT_TRUE(sent(kCmdClaimEventReward).empty());
        EXPECT_EQ(rewards->getClaimed(), nullptr);

        game.server().answer(kCmdClaimEventReward, Body().u8(1));
        ASSERT_TRUE(eng::test::tapCell(h, rewards->getTableView(), 0));
        ASSERT_TRUE(game.deliver());
        const auto claims = sent(kCmdClaimEventReward);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].bytes, FakeGameServer::frame(kCmdClaimEventReward, Body().str("p-1").i32(kClaimableId)));
        ASSERT_NE(rewards->getClaimed(), nullptr);

        game.server().push(kCmdRewardList, silverPush(kRewardSilver));
        ASSERT_TRUE(game.deliver());
        h.advance(0.3);
        EXPECT_EQ(rewards->getClaimed(), nullptr);
        eng::List* left = FriendModel::sharedFriendModel()->getEventRewardList();
        ASSERT_EQ(left->size(), 1u);
        EXPECT_EQ(left->at<ActiveReward>(0)->getTrophyId(), kOpenId);
        EXPECT_EQ(rewards->getRowCount(), 1);
        auto* popup = dynamic_cast<BattleRewardLayer*>(mainScene()->childByTag(BaseController::kRewardPopupTag));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_titleLabel1->text(), text(kTitleEventReward));
        h.step(h.tap(kBlankSpot));
        ASSERT_TRUE(eng::test::stepUntil(
            h, [] { return mainScene()->childByTag(BaseController::kRewardPopupTag) == nullptr; }));
        EXPECT_EQ(shown<EventRewardLayer>(), rewards);
    }

    /// The all-rewards button → the page with the owed share counted on its row.
    AllRewardLayer* openTheAllRewards()
    {
        const std::size_t requests = game.server().requests().size();
        pressHubButton("onClickAllReward");
        auto* page = eng::test::arriveAt<AllRewardLayer>(h, "the all-rewards page");
        if (page == nullptr) return nullptr;
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleRewardAll));
        EXPECT_EQ(title()->getLayerName()->str(), "HomeLayer");
        // The heartbeat is the sentinel: the page asked for nothing.
        EXPECT_TRUE(game.flushRequests());
        EXPECT_EQ(game.server().requests().size(), requests + 1);
        EXPECT_EQ(page->getSysTotal(), 1);
        return page;
    }

    /// The share row → the box for the owed kind → Sina → the platform's
    /// callback → exactly one 38 → granted: the alert, its OK, the box gone.
    void shareForTheReward(AllRewardLayer* page)
    {
        eng::TableView* table = page->getTableView();
        ASSERT_TRUE(eng::test::tapCell(h, table, AllRewardLayer::kShare));
        auto* row = rowAt<SocialUnitNode>(page, AllRewardLayer::kShare);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->_buyCountLabel->isVisible());
        EXPECT_EQ(row->_buyCountLabel->text(), "1");
        h.advance(0.5);
        auto* box = dynamic_cast<ShareSnsLayer*>(mainScene()->childByTag(BaseController::kSnsTag));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getKind(), kShareKind);
        EXPECT_EQ(box->getState(), ShareSnsLayer::kStateShown);
        ASSERT_NE(box->_sinaMenuItem, nullptr);
        ASSERT_TRUE(box->_sinaMenuItem->isVisible());

        game.server().answer(kCmdSysReward, Body().u8(1));
        h.step(h.tapNode(box->_sinaMenuItem));
        EXPECT_NE(mainScene()->childByTag(BaseController::kLoadingTag), nullptr) << "the share is waited for";
        EXPECT_EQ(eng::Settings::shared().getString("share_player_id"), "p-1");
        // The platform reports the share done from its own thread.
        JavaNatives::finishFbShare(1);
        h.step();
        ASSERT_TRUE(game.deliver());
        const auto claims = sent(kCmdSysReward);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].bytes, FakeGameServer::frame(kCmdSysReward, Body().str("p-1").i32(kShareKind)));
        h.advance(0.5);
        EXPECT_EQ(mainScene()->childByTag(BaseController::kLoadingTag), nullptr);
        EXPECT_EQ(box->getState(), ShareSnsLayer::kStateRewarded);
        EXPECT_EQ(me()->getSysCntType1(), 0);
        EXPECT_EQ(page->getSysTotal(), 0);
        EXPECT_EQ(alertText(), alertInfo("alert_info_41"));
        ASSERT_NO_FATAL_FAILURE(closeTheAlert());
        ASSERT_TRUE(
            eng::test::stepUntil(h, [] { return mainScene()->childByTag(BaseController::kSnsTag) == nullptr; }));
        EXPECT_EQ(sent(kCmdSysReward).size(), 1u) << "one share, one claim";
        EXPECT_EQ(shown<AllRewardLayer>(), page);
    }

    /// The trade button → the screen with the free trade offered → exactly
    /// one 292 kind 1 → granted: the alert, the trade saved, the countdown.
    void tradeForFree()
    {
        pressHubButton("onClickTrade");
        auto* trade = eng::test::arriveAt<TradeLayer>(h, "the trade screen");
        ASSERT_NE(trade, nullptr);
        EXPECT_EQ(title()->getTitle()->str(), text(kTitleTrade));
        EXPECT_EQ(trade->_silverLabel->text(), std::to_string(TradeLayer::silverPerTrade()));
        ASSERT_TRUE(trade->_freeMenuItem->isEnabled()) << "no free trade was taken yet";

        game.server().answer(kCmdTrade, Body().u8(1).i32(0).i32(kTradeSilver));
        h.step(h.tapNode(trade->_freeMenuItem));
        ASSERT_TRUE(game.deliver());
        const auto trades = sent(kCmdTrade);
        ASSERT_EQ(trades.size(), 1u);
        EXPECT_EQ(trades[0].bytes, FakeGameServer::frame(kCmdTrade, Body().str("p-1").i32(TradeLayer::kFreeTrade)));
        const long now = MainGameModel::sharedMainGameModel()->getServerTime();
        EXPECT_EQ(alertText(), "The trade brought you " + std::to_string(kTradeSilver) + " silver.");
        const long saved = std::stol("0" + eng::Settings::shared().getString("free_trade_time-p-1"));
        EXPECT_LE(saved, now);
        EXPECT_GE(saved, now - 1);
        EXPECT_FALSE(trade->_freeMenuItem->isEnabled());
        EXPECT_LE(trade->getCountDown(), TradeLayer::secondsToNextWindow(saved));
        EXPECT_GE(trade->getCountDown(), TradeLayer::secondsToNextWindow(saved) - 1);
        ASSERT_NO_FATAL_FAILURE(closeTheAlert());
        EXPECT_EQ(shown<TradeLayer>(), trade);
    }

    eng::test::GameSession game;
    eng::test::Harness& h = game.harness();
};

TEST_F(SideRoad, FromTheChatThroughTheEventsTheShareAndTheTradeBackToTheHub)
{
    TalkLayer* talk = openTheChat();
    ASSERT_NE(talk, nullptr);
    ASSERT_NO_FATAL_FAILURE(sendAWorldLine(talk));
    ASSERT_NO_FATAL_FAILURE(closeTheChat(talk));

    EventLayer* events = openTheEvents();
    ASSERT_NE(events, nullptr);
    EventRewardLayer* rewards = openTheEventRewards();
    ASSERT_NE(rewards, nullptr);
    ASSERT_NO_FATAL_FAILURE(claimTheReward(rewards));
    ASSERT_NE(goBack<EventLayer>("the event list after the rewards"), nullptr);
    ASSERT_NE(goBack<HomeLayer>("the hub after the events"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheHub("the hub after the events"));

    AllRewardLayer* page = openTheAllRewards();
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(shareForTheReward(page));
    ASSERT_NE(goBack<HomeLayer>("the hub after the all-rewards page"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheHub("the hub after the all-rewards page"));

    ASSERT_NO_FATAL_FAILURE(tradeForFree());
    ASSERT_NE(goBack<HomeLayer>("the hub after the trade"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expectTheHub("the hub after the trade"));
}

}  // namespace
