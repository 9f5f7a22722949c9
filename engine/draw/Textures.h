#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Texture.h"

namespace eng {

/// The texture cache: pictures by the full path their name resolves to
/// through the search paths, each read once. Process-wide; it retains what
/// it holds. Main thread only.
class Textures {
public:
    static Textures& shared();

    /// The texture of the picture `file` (a name looked up through the
    /// search paths, or an absolute path), loaded at the view's content
    /// scale on first use. Null, with one log line, when the name resolves
    /// to no file or the file is no readable PNG.
    Texture* load(const std::string& file);
    /// The cached texture of `file`, or null; never loads.
    Texture* cached(const std::string& file) const;
    std::size_t size() const { return byKey_.size(); }
    /// Cache keys (full paths) in order.
    std::vector<std::string> keys() const;

    /// Drops the textures that only the cache still holds.
    void dropUnused();
    /// Drops the texture of `file` (by name or full path).
    void drop(const std::string& file);
    void dropAll();
    /// Re-reads every cached picture (the GL context was re-created).
    void reloadAll();

private:
    Textures() = default;
    std::map<std::string, Ref<Texture>> byKey_;
};

}  // namespace eng
