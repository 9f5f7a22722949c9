#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

/// One of the fifteen tutorial pictures, shown the first time the player
/// opens certain feature screens ("guidePicLayer.ccbi", put on the main
/// scene by MainGameController::showGuidePic). Picture n is the layout's
/// node `_node<n>` (with `_node<n>_2` for n = 2, 3, 4, 5, 7, 8, 9), all
/// hidden until initWithType shows one and records it as seen. Any tap
/// closes it; it claims every touch at priority -146 without swallowing,
/// so the tap also reaches the handlers after it. Reference-counted; owned
/// by its scene.
class GuidePicLayer : public BaseLayer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -146;
    static constexpr int kPictureCount = 15;

    static GuidePicLayer* create() { return eng::make<GuidePicLayer>(); }
    /// Loads the tutorial art its layout uses.
    bool init();

    /// For n from 1 to 15: picture n is shown and marked seen; for any n the
    /// fifteen seen flags are saved.
    void initWithType(int n);
    /// The picture asked for (0 until initWithType).
    int getType() const { return type_; }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Localises the layout's texts and takes touches.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    /// The picture goes.
    void ccTouchEnded(eng::Touch* touch) override;

    /// The main node of picture n (1 to 15), or null.
    eng::Node* pictureNode(int n) const;
    /// The second node of picture n, or null when it has none.
    eng::Node* secondNode(int n) const;

    eng::Node* _node1 = nullptr;
    eng::Node* _node2 = nullptr;
    eng::Node* _node2_2 = nullptr;
    eng::Node* _node3 = nullptr;
    eng::Node* _node3_2 = nullptr;
    eng::Node* _node4 = nullptr;
    eng::Node* _node4_2 = nullptr;
    eng::Node* _node5 = nullptr;
    eng::Node* _node5_2 = nullptr;
    eng::Node* _node6 = nullptr;
    eng::Node* _node7 = nullptr;
    eng::Node* _node7_2 = nullptr;
    eng::Node* _node8 = nullptr;
    eng::Node* _node8_2 = nullptr;
    eng::Node* _node9 = nullptr;
    eng::Node* _node9_2 = nullptr;
    eng::Node* _node10 = nullptr;
    eng::Node* _node11 = nullptr;
    eng::Node* _node12 = nullptr;
    eng::Node* _node13 = nullptr;
    eng::Node* _node14 = nullptr;
    eng::Node* _node15 = nullptr;

private:
    int type_ = 0;
};

using GuidePicLayerLoader = eng::LayerLoaderFor<GuidePicLayer>;
