#include "View/Home/BottomBarLayer.h"

#include "engine/actions/Forever.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Menu.h"
#include "util/CcbLoaderUtil.h"
#include "util/PictureUtil.h"

namespace {
constexpr eng::Point kFanAt{210, 95};
constexpr eng::Point kFanNod{10, 10};
constexpr float kFanSeconds = 0.3f;
}  // namespace

bool BottomBarLayer::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_bottomMenu", _bottomMenu) || bind("_apPool", _apPool) || bind("_apLabel", _apLabel) ||
           bind("_recoverTimeLabel", _recoverTimeLabel) || bind("_apFullTextLabel", _apFullTextLabel) ||
           bind("_apPoolNode", _apPoolNode) || bind("_waterNode", _waterNode) || bind("_redNode", _redNode) ||
           bind("_redNode2", _redNode2) || bind("_redNode3", _redNode3) || bind("_maskBg", _maskBg);
}

void BottomBarLayer::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    if (_maskBg != nullptr) _maskBg->setVisible(false);
}

void BottomBarLayer::drawFan()
{
    if (childByTag(kFanTag) != nullptr) return;
    eng::Sprite* fan = eng::Sprite::create();
    PictureUtil::showFrame(fan, "shanzi.png");
    fan->setFlippedY(true);
    fan->setPosition(kFanAt);
    add(fan, kFanZ, kFanTag);
    fan->run(eng::Forever::create(eng::Sequence::create(
        {eng::MoveTo::create(kFanSeconds, kFanAt + kFanNod), eng::MoveTo::create(kFanSeconds, kFanAt)})));
}

void BottomBarLayer::disableMenu()
{
    if (_bottomMenu != nullptr) _bottomMenu->setEnabled(false);
    if (_maskBg != nullptr) _maskBg->setVisible(true);
}

void BottomBarLayer::enbleMenu()
{
    if (_bottomMenu != nullptr) _bottomMenu->setEnabled(true);
    if (_maskBg != nullptr) _maskBg->setVisible(false);
}
