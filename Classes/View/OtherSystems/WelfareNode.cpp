/*
 * Loads with its body at scale 0 and its mask transparent, opens when playAction is called and
 * removes itself after closing. Whoever creates it must therefore call playAction, since loading
 * alone shows nothing. A touch and a purchase both end in close, which plays the opening
 * backwards.
 */
#include "View/OtherSystems/WelfareNode.h"

#include "View/OtherSystems/WelfareTarget.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/ColorLayer.h"
#include "engine/ui/Menu.h"
#include "scenes/MainGameController.h"
#include "util/CcbLoaderUtil.h"

bool WelfareNode::onAssignCCBMemberVariable(eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(this, target, name, node);
    return bind("_btnMenu", _btnMenu) || bind("_mask", _mask) || bind("_mainNode", _mainNode);
}

eng::MenuSelector WelfareNode::onResolveCCBCCMenuItemSelector(eng::Object* target, const std::string& name)
{
    return eng::selectorFor(this, target, name,
                            {{"onClickLeft", &WelfareNode::onClickLeft}, {"onClickRight", &WelfareNode::onClickRight}});
}

void WelfareNode::onNodeLoaded(eng::Node*, eng::NodeLoader*)
{
    CcbLoaderUtil::parseText(this);
    // The buttons' priority is one below the layer's, so they get a touch before the layer
    // swallows it.
    if (_btnMenu != nullptr) _btnMenu->setPriority(kMenuPriority);
    if (_mainNode != nullptr) _mainNode->setScale(0);
    if (_mask != nullptr) _mask->setOpacity(0);
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
}

void WelfareNode::playAction()
{
    setTouchEnabled(true);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kSeconds, kMaskOpacity));
    if (_mainNode != nullptr) _mainNode->run(eng::ScaleTo::create(kSeconds, 1));
}

bool WelfareNode::ccTouchBegan(eng::Touch*)
{
    return true;
}

void WelfareNode::ccTouchEnded(eng::Touch*)
{
    close();
}

void WelfareNode::onClickLeft(eng::Object*)
{
    buy(kLeftProduct);
}

void WelfareNode::onClickRight(eng::Object*)
{
    buy(kRightProduct);
}

void WelfareNode::buy(int index)
{
    MainGameController* main = MainGameController::sharedMainGameController();
    // The shop is known here only through its interface; when the current layer does not implement
    // it, no purchase starts and the popup still closes.
    if (auto* shop = main != nullptr ? dynamic_cast<WelfareTarget*>(main->getCurLayer()) : nullptr) {
        shop->touchInCell(index);
    }
    // The menu takes touches apart from the layer, so it is switched off as well; a second press
    // during the closing would buy again.
    if (_btnMenu != nullptr) _btnMenu->setTouchEnabled(false);
    close();
}

void WelfareNode::close()
{
    setTouchEnabled(false);
    if (_mask != nullptr) _mask->run(eng::FadeTo::create(kSeconds, 0));
    if (_mainNode != nullptr) _mainNode->run(eng::ScaleTo::create(kSeconds, 0));
    // The wait is as long as the fade and the shrink, so the node goes once both are over.
    run(eng::Sequence::create({eng::Wait::create(kSeconds), eng::RemoveSelf::create()}));
}
