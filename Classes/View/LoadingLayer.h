#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class Sprite;
class TextLabel;
}  // namespace eng

/// The wait overlay: it blocks input (priority -146, every touch
/// swallowed) while the client waits for named events, each ended by the
/// notification "l" + its name, and removes itself when none is left. It
/// becomes visible 1.0 s after it was read; 30 s after, it gives up on
/// what is still pending (see processTimeout). Made only through
/// BaseController::showLoading, one per scene (tag 1000). Reference-counted;
/// owned by its scene.
class LoadingLayer : public eng::Layer,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kTimeout = 30.0f;
    static constexpr float kActionSeconds = 0.1f;
    static constexpr std::uint8_t kMaskOpacity = 160;

    static LoadingLayer* create() { return eng::make<LoadingLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~LoadingLayer() override;

    /// Registers the wait `name` (an empty name registers nothing); the
    /// same name twice makes two entries.
    void addEvent(const std::string& name);
    /// Ends the wait W ("l" + name, the observer's object): every entry equal
    /// to W goes; the overlay goes with its last entry. The waits for the
    /// battle starts (commands 232 and 221) are not ended here: they last
    /// until the battle scene replaces this scene.
    void removeMe(eng::Object* wait);
    /// 30 s after load: by the oldest pending wait, either the connection
    /// alone (alert "alert_info_13", the title scene or the reconnect
    /// watcher stops polling and the title scene fetches the list again), a
    /// wait that never gives up ("as3", "loadconf": nothing), or anything
    /// else (alert "alert_info_24", on the battle scene answered by the
    /// battle screen, and the notification "timeout"). The overlay goes
    /// except in the second case.
    void processTimeout(float dt);
    /// 1.0 s after load: the overlay becomes visible (once).
    void playAction(float dt);
    /// Starts the flipping card, the waiting text and the tip.
    void showMe();
    /// The waiting text with 0-3 dots.
    void loadingText(int step);
    /// The tip line.
    void updateLoadConf(const std::string& text);

    /// The pending waits, each as "l" + name.
    virtual eng::List* getWaitingCmdList() const { return waitingCmdList_.get(); }
    virtual void setWaitingCmdList(eng::List* value) { waitingCmdList_ = value; }
    /// The overlay has been made visible.
    bool isShown() const { return shown_; }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    /// Claims every touch: nothing below the overlay reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::Node* _loadingNode = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::Sprite* _loadingSprite = nullptr;
    eng::TextLabel* _loadingLabel = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _QXLoadingNode = nullptr;
    eng::Sprite* _suit1 = nullptr;
    eng::Sprite* _suit2 = nullptr;
    eng::Sprite* _suit3 = nullptr;
    eng::Sprite* _suit4 = nullptr;
    eng::TextLabel* _loadingLabel2 = nullptr;

private:
    bool shown_ = false;
    eng::Ref<eng::List> waitingCmdList_;
};

using LoadingLayerLoader = eng::LayerLoaderFor<LoadingLayer>;
