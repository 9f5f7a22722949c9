/*
 * Gives a layer the window's size and ties its touch registration to being both running and
 * touch-enabled. onEnter() and onExit() register and unregister, setTouchEnabled() does so for a
 * layer already running, and touchRegistered_ keeps the calls from doubling. With no registrar
 * installed, registering does nothing and the flag stays false.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/SceneRunner.h"
#include "engine/scene/TouchRegistrar.h"

namespace eng {

bool Layer::init()
{
    if (!Node::init()) return false;
    setIgnoreAnchorForPosition(true);
    setContentSize(SceneRunner::shared().windowSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    // Outside a running scene only the setting is stored; onEnter() acts on it later.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority)
{
    if (priority == touchPriority_) return;
    touchPriority_ = priority;
    TouchRegistrar* registrar = TouchRegistrar::installed();
    if (touchRegistered_ && registrar != nullptr) registrar->changePriority(*this);
}

bool Layer::ccTouchBegan(Touch* /*touch*/)
{
    return false;
}

void Layer::registerWithTouchDispatcher()
{
    TouchRegistrar* registrar = TouchRegistrar::installed();
    if (registrar == nullptr || touchRegistered_) return;
    touchRegistered_ = true;
    registrar->registerLayer(*this);
}

void Layer::unregisterWithTouchDispatcher()
{
    TouchRegistrar* registrar = TouchRegistrar::installed();
    if (!touchRegistered_) return;
    // Cleared even when the registrar is gone, so a later onEnter() can register again.
    touchRegistered_ = false;
    if (registrar != nullptr) registrar->unregisterLayer(*this);
}

void Layer::onEnter()
{
    // The layer registers before its children enter, so a child handler of
    // the same priority (a dialog's menu) registers later and is asked first.
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
}

void Layer::onExit()
{
    // touchEnabled_ is kept, so entering again registers the layer again.
    unregisterWithTouchDispatcher();
    Node::onExit();
}

std::string Layer::describe() const
{
    std::string out = Node::describe();
    if (touchEnabled_) {
        out += " touch(priority=" + std::to_string(touchPriority_) +
               (touchMode_ == TouchMode::OneByOne ? " one-by-one" : " all-at-once") +
               (swallowTouches_ ? " swallows)" : ")");
    }
    return out;
}

}  // namespace eng
