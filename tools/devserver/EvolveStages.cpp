/*
 * Finds a stage by scanning a two-row table for its command. The rows chain: evolve takes a hero
 * from status 0 to 1, and evil accepts only status 1 and leaves it at 2.
 */
#include "EvolveStages.h"

#include <iterator>

#include "net/Command.h"

namespace devserver {
namespace {

constexpr EvolveStage kStages[] = {
    {kCmdEvolveCard, 10, 0, 0, 1, 15, 60, "Only an unevolved card of 3 stars or more at level 10 can evolve.",
     "The first material must be an unevolved copy of the hero."},
    {kCmdEvilCard, 15, 1, 1, 2, 20, 61, "Only an evolved card of 3 stars or more at level 15 can evolve again.",
     "The first material must be an evolved copy of the hero."},
};

}  // namespace

const EvolveStage* EvolveStages::find(short command)
{
    for (const EvolveStage& stage : kStages) {
        if (stage.command == command) return &stage;
    }
    return nullptr;
}

}  // namespace devserver
