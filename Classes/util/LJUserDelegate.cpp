/*
 * Ties the channel SDK's account events to the game's session. init registers the listener; a
 * login then stores the account before posting, so whoever receives the post can already read it
 * through getUser.
 */
#include "util/LJUserDelegate.h"

#include "engine/core/Notifications.h"
#include "models/DailyModel.h"
#include "models/ModelPosts.h"

namespace {
LJUserDelegate* instance = nullptr;
}

LJUserDelegate* LJUserDelegate::sharedLJUserDelegate()
{
    if (instance == nullptr) instance = new LJUserDelegate();
    return instance;
}

void LJUserDelegate::purgeLJUserDelegate()
{
    if (instance == nullptr) return;
    eng::ChannelSdk& sdk = eng::ChannelSdk::shared();
    // Another listener registered since then stays; only this one must go before its memory does.
    if (sdk.userListener() == instance) sdk.setUserListener(nullptr);
    delete instance;
    instance = nullptr;
}

void LJUserDelegate::init()
{
    eng::ChannelSdk::shared().setUserListener(this);
}

void LJUserDelegate::onLoginSuccess(const eng::ChannelUser& user, const std::string&)
{
    user_ = user;
    eng::Notifications::shared().post(kPostChannelLogin);
}

void LJUserDelegate::onLoginFailed(const std::string&, const std::string&) {}

void LJUserDelegate::onLogout(const std::string&)
{
    // Pointers handed out by getUser are invalid from here on.
    user_.reset();
    if (reloginOnLogout_) {
        eng::ChannelSdk::shared().login("");
        reloginOnLogout_ = false;
    }
    if (logoutToTitle_) DailyModel::sharedDailyModel()->logoutGame(true);
    logoutToTitle_ = true;
}
