#pragma once
#include "View/Card/BigCardNode.h"
#include "engine/layout/NodeLoaderFor.h"

/// The large card face in the evolved card's layout
/// ("bigCardEvolveNode.ccbi"): the same members and operations as
/// BigCardNode, so the detail popup drives either through BigCardNode.
/// Reference-counted; owned by its parent.
class BigCardEvolveNode : public BigCardNode {
public:
    static BigCardEvolveNode* create() { return eng::make<BigCardEvolveNode>(); }
};

using BigCardEvolveNodeLoader = eng::NodeLoaderFor<BigCardEvolveNode>;
