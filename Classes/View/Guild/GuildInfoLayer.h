#pragma once
#include <string>

#include "View/AlertBoxDelegate.h"
#include "View/Guild/GuildTabs.h"
#include "View/SlideInLayer.h"
#include "View/SwordMenuDelegate.h"
#include "View/TitleMenuDelegate.h"
#include "engine/core/Object.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBox.h"

class GuildInfo;

namespace eng {
class Menu;
class Sprite;
class TextLabel;
}  // namespace eng

/// A guild's information ("guildInfoLayer.ccbi"). With the guild model's
/// current guild set it is a popup over the guild lists (opened by
/// openPopup): the guild's figures and the apply button (326), or in
/// application mode the withdraw button (329). Without it, it is the role's
/// own guild, a content screen of the main scene that slides in, with the
/// guild tabs, the notice editor (334, officers only), the guild list on the
/// left button and leaving (331) or, for the leader, dissolving (342) on the
/// right one. Reference-counted; owned by the main scene.
class GuildInfoLayer : public SlideInLayer,
                       public eng::MemberAssigner,
                       public eng::SelectorResolver,
                       public eng::EditBoxDelegate,
                       public SwordMenuDelegate,
                       public TitleMenuDelegate,
                       public AlertBoxDelegate {
public:
    /// The popup and the curtain under it on the main scene.
    static constexpr int kPopupZ = 910;
    static constexpr int kCurtainTag = 197;
    static constexpr int kCurtainOpacity = 160;
    static constexpr float kCurtainFadeSeconds = 0.3f;
    /// The popup takes every touch before the screens under it, its menus first.
    static constexpr int kPopupTouchPriority = -149;
    static constexpr int kPopupMenuPriority = -150;
    /// mode(): the popup opened from the role's applications.
    static constexpr int kModeApplication = 1;
    static constexpr int kHelpTopic = 19;
    /// The own guild's screen takes touches after everything over it, and
    /// its notice box before the screen.
    static constexpr int kOwnTouchPriority = -1;
    static constexpr int kNoticeBoxPriority = -2;
    static constexpr float kNoticeBoxWidth = 290;

    static GuildInfoLayer* create() { return eng::make<GuildInfoLayer>(); }
    bool init() { return SlideInLayer::init(); }
    ~GuildInfoLayer() override;

    /// Makes `guild` the model's current guild and opens the popup on the
    /// main scene over a curtain; in application mode with `applied`. The
    /// popup, or null without a main scene or its layout.
    static GuildInfoLayer* openPopup(GuildInfo* guild, bool applied);

    /// Application mode: only the withdraw buttons show.
    void mode(int kind);
    /// Whether this is the popup about another guild.
    bool isPopup() const { return popup_; }

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;
    /// The popup claims every touch; the own guild's screen follows them
    /// without taking them from anything under it.
    bool ccTouchBegan(eng::Touch* touch) override;
    /// While the notice is edited, a touch ending on it opens the keyboard again.
    void ccTouchEnded(eng::Touch* touch) override;

    /// "onClickOK": apply (326); in a guild already, the alert "alert_info_48".
    void onClickOK(eng::Object* sender);
    /// "onClickDoNot": withdraw the application (329).
    void onClickDoNot(eng::Object* sender);
    /// "onClickCancel", "onClickCancel2": close the popup.
    void onClickCancel(eng::Object* sender);
    /// Answer 326: `u8 ok`.
    void doGotResultApply(eng::Object* answer);
    /// Answer 329: `u8 ok`.
    void doGotResultDoNotApply(eng::Object* answer);
    /// Removes the popup and the curtain.
    void close();

    // The own guild.
    /// "onClickEdit": officers start editing the notice, and once editing
    /// send it (334) unless it is empty; others get "alert_info_54".
    void onClickEdit(eng::Object* sender);
    /// The typed notice shows on the screen only: the guild keeps its
    /// notice until the server takes the new one.
    void textChanged(eng::EditBox* box, const std::string& text) override;
    /// The keyboard closed: the box hides and the edit button shows.
    void editingEnded(eng::EditBox* box) override;
    /// Answer 334: `u8 ok` (a body without it counts as done); 0 keeps the
    /// old notice.
    void doEditDone(eng::Object* answer);
    /// Answer 331 or 342: `u8 ok`; yes leaves for the guild list.
    void doGuildLeave(eng::Object* answer);
    /// "got20": the guild list is held; it opens.
    void doGotGuildList(eng::Object* object);
    /// The guild list (left), leaving or dissolving (right, confirmed first).
    void onClickLeft() override;
    void onClickRight() override;
    int onClickHelp() override { return kHelpTopic; }
    const char* textLeftMenuItemLabel() override;
    const char* textRightMenuItemLabel() override;
    void onClickAlertOK() override;
    void menuDelegate(int tag) override;

    /// The notice typed (empty when the screen loads).
    virtual const std::string& getDesc() const { return desc_; }
    virtual void setDesc(const std::string& value) { desc_ = value; }
    bool isEditing() const { return editing_; }
    /// The own guild's notice box; null in the popup.
    eng::EditBox* getInput() const { return input_; }
    GuildTabs* tabs() const { return tabs_.get(); }

    eng::Sprite* _avatar = nullptr;
    eng::TextLabel* _guildNameLabel = nullptr;
    eng::TextLabel* _leaderNameLabel = nullptr;
    eng::TextLabel* _moneyLabel = nullptr;
    eng::TextLabel* _levelLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _modelLabel = nullptr;
    eng::TextLabel* _memberLabel = nullptr;
    eng::TextLabel* _editText = nullptr;
    eng::Node* _menu1Node = nullptr;
    eng::Node* _menu2Node = nullptr;
    eng::Node* _menu3Node = nullptr;
    eng::Menu* _alertMenu1 = nullptr;
    eng::Menu* _alertMenu2 = nullptr;
    eng::Menu* _alertMenu3 = nullptr;
    eng::Node* _editNode = nullptr;
    eng::Node* _posNode = nullptr;
    eng::Node* _headPlaceholder = nullptr;

private:
    void showGuild(GuildInfo* guild);
    void loadOwnGuild();
    /// The notice label: `notice`, or the empty notice's hint.
    void showNotice(const std::string& notice);
    void endEditing();
    /// Asks for the guild list unless it is held, then opens it (at once or on "got20").
    void openGuildList();

    bool popup_ = false;
    std::string desc_;
    bool editing_ = false;
    /// A notice sent and not yet answered.
    bool noticeSent_ = false;
    eng::EditBox* input_ = nullptr;
    eng::Ref<GuildTabs> tabs_;
    std::string leftCaption_;
    std::string rightCaption_;
};

using GuildInfoLayerLoader = eng::LayerLoaderFor<GuildInfoLayer>;
