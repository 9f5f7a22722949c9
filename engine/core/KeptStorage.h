#pragma once
// Internal to engine/core: the containers' clear() keeps its storage.
#include <vector>

namespace eng {

/// After a container's entries were moved out to `old` and released, gives
/// `old`'s storage back to `items` when nothing was added meanwhile: the
/// refill that usually follows reuses it, and malloc is not handed one
/// large block right after the thousands of small ones the entries freed,
/// which would make it merge all of those at once.
template <class T>
void keepStorage(std::vector<T>& items, std::vector<T>& old)
{
    if (!items.empty() || old.capacity() <= items.capacity()) return;
    old.clear();
    items.swap(old);
}

}  // namespace eng
