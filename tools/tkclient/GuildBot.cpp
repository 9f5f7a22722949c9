/*
 * Plays one guild visit as a state machine: each call of afterFrame lets step_ pick a handler. A
 * handler returns without effect until its screen, alert or model data is there, then taps or
 * types and moves on through enter, so a tap that did not go through is tried again on a later
 * frame. Screens come from the main controller, results from GuildModel, and the trace quotes
 * both. name_, notice_, techLevelBefore_ and tabsAsked_ carry what a later frame or step needs. A
 * stall or an unexpected state ends in fail, the last return to the hub in finish.
 */
#include "GuildBot.h"

#include <utility>

#include "BotText.h"
#include "MainScreen.h"
#include "TapTargets.h"
#include "Trace.h"
#include "View/AlertBoxLayer.h"
#include "View/Guild/GuildCreatLayer.h"
#include "View/Guild/GuildDonateLayer.h"
#include "View/Guild/GuildInfoLayer.h"
#include "View/Guild/GuildListLayer.h"
#include "View/Guild/GuildMemberLayer.h"
#include "View/Guild/GuildTechLayer.h"
#include "View/Guild/GuildTechUpgradeLayer.h"
#include "View/Home/HomeLayer.h"
#include "View/TitleLayer.h"
#include "View/TitleMenuLayer.h"
#include "engine/core/List.h"
#include "engine/core/Map.h"
#include "engine/draw/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/SpriteItem.h"
#include "models/Guild/GuildInfo.h"
#include "models/Guild/GuildTech.h"
#include "models/GuildModel.h"
#include "models/Player.h"
#include "models/Social/Friend.h"

