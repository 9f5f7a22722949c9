#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

/// The tournament's team search ("fiveMonsterSearchLayer.ccbi"), a content
/// screen of the main scene that slides in: a field for the team id and OK
/// (668). A found team opens FiveMonsterSearchDoneLayer; none leaves the
/// screen as it is. Reference-counted; owned by the main scene while it is
/// the current screen.
class FiveMonsterSearchLayer : public SlideInLayer,
                               public eng::MemberAssigner,
                               public eng::SelectorResolver,
                               public eng::EditBoxDelegate,
                               public SwordMenuDelegate {
public:
    static FiveMonsterSearchLayer* create() { return eng::make<FiveMonsterSearchLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FiveMonsterSearchLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// The team id a search text names: the decimal number at its start,
    /// 0 when it starts with no digit (or the number does not fit an i32).
    static int teamIdOf(const std::string& text);
    /// "onClickOK": sends 668 with teamIdOf the text; an empty field sends
    /// nothing.
    void onClickOK(eng::Object* sender);
    /// "onClickCancel": back to the team list.
    void onClickCancel(eng::Object* sender);
    /// "got68": a team was found; its screen opens.
    void doSearchDone(eng::Object* object);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The field; null before the layout has loaded.
    eng::EditBox* getInput() const { return input_; }

    // Layout members: children of this screen.
    eng::Node* _posNode = nullptr;
    eng::Node* _editNode = nullptr;

private:
    eng::EditBox* input_ = nullptr;
};

using FiveMonsterSearchLayerLoader = eng::LayerLoaderFor<FiveMonsterSearchLayer>;
