/*
 * Forwards the game's requests to Java by method name and JNI signature, and wraps text answers in
 * eng::Text. Calls go through callActivity to the game activity, except the MyCard page and
 * purchases, which go straight to the store activity. The object's own state is the review flag
 * and the product list, which init creates and parseProductList refills. percentEncode and md5Hex
 * exist for myCardAddress, whose empty result tells openMyCard to open nothing.
 */
#include "util/AndroidUtils.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TextUtil.h"
#include "engine/platform/JavaBridge.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Product.h"
#include "models/Server.h"
#include "util/CryptoUtil.h"
#include "util/TextValue.h"

namespace {

AndroidUtils* instance = nullptr;

constexpr const char* kVoid = "()V";
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kStringArg = "(Ljava/lang/String;)V";
constexpr const char* kOfferArgs = "(Ljava/lang/String;ILjava/lang/String;)V";

std::optional<eng::JavaValue> callActivity(const char* method, const char* signature,
                                           const std::vector<eng::JavaArg>& args = {})
{
    return eng::JavaBridge::shared().callInstance(AndroidUtils::kGameActivity, method, signature, args);
}

// RFC 3986: everything but the unreserved characters is escaped.
std::string percentEncode(const std::string& value)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that a UTF-8 byte above 0x7f is valid for isalnum and gives a table
    // index within 0-15. A slash is 0x2F: the high half gives 2 and the low half F, so it becomes
    // %2F.
    for (unsigned char c : value) {
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

std::string md5Hex(const std::string& text)
{
    unsigned char digest[16];
    CryptoUtil::MD5(text.data(), static_cast<int>(text.size()), digest);
    static const char* const hex = "0123456789abcdef";
    std::string out;
    // Two digits for each of the 16 bytes, so the result has 32 characters; 0x0a gives 0a, keeping
    // its leading zero.
    for (unsigned char byte : digest) {
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 0x0f]);
    }
    return out;
}

}  // namespace

AndroidUtils* AndroidUtils::sharedAndroidUtils()
{
    if (instance == nullptr) {
        instance = new AndroidUtils();
        instance->init();
    }
    return instance;
}

void AndroidUtils::purgeAndroidUtils()
{
    // Gives up the reference from creation; the destructor clears the pointer. While another
    // holder keeps a reference, sharedAndroidUtils goes on returning this object.
    if (instance != nullptr) instance->release();
}

bool AndroidUtils::init()
{
    productList_ = eng::List::create();
    return true;
}

AndroidUtils::~AndroidUtils()
{
    if (instance == this) instance = nullptr;
}

