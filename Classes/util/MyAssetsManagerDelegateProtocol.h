#pragma once

/// What the resource patch updater tells its user, always on the main
/// thread. An interface with empty defaults; the updater does not own it.
class MyAssetsManagerDelegateProtocol {
public:
    virtual ~MyAssetsManagerDelegateProtocol() = default;
    /// The update ended without installing anything (see MyAssetsManager's
    /// error codes).
    virtual void onError(int /*errorCode*/) {}
    /// The package download has reached `percent` (0 while the size is not
    /// known yet): `total` and `now` are bytes.
    virtual void onProgress(int /*percent*/, double /*total*/, double /*now*/) {}
    /// The new patch is installed.
    virtual void onSuccess() {}
};
