#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/layout/NodeLoader.h"

namespace eng {

/// Class name → loader: what layout documents' class names are made with.
/// A library starts with the loaders of the engine's own classes (Node,
/// Layer, ColorLayer, ...; LAYOUT_FORMAT.md lists them); the game adds its
/// custom classes. Names keep the order they were first added in. Retains
/// its loaders. shared() is the process-wide library and lives for the
/// process; tests may make their own. Main thread only.
class LoaderLibrary {
public:
    static LoaderLibrary& shared();

    LoaderLibrary();
    LoaderLibrary(const LoaderLibrary&) = delete;
    LoaderLibrary& operator=(const LoaderLibrary&) = delete;

    /// Registers `loader` under `className`; a name added again gets the new
    /// loader and keeps its place. A null loader is ignored.
    void add(const std::string& className, NodeLoader* loader);
    void remove(const std::string& className);
    /// The loader of `className`, or null.
    NodeLoader* find(const std::string& className) const;
    /// Every registered name, in the order first added.
    std::vector<std::string> names() const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        Ref<NodeLoader> loader;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace eng
