#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

class PropsInfo;

/// The row of an owned prop on the Nanban props screen
/// ("nanbanSelectOnePropNode.ccbi", 320 x 55): the prop's picture (from
/// its config row, none without one), its name and count, and the chosen
/// marker the screen shows or hides. The prop is a plain reference: the
/// model's props list that fills the row keeps it alive.
/// Reference-counted; owned by its table cell.
class NanbanSelectOnePropNode : public eng::Node, public eng::MemberAssigner {
public:
    static constexpr const char* kLayout = "nanbanSelectOnePropNode.ccbi";

    static NanbanSelectOnePropNode* create() { return eng::make<NanbanSelectOnePropNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Keeps the prop and shows it; always true.
    bool initWithData(PropsInfo* prop);
    /// Name, count and picture of the prop kept; nothing without one.
    void setupView();
    /// The touch began right of the picture's centre line (world space).
    bool isClickBar(eng::Point touch) const;

    virtual PropsInfo* getPropsInfo() const { return propsInfo_; }
    virtual void setPropsInfo(PropsInfo* value) { propsInfo_ = value; }

    // Layout members: children of this row, owned by it.
    eng::Node* _iconPlaceHolder = nullptr;
    eng::TextLabel* _propNameTTF = nullptr;
    eng::TextLabel* _propNumTTF = nullptr;
    eng::Sprite* _chooseSprite = nullptr;

private:
    // Borrowed from the model's props list.
    PropsInfo* propsInfo_ = nullptr;
};

using NanbanSelectOnePropNodeLoader = eng::NodeLoaderFor<NanbanSelectOnePropNode>;
