#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The gold big offer ("goldSystem2Layer.ccbi"), a content screen of the
/// main scene that slides in: steps bought in turn (72, no confirmation)
/// before a deadline fill a pot of gold that the player takes out (76).
/// Each frame the pot's total rolls up to the model's, the drum of steps
/// turns until the next step faces front, and the countdown to the end is
/// redrawn. Title bar: Return to the hub, the left button to the gold shop,
/// the title buttons row below it. Reference-counted; owned by the main
/// scene while it is the current screen.
class GoldSystem2Layer : public BaseLayer,
                         public eng::MemberAssigner,
                         public eng::SelectorResolver,
                         public eng::NodeLoadedListener,
                         public SwordMenuDelegate {
public:
    /// Frames the total takes to roll up to the pot.
    static constexpr int kRollFrames = 30;
    /// Degrees between two steps of the drum.
    static constexpr int kStepDegrees = 10;
    /// The tag of step k's row in `_posNode`: kStepTag + k.
    static constexpr int kStepTag = 100;

    static GoldSystem2Layer* create() { return eng::make<GoldSystem2Layer>(); }
    bool init() { return BaseLayer::init(); }
    ~GoldSystem2Layer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// Buys the next step at once (72).
    void onClickBuy(eng::Object* sender);
    /// Takes the pot (76).
    void onClickGet(eng::Object* sender);
    /// Answer 72: the offer's values, the roll, the price and the drum follow.
    void doBuyDone(eng::Object* body);
    /// Answer 76: the offer's values; the roll restarts, the gain hides.
    void doGotRewardDone(eng::Object* body);
    /// "got4": the offer's reward popup.
    void doGotReward(eng::Object* rewards);

    /// One frame of the total's roll (stops itself at the pot).
    void rollTotal(float dt);
    /// One frame of the drum (stops itself when the target step faces front).
    void turnDrum(float dt);
    /// One frame of the countdown (stops itself at the end).
    void countDown(float dt);
    /// Draws `value` with the five digit sprites.
    void showTotal(int value);

    const char* textLeftMenuItemLabel() override;
    /// Opens the gold shop.
    void onClickLeft() override;
    const char* textRightMenuItemLabel() override { return nullptr; }
    void onClickRight() override {}

    int getShownTotal() const { return shownTotal_; }
    int getTotalStep() const { return totalStep_; }
    int getDrumCounter() const { return drumCounter_; }
    int getDrumTarget() const { return drumTarget_; }

    eng::MenuItem* _btn1 = nullptr;
    eng::Node* _posNode = nullptr;
    eng::TextLabel* _priceLabel = nullptr;
    eng::TextLabel* _text = nullptr;
    eng::TextLabel* _cdLabel = nullptr;
    eng::TextLabel* _curGetLabel = nullptr;
    eng::Sprite* _n1 = nullptr;
    eng::Sprite* _n2 = nullptr;
    eng::Sprite* _n3 = nullptr;
    eng::Sprite* _n4 = nullptr;
    eng::Sprite* _n5 = nullptr;

private:
    /// The roll starts again from the shown total toward the pot.
    void restartRoll();
    /// The next step's price, or the all-bought text.
    void showPrice();
    /// `_posNode` holds only the all-bought label.
    void showAllBought();
    /// Whether every step is bought.
    bool allBought() const;
    /// The answer's leading result byte is read and not 0, then the three
    /// offer values are read into the model; false when refused or cut.
    [[nodiscard]] bool readOffer(eng::Object* object);
    void redrawDrum();

    int shownTotal_ = 0;
    int totalStep_ = 0;
    int drumCounter_ = 0;
    int drumTarget_ = 0;
    std::string leftCaption_;
};

using GoldSystem2LayerLoader = eng::LayerLoaderFor<GoldSystem2Layer>;
