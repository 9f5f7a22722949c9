#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Node.h"
#include "models/Prop/Equip.h"

namespace eng {
class ColorLayer;
class Menu;
class PictureItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The icon of an equipment piece ("propHeadNode.ccbi"): its picture and
/// level; a tap opens the piece's detail popup over the current screen.
/// Reference-counted; owned by the row that holds it.
class PropHeadNode : public eng::Node, public eng::MemberAssigner, public eng::SelectorResolver {
public:
    /// Tag and z of the detail popup on the current screen.
    static constexpr int kPreviewTag = 1001;

    static PropHeadNode* create() { return eng::make<PropHeadNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `piece`: "equip_%d.png" of its id when the file exists,
    /// "Lv.%d" of its level, no mask. False for null.
    bool initWithEquip(Equip* piece);
    /// The tap: the piece's detail popup (PreviewInfoLayer) on the main
    /// scene's current screen.
    void onClickHead(eng::Object* sender);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    virtual Equip* getEquip() const { return equip_.get(); }
    virtual void setEquip(Equip* value) { equip_ = value; }

    eng::Menu* _headMenu = nullptr;
    eng::PictureItem* _cardAvatarItem = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::Sprite* _levelBg = nullptr;
    eng::Sprite* _cardAvatar = nullptr;
    eng::Sprite* _evolveIcon = nullptr;
    eng::Sprite* _avatarFrame = nullptr;
    eng::ColorLayer* _mask = nullptr;

private:
    eng::Ref<Equip> equip_;
};

using PropHeadNodeLoader = eng::NodeLoaderFor<PropHeadNode>;
