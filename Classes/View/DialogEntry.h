#pragma once

namespace eng {
class Node;
}

/// The opening of a popup that has no entry animation of its own yet: it
/// scales from 0 to 1 in 0.1 s.
void playDialogEntry(eng::Node* dialog);
