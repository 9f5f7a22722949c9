#pragma once
#include <string>

#include "engine/layout/LayerLoaderFor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/scene/Layer.h"

class GuildInfo;
namespace eng {
class Sprite;
class TextLabel;
}  // namespace eng

/// A guild's emblem ("guildHeadNode.ccbi"): the emblem frame of its
/// picture number, the first character of its name over it and, when
/// asked, its rank (a layer, as its layout has it). Reference-counted; owned by the row or screen holding it.
class GuildHeadNode : public eng::Layer, public eng::MemberAssigner, public eng::NodeLoadedListener {
public:
    static GuildHeadNode* create() { return eng::make<GuildHeadNode>(); }
    bool init() { return eng::Layer::init(); }

    /// Shows `info`; its rank ("No.%d") only with `showRank`.
    void initWithGuildInfo(GuildInfo* info, bool showRank);
    /// The emblem frame of picture number `pic`.
    static std::string frameOf(int pic);

    /// Reports each member the layout lacks (the member stays null).
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;

    eng::Sprite* _bgFrame = nullptr;
    eng::TextLabel* _guildName1st = nullptr;
    eng::Sprite* _rankBg = nullptr;
    eng::TextLabel* _rankLabel = nullptr;
};

using GuildHeadNodeLoader = eng::LayerLoaderFor<GuildHeadNode>;
