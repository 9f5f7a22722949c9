#pragma once
// The hub entered against the fake game server with the chat window at
// hand: chat lines pushed as the server pushes them, the window opened
// from the chat button past its opening.
#include <gtest/gtest.h>

#include <string>

#include "HubFixture.h"
#include "View/Home/TalkInfoLayer.h"
#include "View/Home/TalkLayer.h"
#include "engine/core/Notifications.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "models/FriendModel.h"
#include "models/ModelPosts.h"
#include "net/Command.h"
#include "net/SocketClient.h"
#include "support/game/Body.h"
#include "support/game/QueuedFrames.h"

namespace eng::test {

/// A chat push's body: `type`, `channel`, sender "p9" named `name`, the
/// packed `vip`, the text, white, and for a system line its `link`.
inline std::string talkBody(int type, int channel, const std::string& name, int vip, const std::string& info,
                            const std::string& link = std::string())
{
    Body body;
    body.u8(type).u8(channel).str("p9").str(name).i32(vip).str(info).i16(255).i16(255).i16(255);
    if (type == 4) body.str(link);
    return body;
}

class TalkTest : public HubTest {
protected:
    /// Posts named `name` so far.
    static std::size_t postsOf(const char* name)
    {
        std::size_t n = 0;
        for (const PostRecord& post : Notifications::shared().records()) {
            if (post.name == name) ++n;
        }
        return n;
    }
    /// Pushes the lines and steps until the model has read them all.
    void pushLines(const std::vector<std::string>& bodies)
    {
        const std::size_t before = postsOf(kPostNewTalk);
        for (const std::string& body : bodies) game.server().push(kCmdTalkInfo, body);
        // Waited for without frames, so that no virtual time passes while the
        // socket thread is slow: the window's opening must not end meanwhile.
        ASSERT_TRUE(waitForQueuedFrames(*SocketClient::shareSocketClient(), bodies.size()));
        ASSERT_TRUE(stepUntil(game.harness(), [&] { return postsOf(kPostNewTalk) >= before + bodies.size(); }));
    }
    void pushWorldLines(int from, int count)
    {
        std::vector<std::string> bodies;
        for (int i = from; i < from + count; ++i)
            bodies.push_back(talkBody(1, 1, "Ann", 0, "line " + std::to_string(i)));
        pushLines(bodies);
    }
    /// The chat window on the running scene, or null.
    static TalkLayer* window()
    {
        Scene* scene = SceneRunner::shared().runningScene();
        return scene != nullptr ? dynamic_cast<TalkLayer*>(scene->childByTag(TalkLayer::kTag)) : nullptr;
    }
    /// Presses the chat button (the record request answered as a quiet
    /// server does) and steps past the opening; null when no window came.
    TalkLayer* openWindow()
    {
        game.server().answer(kCmdTalkRecord, std::string());
        hub()->onClickTalk(nullptr);
        TalkLayer* shown = window();
        if (shown == nullptr) {
            ADD_FAILURE() << "no chat window";
            return nullptr;
        }
        if (!stepUntil(game.harness(), [&] { return !shown->isBusy(); })) {
            ADD_FAILURE() << "the chat window never finished opening";
            return nullptr;
        }
        return shown;
    }
    /// Closes the window by its close button and steps until it is gone.
    void closeWindow()
    {
        ASSERT_NE(window(), nullptr);
        window()->onClickClose(nullptr);
        ASSERT_TRUE(stepUntil(game.harness(), [] { return window() == nullptr; }));
    }
    /// The texts of the window's line nodes, oldest first.
    static std::vector<std::string> shownTexts(const TalkLayer& talk)
    {
        std::vector<std::string> texts;
        for (Object* o : talk.getNodelist()->items()) texts.push_back(static_cast<TalkInfoLayer*>(o)->label()->text());
        return texts;
    }
};

}  // namespace eng::test
