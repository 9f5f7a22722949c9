#include "NanbanBot.h"

#include <httplib.h>

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "RewardPage.h"
#include "SceneWatcher.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/Arena/ArenaRoundDetailLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/Nanban/NanbanGotoDefenseLayer.h"
#include "View/Nanban/NanbanLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "View/TitleLayer.h"
#include "View/WorldBoss/EventListLayer.h"
#include "engine/core/List.h"
#include "engine/draw/TextLabel.h"
#include "models/Card.h"
#include "models/Nanban/NanbanCardGroup.h"
#include "models/NanbanModel.h"
#include "scenes/MainGameController.h"

namespace tkclient {

namespace {

constexpr unsigned long long kStallFrames = 60 * 60;
constexpr unsigned long long kSettleFrames = 12;
// The enemy's detail scales in over 0.1 s.
constexpr unsigned long long kPopupOpenFrames = 12;
// Above the detail's cards: a lifted finger there closes it.
constexpr float kOutsidePopupX = 160;
constexpr float kOutsidePopupY = 20;
constexpr int kHttpSeconds = 5;
// The dev server's HTTP request that pushes the Nanban view to every
// logged-in session.
constexpr const char* kNanbanViewPushPath = "/push/nanban-view";

NanbanModel* nanban()
{
    return NanbanModel::sharedNanbanModel();
}

std::string labelText(const eng::TextLabel* label)
{
    return label != nullptr ? label->text() : "?";
}

/// "scheme://host:port" of `host`, without the path the ready line ends on.
std::string siteOf(std::string host)
{
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

/// The battle cards of the model's group, "\"A\", \"B\"", or "none".
std::string battleCards()
{
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    eng::List* cards = group != nullptr ? group->getCardBattleList() : nullptr;
    std::string names;
    if (cards != nullptr) {
        for (eng::Object* entry : *cards) {
            names += (names.empty() ? "\"" : ", \"") + cardNameOf(static_cast<Card*>(entry)) + "\"";
        }
    }
    return names.empty() ? "none" : names;
}

}  // namespace

NanbanBot::NanbanBot(Trace& trace, Fingers fingers, std::string httpHost, bool automaticBattle)
    : HubRoad(std::move(fingers)),
      trace_(trace),
      httpHost_(std::move(httpHost)),
      fight_(trace, this->fingers().tap, automaticBattle)
{
}

NanbanBot::~NanbanBot() = default;

std::string NanbanBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::EventHub:
            return "the event hub";
        case Step::Nanban:
            return "the Nanban screen after the pushed view";
        case Step::Defence:
            return "the Nanban defence screen";
        case Step::Enemy:
            return "the enemy's detail";
        case Step::EnemyClosing:
            return "the enemy's detail to close";
        case Step::Fighting:
            return fight_.waitingFor("the battle scene of the defence");
        case Step::AfterBattle:
            return "the page the defence's result leads to";
        case Step::NanbanAgain:
            return "the Nanban screen after the defence";
        case Step::BackToHub:
            return "the hub after the Nanban mode";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string NanbanBot::doneText() const
{
    return "the bot defended a Nanban round";
}

void NanbanBot::enter(Step step)
{
    step_ = step;
    markStep();
}

std::string NanbanBot::standing() const
{
    NanbanModel* model = nanban();
    eng::List* offers = model->getPropsShopList();
    const std::string coins = offers != nullptr && !offers->empty()
                                  ? "coins " + std::to_string(model->getCurrentCoin())
                                  : "coins not read (the props shop is not on this road)";
    return "round " + std::to_string(model->getCurrentNum()) + ", record " + std::to_string(model->getHistoryNum()) +
           ", " + coins;
}

void NanbanBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    if (step_ != Step::Fighting && framesInStep() > kStallFrames) {
        fail("the Nanban mode showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::EventHub:
            return stepEventHub();
        case Step::Nanban:
            return stepNanban();
        case Step::Defence:
            return stepDefence();
        case Step::Enemy:
            return stepEnemy();
        case Step::EnemyClosing:
            return stepEnemyClosing();
        case Step::Fighting:
            return stepFighting();
        case Step::AfterBattle:
            return stepAfterBattle();
        case Step::NanbanAgain:
            return stepNanbanAgain();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

bool NanbanBot::askNanbanView()
{
    if (httpHost_.empty()) {
        fail("the Nanban mode needs the dev server's HTTP site (--update-host) to push its view");
        return false;
    }
    httplib::Client site(siteOf(httpHost_));
    site.set_connection_timeout(kHttpSeconds);
    site.set_read_timeout(kHttpSeconds);
    const httplib::Result answer = site.Post(kNanbanViewPushPath);
    if (!answer) {
        fail("the dev server's " + std::string(kNanbanViewPushPath) +
             " did not answer: " + httplib::to_string(answer.error()));
        return false;
    }
    std::string body = answer->body;
    while (!body.empty() && body.back() == '\n') body.pop_back();
    trace_.line("bot",
                "asked the dev server for the Nanban view: " + std::to_string(answer->status) + " \"" + body + "\"");
    if (answer->status != 200 || body.rfind("pushed ", 0) != 0 || body == "pushed 0") {
        fail("the dev server pushed no Nanban view");
        return false;
    }
    return true;
}

void NanbanBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickDaily"), "the daily events")) enter(Step::EventHub);
}

void NanbanBot::stepEventHub()
{
    if (settledMainScreen<EventListLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the event hub");
    if (askNanbanView()) enter(Step::Nanban);
}

void NanbanBot::stepNanban()
{
    NanbanLayer* screen = settledMainScreen<NanbanLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    trace_.line("bot", "the Nanban screen: " + standing() + "; \"" + labelText(screen->_currentNumTTF) + "\", \"" +
                           labelText(screen->_historyNumTTF) + "\"");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "the defence")) enter(Step::Defence);
}

void NanbanBot::stepDefence()
{
    NanbanGotoDefenseLayer* screen = settledMainScreen<NanbanGotoDefenseLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    NanbanCardGroup* group = nanban()->getNanbanCardGroup();
    trace_.line("bot", "the defence of round " + std::to_string(nanban()->getNextRound()) + ": HP " +
                           labelText(screen->_hpTTF) + ", group of " +
                           std::to_string(group != nullptr ? group->getTotalCount() : 0) + " cards, fighting " +
                           battleCards());
    if (tapNode(TapTargets::bySelector(screen, "showEnemyCardGroup"), "the enemy")) enter(Step::Enemy);
}

void NanbanBot::stepEnemy()
{
    ArenaRoundDetailLayer* detail = mainPopup<ArenaRoundDetailLayer>();
    if (detail == nullptr || framesInStep() < kPopupOpenFrames) return;
    const std::size_t cards = detail->_oppHandCardNode != nullptr ? detail->_oppHandCardNode->childCount() : 0;
    trace_.line("bot", "the enemy shown: \"" + labelText(detail->_nameLabel) + "\", level " +
                           labelText(detail->_levelLabel) + ", " + std::to_string(cards) + " cards");
    tap(kOutsidePopupX, kOutsidePopupY, "close the enemy's detail");
    enter(Step::EnemyClosing);
}

void NanbanBot::stepEnemyClosing()
{
    if (mainPopup<ArenaRoundDetailLayer>() != nullptr) return;
    if (settledMainScreen<NanbanGotoDefenseLayer>() == nullptr || framesInStep() < kSettleFrames) return;
    TitleLayer* title = mainTitleBar();
    round_ = nanban()->getNextRound();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "begin the defence")) {
        fight_.restart();
        enter(Step::Fighting);
    }
}

