#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The level-up screen of the technology model's current technology
/// ("techUpgradeLayer.ccbi"): its level now and next, the cost, and its
/// three type rows with the skill each unlocks. The title bar's right
/// button levels it up on the server (command 251) after a confirmation,
/// or at once while the tutorial overlay is up; at the top level (the cap,
/// or no level row for its level) the button is off. A touch on its title
/// background opens the information popup. It slides in. Reference-counted; owned by the main scene while
/// it is the current screen.
class TechUpgradeLayer : public BaseLayer,
                         public eng::MemberAssigner,
                         public eng::NodeLoadedListener,
                         public SwordMenuDelegate,
                         public AlertBoxDelegate {
public:
    static constexpr int kHelpType = 22;

    static TechUpgradeLayer* create() { return eng::make<TechUpgradeLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~TechUpgradeLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    /// Fills the screen from the current technology.
    void resetInfo();
    /// Answer 251: a done level-up raises the level, refills the screen and
    /// the points, turns the button off at the top and tells the player.
    void doTechLevelup(eng::Object* body);

    // Title bar: the level-up button and the points.
    /// Starts a level-up.
    void onClickRight() override;
    /// "guide19": the tutorial's press of the level-up button.
    void guideLevelup(eng::Object* object);
    const char* textRightMenuItemLabel() override;
    const char* textLeftInfoLabel() override;
    /// The explanation of the technology points.
    void onClickLeftInfo() override;
    int onClickHelp() override { return kHelpType; }
    /// The confirmation's OK: sends the level-up.
    void onClickAlertOK() override;
    /// A touch that ends on the title background opens the information
    /// popup (not while the screen slides).
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _lvLabel = nullptr;
    eng::TextLabel* _expLabel = nullptr;
    eng::TextLabel* _lvNow = nullptr;
    eng::TextLabel* _lvAfter = nullptr;
    eng::TextLabel* _skill1 = nullptr;
    eng::TextLabel* _skill2 = nullptr;
    eng::TextLabel* _skill3 = nullptr;
    eng::TextLabel* _addSkill1 = nullptr;
    eng::TextLabel* _addSkill2 = nullptr;
    eng::TextLabel* _addSkill3 = nullptr;
    eng::Node* _increase1 = nullptr;
    eng::Node* _increase2 = nullptr;
    eng::Node* _increase3 = nullptr;
    eng::TextLabel* _lock1 = nullptr;
    eng::TextLabel* _lock2 = nullptr;
    eng::TextLabel* _lock3 = nullptr;
    eng::Sprite* _avatar = nullptr;
    eng::Sprite* _titleBg = nullptr;

private:
    void sendLevelup();
    void fillTypeRow(int row, eng::Object* type, int level, int levelRows);

    std::string rightCaption_;
    std::string leftInfo_;
};

using TechUpgradeLayerLoader = eng::LayerLoaderFor<TechUpgradeLayer>;
