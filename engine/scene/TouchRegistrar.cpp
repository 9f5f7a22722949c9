/*
 * Keeps one process-wide pointer that install overwrites, so the last installer wins.
 */
#include "engine/scene/TouchRegistrar.h"

namespace eng {

namespace {
TouchRegistrar* current = nullptr;
}  // namespace

TouchRegistrar* TouchRegistrar::installed()
{
    return current;
}

void TouchRegistrar::install(TouchRegistrar* registrar)
{
    current = registrar;
}

}  // namespace eng
