/*
 * Appends the name of each step to one process-wide list; only the shader reload does more,
 * relinking the standard program first.
 */
#include "engine/draw/GlContext.h"

#include "engine/draw/Shader.h"

namespace eng {

GlContext& GlContext::shared()
{
    static GlContext context;
    return context;
}

void GlContext::invalidateStateCache()
{
    steps_.push_back("state cache invalidated");
}

void GlContext::reloadDefaultShaders()
{
    (void)Shader::positionTextureColor()->link();
    // The step is recorded whatever link() returned.
    steps_.push_back("default shaders reloaded");
}

void GlContext::initPrimitives()
{
    steps_.push_back("primitives initialised");
}

void GlContext::resetDefaults()
{
    steps_.push_back("defaults reset");
}

}  // namespace eng
