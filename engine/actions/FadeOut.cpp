/*
 * Copies a fade-out or turns it into a fade-in, keeping the exact microsecond duration.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace eng {

Action* FadeOut::clone() const
{
    return sameDuration(create(duration()));
}

Action* FadeOut::reversed() const
{
    return sameDuration(FadeIn::create(duration()));
}

}  // namespace eng
