#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Card/Fetters.h"

namespace eng {
class TextLabel;
}

/// One row of the card-group fetters popup ("cardGroupFettersNode.ccbi"):
/// a fetter's name and description. Reference-counted; owned by its table
/// cell.
class CardGroupFettersNode : public eng::Node, public eng::MemberAssigner {
public:
    static CardGroupFettersNode* create() { return eng::make<CardGroupFettersNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows the fetter's name and description (the fetter is not kept).
    void initData(Fetters* fetter);
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    virtual Fetters* getFetter() const { return fetter_.get(); }
    virtual void setFetter(Fetters* value) { fetter_ = value; }

    eng::TextLabel* _fetterName = nullptr;
    eng::TextLabel* _fetterDes = nullptr;

private:
    eng::Ref<Fetters> fetter_;
};

using CardGroupFettersNodeLoader = eng::NodeLoaderFor<CardGroupFettersNode>;
