// Default bodies of the layout callback interfaces.
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/SelectorResolver.h"

namespace eng {

// False means not taken: the reader warns and continues.
bool MemberAssigner::onAssignCCBCustomProperty(Object*, const std::string&, const CustomValue&)
{
    return false;
}

// Null means unresolved: the reader warns, and the item gets no handler from the layout.
MenuSelector SelectorResolver::onResolveCCBCCMenuItemSelector(Object*, const std::string&)
{
    return nullptr;
}

ControlSelector SelectorResolver::onResolveCCBCCControlSelector(Object*, const std::string&)
{
    return nullptr;
}

}  // namespace eng
