/*
 * Keeps two light sprites turning for ever from the moment the layout is loaded, and limits the
 * layer's drawing to its own rectangle, which is worked out again on each visit from the current
 * position and scale.
 */
#include "View/LightLayer.h"

#include "engine/actions/Forever.h"
#include "engine/actions/RotateBy.h"
#include "engine/draw/Scissor.h"
#include "engine/draw/Sprite.h"
#include "engine/layout/MemberBinder.h"

bool LightLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_lightBig", _lightBig) || bind("_lightSmall", _lightSmall);
}

void LightLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    if (_lightBig != nullptr) _lightBig->run(eng::Forever::create(eng::RotateBy::create(kBigTurnSeconds, 360)));
    if (_lightSmall != nullptr) _lightSmall->run(eng::Forever::create(eng::RotateBy::create(kSmallTurnSeconds, 360)));
}

void LightLayer::initWithSizePos(eng::Size size, eng::Point point)
{
    setContentSize(size);
    // Only x is changed, y stays as it was: a width of 200 gives x = -100.
    setPositionX(-size.width / 2);
    if (_lightBig != nullptr) _lightBig->setPosition(point);
    if (_lightSmall != nullptr) _lightSmall->setPosition(point);
}

eng::Rect LightLayer::clipRect() const
{
    const eng::Size size = contentSize();
    return eng::Rect(localToWorld(eng::Point(0, 0)),
                     eng::Size(size.width * worldScaleX(), size.height * worldScaleY()));
}

void LightLayer::visit()
{
    // Leaving before the scissor is enabled keeps enable and disable paired.
    if (!isVisible()) return;
    eng::Scissor::shared().enable(this, clipRect());
    eng::Layer::visit();
    eng::Scissor::shared().disable(this);
}
