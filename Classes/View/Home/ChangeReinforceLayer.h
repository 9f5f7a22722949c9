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
class Sprite;
class TextLabel;
}  // namespace eng

/// The reinforcement popup ("changeReinforceLayer.ccbi", z and tag 960 on
/// the main scene): the role's level, name, search id and server, and its
/// reinforcement card with head, name, attack, HP and stars. OK leads to
/// the choice list, Cancel closes; each acts once. It swallows every touch
/// (priority -133; its buttons -134). The tutorial's press ("guide14")
/// works its OK. Reference-counted; owned by its scene.
class ChangeReinforceLayer : public eng::Layer,
                             public eng::MemberAssigner,
                             public eng::SelectorResolver,
                             public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -133;
    static constexpr int kMenuPriority = -134;

    static ChangeReinforceLayer* create() { return eng::make<ChangeReinforceLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~ChangeReinforceLayer() override;

    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing: both go back in 0.1 s, then the popup removes itself.
    void removeMe();
    /// OK: the current screen of the main scene switches to the choice list.
    void onClickOK(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// `_star1` always; `_star2` to `_star5` up to `star`.
    void setStar(int star);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::ColorLayer* _mask = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::TextLabel* _playerLvLabel = nullptr;
    eng::TextLabel* _playerNameLabel = nullptr;
    eng::TextLabel* _playerIdLabel = nullptr;
    eng::TextLabel* _serverNameLabel = nullptr;
    eng::Node* _headPlaceholder = nullptr;
    eng::Node* _nameLabel = nullptr;
    eng::TextLabel* _attLabel = nullptr;
    eng::TextLabel* _hpLabel = nullptr;
    eng::Sprite* _star1 = nullptr;
    eng::Sprite* _star2 = nullptr;
    eng::Sprite* _star3 = nullptr;
    eng::Sprite* _star4 = nullptr;
    eng::Sprite* _star5 = nullptr;
    eng::Menu* _reinforceMenu = nullptr;

private:
    bool closing_ = false;
};

using ChangeReinforceLayerLoader = eng::LayerLoaderFor<ChangeReinforceLayer>;
