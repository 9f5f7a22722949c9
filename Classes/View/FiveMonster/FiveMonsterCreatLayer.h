#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

/// The tournament's team creation ("fiveMonsterCreatLayer.ccbi"), a content
/// screen of the main scene that slides in: a field for the team's name and
/// one for its optional join key (letters and digits only, else the alert
/// "alert_info_107"), and OK (666). A created team asks for the role's team
/// (652), whose "got66" opens the team room. Reference-counted; owned by the
/// main scene while it is the current screen.
class FiveMonsterCreatLayer : public SlideInLayer,
                              public eng::MemberAssigner,
                              public eng::SelectorResolver,
                              public eng::EditBoxDelegate,
                              public SwordMenuDelegate {
public:
    /// The characters a join key may hold.
    static constexpr const char* kKeyCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";

    static FiveMonsterCreatLayer* create() { return eng::make<FiveMonsterCreatLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FiveMonsterCreatLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// True when every character of `key` is one of kKeyCharacters (an
    /// empty key too).
    static bool isKeyAllowed(const std::string& key);
    /// "onClickOK": sends 666 with the name and the key as typed, or refuses
    /// the key with "alert_info_107".
    void onClickOk(eng::Object* sender);
    /// "onClickCancel": back to the team list.
    void onClickCancel(eng::Object* sender);
    /// Answer 666: `u8 result`, then an i32 when it is not 0; a created team
    /// asks for the role's team (652) and from then on hears "got66". A
    /// refusal leaves the screen as it is.
    void doCreateDone(eng::Object* answer);
    /// "got66" after a creation: the role's team has come; the team room opens.
    void doGotFiveApplyView(eng::Object* object);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    /// The fields; null before the layout has loaded.
    eng::EditBox* getNameInput() const { return nameInput_; }
    eng::EditBox* getKeyInput() const { return keyInput_; }

    // Layout members: children of this screen.
    eng::Node* _posNode = nullptr;
    eng::Node* _posNode2 = nullptr;
    eng::Node* _editNode = nullptr;

private:
    eng::EditBox* nameInput_ = nullptr;
    eng::EditBox* keyInput_ = nullptr;
};

using FiveMonsterCreatLayerLoader = eng::LayerLoaderFor<FiveMonsterCreatLayer>;
