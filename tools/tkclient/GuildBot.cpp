#include "GuildBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/SpriteItem.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/Player.h"

namespace tkclient {

namespace {

constexpr unsigned long long kAlertOpenFrames = 12;
constexpr unsigned long long kStallFrames = 60 * 60;
constexpr int kEmblem = 2;

GuildInfo* ownGuild()
{
    return GuildModel::sharedGuildModel()->getMyGuild();
}

// "Dev" and the digits of the role's id: one guild name per role.
std::string guildNameFor(Player* role)
{
    std::string digits;
    for (char c : role != nullptr ? textOf(role->getPlayerId()) : std::string()) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return "Dev" + digits;
}

}  // namespace

GuildBot::GuildBot(Trace& trace, Fingers fingers) : HubRoad(std::move(fingers)), trace_(trace) {}

std::string GuildBot::waitingFor() const
{
    switch (step_) {
        case Step::Hub:
            return "the hub";
        case Step::List:
            return "the guild list";
        case Step::Create:
            return "the guild creation";
        case Step::Confirm:
            return "the creation's confirmation";
        case Step::Created:
            return "the creation's answer";
        case Step::OwnGuild:
            return "the own guild";
        case Step::BackToHub:
            return "the hub after the guild";
        case Step::Done:
            return "nothing";
    }
    return "?";
}

std::string GuildBot::doneText() const
{
    return "the bot founded a guild";
}

bool GuildBot::expectsAlert() const
{
    return step_ == Step::Confirm || step_ == Step::Created || step_ == Step::OwnGuild;
}

void GuildBot::enter(Step step)
{
    step_ = step;
    markStep();
}

void GuildBot::traceGuild(const std::string& when)
{
    GuildInfo* guild = ownGuild();
    if (guild == nullptr) return;
    trace_.line(
        "bot", when + ": guild " + textOf(guild->getGuildName()) + ", level " + std::to_string(guild->getGuildLevel()) +
                   ", funds " + std::to_string(guild->getGuildMoney()) + ", members " +
                   std::to_string(guild->getGuildMember()) + "/" + std::to_string(guild->getGuildTotalMember()));
}

void GuildBot::afterFrame()
{
    if (status_ != Status::Playing) return;
    if (framesInStep() > kStallFrames) {
        fail("the guild showed nothing new for 60 s while waiting for " + waitingFor());
        return;
    }
    switch (step_) {
        case Step::Hub:
            return stepHub();
        case Step::List:
            return stepList();
        case Step::Create:
            return stepCreate();
        case Step::Confirm:
            return stepConfirm(Step::Created);
        case Step::Created:
            return stepConfirm(Step::OwnGuild);
        case Step::OwnGuild:
            return stepOwnGuild();
        case Step::BackToHub:
            return stepBackToHub();
        case Step::Done:
            return;
    }
}

void GuildBot::stepHub()
{
    HomeLayer* hub = settledMainScreen<HomeLayer>();
    if (hub == nullptr) return;
    if (tapNode(TapTargets::bySelector(hub, "onClickGuild"), "guild")) enter(Step::List);
}

void GuildBot::stepList()
{
    GuildListLayer* list = settledMainScreen<GuildListLayer>();
    if (list == nullptr) return;
    if (ownGuild() != nullptr) {
        fail("the role is already in the guild " + textOf(ownGuild()->getGuildName()));
        return;
    }
    trace_.line("bot", "the guild list shows " +
                           std::to_string(GuildModel::sharedGuildModel()->getGuildListDict()->size()) + " guilds");
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "found a guild")) enter(Step::Create);
}

void GuildBot::stepCreate()
{
    GuildCreatLayer* create = settledMainScreen<GuildCreatLayer>();
    if (create == nullptr || create->getInput() == nullptr) return;
    eng::EditBox* input = create->getInput();
    if (name_.empty()) {
        if (typeInto(input, guildNameFor(mainRole()), "the name field")) name_ = guildNameFor(mainRole());
        return;
    }
    if (create->getEmblem() != kEmblem) {
        if (framesInStep() % kAlertOpenFrames == 0) tapNode(create->_guildIcon2, "emblem 2");
        return;
    }
    trace_.line("bot", "the name " + name_ + ", emblem " + std::to_string(create->getEmblem()));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "create")) enter(Step::Confirm);
}

void GuildBot::stepConfirm(Step next)
{
    AlertBoxLayer* alert = mainAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(next);
}

void GuildBot::stepOwnGuild()
{
    if (mainAlert() != nullptr || settledMainScreen<GuildInfoLayer>() == nullptr || ownGuild() == nullptr) return;
    traceGuild("the own guild");
    if (tapNode(mainReturnButton(), "Return")) enter(Step::BackToHub);
}

void GuildBot::stepBackToHub()
{
    if (settledMainScreen<HomeLayer>() == nullptr) return;
    finish("back on the hub, in the guild " + name_);
    trace_.line("bot", message_);
    enter(Step::Done);
}

}  // namespace tkclient
