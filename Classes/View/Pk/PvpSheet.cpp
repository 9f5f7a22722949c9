#include "View/Pk/PvpSheet.h"

#include "engine/core/Log.h"
#include "engine/draw/SpriteFrames.h"

void PvpSheet::load()
{
    // A sheet still whole is not read again.
    if (!eng::SpriteFrames::shared().addSheet(kSheet)) eng::log("PvpSheet: %s is not in the art", kSheet);
}
