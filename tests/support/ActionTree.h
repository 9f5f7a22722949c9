#pragma once
// Reading a running action back as data (Action::describe): what a built
// sequence aims at, for tests of playback that is built once and then runs.
#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"

namespace eng::test {

/// Visits `info` and every action below it, parents first.
inline void walkActions(const ActionInfo& info, const std::function<void(const ActionInfo&)>& visit)
{
    visit(info);
    for (const ActionInfo& child : info.children) walkActions(child, visit);
}

/// Actions in the tree aimed at `target` (through OnTarget).
inline int actionsAimedAt(const ActionInfo& tree, const Node* target)
{
    int n = 0;
    walkActions(tree,
                [&](const ActionInfo& a) { n += a.kind == "OnTarget" && target != nullptr && a.target == target; });
    return n;
}

/// The action last started on `node` (the newest one running), or null.
inline Action* newestActionOn(const Node* node)
{
    std::vector<Action*> running = Actions::shared().runningFor(node);
    return running.empty() ? nullptr : running.back();
}

}  // namespace eng::test
