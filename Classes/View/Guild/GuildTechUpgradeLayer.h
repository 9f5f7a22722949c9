#pragma once
#include <optional>
#include <string>

#include "View/Guild/GuildGrowthScreen.h"
#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {
class MenuItem;
class Sprite;
class TextLabel;
}  // namespace eng

/// One guild technology's upgrade ("guildTechUpgradeLayer.ccbi"), an
/// own-guild content screen about the guild model's open technology: the
/// leader raises the guild's level from the guild funds (request 346), and
/// any member buys an own level below the guild's with its contribution
/// (request 352). The technology tab fetches the list anew and returns to
/// it. Reference-counted; owned by the main scene while it is the current
/// screen.
class GuildTechUpgradeLayer : public GuildGrowthScreen, public eng::MemberAssigner, public eng::SelectorResolver {
public:
    static GuildTechUpgradeLayer* create() { return eng::make<GuildTechUpgradeLayer>(); }
    bool init() { return GuildGrowthScreen::init(); }
    ~GuildTechUpgradeLayer() override;

    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    eng::MenuSelector onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name) override;

    /// "onClickOKLeft": raise the guild's level (346).
    void onClickOKLeft(eng::Object* sender);
    /// "onClickOKRight": buy an own level (352).
    void onClickOKRight(eng::Object* sender);
    /// Answer 346.
    void doUpgraded(eng::Object* answer);
    /// Answer 352.
    void doBought(eng::Object* answer);
    /// Shows the open technology and enables the buttons the role may use.
    void resetTechInfo();

    eng::MenuItem* _leftBtn = nullptr;
    eng::MenuItem* _rightBtn = nullptr;
    eng::Sprite* _avatar = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _leftInfo1 = nullptr;
    eng::TextLabel* _leftInfo2 = nullptr;
    eng::TextLabel* _rightInfo1 = nullptr;
    eng::TextLabel* _rightInfo2 = nullptr;

protected:
    int ownTab() const override { return kNoOwnTab; }
    bool showsFundsInfo() const override { return true; }

private:
    void send(short command);
    /// The alert of a level reached.
    void showReached(int level);
    /// After answer 346 or 352: the level reached by the open technology, if any.
    void settle(std::optional<int> level);
};

using GuildTechUpgradeLayerLoader = eng::LayerLoaderFor<GuildTechUpgradeLayer>;
