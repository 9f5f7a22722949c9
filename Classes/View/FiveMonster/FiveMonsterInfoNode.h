#pragma once
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "models/Five/Fives.h"

namespace eng {
class ColorLayer;
class Menu;
class MenuItem;
class TextLabel;
}  // namespace eng

/// The popup of one tournament player ("fiveMonsterInfoNode.ccbi", z 975
/// on the running scene): name, level and the heads of up to five cards.
/// For a member of the role's team its button leaves the team (654) or,
/// for the leader looking at another member, removes that member (656);
/// for an applicant its buttons accept or refuse the application (676).
/// It swallows every touch (priority -141) and closes only by its buttons.
/// Reference-counted; owned by its scene.
class FiveMonsterInfoNode : public eng::Layer,
                            public eng::MemberAssigner,
                            public eng::SelectorResolver,
                            public eng::NodeLoadedListener {
public:
    static constexpr int kSlots = 5;
    static constexpr int kZ = 975;
    static constexpr int kTouchPriority = -141;
    static constexpr int kMenuPriority = -142;
    static constexpr int kRefuse = 0;
    static constexpr int kAccept = 1;

    static FiveMonsterInfoNode* create() { return eng::make<FiveMonsterInfoNode>(); }
    bool init() { return eng::Layer::init(); }
    ~FiveMonsterInfoNode() override;

    /// Reads the popup onto the running scene, shows the member of the
    /// role's team (initWithFives) and opens it; null (logged) without a
    /// scene or layout.
    static FiveMonsterInfoNode* openForMember(Fives* member);
    /// The same for an applicant to the role's team (initWithApplyFives).
    static FiveMonsterInfoNode* openForApplicant(Fives* applicant);

    /// A member of the role's team: remembered; its button by who looks at whom.
    void initWithFives(Fives* member);
    /// An applicant: not remembered; the accept and refuse buttons.
    void initWithApplyFives(Fives* applicant);
    /// Opening: the mask fades to 160 and the panel scales to 1 in 0.1 s.
    void playAction();
    /// Closing: both go back in 0.1 s, then the popup removes itself.
    void removeMe();

    /// The exit button: leave (654) or remove the member (656), unless the
    /// team has signed up or the leader would leave members behind.
    void onClickOK(eng::Object* sender);
    void onClickCancel(eng::Object* sender);
    /// Accept (676 with 1) or refuse (676 with 0) the model's current
    /// applicant; the leader's only: nothing is sent for anyone else.
    void onClickIn(eng::Object* sender);
    void onClickOut(eng::Object* sender);

    /// Answer 676: `u8 result`; the application was decided.
    void doGotResult(eng::Object* answer);
    /// Answer 654: `u8 result`; the role left its team.
    void doLeaveDone(eng::Object* answer);
    /// Answer 656: `u8 result`; the shown member was removed.
    void doKickDone(eng::Object* answer);

    /// The member shown; null for an applicant, and after a leave or kick.
    virtual Fives* getCurFives() const { return curFives_.get(); }
    virtual void setCurFives(Fives* value);
    /// kAccept or kRefuse: the last decision sent.
    int getOperation() const { return operation_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Takes every touch: nothing under the popup reacts.
    bool ccTouchBegan(eng::Touch* touch) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    std::array<eng::Node*, kSlots> _pos{};
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _alertNode = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::Menu* _alertMenu2 = nullptr;
    eng::Node* _menuNode1 = nullptr;
    eng::Node* _menuNode2 = nullptr;
    eng::TextLabel* _leftText = nullptr;
    eng::MenuItem* _exitBtn = nullptr;

private:
    static FiveMonsterInfoNode* readOnRunning();
    void showPlayer(Fives* player);
    void decide(int operation);

    eng::Ref<Fives> curFives_;
    int operation_ = kRefuse;
    /// The request sent and not answered yet (0 none): only its answer acts.
    short pending_ = 0;
    bool closing_ = false;
};

using FiveMonsterInfoNodeLoader = eng::NodeLoaderFor<FiveMonsterInfoNode>;
