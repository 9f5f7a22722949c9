#pragma once
#include <string>

#include "View/BaseLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

class FiveTeam;

namespace eng {
class ColorLayer;
class Menu;
}  // namespace eng

/// The popup that asks for a team's join key ("fiveMonsterKeyLayer.ccbi")
/// before the team is opened: over a mask it scales open, and only then
/// gets its key field. OK with the current team's key asks for the team
/// (670) and closes; another key gets the alert "alert_info_108" and stays.
/// It swallows every touch below it. Reference-counted; owned by the
/// running scene, from which it removes itself when it has closed.
class FiveMonsterKeyLayer : public BaseLayer,
                            public eng::NodeLoadedListener,
                            public eng::MemberAssigner,
                            public eng::SelectorResolver,
                            public eng::EditBoxDelegate {
public:
    /// Over the screens and the title bar.
    static constexpr int kPopupZ = 1001;
    /// The popup takes every touch before the screens under it, its button
    /// and field first.
    static constexpr int kTouchPriority = -149;
    static constexpr int kMenuPriority = -150;

    static FiveMonsterKeyLayer* create() { return eng::make<FiveMonsterKeyLayer>(); }
    bool init() { return BaseLayer::init(); }

    /// A team touched in a list: it becomes the current team; a team with a
    /// join key asks for it first (the popup), one without is asked for at
    /// once (670). Nothing for no team.
    static void openTeam(FiveTeam* team);
    /// Reads the popup, puts it on the running scene and opens it; null
    /// without a running scene or the layout.
    static FiveMonsterKeyLayer* openPopup();

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// Claims and swallows every touch.
    bool ccTouchBegan(eng::Touch* touch) override;

    /// The mask fades to 160 while the panel scales to 1 (0.1 s); playDone
    /// follows the scaling.
    void playAction();
    /// The key field is made and put into `_posNode`.
    void playDone();
    /// "onClickOK": the typed key against the current team's; nothing
    /// before the field exists.
    void onClickOK(eng::Object* sender);
    /// "onClickCancel": closes.
    void onClickCancel(eng::Object* sender);
    /// The panel scales to 0 and the mask clears (0.1 s), then the popup
    /// removes itself.
    void close();

    /// The key field; null until the opening has ended.
    eng::EditBox* getInput() const { return input_; }

    // Layout members: nodes below this popup, owned by it.
    eng::Node* _posNode = nullptr;
    eng::ColorLayer* _mask = nullptr;
    eng::Node* _alertNode = nullptr;
    eng::Menu* _alertMenu1 = nullptr;

private:
    eng::EditBox* input_ = nullptr;
    bool closing_ = false;
};

using FiveMonsterKeyLayerLoader = eng::LayerLoaderFor<FiveMonsterKeyLayer>;