namespace tkclient {

namespace {

// The wait before an opened alert or tab list is tapped, and also the spacing of repeated taps on
// the emblem and the silver button. At 60 frames a second it is 0.2 s.
constexpr unsigned long long kAlertOpenFrames = 12;
// 60 frames times 60 seconds, so 3600 frames. The failure text in afterFrame spells out 60 s and
// has to change with it.
constexpr unsigned long long kStallFrames = 60 * 60;
// Belongs with _guildIcon2, the icon stepCreate taps: the step goes on only once getEmblem returns
// this number, so change both together.
constexpr int kEmblem = 2;
// The donation: kind 2 (the left title button), as much silver as a veteran spares.
constexpr const char* kDonation = "20000";
// Tags by which stepTab finds an entry in the open tab list.
constexpr int kMembersTab = 1, kDonationTab = 2, kTechnologyTab = 3;
// Counted from the press on the title bar. It must stay above kAlertOpenFrames, or the press would
// be given up before the list may be tapped.
constexpr unsigned long long kTabsOpenFrames = 60;

// Null while the model holds no guild for the role; stepList takes that as leave to found one, and
// the other callers check for it.
GuildInfo* ownGuild()
{
    return GuildModel::sharedGuildModel()->getMyGuild();
}

// "Dev" and the digits of the role's id: one guild name per role.
std::string guildNameFor(Player* role)
{
    // Characters other than digits are dropped: an id of "a12-34" gives "Dev1234". Without a role
    // the name is just "Dev".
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
    // No default case, so a compiler can warn when a new Step is not named here; the "?" below
    // only serves a value outside the enum.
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
        case Step::Notice:
        case Step::NoticeSent:
            return "the notice's answer";
        case Step::ToMembers:
        case Step::ToDonation:
        case Step::ToTechnology:
            return "the guild tabs";
        case Step::Members:
            return "the members";
        case Step::Donation:
            return "the donation screen";
        case Step::DonationConfirm:
            return "the donation's confirmation";
        case Step::Donated:
            return "the donation's answer";
        case Step::Technology:
            return "the technologies";
        case Step::Upgrade:
        case Step::Upgraded:
            return "the technology's upgrade";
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
    // OwnGuild counts too, although it taps no alert: the creation's answer may still be closing
    // when that step begins, and stepOwnGuild waits for it to go.
    return step_ == Step::Confirm || step_ == Step::Created || step_ == Step::OwnGuild ||
           step_ == Step::DonationConfirm || step_ == Step::Donated || step_ == Step::Upgraded;
}

void GuildBot::enter(Step step)
{
    // Change step_ only through here: markStep restarts framesInStep, on which both the alert
    // waits and the stall limit rest.
    step_ = step;
    markStep();
}

void GuildBot::traceGuild(const std::string& when)
{
    GuildInfo* guild = ownGuild();
    // Tracing is optional, so a missing guild drops the line and does not fail the run.
    if (guild == nullptr) return;
    trace_.line(
        "bot", when + ": guild " + textOf(guild->getGuildName()) + ", level " + std::to_string(guild->getGuildLevel()) +
                   ", funds " + std::to_string(guild->getGuildMoney()) + ", members " +
                   std::to_string(guild->getGuildMember()) + "/" + std::to_string(guild->getGuildTotalMember()));
}

void GuildBot::afterFrame()
{
    // Once fail or finish has ended the run, later frames must not tap anything more.
    if (status_ != Status::Playing) return;
    // Checked ahead of the handlers, so that a handler which keeps returning early cannot wait for
    // ever. Handlers that call markStep within a step start this count anew.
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
            // Founding shows two alerts in turn, the question and then the answer. One handler
            // confirms both; only the step that follows differs.
            return stepConfirm(Step::Created);
        case Step::Created:
            return stepConfirm(Step::OwnGuild);
        case Step::OwnGuild:
            return stepOwnGuild();
        case Step::Notice:
            return stepNotice();
        case Step::NoticeSent:
            return stepNoticeSent();
        case Step::ToMembers:
            return stepTab(kMembersTab, "members", Step::Members);
        case Step::Members:
            return stepMembers();
        case Step::ToDonation:
            return stepTab(kDonationTab, "donation", Step::Donation);
        case Step::Donation:
            return stepDonation();
        case Step::DonationConfirm:
            return stepDonationConfirm();
        case Step::Donated:
            return stepDonated();
        case Step::ToTechnology:
            return stepTab(kTechnologyTab, "technology", Step::Technology);
        case Step::Technology:
            return stepTechnology();
        case Step::Upgrade:
            return stepUpgrade();
        case Step::Upgraded:
            return stepUpgraded();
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
    // Only a role without a guild can go on from here, so a second run with the same role ends at
    // this point, naming the guild it is in.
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
    // The step spans several frames: name first, then emblem, then the create button. An empty
    // name_ means the text is not in yet; it is set only when typeInto reports success, and the
    // notice and the closing message use it later.
    if (name_.empty()) {
        if (typeInto(input, guildNameFor(mainRole()), "the name field")) name_ = guildNameFor(mainRole());
        return;
    }
    if (create->getEmblem() != kEmblem) {
        // The tap is judged by getEmblem and not by its own result, so it is repeated, but only on
        // frames 12, 24, 36 and so on, which leaves the screen time to react.
        if (framesInStep() % kAlertOpenFrames == 0) tapNode(create->_guildIcon2, "emblem 2");
        return;
    }
    trace_.line("bot", "the name " + name_ + ", emblem " + std::to_string(create->getEmblem()));
    TitleLayer* title = mainTitleBar();
    if (tapNode(title != nullptr ? title->_rightMenuItem : nullptr, "create")) enter(Step::Confirm);
}

void GuildBot::stepConfirm(Step next)
{
    AlertBoxLayer* alert = openedAlert();
    // An alert that is already there still gets its 12 frames from the start of the step before OK
    // is pressed.
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(next);
}

void GuildBot::stepOwnGuild()
{
    GuildInfoLayer* info = settledMainScreen<GuildInfoLayer>();
    // The layer alone is not enough: the model must hold the new guild as well, since traceGuild
    // reads its figures from there.
    if (mainAlert() != nullptr || info == nullptr || ownGuild() == nullptr) return;
    traceGuild("the own guild");
    notice_ = "Welcome to " + name_;
    if (tapNode(TapTargets::bySelector(info, "onClickEdit"), "edit the notice")) enter(Step::Notice);
}

void GuildBot::stepNotice()
{
    GuildInfoLayer* info = settledMainScreen<GuildInfoLayer>();
    // Two editing flags matter here: the layer's says that notice mode is on, the input's that the
    // keyboard is still open. The button may send only when the first is set and the second is
    // not.
    if (info == nullptr || !info->isEditing()) return;
    // The edit button opened the keyboard; once the text is in, the button sends it.
    if (info->getInput() != nullptr && info->getInput()->isEditing()) {
        (void)typeInto(info->getInput(), notice_, "the notice");
        return;
    }
    if (tapNode(TapTargets::bySelector(info, "onClickEdit"), "send the notice")) enter(Step::NoticeSent);
}

void GuildBot::stepNoticeSent()
{
    GuildInfoLayer* info = settledMainScreen<GuildInfoLayer>();
    // The layer leaving its editing mode is taken as the sign that the notice went through.
    if (info == nullptr || info->isEditing()) return;
    GuildInfo* guild = ownGuild();
    // Quotes the description held by the model, not notice_, so the trace shows what the guild
    // really has.
    trace_.line("bot", "the notice: \"" + (guild != nullptr ? textOf(guild->getGuildDesc()) : std::string()) + "\"");
    enter(Step::ToMembers);
}

void GuildBot::stepTab(int tag, const std::string& what, Step next)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    auto* tabs = dynamic_cast<TitleMenuLayer*>(main->childByTag(BaseLayer::kTitleMenuTag));
    // First half: tabsAsked_ is false until the title button has been pressed. The flag is shared
    // by all three tab steps, so it has to be false again whenever one of them is left.
    if (!tabsAsked_) {
        // The list chosen from last is still sliding away: a new one comes after it.
        if (tabs != nullptr || mainAlert() != nullptr || settledMainScreen<BaseLayer>() == nullptr) return;
        TitleLayer* title = mainTitleBar();
        if (tapNode(title != nullptr ? title->_topButton : nullptr, "the guild tabs")) {
            tabsAsked_ = true;
            // The 12 and 60 frame waits below count from this press, not from the start of the
            // step.
            markStep();
        }
        return;
    }
    // A press that came while something still took the touches: press again.
    if (tabs == nullptr && framesInStep() > kTabsOpenFrames) {
        tabsAsked_ = false;
        return;
    }
    // A list that is still sliding would put the entry somewhere else by the time the tap lands.
    if (tabs == nullptr || tabs->getIsMoving() || framesInStep() < kAlertOpenFrames) return;
    if (tapNode(TapTargets::byTag(tabs, tag), what)) {
        // Cleared along with the step change, so that the next tab step opens the list afresh.
        tabsAsked_ = false;
        enter(next);
    }
}

void GuildBot::stepMembers()
{
    if (settledMainScreen<GuildMemberLayer>() == nullptr) return;
    std::string names;
    for (eng::Object* entry : *GuildModel::sharedGuildModel()->getMemberList()) {
        // Entries of another type are left out of the line, as the list holds plain engine
        // objects.
        auto* member = dynamic_cast<Friend*>(entry);
        if (member != nullptr) names += (names.empty() ? "" : ", ") + textOf(member->getFriendName());
    }
    trace_.line("bot", "the members: " + (names.empty() ? std::string("none") : names));
    enter(Step::ToDonation);
}

void GuildBot::stepDonation()
{
    GuildDonateLayer* donate = settledMainScreen<GuildDonateLayer>();
    if (donate == nullptr) return;
    // Kind 0 means that nothing is chosen yet. The title button is pressed every 12 frames until
    // the kind changes; only then is the amount typed.
    if (donate->getKind() == 0) {
        if (framesInStep() % kAlertOpenFrames != 0) return;
        TitleLayer* title = mainTitleBar();
        (void)tapNode(title != nullptr ? title->_leftMenuItem : nullptr, "donate silver");
        return;
    }
    // Typing goes on over the frames until the layer itself holds "20000", so OK is never pressed
    // with a partial amount.
    if (donate->getSearchID() != kDonation) {
        (void)typeInto(donate->getInput(), kDonation, "the amount");
        return;
    }
    if (tapNode(TapTargets::bySelector(donate, "onClickOK"), std::string("donate ") + kDonation)) {
        enter(Step::DonationConfirm);
    }
}

void GuildBot::stepDonationConfirm()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "\"" + alert->infoText() + "\"");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::Donated);
}

