#include "TutorialFights.h"

#include "GameService.h"

namespace devserver {

int TutorialFights::holdOutThrough(int guideStep, int levelId)
{
    // A role that has saved no step yet has not begun the tour (its battles
    // are those of the other tests and goals); a veteran is past it.
    const bool inTour = guideStep > 0 && guideStep < GameService::kVeteranGuideStep;
    const bool tourLevel = levelId >= kFirstLevel && levelId <= kLastLevel;
    return inTour && tourLevel ? kHoldOutTurns : 0;
}

bool TutorialFights::sparesRole(int guideStep, int levelId)
{
    return holdOutThrough(guideStep, levelId) != 0;
}

}  // namespace devserver
