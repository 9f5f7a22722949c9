/*
 * Moves an own-guild screen to its sibling screens and takes it home when the role loses its
 * guild. choose() either opens a screen at once or has the guild model fetch the data first, in
 * which case the model's post reaches a doGot method that opens it. Both ways end in open(), which
 * checks the screen again because time may have passed. The screen is held weakly, so a post that
 * arrives after it is gone does nothing.
 */
#include "View/Guild/GuildTabs.h"

#include <cstring>

#include "View/BaseLayer.h"
#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {

constexpr const char* kInfoLayer = "GuildInfoLayer";
constexpr const char* kInfoLayout = "guildInfoLayer.ccbi";
constexpr const char* kMemberLayer = "GuildMemberLayer";
constexpr const char* kMemberLayout = "guildMemberLayer.ccbi";
constexpr const char* kDonateLayer = "GuildDonateLayer";
constexpr const char* kDonateLayout = "guildDonateLayer.ccbi";
constexpr const char* kTechLayer = "GuildTechLayer";
constexpr const char* kTechLayout = "guildTechLayer.ccbi";
constexpr const char* kApplyLayer = "GuildApplyLayer";
constexpr const char* kApplyLayout = "guildApplyLayer.ccbi";

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}

/// Whether the layout registry can build the screen `name`: the donation
/// and technology screens join it when they are built, and a switch to a
/// screen that cannot be built would only fall back to the hub.
bool screenBuilt(const char* name)
{
    const CcbLoaderUtil::Entry* rows = CcbLoaderUtil::entries();
    for (std::size_t k = 0; k < CcbLoaderUtil::entryCount(); ++k) {
        // The first entry with this name decides; one that is listed without a loader counts as
        // not built.
        if (std::strcmp(rows[k].className, name) == 0) return rows[k].loader != nullptr;
    }
    return false;
}

// The removal's alert waits until the screen switch is over: a switch
// ends by closing any alert open.
constexpr float kAlertRetrySeconds = 0.1f;
// 30 looks 0.1 seconds apart: after about 3 seconds the alert is shown even if the screen has not
// changed.
constexpr int kAlertTries = 30;

/// Shows "alert_info_60" once `left` is no longer the main scene's screen
/// (or after kAlertTries looks).
void alertOnceLeft(const eng::WeakRef<eng::Node>& left, int triesLeft)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    // A null weak reference means the old screen is already destroyed, which counts as left just
    // as another current screen does.
    if (triesLeft > 0 && left.get() != nullptr && main->getCurLayer() == left.get()) {
        // The wait runs on the main scene because the old screen may be destroyed meanwhile. The
        // callback captures the weak reference by value, so it does not keep that screen alive.
        main->run(
            eng::Sequence::create({eng::Wait::create(kAlertRetrySeconds),
                                   eng::CallFunc::create([left, triesLeft] { alertOnceLeft(left, triesLeft - 1); })}));
        return;
    }
    main->showAlertBox(kAlertInfo60, nullptr);
}

}  // namespace

GuildTabs* GuildTabs::create(BaseLayer* screen, int own)
{
    return eng::make<GuildTabs>(screen, own);
}

bool GuildTabs::init(BaseLayer* screen, int own)
{
    // Refused before anything is observed, so a failed init leaves no subscription behind.
    if (screen == nullptr) return false;
    screen_ = screen;
    own_ = own;
    eng::Notifications& centre = eng::Notifications::shared();
    centre.observe(this, &GuildTabs::doGotMembers, kPostGuildMemberList);
    centre.observe(this, &GuildTabs::doGotTechnologies, kPostGuildTechList);
    centre.observe(this, &GuildTabs::doGotApplicants, kPostGuildApplyList);
    centre.observe(this, &GuildTabs::doRemoved, kPostGuildRemoved);
    return true;
}

GuildTabs::~GuildTabs()
{
    eng::Notifications::shared().forgetAll(this);
}

