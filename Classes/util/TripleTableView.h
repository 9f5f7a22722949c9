#pragma once
#include "engine/scene/Layer.h"

/// The paged list of the list screens, as far as the screen transitions
/// need it: a screen holds it as its child tagged 196, and the screen's
/// entry and exit let it run its own. Reference-counted; owned by its
/// screen.
class TripleTableView : public eng::Layer {
public:
    static constexpr float kMoveSeconds = 0.3f;

    static TripleTableView* create() { return eng::make<TripleTableView>(); }
    bool init() { return eng::Layer::init(); }

    /// Entry: when it has arrived (0.3 s), loadDone().
    void loadLayerWithAction();
    /// Exit: touch off for the rest of the list's life on this screen.
    void releaseLayerWithAction();
    /// End of the entry: touch on, and the screen's entry ends (moveDone).
    void loadDone();
};
