#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class ProgressBar;
class Sprite;
class TextLabel;
}  // namespace eng

/// The world boss screen ("worldBossMainLayer.ccbi"), built from the social
/// model's boss state each time it opens: the boss's head, name and level,
/// its HP bar, the role's rank and bonus, the time left in the window and
/// the attack cool-down (both counted down each second). The title bar's
/// left button asks for the ranking (534), its right one attacks (530,
/// battle kind 13); the head shows the boss as a level-99 card, the enhance
/// button opens the bonus popup below the top level, the reset button
/// offers to buy back the cool-down (536). Return leads to the event hub.
/// Reference-counted; owned by the main scene while it is the current
/// screen.
class WorldBossMainLayer : public BaseLayer,
                           public eng::MemberAssigner,
                           public eng::SelectorResolver,
                           public eng::NodeLoadedListener,
                           public SwordMenuDelegate,
                           public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 14;
    static constexpr int kBossCardLevel = 99;
    static constexpr int kEnhancePopupTag = 1001;
    static constexpr int kEnhancePopupZ = 1001;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr const char* kHpBarFrame = "qianghuajingyetiaolv.png";

    static WorldBossMainLayer* create() { return eng::make<WorldBossMainLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~WorldBossMainLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The boss as a level-99 card in the card detail popup.
    void onClickHead(eng::Object* sender);
    /// The bonus popup, or the top-level alert when no higher level exists.
    void onClickEnhance(eng::Object* sender);
    /// Offers to buy back the cool-down left, at its price.
    void onClickReset(eng::Object* sender);
    /// The reset offer was accepted: command 536.
    void onClickAlertOK() override;

    /// Each second: the time left in the window, "00:00:00" and stop at its end.
    void updateCD(float dt);
    /// Each second: the cool-down left in red, "00:00" in cream and stop at its end.
    void updateResetCD(float dt);
    /// "got63": the ranking.
    void doGotRankList(eng::Object* posted);
    /// "got64": the bonus label of the role's new level.
    void resetEnhance(eng::Object* posted);
    /// Answer 536: `u8 accepted`, when non-zero `i32 new cool-down end`,
    /// kept, then the "text_info_135" alert; a refusal or a cut body changes
    /// nothing.
    void doReset(eng::Object* body);

    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    int onClickHelp() override { return kHelpType; }
    /// The ranking (534), unless the screen is sliding.
    void onClickLeft() override;
    /// The attack (530, battle kind 13), unless the screen is sliding.
    void onClickRight() override;

    int getBossLeftSeconds() const { return bossLeftSeconds_; }
    int getResetLeftSeconds() const { return resetLeftSeconds_; }
    eng::ProgressBar* getHpBar() const { return hpBar_; }

    // Layout members: children of this screen, owned by it.
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _lastTimeLabel = nullptr;
    eng::TextLabel* _rankLabel = nullptr;
    eng::TextLabel* _enhanceLabel = nullptr;
    eng::TextLabel* _resetTimeLabel = nullptr;
    eng::TextLabel* _expBarLabel = nullptr;
    eng::TextLabel* _infoLabel = nullptr;
    eng::Node* _expBar = nullptr;
    eng::Sprite* _head = nullptr;

private:
    void showBoss();
    void showHpBar();

    int bossLeftSeconds_ = 0;
    int resetLeftSeconds_ = 0;
    eng::ProgressBar* hpBar_ = nullptr;
    std::string leftCaption_;
    std::string rightCaption_;
};

using WorldBossMainLayerLoader = eng::LayerLoaderFor<WorldBossMainLayer>;
