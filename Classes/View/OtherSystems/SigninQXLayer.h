#pragma once
#include <array>
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// The week sign-in board ("signinQXLayer.ccbi"), an edition's board of a
/// 14-day cycle drawn one week at a time, whose reward may be taken a
/// second time. A popup that swallows every touch (priority -141); a touch
/// that ends while today is not signed signs in (54). Each day node holds
/// by tag: kIconTag its reward picture, kIconTag + 10 its caption, kIcon1Tag
/// the second picture, kIcon1Tag + 10 its caption, kSignedTag the signed
/// mark, kAgainTag the take-again mark. Reference-counted; owned by the main
/// scene.
class SigninQXLayer : public BaseLayer,
                      public eng::MemberAssigner,
                      public eng::SelectorResolver,
                      public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;
    static constexpr int kCycleDays = 14;
    static constexpr int kWeekDays = 7;
    static constexpr int kIconTag = 1;
    static constexpr int kIconCaptionTag = 11;
    static constexpr int kIcon1Tag = 2;
    static constexpr int kIcon1CaptionTag = 12;
    static constexpr int kSignedTag = 3;
    static constexpr int kAgainTag = 4;

    static SigninQXLayer* create() { return eng::make<SigninQXLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SigninQXLayer() override;

    /// Closes the board ("onClickClose", "got83"), as the 16-day board does.
    void onClickClose(eng::Object* sender);
    /// Signs in today (54).
    void onClickSign(eng::Object* sender);
    /// Answer 54 of this board: a granted sign-in marks today signed, keeps
    /// the take-again flag and redraws.
    void doSign(eng::Object* body);
    /// "got4": the sign-in reward popup.
    void doGotReward(eng::Object* rewards);
    /// Draws the week of today from the friend model's sign-in state.
    void updateInfo();

    /// The day of the cycle of `signDays` (1 to 14).
    static int dayOf(int signDays);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Signs in when today is not signed.
    void ccTouchEnded(eng::Touch* touch) override;

    std::array<eng::Node*, kWeekDays> _dayNode{};
    eng::Menu* _menu1 = nullptr;
    eng::Menu* _menu2 = nullptr;
    eng::Sprite* _bgSprite = nullptr;
    eng::Node* _rewardNode = nullptr;
    eng::TextLabel* _infoLabel = nullptr;

private:
    void drawDay(eng::Node* node, int signDays, int day, int today, bool isSigned);
};

using SigninQXLayerLoader = eng::LayerLoaderFor<SigninQXLayer>;