void NanbanBot::stepFighting()
{
    if (fightOn(fight_, "the begin button started no battle within 60 s")) enter(Step::AfterBattle);
}

void NanbanBot::stepAfterBattle()
{
    if (settledMainScreen<NanbanLayer>() != nullptr) {
        enter(Step::NanbanAgain);
        return;
    }
    BattleRewardLayer* page = settledMainScreen<BattleRewardLayer>();
    if (page == nullptr || framesInStep() < RewardPage::kReadFrames) return;
    trace_.line("bot", "the defence's rewards: " + RewardPage::summary(page));
    const eng::Point goOn = RewardPage::goOn(page);
    tap(goOn.x, goOn.y, "the reward page");
    markStep();
}

void NanbanBot::stepNanbanAgain()
{
    NanbanLayer* screen = settledMainScreen<NanbanLayer>();
    if (screen == nullptr || framesInStep() < kSettleFrames) return;
    const bool won = nanban()->getCurrentNum() > round_;
    trace_.line("bot", std::string("the Nanban screen after the defence of round ") + std::to_string(round_) + " (" +
                           (won ? "won" : "lost") + "): " + standing() + ", last result " +
                           std::to_string(nanban()->getLastRoundDefenseRes()));
    enter(Step::BackToHub);
}

void NanbanBot::stepBackToHub()
{
    if (!towardHub()) return;
    finish("back on the hub after the Nanban defence of round " + std::to_string(round_) + ", now " + standing());
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
