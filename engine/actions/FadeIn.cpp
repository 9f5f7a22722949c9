/*
 * Copies a fade-in or turns it into a fade-out, keeping the exact microsecond duration.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace eng {

Action* FadeIn::clone() const
{
    return sameDuration(create(duration()));
}

Action* FadeIn::reversed() const
{
    return sameDuration(FadeOut::create(duration()));
}

}  // namespace eng
