#pragma once

/// How the card filter dialog tells its screen that the output list was
/// filtered and sorted anew. An interface implemented by the screens that
/// open the dialog; the dialog does not own it.
class SelectDiyLayerDelegate {
public:
    virtual ~SelectDiyLayerDelegate() = default;

    /// The output list changed; the screen redraws its list from it.
    virtual void selectDone() {}
};
