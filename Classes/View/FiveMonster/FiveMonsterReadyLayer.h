#pragma once
#include <array>
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

class Fives;

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The tournament's team room ("fiveMonsterReadyLayer.ccbi"), a content
/// screen of the main scene that slides in, with tutorial picture 15 the
/// first time: the role's tournament line-up (five card slots), the team's
/// members with their encourage bonus, the best and last placements, the
/// team id and join key, and the action button that signs the team up
/// (request 660, the leader only, asked first) or, once signed up or under
/// way, asks for the current round (679). A touch on a card slot opens the
/// card choice, a member button the member's popup; the title bar leads to
/// the team list (664) and the encourage popup. The round pushes open the
/// round popups over it. Reference-counted; owned by the main scene while it
/// is the current screen; main thread.
class FiveMonsterReadyLayer : public SlideInLayer,
                              public eng::MemberAssigner,
                              public eng::SelectorResolver,
                              public SwordMenuDelegate,
                              public AlertBoxDelegate {
public:
    static constexpr int kSlots = 5;
    static constexpr int kGuidePicture = 15;
    /// At or below this phase teams sign up; above it the tournament is
    /// under way.
    static constexpr int kLastSignUpPhase = 2;
    /// Placements from 3 up to this one are shown as a number.
    static constexpr int kLastNumberedPlacement = 63;
    static constexpr int kRound1Z = 1001;
    static constexpr int kRoundZ = 974;
    static constexpr int kEncourageZ = 1001;
    static constexpr const char* kEmptyHead = "100100di.png";
    static constexpr const char* kNone = "---";

    static FiveMonsterReadyLayer* create() { return eng::make<FiveMonsterReadyLayer>(); }
    ~FiveMonsterReadyLayer() override;

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Title bar, line-up, members, placements, id and key, the action
    /// button, then slides in and starts observing.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    /// The text a placement shows: its own texts for 1 and 2, a number with
    /// a suffix for 3 to 63, "---" for anything else.
    static std::string placementText(int placement);

    /// The action: the current round when signed up or under way, else the
    /// sign-up, asked first.
    void onClickGo(eng::Object*);
    /// Member `n`'s popup (1 to 5); nothing for a missing member.
    void showMember(int n);
    void onClickBtn1(eng::Object*) { showMember(1); }
    void onClickBtn2(eng::Object*) { showMember(2); }
    void onClickBtn3(eng::Object*) { showMember(3); }
    void onClickBtn4(eng::Object*) { showMember(4); }
    void onClickBtn5(eng::Object*) { showMember(5); }
    /// The sign-up confirmed: request 660 with the team id.
    void onClickAlertOK() override;
    /// A touch that ends on a card slot opens the card choice (only told
    /// so once signed up); not while the screen slides.
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    /// Answer 660.
    void doGotApply(eng::Object* body);
    /// Answer 679: nothing to read; the round pushes open the popups.
    void doGotInfo(eng::Object*) {}
    /// "got67": to the team list.
    void doGotTeamList(eng::Object*);
    /// "got72": the bonus labels.
    void doGotEnhance(eng::Object*);
    /// "got73", "got74", "got75": members, team id and key drawn afresh.
    void doInfoReset(eng::Object*);
    /// "got76", "got77", "got78": the round popups.
    void doGotRoundInfo(eng::Object*);
    void doGotRound2Info(eng::Object*);
    void doGotRound3Info(eng::Object*);

    // SwordMenuDelegate: left the team list, right the encourage popup.
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    void onClickLeft() override;
    void onClickRight() override;

    eng::TextLabel* _label1 = nullptr;
    eng::TextLabel* _label2 = nullptr;
    eng::TextLabel* _idLabel = nullptr;
    eng::TextLabel* _keyLabel = nullptr;
    std::array<eng::TextLabel*, kSlots> _name{};
    std::array<eng::Sprite*, kSlots> _card{};
    std::array<eng::Node*, kSlots> _node{};
    std::array<eng::TextLabel*, kSlots> _add{};
    std::array<eng::Sprite*, kSlots> _tableCard{};
    eng::Node* _menu1Node = nullptr;
    eng::TextLabel* _btnName = nullptr;

protected:
    int guidePicture() const override { return kGuidePicture; }

private:
    void showLineUp();
    void showMembers();
    void showTeamCodes();
    void showAction();

    std::string leftCaption_;
    std::string rightCaption_;
};

using FiveMonsterReadyLayerLoader = eng::LayerLoaderFor<FiveMonsterReadyLayer>;
