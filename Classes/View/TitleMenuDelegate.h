#pragma once

/// How the title bar's drop-down list (and its top button) tells the
/// current screen which entry was chosen. An interface implemented by the
/// screens that use a title menu; neither the bar nor the list owns it.
class TitleMenuDelegate {
public:
    virtual ~TitleMenuDelegate() = default;

    /// `tag`: the index of the chosen entry of the bar's button list (1 for
    /// a top button whose list has a single entry).
    virtual void menuDelegate(int tag) = 0;
};
