#include "View/LightLayer.h"

#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"

bool LightLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_lightBig", _lightBig) || bind("_lightSmall", _lightSmall);
}

void LightLayer::initWithSizePos(eng::Size size, eng::Point point)
{
    setContentSize(size);
    setPositionX(-size.width / 2);
    if (_lightBig != nullptr) _lightBig->setPosition(point);
    if (_lightSmall != nullptr) _lightSmall->setPosition(point);
}
