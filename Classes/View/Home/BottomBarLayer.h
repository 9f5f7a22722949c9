#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/draw/Particles.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class GlyphLabel;
class Menu;
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The main scene's bottom bar ("bottomBarLayer.ccbi", z 900): the five
/// navigation buttons (hub, team, battle, shop, social, pressed before any
/// screen's menu), their red dots and the action-point pool, with the
/// tutorial's pointing fan over the battle button. The tutorial's presses
/// ("guide1", "guide9", "guide28", "guide1004") work its battle, team, shop
/// and social buttons. The pool fills with the role's action points on
/// every asset push ("got3") and counts down to the next ten-minute mark
/// of the server clock (local time), where it adds the point the server
/// will confirm with its next push. The main scene slides it.
/// Reference-counted; owned by the main scene.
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
    /// Changes of more than this many points roll and slide in 0.2 s.
    static constexpr int kRollAbove = 2;
    static constexpr float kRollSeconds = 0.2f;
    /// The fill of a full pool (never quite 100 %).
    static constexpr double kFullRatio = 0.9999;
    static constexpr const char* kWaterParticle = "waterParticle.plist";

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

    /// Redraws the pool from the role's assets and the level's maximum;
    /// nothing until the first asset push has been read.
    void doGotPlayerAsset(eng::Object* sender = nullptr);
    /// Seconds from the server clock (local time) to the next ten-minute
    /// mark; a clock standing exactly on a mark sets the mark flag.
    void resetCountDown();
    /// The 1 s step while the pool is not full: a point at the mark, the
    /// countdown shown, then counted anew.
    void processCountDown(float dt);
    /// "got13" and "got14": the social button's red dot on and off.
    void showSocialDot(eng::Object* sender);
    void hideSocialDot(eng::Object* sender);
    /// "got57": the shop's red dot follows the mystery shop's open flag.
    void refreshShopDot(eng::Object* sender);
    /// "got1013": the bar has nothing to show for it.
    void doShopCardStatus(eng::Object* sender);

    float getCountdown() const { return countdown_; }
    bool getIsCounting() const { return isCounting_; }
    bool getIsAtMark() const { return isAtMark_; }
    int getLastActionPoint() const { return lastActionPoint_; }
    /// The pool's fill and its water surface (null while full or empty).
    eng::ProgressBar* poolFill() const { return poolFill_; }
    eng::Particles* waterParticle() const { return water_.get(); }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    eng::Menu* _bottomMenu = nullptr;
    eng::Sprite* _apPool = nullptr;
    eng::GlyphLabel* _apLabel = nullptr;
    eng::GlyphLabel* _recoverTimeLabel = nullptr;
    eng::TextLabel* _apFullTextLabel = nullptr;
    eng::Node* _apPoolNode = nullptr;
    eng::Node* _waterNode = nullptr;
    eng::Node* _redNode = nullptr;
    eng::Node* _redNode2 = nullptr;
    eng::Node* _redNode3 = nullptr;
    eng::Node* _maskBg = nullptr;

private:
    void buildPoolFill();
    void showRedDots();
    void drawWater(bool fullOrEmpty, bool animated, eng::Point level);

    eng::ProgressBar* poolFill_ = nullptr;
    eng::Ref<eng::Particles> water_;
    float countdown_ = 0;
    bool isCounting_ = false;
    int lastActionPoint_ = 0;
    bool isAtMark_ = false;
    float poolWidth_ = 0;
    float poolHeight_ = 0;
};

using BottomBarLayerLoader = eng::LayerLoaderFor<BottomBarLayer>;
