#pragma once
#include <array>
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// One page of the technology information popup ("techShowLayer.ccbi"):
/// the current technology at one kind, its three type groups with their
/// bonuses at the technology's level, the skill each grants with the level
/// that unlocks it, and, while the page is the visible one, an example hand
/// per group drawn as flat pictures. A group the tables lack keeps the
/// layout's texts. Reference-counted; owned by the popup.
class TechShowLayer : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static constexpr int kGroups = 3;
    /// At most this many example cards per group.
    static constexpr int kMaxExampleCards = 5;
    /// The level the example cards show.
    static constexpr int kExampleLevel = 10;

    static TechShowLayer* create() { return eng::make<TechShowLayer>(); }
    bool init() { return eng::Layer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Fills the page for kind 0 to 3 from the current technology at its
    /// level now; the example cards are cleared off. Returns true.
    bool initWithKind(int kind);
    /// Puts the example cards of `kind` on the page, once until hideCards().
    void showCards(int kind);
    /// Removes the example cards.
    void hideCards();
    /// True while the example cards are on the page.
    bool getIsShown() const { return shown_; }

    eng::Sprite* _techIcon = nullptr;
    eng::Sprite* _iconBg = nullptr;
    eng::TextLabel* _techName = nullptr;
    eng::TextLabel* _techLV = nullptr;
    eng::TextLabel* _techInfo = nullptr;
    // Per group, bound from "_typeName1" to "_typeName3" and so on.
    std::array<eng::TextLabel*, kGroups> _typeName{};
    std::array<eng::Node*, kGroups> _isLock{};
    std::array<eng::Node*, kGroups> _kind{};
    std::array<eng::TextLabel*, kGroups> _addAtt{};
    std::array<eng::TextLabel*, kGroups> _addHp{};
    std::array<eng::TextLabel*, kGroups> _skillName{};
    std::array<eng::TextLabel*, kGroups> _skillInfo{};
    std::array<eng::Node*, kGroups> _example{};

private:
    /// False when the group has no bonus row at the level (nothing past its name filled).
    bool fillGroup(int group, int kind, int level);
    void addExampleCards(eng::Node* holder, const std::string& cardIds);

    bool shown_ = false;
};

using TechShowLayerLoader = eng::LayerLoaderFor<TechShowLayer>;
