#pragma once
#include <string>

#include "engine/core/Geometry.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class TextLabel;
}
class Server;

/// One row of the server list, read from "serverNode.ccbi": the server's
/// name and its type text, both in the type's colour. Reference-counted;
/// owned by its table cell.
class ServerNode : public eng::Layer,
                   public eng::MemberAssigner,
                   public eng::SelectorResolver,
                   public eng::NodeLoadedListener {
public:
    /// Colours of servers of type 1 (may be picked by default) and of the
    /// others; the title screen's server label uses them too.
    static constexpr eng::Rgb kDefaultTypeColor{87, 248, 101};
    static constexpr eng::Rgb kOtherTypeColor{254, 249, 94};
    /// The colour of a server type.
    static eng::Rgb colorOfType(int type) { return type == 1 ? kDefaultTypeColor : kOtherTypeColor; }

    static ServerNode* create() { return eng::make<ServerNode>(); }
    bool init() { return eng::Layer::init(); }

    /// Shows `server` (nothing for null).
    void showInfo(Server* server);

    bool onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    eng::TextLabel* _serverNameLabel = nullptr;
    eng::TextLabel* _serverTypeLabel = nullptr;
};

using ServerNodeLoader = eng::NodeLoaderFor<ServerNode>;
