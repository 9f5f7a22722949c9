#pragma once

namespace eng {
class Node;
class TableCell;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace eng

/// The vertical list of the main scene's list screens: 320 wide and 340
/// high (428 on the tall device) less what the screen keeps for itself,
/// at (0, 53), filled from the top, draggable 56 points past its last row
/// and 10 past its first, tagged 195 so that the screen's slide moves it.
/// Static operations only; main thread.
class ScreenList {
public:
    static constexpr int kListTag = 195;
    /// The tag of a row's widget inside its table cell.
    static constexpr int kRowTag = 123;

    /// Adds the list to `screen` (at z `z`) and loads it.
    static eng::TableView* addTo(eng::Node* screen, eng::TableViewDataSource* source, eng::TableViewDelegate* delegate,
                                 float heightLess = 0, int z = 0);
    /// A reusable cell of `list`, or a new one holding the row read from
    /// `rowCcbi` under kRowTag (empty, with a log line, when the file cannot
    /// be read).
    static eng::TableCell* rowCell(eng::TableView* list, const char* rowCcbi);
    /// Detaches a list from the screen that is going (its callbacks would
    /// reach a destroyed screen).
    static void release(eng::TableView* list);
};
