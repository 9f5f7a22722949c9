#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

/// The guild search ("findGuildLayer.ccbi"), a content screen of the main
/// scene that slides in: a field for the text and the OK button (324). A
/// result with guilds opens FindListLayer; none, the alert "alert_info_47".
/// Reference-counted; owned by the main scene while it is the current screen.
class FindGuildLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::EditBoxDelegate,
                       public SwordMenuDelegate {
public:
    static constexpr float kFieldWidth = 160;

    static FindGuildLayer* create() { return eng::make<FindGuildLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~FindGuildLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    void textChanged(eng::EditBox* box, const std::string& text) override;

    /// "onClickOK": sends 324 with the text; an empty text sends nothing.
    void onClickOK(eng::Object* sender);
    /// "got21".
    void doGotSearchList(eng::Object* object);

    void onClickRight() override {}
    const char* textRightMenuItemLabel() override { return nullptr; }

    virtual const std::string& getSearchID() const { return searchID_; }
    virtual void setSearchID(const std::string& value) { searchID_ = value; }
    /// The field; null before the layout has loaded.
    eng::EditBox* getInput() const { return input_; }

    eng::Node* _posNode = nullptr;
    eng::Node* _editNode = nullptr;

private:
    std::string searchID_;
    eng::EditBox* input_ = nullptr;
};

using FindGuildLayerLoader = eng::LayerLoaderFor<FindGuildLayer>;
