#pragma once
#include <string>

#include "View/GuideOverlayParts.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "models/Guide/SuperGuideData.h"

namespace eng {
class ColorLayer;
class TextLabel;
}  // namespace eng

/// The second tutorial's overlay ("superGuideLayer.ccbi", z and tag 992 on
/// its scene), opened only for a step the configuration holds a record of.
/// It carries the tutorial overlay's parts and the step's record but has no
/// behaviour of its own: it binds no members, resolves no buttons and does
/// nothing once loaded. Reference-counted; owned by its scene.
class SuperGuideLayer : public eng::Layer,
                        public eng::MemberAssigner,
                        public eng::SelectorResolver,
                        public eng::NodeLoadedListener,
                        public GuideOverlayParts {
public:
    static SuperGuideLayer* create() { return eng::make<SuperGuideLayer>(); }
    bool init() { return eng::Layer::init(); }

    bool onAssignCCBMemberVariable(eng::Object*, const std::string&, eng::Node*) override { return false; }
    void onNodeLoaded(eng::Node*, eng::NodeLoader*) override {}

    /// The step's record (retained).
    virtual SuperGuideData* getCurGuideData() const { return curGuideData_.get(); }
    virtual void setCurGuideData(SuperGuideData* value) { curGuideData_ = value; }

private:
    eng::Ref<SuperGuideData> curGuideData_;
};

using SuperGuideLayerLoader = eng::LayerLoaderFor<SuperGuideLayer>;
