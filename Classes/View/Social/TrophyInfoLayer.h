#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class ColorLayer;
class TextLabel;
}  // namespace eng

/// The daily tasks' description popup ("trophyInfoLayer.ccbi", on the
/// running scene): the friend model's daily description, each two-character
/// backslash-n a line break. It opens over a mask and swallows every touch
/// (priority -146); a touch anywhere closes it. Reference-counted; owned by
/// its scene.
class TrophyInfoLayer : public BaseLayer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr int kZ = 1001;

    static TrophyInfoLayer* create() { return eng::make<TrophyInfoLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Reads the popup onto the running scene and opens it; null (and one
    /// log line) without a scene or a readable layout.
    static TrophyInfoLayer* open();
    /// `desc` with every backslash-n sequence turned into a line break.
    static std::string withLineBreaks(const std::string& desc);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Closes the popup (once): panel and mask go in 0.1 s, then it is removed.
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::TextLabel* _infoLabel = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;

private:
    bool isClosing_ = false;
};

using TrophyInfoLayerLoader = eng::LayerLoaderFor<TrophyInfoLayer>;
