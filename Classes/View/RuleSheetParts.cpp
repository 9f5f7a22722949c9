/*
 * Gives a sheet popup its layout members, touch handling and fade-in. The order matters: binding
 * comes first, because the later steps skip members that are still null, then setUpSheet makes the
 * panel clear, and fadeInSheet brings it up from there.
 */
#include "View/RuleSheetParts.h"

#include "View/PopupMotion.h"
#include "engine/actions/FadeTo.h"
#include "engine/draw/NineSlice.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

bool RuleSheetParts::bindSheetMember(eng::Object* owner, eng::Object* target, const std::string& name, eng::Node* node)
{
    eng::MemberBinder bind(owner, target, name, node);
    return bind("_ruleSprite", _ruleSprite) || bind("_closeMenuImage", _closeMenuImage) ||
           bind("_closeMenu", _closeMenu);
}

void RuleSheetParts::setUpSheet(eng::Layer* popup, int priority)
{
    popup->setTouchMode(eng::TouchMode::OneByOne);
    popup->setTouchPriority(priority);
    popup->setSwallowsTouches(true);
    popup->setTouchEnabled(true);
    // The popup swallows touches at this priority, so the close menu is given the same one rather
    // than being left behind it.
    if (_closeMenu != nullptr) _closeMenu->setPriority(priority);
    if (_ruleSprite != nullptr) _ruleSprite->setOpacity(0);
}

void RuleSheetParts::fadeInSheet()
{
    if (_ruleSprite != nullptr) _ruleSprite->run(eng::FadeTo::create(PopupMotion::kSeconds, PopupMotion::kMaskOpacity));
}
