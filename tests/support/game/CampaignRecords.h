#pragma once
#include "models/Stage/Level.h"

namespace eng::test {

/// A campaign level record with its id, status and stars as the answers
/// set them (its name and text not looked up). Autoreleased.
inline Level* levelRecord(int id, int status, int star)
{
    Level* l = Level::create();
    l->setLevelId(id);
    l->setLevelStatus(status);
    l->setLevelStar(star);
    return l;
}

}  // namespace eng::test
