#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The game's calls into the app's Java side: methods of the game activity
/// (and, for the MyCard page, of the store activity), made through the
/// engine's Java bridge. When the activity or the method cannot be found
/// nothing is called and the text getters return an empty text. A
/// process-wide singleton (reference-counted, created on first use). Main
/// thread only.
class AndroidUtils : public eng::Object {
public:
    static constexpr const char* kGameActivity = "com/qzk/torvvalerun/torvValerun";
    static constexpr const char* kStoreActivity = "com/qzk/torvTWAndroid/torvTW4Android";
    /// Saved setting: the payment service's base address of the MyCard page.
    static constexpr const char* kMyCardBaseUrlKey = "mycard_base_url";
    /// Secret-store entry: the MyCard signing key (32 lower-case hex digits).
    static constexpr const char* kMyCardSignKey = "mycard_sign_key";
    /// The app id the MyCard page is opened with.
    static constexpr const char* kMyCardAppId = "RZD";

    static AndroidUtils* sharedAndroidUtils();
    /// Tests only: drops the singleton.
    static void purgeAndroidUtils();
    bool init();
    ~AndroidUtils() override;

    /// Hands the share settings of the login answer to the Java side as they are.
    void processShareInfo(const std::string& s1, const std::string& s2, const std::string& s3, int n);
    void lineShare();
    /// The publisher offer call.
    void cpipelmoraSDK(const std::string& s1, int n, const std::string& s2);
    /// The free-gold offer wall.
    void freeGold(const std::string& s1, int n, const std::string& s2);
    /// Opens the channel login.
    void loginSDK();
    /// Opens the app's store page (the client is too old).
    void openUpdateUrl();
    /// Opens a web page; only http and https addresses are opened.
    void openUrl(const std::string& url);
    /// Opens the Java web box number `n`.
    void openWebbox(int n);
    eng::Text* getVQGameSign();
    eng::Text* getUserName();
    /// The game's own exit dialog.
    void showExit();
    /// Opens the MyCard payment page for the touched row `kind` (0: in-game
    /// purchase, else the card top-up), signed with the deployment's key.
    /// Nothing is opened while the key or the base address is not set, or
    /// when the base address is not https.
    void openMyCard(int kind);
    /// Starts the store activity's purchase of `productId` for the server's
    /// `order` ("buyProduct", two strings); nothing when the activity is missing.
    void buyProduct(const std::string& productId, const std::string& order);
    /// The hub offers the store review here; this build shows no box.
    void showReviewBox() {}

    /// The store's products (Product), rebuilt by each product list.
    virtual eng::List* getProductList() const { return productList_.get(); }
    virtual void setProductList(eng::List* value) { productList_ = value; }
    virtual bool getIsShowReview() const { return isShowReview_; }
    virtual void setIsShowReview(bool value) { isShowReview_ = value; }

    /// Rebuilds the product list from the store's text: the count N, then N
    /// groups of identifier, title, description and price text, all
    /// separated by white space. Only whole groups are taken.
    void parseProductList(const std::string& text);

private:
    /// The MyCard page address for `kind`, or empty when not configured.
    std::string myCardAddress(int kind) const;

    eng::Ref<eng::List> productList_;
    bool isShowReview_ = false;
};
