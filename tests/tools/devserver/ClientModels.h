#pragma once
// Shared by the loopback tests whose client models read the real server's
// frames: each frame is posted as its command's notification, as the
// client's connection does.
#include <optional>
#include <string>

#include "RawClient.h"
#include "engine/core/Notifications.h"
#include "engine/core/Text.h"
#include "net/Command.h"

namespace devserver::test {

/// Hands every frame up to the frame `last` to the client's models; that
/// frame, or nothing.
inline std::optional<WireFrame> pass(RawClient& client, short last)
{
    for (;;) {
        std::optional<WireFrame> frame = client.readFrame();
        if (!frame) return std::nullopt;
        eng::Notifications::shared().post(commandName(frame->command), eng::Text::create(frame->body));
        if (frame->command == last) return frame;
    }
}

/// Sends a request, then pass(client, last).
inline std::optional<WireFrame> ask(RawClient& client, short command, const std::string& body, short last)
{
    if (!client.sendFrame(command, body)) return std::nullopt;
    return pass(client, last);
}

}  // namespace devserver::test
