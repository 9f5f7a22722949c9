#pragma once
#include <string>

/// What the app's Java side calls in the library (the game activity's and
/// the store activity's natives), as plain functions. Each may be called on
/// any thread: it hands its work to the main thread, where it runs at the
/// start of the next frame. Static operations only.
class JavaNatives {
public:
    /// Releases the channel SDK's resources and stops the engine.
    static void exitGame();
    /// Starts the channel's exit road (its exit dialog, or the game's own).
    static void logoutLJ();
    /// Nothing to do: the channel SDK's callbacks carry the login.
    static void finishLogin();
    /// The store's product list: rebuilds the product list, posts "as1"
    /// with the whole text and ends the wait "as1".
    static void finishReqProductList(std::string text);
    /// A purchase ended. When `ok` is 1 the receipt is kept (sealed) and
    /// posted as "as2"; the wait "as3" ends either way.
    static void finishConsume(int ok, std::string productId, std::string json);
    /// A share ended: the wait "snsloading" ends; "sns3" when `ok` is 1.
    static void finishFbShare(int ok);
    /// The store review returned: "appstore_review_1" is saved true and
    /// "storeReview" posted.
    static void finishReview();
};
