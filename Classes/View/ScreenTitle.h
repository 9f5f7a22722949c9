#pragma once
#include <string>

#include "engine/core/List.h"

class SwordMenuDelegate;
class TitleLayer;

/// How a content screen of the main scene sets up the title bar over it:
/// the title and its menu, the Return target, and the screen as the bar's
/// delegate. Static operations only; main thread.
class ScreenTitle {
public:
    /// The main scene's title bar, or null (no main scene, or no bar).
    static TitleLayer* bar();
    /// Title text (and title-menu entries), Return to `backName` /
    /// `backCcbi`, `screen` as the delegate, the bar's buttons refreshed.
    /// Nothing without a title bar.
    static void setUp(SwordMenuDelegate* screen, const std::string& title, const char* backName, const char* backCcbi,
                      eng::List* menuEntries = nullptr);
};