void GuildBot::stepDonated()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    trace_.line("bot", "donated: \"" + alert->infoText() + "\"");
    // Traced while the answer is still up, to set the new funds beside those logged when the guild
    // was founded.
    traceGuild("after the donation");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::ToTechnology);
}

void GuildBot::stepTechnology()
{
    GuildTechLayer* list = settledMainScreen<GuildTechLayer>();
    if (list == nullptr || list->table() == nullptr) return;
    std::string levels;
    for (eng::Object* entry : *GuildModel::sharedGuildModel()->getGuildTechList()) {
        auto* tech = dynamic_cast<GuildTech*>(entry);
        if (tech == nullptr) continue;
        // Each entry reads id, guild level, own level: "1 at 3/2" is technology 1 at guild level 3
        // and own level 2.
        levels += (levels.empty() ? "" : ", ") + std::to_string(tech->getTechId()) + " at " +
                  std::to_string(tech->getTechLev()) + "/" + std::to_string(tech->getMyTechLev());
    }
    trace_.line("bot", "the technologies (guild/own level): " + (levels.empty() ? std::string("none") : levels));
    const std::optional<eng::Point> row = TapTargets::rowCentre(list->table(), 0);
    if (!row) {
        fail("the technology list shows no first row");
        return;
    }
    // A table row is tapped by its coordinates and nothing reports back, so the step changes at
    // once; stepUpgrade then waits for the screen to appear.
    tap(row->x, row->y, "the first technology");
    enter(Step::Upgrade);
}

