#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class TextLabel;
}  // namespace eng

class PropsInfo;

/// The row of an offer of the Nanban props shop
/// ("nanbanAboutOnePropNode.ccbi", 320 x 55): the offer's picture, name,
/// bought count of its limit, description and price. An offer of type 1
/// without a config row shows no picture. The offer is a plain reference:
/// the model's shop list that fills the row keeps it alive.
/// Reference-counted; owned by its table cell.
class NanbanAboutOnePropNode : public eng::Node, public eng::MemberAssigner {
public:
    static constexpr const char* kLayout = "nanbanAboutOnePropNode.ccbi";

    static NanbanAboutOnePropNode* create() { return eng::make<NanbanAboutOnePropNode>(); }
    bool init() { return eng::Node::init(); }

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Keeps the offer and shows it; always true.
    bool initWithData(PropsInfo* offer);
    /// The kept offer's figures and picture; nothing without one.
    void setupView();
    /// The touch began right of the picture's centre line (world space).
    bool isClickBar(eng::Point touch) const;

    virtual PropsInfo* getPropsInfo() const { return propsInfo_; }
    virtual void setPropsInfo(PropsInfo* value) { propsInfo_ = value; }

    // Layout members: children of this row, owned by it.
    eng::Node* _iconPlaceHolder = nullptr;
    eng::TextLabel* _propNameTTF = nullptr;
    eng::TextLabel* _propNumTTF = nullptr;
    eng::TextLabel* _propDesTTF = nullptr;
    eng::TextLabel* _propPriceTTF = nullptr;

private:
    // Borrowed from the model's shop list.
    PropsInfo* propsInfo_ = nullptr;
};

using NanbanAboutOnePropNodeLoader = eng::NodeLoaderFor<NanbanAboutOnePropNode>;
