#pragma once
#include <string>

#include "engine/core/List.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Action;
class ColorLayer;
}  // namespace eng

/// The dialogue of a campaign level not yet cleared ("battleTalkLayer.ccbi"):
/// lines before the battle (kind 1) and after a win (kind 2), one per touch,
/// older ones moving up and darkening. Each kind of a level's talk shows once
/// per player: the last level and kind started are kept in the settings
/// under "talk_level-<player id>" and "talk_type-<player id>". It swallows
/// every touch (priority -133). Reference-counted; owned by the battle scene.
class BattleTalkLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kBeforeBattle = 1;
    static constexpr int kAfterBattle = 2;
    /// How far older lines move up when a new one comes.
    static constexpr float kLineStep = 80;

    static BattleTalkLayer* create() { return eng::make<BattleTalkLayer>(); }
    bool init() { return eng::Layer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Prepares the talk of `type` for the current level and, when it
    /// starts, saves the level and kind at once; true when it has a line.
    /// False for other battle types, a cleared level (status above 2), a
    /// talk already started (saved level beyond, or the same level with a
    /// kind as far), or a level without lines of that kind.
    [[nodiscard]] bool readyTalkData(int type);
    /// Shows the layer and its mask, touch on, and the next line.
    void showMe();
    /// Hides the layer, touch off.
    void hideMe();
    /// For a won battle (1) with an after-battle talk: an action that opens
    /// it, to be played instead of the result screen; else none.
    eng::Action* showTalkEndAction(int result);

    bool ccTouchBegan(eng::Touch* touch) override;
    /// The next line, older ones moved up and darkened; after the last one
    /// the layer hides, an after-battle talk opens the result screen, and
    /// the tutorial's guide layer opens when its step waits on the talk.
    void ccTouchEnded(eng::Touch* touch) override;

    /// The line nodes on screen, oldest first.
    eng::List* getTalkNodeList() const { return talkNodeList_.get(); }
    /// The lines of the current talk, in order.
    eng::List* getTalkDataList() const { return talkDataList_.get(); }
    int getNextIndex() const { return nextIndex_; }
    int getCurTalkType() const { return curTalkType_; }

    eng::ColorLayer* _mask = nullptr;

private:
    void showNextLine();
    void openGuideWhenAsked();

    eng::Ref<eng::List> talkNodeList_;
    eng::Ref<eng::List> talkDataList_;
    int nextIndex_ = 0;
    int curTalkType_ = 0;
};

using BattleTalkLayerLoader = eng::LayerLoaderFor<BattleTalkLayer>;
