#pragma once
#include <array>
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// The tournament's entry screen ("fiveMonsterMainLayer.ccbi"), a content
/// screen of the main scene that slides in: the five featured players with
/// their worship buttons and countdowns, the role's charm, highest charm and
/// daily worships, the daily worship and the collecting of worship gains
/// (requests 690, 694, 692, read here). Its title bar leads to the charm
/// shop (696) and the team room (652). With no featured players it hides
/// their block and shows the notice instead, with tutorial picture 13 the
/// first time (14 with players). Reference-counted; owned by the main scene
/// while it is the current screen; main thread.
class FiveMonsterMainLayer : public SlideInLayer,
                             public eng::MemberAssigner,
                             public eng::SelectorResolver,
                             public SwordMenuDelegate,
                             public AlertBoxDelegate {
public:
    static constexpr int kPictureWithoutPlayers = 13;
    static constexpr int kPictureWithPlayers = 14;
    static constexpr int kSlots = 5;
    /// Above this phase there is no tournament: the team room is off.
    static constexpr int kLastTournamentPhase = 6;

    static FiveMonsterMainLayer* create() { return eng::make<FiveMonsterMainLayer>(); }
    ~FiveMonsterMainLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Title bar, counters, the featured block or the notice, the countdown
    /// every second, then slides in.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// Worship of featured player `n` (1 to 5): request 690.
    void worShipFives(int n);
    void onClickBtn1(eng::Object*) { worShipFives(1); }
    void onClickBtn2(eng::Object*) { worShipFives(2); }
    void onClickBtn3(eng::Object*) { worShipFives(3); }
    void onClickBtn4(eng::Object*) { worShipFives(4); }
    void onClickBtn5(eng::Object*) { worShipFives(5); }
    /// Bound by the layout; no action.
    void onClickBtnH(eng::Object*) {}
    /// Collecting the worship gains: told when there are none, else asked first.
    void onClickMe(eng::Object*);
    /// The daily worship: request 694, without asking.
    void onClickOK(eng::Object*);
    /// The collecting confirmed: request 692.
    void onClickAlertOK() override;

    /// The countdowns and the buttons they govern, from the server clock.
    void updateCD(float dt = 0);

    void doWorshipDone(eng::Object* body);
    void doGainWorshipDone(eng::Object* body);
    void doDayWorshipDone(eng::Object* body);
    /// Answer 652 arrived: to the team room.
    void doGotView(eng::Object*);
    /// Answer 696 arrived: to the charm shop.
    void doGotShopList(eng::Object*);

    // SwordMenuDelegate: left the charm shop, right the team room.
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    void onClickLeft() override;
    void onClickRight() override;

    std::array<eng::TextLabel*, kSlots> _n{};
    std::array<eng::Sprite*, kSlots> _card{};
    std::array<eng::Node*, kSlots> _node{};
    std::array<eng::TextLabel*, kSlots> _add{};
    std::array<eng::TextLabel*, kSlots> _time{};
    std::array<eng::MenuItem*, kSlots> _btn{};
    eng::TextLabel* _timeMain = nullptr;
    eng::MenuItem* _btnOk = nullptr;
    eng::TextLabel* _charmLabel = nullptr;
    eng::TextLabel* _maxCharmLabel = nullptr;
    eng::TextLabel* _lastCntLabel = nullptr;
    eng::Node* _fivesNode = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::TextLabel* _fiveInfoLabel = nullptr;
    eng::MenuItem* _btnMe = nullptr;

protected:
    /// 13 without featured players, 14 with.
    int guidePicture() const override;

private:
    void showFeatured();
    void showCharm();
    /// A new charm from an answer, raising the highest charm when above it.
    static void takeCharm(int charm);

    int worshipIndex_ = 0;
    std::string leftCaption_;
    std::string rightCaption_;
};

using FiveMonsterMainLayerLoader = eng::LayerLoaderFor<FiveMonsterMainLayer>;
