#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Sprite;
}

/// The other edition's prologue: twelve outlined story lines rise one after
/// another over an animated background; a tap shows the skip button for
/// 3 s; the skip button, or 40 s, puts the create-player screen over the
/// story (once). When that screen cannot be read the player goes back to
/// the title scene. Reference-counted; owned by its scene.
class MovieQXLayer : public BaseLayer,
                     public eng::MemberAssigner,
                     public eng::SelectorResolver,
                     public eng::NodeLoadedListener {
public:
    static constexpr int kLineCount = 12;
    /// The story, one short line each.
    static const char* const kStoryLines[kLineCount];
    static constexpr float kAutoSkipSeconds = 40;
    static constexpr float kSkipShownSeconds = 3;
    static constexpr const char* kAutoSkipKey = "autoSkip";

    static MovieQXLayer* create() { return eng::make<MovieQXLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// Hides the skip button.
    void autoHide(float dt);
    /// Puts the create-player screen over the story (the first time only).
    void onClickSkip(eng::Object* sender);

    bool ccTouchBegan(eng::Touch* touch) override;
    void ccTouchMoved(eng::Touch* touch) override;
    void ccTouchEnded(eng::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    bool isSkipped() const { return skipped_; }

    eng::Sprite* _dz = nullptr;
    eng::Sprite* _fire = nullptr;
    eng::Sprite* _f1 = nullptr;
    eng::Sprite* _f2 = nullptr;
    eng::Sprite* _f3 = nullptr;
    eng::Node* _skipNode = nullptr;
    eng::Node* _textNode = nullptr;

private:
    void addStoryLine(int index);

    bool skipped_ = false;
};

using MovieQXLayerLoader = eng::LayerLoaderFor<MovieQXLayer>;
