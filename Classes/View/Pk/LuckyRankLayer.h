#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Node;
class TextLabel;
}  // namespace eng

/// The lucky-rank popup over the PK ranking ("luckyRankLayer.ccbi", z and
/// tag 1001 on the main scene): the last winners (rank, name, prize) under
/// the columns `_t1` to `_t3` and the lucky ranks now (rank, prize) under
/// `_t4` and `_t5`, one row of labels every 20 points below its column's
/// anchor, with outlined titles. It swallows every touch (priority -146);
/// the end of any touch closes it. Reference-counted; owned by the main
/// scene until that touch.
class LuckyRankLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr const char* kLayout = "luckyRankLayer.ccbi";
    static constexpr int kTouchPriority = -146;
    static constexpr float kRowSpacing = 20;
    static constexpr float kTextSize = 10;
    static constexpr const char* kFont = "FZCuYuan-M03S.ttf";

    static LuckyRankLayer* create() { return eng::make<LuckyRankLayer>(); }
    bool init() { return eng::Layer::init(); }

    /// Lays out both lists from the PK model and takes touches.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    /// Claims every touch while open.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Closes the popup.
    void ccTouchEnded(eng::Touch* touch) override;

    // Layout members: children of this popup, owned by it.
    eng::TextLabel* _title1 = nullptr;
    eng::TextLabel* _title2 = nullptr;
    eng::Node* _t1 = nullptr;
    eng::Node* _t2 = nullptr;
    eng::Node* _t3 = nullptr;
    eng::Node* _t4 = nullptr;
    eng::Node* _t5 = nullptr;

private:
    /// A label of `text` in row `row` under `anchor`, on the anchor's parent.
    static eng::TextLabel* addCell(eng::Node* anchor, int row, const std::string& text);
};

using LuckyRankLayerLoader = eng::LayerLoaderFor<LuckyRankLayer>;
