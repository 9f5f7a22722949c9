#pragma once
#include "engine/platform/ChannelSdk.h"

/// The game's listener of the channel SDK's answer to an exit request. One
/// instance for the process, created on first use.
class ExitCallBackImpl : public eng::ChannelExitListener {
public:
    static ExitCallBackImpl* sharedExitCallBackImpl();

    /// The channel's exit dialog was confirmed: the SDK's resources go and
    /// the engine stops.
    void onGameExit() override;
    /// The channel has no exit dialog: the game shows its own.
    void onNo3rd();
    void onNoChannelExit() override { onNo3rd(); }
};
