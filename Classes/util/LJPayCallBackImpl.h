#pragma once
#include <string>

#include "engine/platform/ChannelSdk.h"

/// The game's listener of the channel SDK's payment results; the server
/// tells the game what a payment granted, so the results are only logged.
/// One instance for the process, created on first use.
class LJPayCallBackImpl : public eng::ChannelPayListener {
public:
    static LJPayCallBackImpl* sharedLJPayCallBackImpl();

    void onPaySuccess(const std::string& message) override;
    void onPayFail(const std::string& message) override;
};