void GuildTabs::setUpTitle(SwordMenuDelegate* delegate, const std::string& title, const char* backName,
                           const char* backCcbi)
{
    TitleLayer* bar = ScreenTitle::bar();
    if (bar == nullptr) return;
    eng::List* tabs = eng::List::create();
    // The order must follow the tab constants: the position in this list is the tag that choose()
    // receives, from kOwnGuild = 0 to kApplicants = 4.
    for (const char* key :
         {kTitleMyGuild, kTitleGuildMemberList, kTitleGuildDonate, kTitleGuildTech, kTitleGuildApplyList})
        tabs->push(eng::Text::create(ScreenText::text(key)));
    bar->setTitleInfo(eng::Text::create(title), eng::Text::create(ScreenText::text(kTitleGuildGuide)), tabs);
    bar->setBackMenu(backName, backCcbi);
    bar->setSwordMenuDelegate(delegate);
    // Comes last, once the title, the tab list and the delegate are in place.
    bar->updateSwordMenu();
}

void GuildTabs::choose(int tag)
{
    BaseLayer* screen = screen_.get();
    // Ignores the choice when the screen is gone, already shows this tab or is still sliding.
    if (screen == nullptr || tag == own_ || screen->getIsMoving()) return;
    switch (tag) {
        case kOwnGuild:
            open(kOwnGuild, kInfoLayer, kInfoLayout);
            return;
        case kMembers:
            (void)guilds()->lazyMemberList();
            return;
        case kDonation:
            if (screenBuilt(kDonateLayer)) open(kDonation, kDonateLayer, kDonateLayout);
            return;
        case kTechnology:
            // Nothing opens here; doGotTechnologies() opens the screen when the list's post
            // arrives.
            if (screenBuilt(kTechLayer)) guilds()->techList();
            return;
        case kApplicants:
            // Without officer rights the applicants are not even asked for; an alert is shown
            // instead.
            if (!GuildModel::hasOfficerRights(guilds()->getMyPost())) {
                if (MainGameController* main = MainGameController::sharedMainGameController())
                    main->showAlertBox(kAlertInfo50, nullptr);
                return;
            }
            // On false the screen opens at once. On true it is left to doGotApplicants(), when the
            // post arrives.
            if (!guilds()->lazyApplyList()) open(kApplicants, kApplyLayer, kApplyLayout);
            return;
        default:
            eng::log("GuildTabs: no tab %d", tag);
            return;
    }
}

void GuildTabs::open(int tab, const char* name, const char* ccbi)
{
    BaseLayer* screen = screen_.get();
    // The own tab is tested again because the posts come here without passing choose(): a member
    // list arriving while the member screen is open must not reopen it.
    if (screen == nullptr || tab == own_) return;
    // The own guild's screen is the own-guild mode of the guild popup's class.
    if (tab == kOwnGuild) guilds()->setCurGuild(nullptr);
    screen->changeLayerWithAction(name, ccbi);
}

void GuildTabs::doGotMembers(eng::Object*)
{
    open(kMembers, kMemberLayer, kMemberLayout);
}

void GuildTabs::doGotTechnologies(eng::Object*)
{
    // Checked again, since this post can arrive without a tab having been chosen.
    if (screenBuilt(kTechLayer)) open(kTechnology, kTechLayer, kTechLayout);
}

void GuildTabs::doGotApplicants(eng::Object*)
{
    open(kApplicants, kApplyLayer, kApplyLayout);
}

void GuildTabs::doRemoved(eng::Object*)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    BaseLayer* screen = screen_.get();
    if (main == nullptr || screen == nullptr) return;
    // Taken before the switch, which can destroy the screen and, with it, these tabs. After the
    // switch only locals are used, no members.
    const eng::WeakRef<eng::Node> left(screen);
    main->changeLayerToHome();
    alertOnceLeft(left, kAlertTries);
}
