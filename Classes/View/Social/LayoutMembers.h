#pragma once
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

/// The check the social rows run once their layout has loaded: a member
/// name the layout lacks leaves the member empty, which is allowed but
/// reported. Static operations only; main thread.
class LayoutMembers {
public:
    /// A member's name and what the layout bound to it (null: nothing).
    struct Bound {
        const char* name;
        const eng::Node* node;
    };

    /// Logs one line naming `row` and each member in `members` left empty.
    static void logMissing(const char* row, std::initializer_list<Bound> members)
    {
        for (const Bound& member : members) {
            if (member.node == nullptr) {
                eng::logTagged(eng::LogPriority::Error, "ccb", "%s: the layout lacks %s; it stays empty", row,
                               member.name);
            }
        }
    }
};
