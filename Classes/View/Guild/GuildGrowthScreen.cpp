/*
 * Sets up the title bar for the derived guild screens and answers its callbacks. setUpGuildTitle
 * builds tabs_ from ownTab(), and from then on menuDelegate passes tab choices to it; the left
 * info is read from the guild model on each call.
 */
#include "View/Guild/GuildGrowthScreen.h"

#include "View/ScreenTitle.h"
#include "engine/core/Notifications.h"
#include "models/Guild/GuildInfo.h"
#include "models/GuildModel.h"
#include "scenes/MainGameController.h"
#include "util/GameConstants.h"
#include "util/ScreenText.h"

namespace {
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
    tabs_ = GuildTabs::create(this, ownTab());
    tabs_->setUpTitle(this, ScreenText::text(titleKey), backName, backCcbi);
}

void GuildGrowthScreen::menuDelegate(int tag)
{
    if (tabs_) tabs_->choose(tag);
}

const char* GuildGrowthScreen::textLeftInfoLabel()
{
    if (!showsFundsInfo()) return nullptr;
    GuildInfo* guild = guilds()->getMyGuild();
    // The text is kept in leftInfo_ so that the returned pointer outlasts this call; the next call
    // overwrites it. Without a guild the funds read 0.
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
