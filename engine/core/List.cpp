/*
 * Keeps an ordered vector of reference-counted objects and owns one reference per entry,
 * duplicates included. Adding retains, removing releases, and reordering leaves the counts alone.
 * Removals take the entry out of the vector first and release it last, because a release can run a
 * destructor that looks at this list. Null is never stored.
 */
#include "engine/core/List.h"

#include <algorithm>

namespace eng {

List* List::create(std::size_t capacity)
{
    List* list = create();
    list->items_.reserve(capacity);
    return list;
}

List::~List()
{
    clear();
}

void List::push(Object* object)
{
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

void List::insert(std::size_t index, Object* object)
{
    if (!object) return;
    // An index past the end appends instead of failing.
    if (index > items_.size()) index = items_.size();
    object->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), object);
}

bool List::removeFirst(Object* object)
{
    std::size_t i = indexOf(object);
    if (i == npos) return false;
    removeAt(i);
    return true;
}

std::size_t List::removeEqual(const Object* value)
{
    std::vector<Object*> removed;
    // The kept entries stay in order, and value may itself be an entry, since the releases wait
    // until all comparing is done.
    auto keep = std::stable_partition(items_.begin(), items_.end(), [value](Object* o) { return !o->isEqual(value); });
    removed.assign(keep, items_.end());
    items_.erase(keep, items_.end());
    for (Object* o : removed) o->release();
    return removed.size();
}

void List::removeAt(std::size_t index)
{
    if (index >= items_.size()) return;
    Object* o = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    o->release();
}

void List::popBack()
{
    if (!items_.empty()) removeAt(items_.size() - 1);
}

void List::clear()
{
    std::vector<Object*> old;
    old.swap(items_);
    for (Object* o : old) o->release();
}

std::size_t List::indexOf(const Object* object) const
{
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? npos : static_cast<std::size_t>(it - items_.begin());
}

void List::replace(std::size_t index, Object* object)
{
    if (index >= items_.size() || !object) return;
    // Retained before the old entry is released, so replacing an object with itself cannot drop
    // its last reference.
    object->retain();
    Object* old = items_[index];
    items_[index] = object;
    old->release();
}

void List::moveToFront(std::size_t index)
{
    if (index >= items_.size()) return;
    // Only the entries before index shift, each by one place: index 2 in A B C D gives C A B D.
    std::rotate(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(index),
                items_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

void List::reverse()
{
    std::reverse(items_.begin(), items_.end());
}

void List::swap(std::size_t i, std::size_t j)
{
    if (i < items_.size() && j < items_.size()) std::swap(items_[i], items_[j]);
}

List* List::snapshot() const
{
    List* copy = create(items_.size());
    for (Object* o : items_) copy->push(o);
    return copy;
}

void List::sort(const std::function<bool(Object*, Object*)>& less)
{
    // Stable: equal entries keep their order, and a comparator that is not a
    // strict ordering cannot make the sort run outside the list.
    std::stable_sort(items_.begin(), items_.end(), less);
}

void List::append(const List* other)
{
    if (!other) return;
    for (Object* o : other->items_) push(o);
}

}  // namespace eng