void GuildBot::stepUpgrade()
{
    GuildTechUpgradeLayer* upgrade = settledMainScreen<GuildTechUpgradeLayer>();
    GuildTech* tech = GuildModel::sharedGuildModel()->getCurGuildTech();
    if (upgrade == nullptr || tech == nullptr) return;
    // Kept before the tap, because the model may already hold the raised level when the answer's
    // alert is read.
    techLevelBefore_ = tech->getTechLev();
    if (tapNode(upgrade->_leftBtn, "raise the guild's level")) enter(Step::Upgraded);
}

void GuildBot::stepUpgraded()
{
    AlertBoxLayer* alert = openedAlert();
    if (alert == nullptr || framesInStep() < kAlertOpenFrames) return;
    // Fetched again instead of keeping a pointer from stepUpgrade, since the model may have
    // replaced the object; if it is gone, id and level are traced as 0.
    GuildTech* tech = GuildModel::sharedGuildModel()->getCurGuildTech();
    trace_.line("bot", "technology " + std::to_string(tech != nullptr ? tech->getTechId() : 0) + " raised from level " +
                           std::to_string(techLevelBefore_) + " to " +
                           std::to_string(tech != nullptr ? tech->getTechLev() : 0));
    traceGuild("after the upgrade");
    if (tapNode(alertConfirmButton(alert), "OK")) enter(Step::BackToHub);
}

void GuildBot::stepBackToHub()
{
    if (settledMainScreen<HomeLayer>() != nullptr) {
        // finish comes before the trace line, which reads message_.
        finish("back on the hub, in the guild " + name_);
        trace_.line("bot", message_);
        enter(Step::Done);
        return;
    }
    // Each Return goes one screen back: the technologies, the own guild, the hub.
    if (mainAlert() != nullptr || settledMainScreen<BaseLayer>() == nullptr || framesInStep() < kAlertOpenFrames)
        return;
    // Stays in the same step: markStep gives each screen on the way its own 12 frame wait and its
    // own stall limit.
    if (tapNode(mainReturnButton(), "Return")) markStep();
}

}  // namespace tkclient
