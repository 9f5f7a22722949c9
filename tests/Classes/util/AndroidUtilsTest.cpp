/*
 * Drives the Java bridge in both directions. Outgoing calls go through AndroidUtils into a
 * recording bridge, where class, method, signature and arguments are compared; incoming results
 * enter through JavaNatives, and their effects are checked as notifications, saved settings and
 * sealed secrets. A native's work is handled on a frame, so the tests step the harness once
 * between calling a native and looking at its outcome. Bridge, notifications, settings and secrets
 * are shared singletons, so a test that needs an exact count or an absent value clears or erases
 * first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/RecordingJavaBridge.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/DailyModel.h"
#include "models/MainGameModel.h"
#include "models/Product.h"
#include "models/Shop/ReceiptInfo.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"
#include "util/AndroidUtils.h"
#include "util/JavaNatives.h"
#include "util/MD5.h"

namespace {

eng::RecordingJavaBridge& bridge()
{
    return eng::RecordingJavaBridge::headless();
}

// Base of the other fixtures here. It does not clear the recorder itself; tests that need an exact
// number of calls do so just before the call they look at.
class AndroidUtilsTest : public ::testing::Test {
protected:
    AndroidUtils* utils() { return AndroidUtils::sharedAndroidUtils(); }
    // The calls of `method` (any class).
    std::vector<eng::JavaCall> callsOf(const std::string& method)
    {
        // The calls are copied out, so the result stays valid after the recorder is cleared.
        std::vector<eng::JavaCall> found;
        for (const eng::JavaCall& call : bridge().calls()) {
            if (call.method == method) found.push_back(call);
        }
        return found;
    }
    // Reads the whole file as it lies on disk, past any storage class; a file that cannot be
    // opened gives an empty string.
    std::string fileText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    eng::test::GameSession game{false};
};

// Columns: name, the call, then the Java method, signature and arguments
// expected on the game activity's instance.
struct CallCase {
    const char* name;
    // The table is built before any test body runs, so a row takes the AndroidUtils as a parameter
    // instead of holding an instance.
    std::function<void(AndroidUtils*)> call;
    const char* method;
    const char* signature;
    // Compared as a whole list: number, order, held type and value of the arguments must all
    // match.
    std::vector<eng::JavaArg> args;
};

class AndroidUtilsCallTest : public AndroidUtilsTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(AndroidUtilsCallTest, CallsTheGameActivity)
{
    const CallCase& c = GetParam();
    // Drops whatever was recorded earlier, so that the single call expected below is the row's
    // own.
    bridge().clearCalls();
    c.call(utils());
    ASSERT_EQ(bridge().calls().size(), 1u);
    const eng::JavaCall& call = bridge().calls()[0];
    EXPECT_FALSE(call.isStatic);
    EXPECT_EQ(call.classPath, AndroidUtils::kGameActivity);
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.signature, c.signature);
    EXPECT_EQ(call.args, c.args);
    EXPECT_TRUE(call.argsFit);
}

// Signatures are JNI descriptors: "(Ljava/lang/String;ILjava/lang/String;)V" takes a string, an
// int and a string and returns nothing. Strings are spelled std::string so that the argument holds
// that type and not one a bare literal might convert to. The Java name is not always the C++ one:
// cpipelmoraSDK calls wdkCPI, loginSDK calls login and openWebbox calls openAndroidView, so
// renaming either side alone breaks the pair.
INSTANTIATE_TEST_SUITE_P(
    Table, AndroidUtilsCallTest,
    ::testing::Values(
        CallCase{"processShareInfo",
                 [](AndroidUtils* u) { u->processShareInfo("a", "b", "c", 4); },
                 "processShareInfo",
                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                 {std::string("a"), std::string("b"), std::string("c"), 4}},
        CallCase{"lineShare", [](AndroidUtils* u) { u->lineShare(); }, "lineShare", "()V", {}},
        CallCase{"cpipelmoraSDK",
                 [](AndroidUtils* u) { u->cpipelmoraSDK("x", 2, "y"); },
                 "wdkCPI",
                 "(Ljava/lang/String;ILjava/lang/String;)V",
                 {std::string("x"), 2, std::string("y")}},
        CallCase{"freeGold",
                 [](AndroidUtils* u) { u->freeGold("x", 3, "y"); },
                 "freeGold",
                 "(Ljava/lang/String;ILjava/lang/String;)V",
                 {std::string("x"), 3, std::string("y")}},
        CallCase{"loginSDK", [](AndroidUtils* u) { u->loginSDK(); }, "login", "()V", {}},
        CallCase{"openUpdateUrl", [](AndroidUtils* u) { u->openUpdateUrl(); }, "openUpdateUrl", "()V", {}},
        CallCase{"openUrl",
                 [](AndroidUtils* u) { u->openUrl("https://news.example/a?b=1"); },
                 "openUrl",
                 "(Ljava/lang/String;)V",
                 {std::string("https://news.example/a?b=1")}},
        CallCase{"openWebbox", [](AndroidUtils* u) { u->openWebbox(-2); }, "openAndroidView", "(I)V", {-2}},
        CallCase{
            "getVQGameSign", [](AndroidUtils* u) { u->getVQGameSign(); }, "getVQGameSign", "()Ljava/lang/String;", {}},
        CallCase{"getUserName", [](AndroidUtils* u) { u->getUserName(); }, "getUserName", "()Ljava/lang/String;", {}},
        CallCase{"showExit", [](AndroidUtils* u) { u->showExit(); }, "showExit", "()V", {}}),
    eng::test::RowName());

TEST_F(AndroidUtilsTest, TheTextGettersAnswerTheJavaSideOrEmpty)
{
    bridge().script(AndroidUtils::kGameActivity, "getVQGameSign", std::string("sig-1"));
    bridge().script(AndroidUtils::kGameActivity, "getUserName", std::string("Zhuge"));
    EXPECT_EQ(utils()->getVQGameSign()->str(), "sig-1");
    EXPECT_EQ(utils()->getUserName()->str(), "Zhuge");
    bridge().reset();
    bridge().setMissingMode(true);
    // With no Java method to answer, the getters still return a Text rather than null, so a caller
    // may read str() without a check.
    EXPECT_EQ(utils()->getVQGameSign()->str(), "");
    EXPECT_EQ(utils()->getUserName()->str(), "");
    utils()->lineShare();
    EXPECT_FALSE(bridge().calls().back().found);
}

TEST_F(AndroidUtilsTest, OnlyWebAddressesAreOpened)
{
    // The scheme is matched without regard to case, hence the upper-case address.
    for (const char* url : {"http://a.example/", "HTTPS://a.example/x"}) {
        bridge().clearCalls();
        utils()->openUrl(url);
        EXPECT_EQ(callsOf("openUrl").size(), 1u) << url;
    }
    for (const char* url : {"javascript:alert(1)", "file:///data/data/app/secret.key", "intent://scan#Intent;end",
                            "httpx://a", "http:a.example", "", "market://details?id=x"}) {
        bridge().clearCalls();
        utils()->openUrl(url);
        EXPECT_TRUE(callsOf("openUrl").empty()) << url;
    }
}

// The MyCard page of the session with uid "a b&c", player "p/1" on server 7.
class MyCardTest : public AndroidUtilsTest {
protected:
    // The ids contain a space, an ampersand and a slash so that the address shows whether each
    // field is percent-encoded. The clock is fixed because the current time goes into the ts
    // field.
    void SetUp() override
    {
        MainGameModel* session = MainGameModel::sharedMainGameModel();
        session->setApiUId(eng::Text::create("a b&c"));
        session->getServer()->setServerId(7);
        session->getPlayer()->setPlayerId(eng::Text::create("p/1"));
        eng::Settings::shared().setString(AndroidUtils::kMyCardBaseUrlKey, "https://pay.example");
        eng::SecretStore::shared().set(AndroidUtils::kMyCardSignKey, key);
        game.harness().setWallClock(1767225600);
    }
    // Returns the address handed to Java, or an empty string unless exactly one page call was
    // made. The recorder is cleared first, so it can be used several times in a test.
    std::string opened(int kind)
    {
        bridge().clearCalls();
        utils()->openMyCard(kind);
        auto calls = callsOf("openMyCardWebView");
        if (calls.size() != 1) return "";
        EXPECT_EQ(calls[0].classPath, AndroidUtils::kStoreActivity);
        EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
        return std::get<std::string>(calls[0].args.at(0));
    }
    static std::string md5(const std::string& text)
    {
        qv_MD5_CTX ctx;
        qv_MD5_Init(&ctx);
        qv_MD5_Update(&ctx, text.data(), text.size());
        unsigned char d[16];
        qv_MD5_Final(d, &ctx);
        // Room for 32 hex digits and the closing zero. Each round writes two digits and a zero
        // that the next round overwrites; the last one, i = 15, fills places 30 and 31 and leaves
        // the zero at 32.
        char hex[33];
        for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", d[i]);
        return hex;
    }
    // The query both kinds share. Fields are encoded one by one, so "a b&c" becomes a%20b%26c and
    // "p/1" becomes p%2F1, while the digest is taken over the uid as it was before encoding.
    std::string query() const
    {
        return "?appid=RZD&uid=a%20b%26c&devid=02%3A00%3A00%3A00%3A00%3A01&ts=1767225600&sign=" +
               md5(key + "RZD" + "a b&c" + "%s") + "&tserver=7&trol=p%2F1";
    }

    // Used by the setup and by the expected digest alike, so the two cannot drift apart.
    std::string key = "0123456789abcdef0123456789abcdef";
};

TEST_F(MyCardTest, KindZeroOpensTheInGamePurchase)
{
    EXPECT_EQ(opened(0), "https://pay.example/MyCardPayment/InGamePurchase" + query());
}

TEST_F(MyCardTest, AnyOtherKindOpensTheCardTopUpWithTheSameFields)
{
    // 3 stands for any kind other than 0; only the path changes, not the query.
    EXPECT_EQ(opened(3), "https://pay.example/MyCardPayment/CPStart" + query());
}

TEST_F(MyCardTest, NothingOpensWithoutTheKeyOrTheBaseAddress)
{
    eng::SecretStore::shared().erase(AndroidUtils::kMyCardSignKey);
    EXPECT_EQ(opened(0), "");
    // The key goes back before the address is blanked, so each half of the test lacks just one of
    // the two.
    eng::SecretStore::shared().set(AndroidUtils::kMyCardSignKey, key);
    eng::Settings::shared().setString(AndroidUtils::kMyCardBaseUrlKey, "");
    EXPECT_EQ(opened(0), "");
    // The refused attempts must not write the key to the log either.
    EXPECT_FALSE(eng::Log::shared().contains(key));
}

// Ids in list order. The cast is unchecked, so the list must hold nothing but Product objects.
std::vector<std::string> productIds()
{
    std::vector<std::string> ids;
    for (eng::Object* o : *AndroidUtils::sharedAndroidUtils()->getProductList()) {
        ids.push_back(static_cast<Product*>(o)->getProductIdentifier()->str());
    }
    return ids;
}

// Columns: name, the store's text, the product ids expected.
struct ProductCase {
    const char* name;
    // A count, then four tokens per product: id, title, description and price. Spaces, tabs and
    // line breaks all separate tokens, so a token cannot contain one.
    const char* text;
    std::vector<std::string> ids;
};

class ProductListTest : public AndroidUtilsTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ProductListTest, RebuildsTheListAndEndsTheWait)
{
    // Puts an old product in the list first; the rows that expect no ids would otherwise pass even
    // if the list were left untouched.
    utils()->parseProductList("1 old t d 1");
    eng::Notifications::shared().clearRecords();
    JavaNatives::finishReqProductList(GetParam().text);
    // Nothing is posted inside the native call itself; the list and the notifications follow on
    // the next frame.
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("as1"));
    game.harness().step(1);
    EXPECT_EQ(productIds(), GetParam().ids);
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("as1", "las1"));
    const auto& posts = eng::Notifications::shared().records();
    // Guards the index below: with fewer than two records the unsigned subtraction would wrap
    // around.
    ASSERT_GE(posts.size(), 2u);
    // The last but one post, as1, carries a Text object; las1 comes after it and ends the wait.
    EXPECT_NE(posts[posts.size() - 2].objectType.find("Text"), std::string::npos);
}

// The count is an upper limit, not a promise. "3 a b c d e f" announces three products but has six
// tokens: a to d make the first, and e and f are too few for another, so only "a" remains. A count
// that is no number or is negative yields an empty list, and the wait still ends.
INSTANTIATE_TEST_SUITE_P(Texts, ProductListTest,
                         ::testing::Values(ProductCase{"zero", "0", {}}, ProductCase{"empty", "", {}},
                                           ProductCase{"two_groups",
                                                       "2 gold_60 Sixty\tGold_x60 NT$30\nvip_1 VIP Month NT$150",
                                                       {"gold_60", "vip_1"}},
                                           ProductCase{"count_beyond_the_groups", "3 a b c d e f", {"a"}},
                                           ProductCase{"count_not_a_number", "many a b c d", {}},
                                           ProductCase{"negative_count", "-2 a b c d", {}}),
                         eng::test::RowName());

TEST_F(AndroidUtilsTest, AProductHoldsItsFourTokens)
{
    utils()->parseProductList("1 gold_60 Sixty Gold_x60 NT$30");
    auto* p = utils()->getProductList()->at<Product>(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getLocalizedTitle()->str(), "Sixty");
    EXPECT_EQ(p->getLocalizedDescription()->str(), "Gold_x60");
    EXPECT_EQ(p->getLocalizedPrice()->str(), "NT$30");
    // The text fills only four fields; the rest keep their null or zero defaults. The numeric
    // price is not derived from "NT$30".
    EXPECT_EQ(p->getLocalizedDescription1(), nullptr);
    EXPECT_EQ(p->getIconName(), nullptr);
    EXPECT_EQ(p->getCount(), 0);
    EXPECT_EQ(p->getPrice(), 0.0f);
}

TEST_F(AndroidUtilsTest, AConsumedPurchaseKeepsTheReceiptSealed)
{
    JavaNatives::finishConsume(1, "gold_60", "{\"orderId\":\"GPA.1234-ORDER\"}");
    game.harness().step(1);
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("as2", "las3"));
    const auto& posts = eng::Notifications::shared().records();
    // The as2 post, just before the closing las3, carries the receipt object.
    EXPECT_NE(posts[posts.size() - 2].objectType.find("ReceiptInfo"), std::string::npos);
    EXPECT_EQ(eng::SecretStore::shared().get("store_recepit").value_or(""), "gold_60");
    // The receipt is stored under this key exactly as Java passed it, without any encoding
    // applied.
    EXPECT_EQ(eng::SecretStore::shared().get("store_recepit_base64").value_or(""), "{\"orderId\":\"GPA.1234-ORDER\"}");
    // The plain settings must not hold the purchase under the same name.
    EXPECT_EQ(eng::Settings::shared().getString("store_recepit"), "");
    // Looks at the raw values file, since reading through the store would give the clear text back
    // and prove nothing about the disk.
    const std::string sealed = fileText(eng::Files::shared().writablePath() + eng::SecretStore::kValuesFile);
    EXPECT_EQ(sealed.find("GPA.1234-ORDER"), std::string::npos);
    EXPECT_FALSE(eng::Log::shared().contains("GPA.1234-ORDER"));
}

TEST_F(AndroidUtilsTest, AFailedPurchaseSavesNothingAndStillEndsTheWait)
{
    // A first argument of 0 means failure: no as2 and no stored receipt, yet las3 is posted so
    // that the waiting screen is released.
    JavaNatives::finishConsume(0, "gold_60", "{}");
    game.harness().step(1);
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("as2"));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("las3"));
    EXPECT_FALSE(eng::SecretStore::shared().get("store_recepit").has_value());
}

TEST_F(AndroidUtilsTest, AShareEndsItsWaitAndReportsSuccessOnly)
{
    JavaNatives::finishFbShare(0);
    game.harness().step(1);
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("lsnsloading"));
    EXPECT_FALSE(eng::Notifications::shared().wasPosted("sns3"));
    JavaNatives::finishFbShare(1);
    game.harness().step(1);
    // The records are not cleared between the two shares, so the count covers the failed one and
    // the successful one.
    EXPECT_EQ(eng::Notifications::shared().postCount("lsnsloading"), 2u);
    EXPECT_TRUE(eng::Notifications::shared().postedBefore("lsnsloading", "sns3"));
}

TEST_F(AndroidUtilsTest, TheReviewReturnIsSavedAndAsksForTheReward)
{
    // Called only so that the model exists before the native's notification goes out; its flag is
    // checked at the end.
    DailyModel::sharedDailyModel();
    JavaNatives::finishReview();
    game.harness().step(1);
    // Reads the settings afresh, so the flag below has to come from what was saved and not from
    // memory alone.
    eng::Settings::shared().reload();
    EXPECT_TRUE(eng::Settings::shared().getBool("appstore_review_1", false));
    EXPECT_TRUE(eng::Notifications::shared().wasPosted("storeReview"));
    EXPECT_TRUE(DailyModel::sharedDailyModel()->getReviewRequested());
}

TEST_F(AndroidUtilsTest, ExitRoads)
{
    eng::FakeChannelSdk& sdk = eng::FakeChannelSdk::headless();
    JavaNatives::logoutLJ();
    game.harness().step(1);
    ASSERT_EQ(sdk.count("exit"), 1u);
    // A channel without its own dialog: the game's.
    sdk.fireNoChannelExit();
    // The fallback only asks Java for the dialog; the game keeps running until the channel reports
    // the exit as confirmed.
    EXPECT_EQ(callsOf("showExit").size(), 1u);
    EXPECT_FALSE(eng::SceneRunner::shared().exitRequested());
    sdk.fireGameExit();
    EXPECT_EQ(sdk.count("releaseResource"), 1u);
    EXPECT_TRUE(eng::SceneRunner::shared().exitRequested());
}

TEST_F(AndroidUtilsTest, TheExitNativeReleasesTheSdkAndStops)
{
    JavaNatives::exitGame();
    // Queued behind the exit and handled by the same single step; a late login result must not
    // undo the exit or release the SDK a second time.
    JavaNatives::finishLogin();
    game.harness().step(1);
    EXPECT_EQ(eng::FakeChannelSdk::headless().count("releaseResource"), 1u);
    EXPECT_TRUE(eng::SceneRunner::shared().exitRequested());
}

}  // namespace
