#pragma once
#include <string>

#include "View/SlideInLayer.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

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
/// own guild, a content screen of the main scene that slides in.
/// Reference-counted; owned by the main scene.
class GuildInfoLayer : public SlideInLayer, public eng::MemberAssigner, public eng::SelectorResolver {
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
    /// The popup claims every touch.
    bool ccTouchBegan(eng::Touch* touch) override;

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
    eng::Menu* _alertMenu3 = nullptr;
    eng::Node* _editNode = nullptr;
    eng::Node* _posNode = nullptr;
    eng::Node* _headPlaceholder = nullptr;

private:
    void showGuild(GuildInfo* guild);

    bool popup_ = false;
};

using GuildInfoLayerLoader = eng::LayerLoaderFor<GuildInfoLayer>;
