/*
 * Keeps a global pointer to the live application object, null before construction and after
 * destruction.
 */
#include "engine/scene/App.h"

#include <cassert>

namespace eng {

namespace {
App* live = nullptr;
}  // namespace

App::App()
{
    assert(live == nullptr && "a second application object");
    live = this;
}

App::~App()
{
    // Only the registered object clears the pointer.
    if (live == this) live = nullptr;
}

App* App::shared()
{
    return live;
}

}  // namespace eng
