#pragma once
#include "engine/core/List.h"
#include "engine/layout/NodeLoaderFor.h"
#include "engine/scene/Node.h"

/// A row of head pictures, one per element of an array, each under its
/// frame. No screen shows it and no layout names it. Reference-counted;
/// owned by its parent.
class GuildPicNode : public eng::Node {
public:
    static constexpr const char* kHeadPicture = "12_head.png";
    static constexpr const char* kFramePicture = "touxiangkuang.png";

    static GuildPicNode* create() { return eng::make<GuildPicNode>(); }
    bool init() { return eng::Node::init(); }

    /// One head picture at (44 + 58 × i, 20) for element i, its frame over it;
    /// a picture that does not load is left out (one log line).
    void initWithArr(eng::List* array);
};

using GuildPicNodeLoader = eng::NodeLoaderFor<GuildPicNode>;
