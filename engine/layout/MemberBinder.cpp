/*
 * Writes the failed-binding line at error priority under the "ccb" tag.
 */
#include "engine/layout/MemberBinder.h"

#include "engine/core/Log.h"

namespace eng {

void MemberBinder::logFailure(const char* file, const char* function, int line)
{
    logTagged(LogPriority::Error, "ccb", "%s function:%s line:%d", file, function, line);
}

}  // namespace eng
