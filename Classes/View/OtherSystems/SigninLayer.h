#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class Sprite;
}  // namespace eng

/// The daily sign-in board ("signinLayer.ccbi", z 975, tag 564 on the main
/// scene): a popup that swallows every touch (priority -141; its menus
/// -142) until it is closed. Reference-counted; owned by the main scene.
class SigninLayer : public BaseLayer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;

    static SigninLayer* create() { return eng::make<SigninLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SigninLayer() override;

    /// Closes the board ("onClickClose", "got83"); when the tutorial waits
    /// for the sign-in it is shown again.
    void onClickClose(eng::Object* sender);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::Menu* _menu1 = nullptr;
    eng::Menu* _menu2 = nullptr;
    eng::Sprite* _bgSprite = nullptr;
    eng::Node* _rewardNode = nullptr;
};

using SigninLayerLoader = eng::LayerLoaderFor<SigninLayer>;
