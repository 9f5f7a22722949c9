#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

class Equip;
class PropHeadNode;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One equipment piece as a row of the equipment list ("propUnitNode.ccbi",
/// 320 x 55): its icon (PropHeadNode), name, description with its level's
/// figures, stars, worn mark and selection mark. Reference-counted; owned by
/// its table cell.
class PropUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr const char* kHeadLayout = "propHeadNode.ccbi";

    static PropUnitNode* create() { return eng::make<PropUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `piece` (nothing for null): the icon as the holder's only
    /// child, the name, the description, the worn mark, `_star2` to
    /// `_star5` up to its star. The selection mark is the caller's.
    bool initWithProp(Equip* piece);
    /// The touch began right of the icon (world space): a touch on the icon is the icon's.
    bool isClickBar(eng::Point touch) const;

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// The worn mark (named as the layout's owner reads it).
    eng::Sprite* getIockIcon() const { return _lockIcon; }
    eng::Sprite* getSelected() const { return _selected; }
    /// The icon the row shows, or null before initWithProp or when its layout cannot be read.
    PropHeadNode* getHead() const { return head_; }

    eng::Sprite* _bg = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::Sprite* _selected = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _star4 = nullptr;
    eng::Sprite* _star5 = nullptr;
    eng::Node* _headPlaceholder = nullptr;
    eng::Sprite* _lockIcon = nullptr;

private:
    PropHeadNode* head_ = nullptr;
};

using PropUnitNodeLoader = eng::NodeLoaderFor<PropUnitNode>;
