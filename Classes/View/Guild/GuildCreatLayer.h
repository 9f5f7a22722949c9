#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/ui/EditBox.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The guild creation ("guildCreatLayer.ccbi"), a content screen of the
/// main scene that slides in: the name field, three emblems to touch (the
/// light marks the one chosen) and the title bar's create button, enabled
/// once a name is typed. A name with a space is refused ("alert_info_67");
/// otherwise "alert_info_73" confirms and 322 is sent. The server's yes
/// shows "alert_info_46"; its OK asks for the new own guild (321), which
/// opens on "got25". Reference-counted; owned by the main scene while it is
/// the current screen.
class GuildCreatLayer : public SlideInLayer,
                        public eng::MemberAssigner,
                        public eng::EditBoxDelegate,
                        public SwordMenuDelegate,
                        public AlertBoxDelegate {
public:
    static constexpr float kFieldWidth = 150;
    /// The pending alert.
    static constexpr int kAlertNone = 0;
    static constexpr int kAlertConfirm = 1;
    static constexpr int kAlertCreated = 2;

    static GuildCreatLayer* create() { return eng::make<GuildCreatLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~GuildCreatLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void textChanged(eng::EditBox* box, const std::string& text) override;
    void editingEnded(eng::EditBox* box) override;
    /// A touch ending on an emblem chooses it.
    void ccTouchesEnded(const eng::TouchSet& touches) override;

    void onClickRight() override;
    const char* textRightMenuItemLabel() override;
    void onClickAlertOK() override;
    /// Answer 322: `u8 ok`.
    void doGotCreate(eng::Object* answer);
    /// "got25" after the creation: the new own guild opens.
    void doGotMyGuild(eng::Object* object);

    virtual const std::string& getSearchID() const { return searchID_; }
    virtual void setSearchID(const std::string& value) { searchID_ = value; }
    /// The emblem chosen, 1 to 3.
    int getEmblem() const { return emblem_; }
    int getPendingAlert() const { return pendingAlert_; }
    eng::EditBox* getInput() const { return input_; }

    eng::Node* _posNode = nullptr;
    eng::Node* _posNode2 = nullptr;
    eng::Node* _posNode3 = nullptr;
    eng::Node* _contentNode = nullptr;
    eng::Sprite* _guildIcon1 = nullptr;
    eng::Sprite* _guildIcon2 = nullptr;
    eng::Sprite* _guildIcon3 = nullptr;
    eng::TextLabel* _guildName1 = nullptr;
    eng::TextLabel* _guildName2 = nullptr;
    eng::TextLabel* _guildName3 = nullptr;
    eng::Sprite* _guildIconLight = nullptr;

private:
    void enableCreate();

    std::string searchID_;
    int emblem_ = 1;
    int pendingAlert_ = kAlertNone;
    std::string rightCaption_;
    eng::EditBox* input_ = nullptr;
};

using GuildCreatLayerLoader = eng::LayerLoaderFor<GuildCreatLayer>;
