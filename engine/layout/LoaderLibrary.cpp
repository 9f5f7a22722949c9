/*
 * Keeps loaders in a vector in first-added order, with a map from class name to vector position
 * for lookup. add() and remove() must keep the two in step, because find() uses the stored
 * position without a bounds check.
 */
#include "engine/layout/LoaderLibrary.h"

#include "engine/layout/BuiltinLoaders.h"

namespace eng {

LoaderLibrary& LoaderLibrary::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static LoaderLibrary* const library = new LoaderLibrary();
    return *library;
}

LoaderLibrary::LoaderLibrary()
{
    addBuiltinLoaders(*this);
}

void LoaderLibrary::add(const std::string& className, NodeLoader* loader)
{
    if (loader == nullptr) return;
    auto it = index_.find(className);
    if (it != index_.end()) {
        entries_[it->second].loader = loader;
        return;
    }
    index_.emplace(className, entries_.size());
    entries_.push_back(Entry{className, loader});
}

void LoaderLibrary::remove(const std::string& className)
{
    auto it = index_.find(className);
    if (it == index_.end()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Erasing shifts the later entries down, so their stored positions go stale: removing A from
    // A, B, C moves B from 1 to 0. The whole map is rebuilt.
    index_.clear();
    for (std::size_t k = 0; k < entries_.size(); ++k) index_.emplace(entries_[k].name, k);
}

NodeLoader* LoaderLibrary::find(const std::string& className) const
{
    auto it = index_.find(className);
    return it == index_.end() ? nullptr : entries_[it->second].loader.get();
}

std::vector<std::string> LoaderLibrary::names() const
{
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

}  // namespace eng
