#pragma once

/// What a paged table view tells the screen that owns it: a neighbour
/// table was just made and wants its units. An interface implemented by
/// list screens; the paged view does not own it.
class TripleTableViewDelegate {
public:
    virtual ~TripleTableViewDelegate() = default;

    /// `side` 1: a previous-page table (tag 1) was made; 2: a next-page
    /// table (tag 3).
    virtual void loadNextPage(int side) = 0;
};
