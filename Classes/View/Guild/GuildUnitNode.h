#pragma once
#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"
#include "models/Guild/GuildInfo.h"
namespace eng {
class TextLabel;
}  // namespace eng

/// The row of the guild lists ("guildUnitNode.ccbi", 320 x 55): name and
/// level, notice, members of the limit, and the emblem with its rank.
/// Reference-counted; owned by its table cell.
class GuildUnitNode : public eng::Node, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static GuildUnitNode* create() { return eng::make<GuildUnitNode>(); }
    bool init() { return eng::Node::init(); }

    /// Shows `info`; the emblem in `_headPlaceholder` is made anew.
    void initWithGuildInfo(GuildInfo* info);
    /// The guild shown; null before initWithGuildInfo.
    GuildInfo* getGuildInfo() const { return info_.get(); }

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::TextLabel* _nameLabel = nullptr;
    eng::TextLabel* _descLabel = nullptr;
    eng::TextLabel* _memberLabel = nullptr;
    eng::Node* _headPlaceholder = nullptr;

private:
    eng::Ref<GuildInfo> info_;
};

using GuildUnitNodeLoader = eng::NodeLoaderFor<GuildUnitNode>;
