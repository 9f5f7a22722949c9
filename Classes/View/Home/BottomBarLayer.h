#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// The main scene's bottom bar ("bottomBarLayer.ccbi", z 900): the five
/// navigation buttons (hub, team, battle, shop, social, pressed before any
/// screen's menu), their red dots and the action-point pool, with the
/// tutorial's pointing fan over the battle button. The tutorial's presses
/// ("guide1", "guide9", "guide28", "guide1004") work its battle, team, shop
/// and social buttons. The main scene slides it. Reference-counted; owned
/// by the main scene.
class BottomBarLayer : public eng::Layer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::NodeLoadedListener {
public:
    /// Tag, z order and place of the tutorial fan.
    static constexpr int kFanTag = 105;
    static constexpr int kFanZ = 993;
    /// The buttons answer before the screens' menus under them.
    static constexpr int kMenuPriority = -130;

    static BottomBarLayer* create() { return eng::make<BottomBarLayer>(); }
    bool init() { return eng::Layer::init(); }
    ~BottomBarLayer() override;

    /// The hub.
    void onClickHome(eng::Object* sender);
    /// The team screen (once the card groups are held).
    void onClickTeam(eng::Object* sender);
    /// The chapter screen, after the team and bag checks; the tutorial's
    /// fan goes.
    void onClickBattle(eng::Object* sender);
    /// The shop, once the tutorial has reached it.
    void onClickShop(eng::Object* sender);
    /// The social screen.
    void onClickSocial(eng::Object* sender);

    /// The fan over the battle button, once: it nods (10, 10) away and back
    /// every 0.6 s for ever.
    void drawFan();
    /// The buttons off under their cover, and back on.
    void disableMenu();
    void enbleMenu();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    eng::Menu* _bottomMenu = nullptr;
    eng::Sprite* _apPool = nullptr;
    eng::Node* _apLabel = nullptr;
    eng::Node* _recoverTimeLabel = nullptr;
    eng::TextLabel* _apFullTextLabel = nullptr;
    eng::Node* _apPoolNode = nullptr;
    eng::Node* _waterNode = nullptr;
    eng::Node* _redNode = nullptr;
    eng::Node* _redNode2 = nullptr;
    eng::Node* _redNode3 = nullptr;
    eng::Node* _maskBg = nullptr;
};

using BottomBarLayerLoader = eng::LayerLoaderFor<BottomBarLayer>;