void AndroidUtils::processShareInfo(const std::string& s1, const std::string& s2, const std::string& s3, int n)
{
    callActivity("processShareInfo", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V", {s1, s2, s3, n});
}

void AndroidUtils::lineShare()
{
    callActivity("lineShare", kVoid);
}

void AndroidUtils::cpipelmoraSDK(const std::string& s1, int n, const std::string& s2)
{
    // The Java method has another name than this one, so the two must be renamed separately; the
    // same holds for loginSDK and openWebbox.
    callActivity("wdkCPI", kOfferArgs, {s1, n, s2});
}

void AndroidUtils::freeGold(const std::string& s1, int n, const std::string& s2)
{
    callActivity("freeGold", kOfferArgs, {s1, n, s2});
}

void AndroidUtils::loginSDK()
{
    callActivity("login", kVoid);
}

void AndroidUtils::openUpdateUrl()
{
    callActivity("openUpdateUrl", kVoid);
}

void AndroidUtils::openUrl(const std::string& url)
{
    // The address comes from the server: only web pages are opened.
    std::string scheme;
    // Without a colon, find gives npos and substr takes the whole text, which the test for ://
    // then refuses. Lower-casing lets HTTPS pass as https, and the cast keeps negative values away
    // from tolower.
    for (char c : url.substr(0, url.find(':'))) {
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    const bool web = url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
    if (!web) {
        eng::log("AndroidUtils: page not opened, not an http or https address");
        return;
    }
    callActivity("openUrl", kStringArg, {url});
}

void AndroidUtils::openWebbox(int n)
{
    callActivity("openAndroidView", "(I)V", {n});
}

eng::Text* AndroidUtils::getVQGameSign()
{
    // Nothing is cached: each call asks Java again and makes a new Text.
    return eng::Text::create(eng::JavaBridge::text(callActivity("getVQGameSign", kStringResult)));
}

eng::Text* AndroidUtils::getUserName()
{
    return eng::Text::create(eng::JavaBridge::text(callActivity("getUserName", kStringResult)));
}

void AndroidUtils::showExit()
{
    callActivity("showExit", kVoid);
}

std::string AndroidUtils::myCardAddress(int kind) const
{
    const std::string base = eng::Settings::shared().getString(kMyCardBaseUrlKey);
    const std::optional<std::string> key = eng::SecretStore::shared().get(kMyCardSignKey);
    // An empty result means "do not open". The https test that follows is case-sensitive, so a
    // base address must be saved with a lower-case scheme.
    if (base.empty() || !key || key->empty()) return std::string();
    // The page carries the signed account: never over a plain connection.
    if (base.compare(0, 8, "https://") != 0) return std::string();

    MainGameModel* session = MainGameModel::sharedMainGameModel();
    const std::string uid = TextValue::of(session->getApiUId());
    const std::string devid = TextValue::of(DeviceModel::sharedDeviceModel()->getMacAddress());
    const long ts = static_cast<long>(eng::Clock::shared().wallSeconds());
    // Without a chosen server the id is sent as 0, and without a role the trol field stays in the
    // address with no value.
    const int serverId = session->getServer() != nullptr ? session->getServer()->getServerId() : 0;
    Player* role = session->getPlayer();
    const std::string playerId = role != nullptr ? TextValue::of(role->getPlayerId()) : std::string();
    // The payment service verifies this text as it has always been built.
    const std::string sign = md5Hex(*key + kMyCardAppId + uid + "%s");

    // The path brings its own leading slash, so the base address should end without one.
    std::string address = base + (kind == 0 ? "/MyCardPayment/InGamePurchase" : "/MyCardPayment/CPStart");
    address += "?appid=" + percentEncode(kMyCardAppId);
    address += "&uid=" + percentEncode(uid);
    address += "&devid=" + percentEncode(devid);
    address += "&ts=" + std::to_string(ts);
    // Needs no escaping: md5Hex yields only digits and the letters a to f.
    address += "&sign=" + sign;
    address += "&tserver=" + std::to_string(serverId);
    address += "&trol=" + percentEncode(playerId);
    return address;
}

void AndroidUtils::openMyCard(int kind)
{
    const std::string address = myCardAddress(kind);
    if (address.empty()) {
        eng::log("AndroidUtils: MyCard page not configured, not opened");
        return;
    }
    eng::JavaBridge::shared().callInstance(kStoreActivity, "openMyCardWebView", kStringArg, {address});
}

void AndroidUtils::buyProduct(const std::string& productId, const std::string& order)
{
    const std::optional<eng::JavaValue> done = eng::JavaBridge::shared().callInstance(
        kStoreActivity, "buyProduct", "(Ljava/lang/String;Ljava/lang/String;)V", {productId, order});
    if (!done) eng::log("AndroidUtils: the store activity cannot start a purchase");
}

void AndroidUtils::parseProductList(const std::string& text)
{
    // Emptied in place before reading, so a pointer taken from getProductList sees the new
    // contents, and an empty text leaves an empty list.
    productList_->clear();
    std::istringstream tokens(text);
    std::string count;
    if (!(tokens >> count)) return;
    // A count of zero or less adds no products.
    const int n = eng::text::toInt(count);
    for (int i = 0; i < n; ++i) {
        std::string id, title, desc, price;
        // Checked before a Product is made, so a cut-off group adds nothing: "2 a A x 1 b B"
        // yields one product. Fields are split at white space, so a title containing a space would
        // shift the fields after it.
        if (!(tokens >> id >> title >> desc >> price)) break;
        Product* product = Product::create();
        product->setProductIdentifier(eng::Text::create(id));
        product->setLocalizedTitle(eng::Text::create(title));
        product->setLocalizedDescription(eng::Text::create(desc));
        product->setLocalizedPrice(eng::Text::create(price));
        // The price is kept only as the store's text; the numeric field stays 0.
        product->setPrice(0);
        productList_->push(product);
    }
}
