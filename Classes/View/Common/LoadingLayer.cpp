/*
 * Tracks pending waits as "l"-prefixed texts, each serving at once as list entry, notification
 * name and observer object.
 */
#include "View/Common/LoadingLayer.h"

#include "engine/core/Notifications.h"
#include "engine/core/Text.h"

bool LoadingLayer::init()
{
    if (!eng::Layer::init()) return false;
    waitingCmdList_ = eng::List::create();
    return true;
}

LoadingLayer::~LoadingLayer() { eng::Notifications::shared().forgetAll(this); }

void LoadingLayer::addEvent(const std::string& name)
{
    if (name.empty()) return;
    eng::Text* wait = eng::Text::create("l" + name);
    waitingCmdList_->push(wait);
    eng::Notifications::shared().observe(this, &LoadingLayer::removeMe, wait->str(), wait);
}

void LoadingLayer::removeMe(eng::Object* object)
{
    auto* wait = dynamic_cast<eng::Text*>(object);
    if (wait == nullptr) return;
    // Returning here keeps both entry and observer, so a wait added as "cmd232" is never ended by
    // this method.
    if (wait->equals("lcmd232") || wait->equals("lcmd221")) return;
    // Removing the list entry may drop the last other reference, so this one keeps the text alive
    // until the method ends.
    eng::Ref<eng::Text> keep(wait);
    eng::Notifications::shared().forget(this, keep->str());
    waitingCmdList_->removeEqual(keep.get());
    if (waitingCmdList_->empty()) detach();
}
