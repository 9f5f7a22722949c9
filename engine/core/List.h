#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

/// Ordered list of objects; retains what it holds. Reference-counted.
/// Walk a snapshot() when the walk may run callbacks that change the list.
class List : public Object {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static List* create() { return make<List>(); }
    static List* create(std::size_t capacity);
    bool init() { return true; }
    ~List() override;

    void push(Object* object);
    /// Inserts before index (index == size() appends).
    void insert(std::size_t index, Object* object);
    /// Removes the first entry that is this very object; false when absent.
    bool removeFirst(Object* object);
    /// Removes every entry equal by value (Object::isEqual).
    std::size_t removeEqual(const Object* value);
    void removeAt(std::size_t index);
    void popBack();
    void clear();

    /// Entry at index, or null when out of range.
    Object* at(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    template <class T>
    T* at(std::size_t index) const
    {
        return dynamic_cast<T*>(at(index));
    }
    Object* back() const { return items_.empty() ? nullptr : items_.back(); }
    Object* front() const { return items_.empty() ? nullptr : items_.front(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::size_t indexOf(const Object* object) const;
    bool contains(const Object* object) const { return indexOf(object) != npos; }
    /// Replaces the entry at index.
    void replace(std::size_t index, Object* object);
    void moveToFront(std::size_t index);
    void reverse();
    void swap(std::size_t i, std::size_t j);
    /// A new list with the same entries (they are retained again).
    List* snapshot() const;
    /// Sorts in place; `less(a, b)` true when a goes before b.
    void sort(const std::function<bool(Object*, Object*)>& less);
    void append(const List* other);

    const std::vector<Object*>& items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Object*> items_;
};

}  // namespace eng
