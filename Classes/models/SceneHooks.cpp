/*
 * Keeps the one hook table, constructed on the first call.
 */
#include "models/SceneHooks.h"

SceneHooks& SceneHooks::shared()
{
    static SceneHooks hooks;
    return hooks;
}
