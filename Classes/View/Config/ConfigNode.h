#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One row of the settings lists ("configNode.ccbi"): a one-line text, or
/// an icon with a text. Reference-counted; owned by its table cell.
class ConfigNode : public eng::Node, public eng::MemberAssigner {
public:
    static ConfigNode* create() { return eng::make<ConfigNode>(); }
    bool init() { return eng::Node::init(); }

    /// The one-line form showing `text`.
    bool initWithType1(const std::string& text);
    /// The icon form: the frame `frameName` and `text`.
    bool initWithType2(const std::string& frameName, const std::string& text);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _iconSprite = nullptr;
    eng::Sprite* _bgSprite1 = nullptr;
    eng::Sprite* _bgSprite2 = nullptr;
    eng::TextLabel* _nameLabel1 = nullptr;
    eng::TextLabel* _nameLabel2 = nullptr;
    eng::Sprite* _numberBg = nullptr;
    eng::TextLabel* _buyCountLabel = nullptr;
};

using ConfigNodeLoader = eng::NodeLoaderFor<ConfigNode>;
