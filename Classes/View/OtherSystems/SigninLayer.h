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

/// The daily sign-in board ("signinLayer.ccbi", z 975, tag 564 on the main
/// scene): a popup that swallows every touch (priority -141; its menus
/// -142) until it is closed. It shows the 16 days of the current cycle
/// with their rewards, the days signed, the player's avatar on the last
/// signed day, and a day's reward text while a finger rests on it.
/// "onClickSign" signs in (54); "onClickInfo" opens the sign-in web page.
/// Reference-counted; owned by the main scene.
class SigninLayer : public BaseLayer,
                    public eng::MemberAssigner,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener {
public:
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;
    static constexpr int kCycleDays = 16;
    /// The avatar's tag on its day's slot.
    static constexpr int kAvatarTag = 666;
    /// The web page box of the sign-in rules.
    static constexpr int kInfoWebbox = 21;

    static SigninLayer* create() { return eng::make<SigninLayer>(); }
    bool init() { return BaseLayer::init(); }
    ~SigninLayer() override;

    /// Closes the board ("onClickClose", "got83"); when the tutorial waits
    /// for the sign-in it is shown again.
    void onClickClose(eng::Object* sender);
    /// Signs in today (54).
    void onClickSign(eng::Object* sender);
    /// The sign-in rules' web page.
    void onClickInfo(eng::Object* sender);
    /// Answer 54: a granted sign-in marks today signed and redraws.
    void doSign(eng::Object* body);
    /// "got4": the sign-in reward popup.
    void doGotReward(eng::Object* rewards);
    /// Draws the cycle's days, the signed ones and the avatar from the
    /// friend model's sign-in state.
    void updateInfo();

    /// Closes `board` ("onClickClose", "got83" of either board); when the
    /// tutorial waits for the sign-in it is shown again.
    static void closeBoard(BaseLayer* board);
    /// Today is signed after a sign-in answer of `days`: the friend model's
    /// state, the player's sign-in badge and the social badge follow.
    static void markSigned(int days);
    /// The day of the cycle of `signDays` (1 to 16).
    static int dayOf(int signDays);
    /// The reward row id of day `day` of the cycle of `signDays`.
    static int rewardRowOf(int signDays, int day);

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Shows the tips of the day under the finger.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// Hides the tips; closes the board when the touch ended outside it.
    void ccTouchEnded(eng::Touch* touch) override;

    /// Day slot `day` (1 to 16), or null.
    eng::Sprite* slot(int day) const;

    std::array<eng::Sprite*, kCycleDays> _b{};
    eng::Menu* _menu1 = nullptr;
    eng::Menu* _menu2 = nullptr;
    eng::Sprite* _bgSprite = nullptr;
    eng::Node* _rewardNode = nullptr;
    eng::Node* _st1 = nullptr;
    eng::Node* _st1_2 = nullptr;
    eng::Node* _st2 = nullptr;
    eng::Node* _tipsNode = nullptr;
    eng::TextLabel* _tipsLabel = nullptr;

private:
    /// The day whose slot holds `world`, or 0.
    int dayAt(eng::Point world) const;
};

using SigninLayerLoader = eng::LayerLoaderFor<SigninLayer>;
