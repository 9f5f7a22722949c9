#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

namespace eng {
class MenuItem;
}  // namespace eng

/// The coupon screen ("couponLayer.ccbi"): a field for a code and two
/// buttons redeeming it as a gift code or as the code of the player who
/// invited the role (command 42). An accepted invitation code is the role's
/// inviter from then on and its button is disabled, as it is for a role
/// that already has an inviter. What a code grants ("got4") shows in the
/// coupon reward popup over the screen. Return goes to the social page. A
/// content screen of the main scene that slides in. Reference-counted;
/// owned by the main scene while it is the current screen.
class CouponLayer : public SlideInLayer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::EditBoxDelegate,
                    public SwordMenuDelegate {
public:
    static constexpr float kFieldWidth = 160;
    static constexpr int kGiftCode = 1;
    static constexpr int kInvitationCode = 2;

    static CouponLayer* create() { return eng::make<CouponLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~CouponLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void textChanged(eng::EditBox* box, const std::string& text) override;

    /// "onClickOK": redeems the typed code as a gift code; an empty field sends nothing.
    void onClickOK(eng::Object* sender);
    /// "onClickOK2": redeems the typed code as an invitation code; an empty field sends nothing.
    void onClickOK2(eng::Object* sender);
    /// "got_code_redeemed": an invitation code alerts and disables its button.
    void doRedeemed(eng::Object* kind);
    /// "got4": the coupon reward popup on the screen's parent (z 980, tag 990).
    void showGranted(eng::Object* rewards);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The typed code.
    const std::string& getCode() const { return code_; }
    /// The field; null before the layout has loaded.
    eng::EditBox* getInput() const { return input_; }

    eng::Node* _posNode = nullptr;
    eng::Node* _editNode = nullptr;
    /// The invitation-code button.
    eng::MenuItem* _onClickOK2 = nullptr;

private:
    void redeem(int kind);

    std::string code_;
    eng::EditBox* input_ = nullptr;
};

using CouponLayerLoader = eng::LayerLoaderFor<CouponLayer>;
