#include "View/FriendBoxLayer.h"

#include "View/PopupMotion.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "util/CcbLoaderUtil.h"

bool FriendBoxLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_mask", _mask) || bind("_contentNode", _contentNode);
}

void FriendBoxLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    PopupMotion::prepare(_mask, _contentNode);
}

void FriendBoxLayer::playShowAction()
{
    PopupMotion::open(_mask, _contentNode);
}
