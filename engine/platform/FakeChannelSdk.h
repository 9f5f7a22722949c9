#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ChannelSdk.h"

namespace eng {

/// One call the game made on the channel SDK.
struct ChannelCall {
    unsigned long long frame = 0;  ///< eng::Clock frame index
    std::string op;                ///< "login", "pay", "setExtRoleData", ...
    std::string text;              ///< custom params, role JSON or meta key
    ChannelPayment payment;        ///< for "pay" and "charge"
};

/// The headless channel SDK: records every call with its arguments,
/// answers the label and manifest values a test set, and lets a test fire
/// any callback as the SDK would, from the main thread or from a worker
/// thread (which must hand over to the main thread). Main thread only,
/// apart from the worker each fire makes.
class FakeChannelSdk : public ChannelSdk {
public:
    enum class From { MainThread, WorkerThread };

    /// The instance ChannelSdk::shared() uses when nothing is installed.
    static FakeChannelSdk& headless();

    void login(const std::string& customParams) override;
    void logout(const std::string& customParams) override;
    void pay(const ChannelPayment& payment, ChannelPayListener* listener) override;
    void charge(const ChannelPayment& payment, ChannelPayListener* listener) override;
    void exit(ChannelExitListener* listener) override;
    void setExtRoleData(const std::string& json) override;
    void releaseResource() override;
    std::string getChannelLabel() override;
    std::string getManifestMeta(const std::string& key) override;

    void setChannelLabel(std::string label) { label_ = std::move(label); }
    void setManifestMeta(const std::string& key, std::string value) { meta_[key] = std::move(value); }

    const std::vector<ChannelCall>& calls() const { return calls_; }
    /// Calls of `op` so far.
    std::size_t count(const std::string& op) const;
    void clearCalls() { calls_.clear(); }
    /// The listener of the last pay or charge, and of the last exit.
    ChannelPayListener* lastPayListener() const { return payListener_; }
    ChannelExitListener* lastExitListener() const { return exitListener_; }

    /// Fire a callback. From a worker thread the fire returns once the
    /// callback is queued for the main thread; it runs at the next queue run.
    void fireLoginSuccess(ChannelUser user, std::string customParams = {}, From from = From::MainThread);
    void fireLoginFailed(std::string reason, std::string customParams = {}, From from = From::MainThread);
    void fireLogout(std::string customParams = {}, From from = From::MainThread);
    /// To the listener of the last pay or charge.
    void firePaySuccess(std::string message, From from = From::MainThread);
    void firePayFail(std::string message, From from = From::MainThread);
    /// To the listener of the last exit.
    void fireGameExit(From from = From::MainThread);
    void fireNoChannelExit(From from = From::MainThread);

    /// No record, no listeners, no label or meta values.
    void reset();

protected:
    void didSetUserListener() override;

private:
    ChannelCall& record(const char* op, std::string text = {});

    std::vector<ChannelCall> calls_;
    ChannelPayListener* payListener_ = nullptr;
    ChannelExitListener* exitListener_ = nullptr;
    std::string label_;
    std::map<std::string, std::string> meta_;
};

}  // namespace eng
