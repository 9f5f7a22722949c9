/*
 * Moves platform callbacks onto the main thread, where results are stored or parsed and then
 * announced through Notifications. String arguments are moved into the queued closure, so the work
 * does not depend on the caller's copies. Waits are closed by posting the name from waitEndName,
 * on failure as well as success.
 */
#include "util/JavaNatives.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/ModelPosts.h"
#include "models/Shop/ReceiptInfo.h"
#include "net/Command.h"
#include "util/AndroidUtils.h"
#include "util/ExitCallBackImpl.h"
#include "util/GameConstants.h"

void JavaNatives::exitGame()
{
    eng::runOnMainThread([] {
        eng::log("JavaNatives: exit game");
        // The channel SDK is released before the scene runner is asked to exit.
        eng::ChannelSdk::shared().releaseResource();
        eng::SceneRunner::shared().requestExit();
    });
}

void JavaNatives::logoutLJ()
{
    eng::runOnMainThread([] { eng::ChannelSdk::shared().exit(ExitCallBackImpl::sharedExitCallBackImpl()); });
}

void JavaNatives::finishLogin() {}

void JavaNatives::finishReqProductList(std::string text)
{
    eng::runOnMainThread([text = std::move(text)] {
        // Parsing comes before the posts, so observers of kStoreProducts run after AndroidUtils
        // has handled the same text.
        AndroidUtils::sharedAndroidUtils()->parseProductList(text);
        eng::Notifications& centre = eng::Notifications::shared();
        centre.post(kStoreProducts, eng::Text::create(text));
        centre.post(waitEndName(kStoreProducts));
    });
}

void JavaNatives::finishConsume(int ok, std::string productId, std::string json)
{
    eng::runOnMainThread([ok, productId = std::move(productId), json = std::move(json)] {
        eng::Notifications& centre = eng::Notifications::shared();
        // Only 1 counts as success: with 0, for example, nothing is stored and no receipt is
        // posted, yet the purchase wait below still ends.
        if (ok == 1) {
            ReceiptInfo* receipt = ReceiptInfo::create();
            receipt->setProductId(eng::Text::create(productId));
            receipt->setJson(eng::Text::create(json));
            // A receipt is a proof of payment: it rests sealed, never in the
            // plain settings.
            eng::SecretStore& secrets = eng::SecretStore::shared();
            secrets.set(kStoreRecepit, productId);
            secrets.set(kStoreRecepitBase64, json);
            // Saving is attempted before observers hear of the receipt. A failed flush is only
            // logged, and the receipt is still posted.
            if (!secrets.flush()) eng::log("JavaNatives: store receipt not saved");
            centre.post(kPostStoreReceipt, receipt);
        }
        centre.post(waitEndName(kStorePurchaseWait));
    });
}

void JavaNatives::finishFbShare(int ok)
{
    eng::runOnMainThread([ok] {
        eng::Notifications& centre = eng::Notifications::shared();
        // The wait ends whatever the result, and before success is announced.
        centre.post(waitEndName(kShareWait));
        if (ok == 1) centre.post(kPostShareSucceeded);
    });
}

void JavaNatives::finishReview()
{
    eng::runOnMainThread([] {
        eng::Settings& settings = eng::Settings::shared();
        settings.setBool(kAppstoreReview, true);
        // A failed save does not hold back the post below.
        if (!settings.flush()) eng::log("JavaNatives: review flag not saved");
        eng::Notifications::shared().post(kPostStoreReview);
    });
}
