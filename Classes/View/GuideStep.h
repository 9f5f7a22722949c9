#pragma once
#include <vector>

/// One row of the guided tour: what the tutorial overlay highlights for a
/// guide step, what ends the step, and what follows in order. Plain value;
/// the rows live in GuideStepTable.
struct GuideStep {
    /// What the overlay draws when the step's talks are done.
    enum class Highlight {
        None,       ///< nothing
        CircleB,    ///< the big circle over the bottom bar's middle button
        CircleL,    ///< the small circle over its left button
        CircleR,    ///< the small circle over its right button
        Rectangle,  ///< a rectangular hole (x, y, w, h; tallY on a tall screen)
        Panel,      ///< step 6's explanation panel
        Closes,     ///< the closing actions of steps 13, 42 and 84
    };
    /// What ends the step once its highlight is up.
    enum class EndsOn {
        Nothing,   ///< no highlight, no end of its own
        Press,     ///< a press inside the highlight
        AnyTouch,  ///< any touch, anywhere
        Closing,   ///< the final touch after the talks closes the overlay
    };
    /// One action after the step's end.
    struct Action {
        enum class Kind {
            HandOffOff,          ///< clear the guide model's isNextLayerShowGuide
            Post,                ///< post the notification `name`
            PostGuideStep,       ///< post guideStepName(value), the press of step `value`
            Tag,                 ///< guide tag := value
            Save,                ///< save point with value
            Restart,             ///< the overlay restarts for the (new) guide tag
            DelayedRestart,      ///< the same after 2 s, touches off meanwhile
            Close,               ///< the overlay goes
            CardDetail,          ///< the battle scene shows configuration card `value`, then restart
            RemoveBattleDetail,  ///< the battle scene removes its card detail (tag 980)
            RemoveMainDetail,    ///< the main scene removes its card detail (tag 980)
            BottomBarFan,        ///< the main scene's bottom bar draws its own fan
        };
        Kind kind;
        int value = 0;
        const char* name = nullptr;
    };

    int step = 0;
    Highlight highlight = Highlight::None;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int tallY = 0;
    /// The highlight draws no pointing fan.
    bool noFan = false;
    EndsOn endsOn = EndsOn::Nothing;
    std::vector<Action> actions;
};
