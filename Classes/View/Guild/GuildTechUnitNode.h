#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Guild/GuildTech.h"

namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// The row of the guild technology list ("guildTechUnitNode.ccbi", 320 x
/// 55): the technology's picture and name, the guild's level of it and the
/// role's own. Reference-counted; owned by its table cell.
class GuildTechUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static GuildTechUnitNode* create() { return eng::make<GuildTechUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `tech` (nothing for null).
    void initWithTech(GuildTech* tech);
    /// The technology shown; null before initWithTech.
    GuildTech* getTech() const { return tech_.get(); }
    /// The picture frame of technology `techId` ("guild_tech_07.png", "guild_tech_12.png").
    static std::string frameOf(int techId);
    /// Shows technology `techId`'s picture on `avatar` (nothing for null).
    static void showPicture(eng::Sprite* avatar, int techId);
    /// The configuration name of `tech`; empty without its row.
    static std::string nameOf(GuildTech* tech);

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _avatar = nullptr;
    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _label1 = nullptr;
    eng::TextLabel* _label2 = nullptr;

private:
    eng::Ref<GuildTech> tech_;
};

using GuildTechUnitNodeLoader = eng::NodeLoaderFor<GuildTechUnitNode>;
