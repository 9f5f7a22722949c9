#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class ColorLayer;
class Menu;
}  // namespace eng

/// The first-purchase welfare popup ("welfareNode.ccbi") that the gold
/// shop's banner opens: its two buttons buy the gold shop's products at
/// list positions 4 and 6 (through the current screen when it is a
/// WelfareTarget); a touch anywhere else closes it. It swallows every touch
/// (priority -145; its buttons -146). Reference-counted; owned by its parent
/// until it removes itself.
class WelfareNode : public eng::Layer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -145;
    static constexpr int kMenuPriority = -146;
    static constexpr int kLeftProduct = 4;
    static constexpr int kRightProduct = 6;
    static constexpr float kSeconds = 0.1f;
    static constexpr std::uint8_t kMaskOpacity = 160;

    static WelfareNode* create() { return eng::make<WelfareNode>(); }
    bool init() { return eng::Layer::init(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Opens the popup: touch on, the mask fades in, the body grows.
    void playAction();
    /// Every touch is claimed.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// A touch that ends off the buttons closes the popup.
    void ccTouchEnded(eng::Touch* touch) override;
    /// Buys product 4, then closes.
    void onClickLeft(eng::Object* sender);
    /// Buys product 6, then closes.
    void onClickRight(eng::Object* sender);

    eng::Menu* _btnMenu = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _mainNode = nullptr;

private:
    void buy(int index);
    void close();
};

using WelfareNodeLoader = eng::LayerLoaderFor<WelfareNode>;
