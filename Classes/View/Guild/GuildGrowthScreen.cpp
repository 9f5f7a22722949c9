#include "View/Guild/GuildGrowthScreen.h"

#include "View/ScreenTitle.h"
#include "View/TitleLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "models/ModelPosts.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
constexpr float kAfterSwitchSeconds = 0.1f;

GuildModel* guilds()
{
    return GuildModel::sharedGuildModel();
}
}  // namespace

GuildGrowthScreen::~GuildGrowthScreen()
{
    eng::Notifications::shared().forgetAll(this);
}

void GuildGrowthScreen::setUpGuildTitle(const char* titleKey, const char* backName, const char* backCcbi)
{
    eng::Notifications::shared().observe(this, &GuildGrowthScreen::doGuildRemoved, kPostGuildRemoved);
    if (ownTab() != kTabTech)
        eng::Notifications::shared().observe(this, &GuildGrowthScreen::doGotTechList, kPostGuildTechList);
    TitleLayer* bar = ScreenTitle::bar();
    if (bar == nullptr) return;
    eng::List* tabs = eng::List::create();
    for (const char* key :
         {kTitleMyGuild, kTitleGuildMemberList, kTitleGuildDonate, kTitleGuildTech, kTitleGuildApplyList})
        tabs->push(eng::Text::create(ScreenText::text(key)));
    bar->setTitleInfo(eng::Text::create(ScreenText::text(titleKey)),
                      eng::Text::create(ScreenText::text(kTitleGuildGuide)), tabs);
    bar->setBackMenu(backName, backCcbi);
    bar->setSwordMenuDelegate(this);
    bar->updateSwordMenu();
}

void GuildGrowthScreen::menuDelegate(int tag)
{
    if (tag == ownTab()) return;
    otherTab(tag);
}

void GuildGrowthScreen::otherTab(int tag)
{
    switch (tag) {
        case kTabOwnGuild:
            changeLayerWithAction("GuildInfoLayer", "guildInfoLayer.ccbi");
            return;
        case kTabDonate:
            changeLayerWithAction("GuildDonateLayer", "guildDonateLayer.ccbi");
            return;
        case kTabTech:
            // The list is fetched anew; its arrival opens the screen.
            guilds()->techList();
            return;
        default:
            // The member and applicant tabs belong to the other own-guild screens' tabs.
            return;
    }
}

const char* GuildGrowthScreen::textLeftInfoLabel()
{
    if (!showsFundsInfo()) return nullptr;
    GuildInfo* guild = guilds()->getMyGuild();
    leftInfo_ = ScreenText::text(kTextInfo68_1) + std::to_string(guild != nullptr ? guild->getGuildMoney() : 0) + "\n" +
                ScreenText::text(kTextInfo68_2) + std::to_string(guilds()->getMyDonate());
    return leftInfo_.c_str();
}

void GuildGrowthScreen::onClickLeftInfo()
{
    if (!showsFundsInfo()) return;
    if (MainGameController* main = MainGameController::sharedMainGameController())
        main->showAlertBox(ScreenText::text(kTextInfo71).c_str(), nullptr);
}

void GuildGrowthScreen::doGuildRemoved(eng::Object*)
{
    eng::Notifications::shared().forgetAll(this);
    MainGameController* main = MainGameController::sharedMainGameController();
    if (main == nullptr) return;
    main->changeLayerToHome();
    // The screen switch closes any alert open when it ends, so the alert
    // comes a step after it.
    main->run(eng::Sequence::create({eng::Wait::create(kMoveSeconds + kAfterSwitchSeconds), eng::CallFunc::create([] {
                                         if (MainGameController* scene = MainGameController::sharedMainGameController())
                                             scene->showAlertBox(kAlertInfo60, nullptr);
                                     })}));
}

void GuildGrowthScreen::doGotTechList(eng::Object*)
{
    eng::Notifications::shared().forget(this, kPostGuildTechList);
    changeLayerWithAction("GuildTechLayer", "guildTechLayer.ccbi");
}
