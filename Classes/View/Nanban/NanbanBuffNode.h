#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

/// One active buff on the Nanban defence screen ("nanbanBuffNode.ccbi"):
/// the prop's picture when its config row has one (else the layout's), and
/// a touch opening the prop's preview. Reference-counted; owned by its
/// place on the screen.
class NanbanBuffNode : public eng::Node, public eng::MemberAssigner, public eng::SelectorResolver {
public:
    /// Where the preview popup sits on the current screen.
    static constexpr int kPreviewZ = 1001;
    static constexpr int kPreviewTag = 1001;

    static NanbanBuffNode* create() { return eng::make<NanbanBuffNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Keeps the prop id and shows its picture; returns true.
    bool initWithBuffId(int propsId);
    /// The prop's picture from its config row, when both exist.
    void setupView();
    /// The prop's preview over the main scene's current screen.
    void clickTheBuff(eng::Object* sender);

    virtual int getPropsId() const { return propsId_; }
    virtual void setPropsId(int value) { propsId_ = value; }

    // Layout member: a child of this node, owned by it.
    eng::Sprite* _buffSprite = nullptr;

private:
    int propsId_ = 0;
};

using NanbanBuffNodeLoader = eng::NodeLoaderFor<NanbanBuffNode>;
