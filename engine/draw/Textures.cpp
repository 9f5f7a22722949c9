/*
 * Maps resolved paths to textures, so names that lead to the same file share one object. A miss in
 * load reads the PNG header, creates the texture and stores it; failures are not stored, so a
 * later call tries again.
 */
#include "engine/draw/Textures.h"

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

Textures& Textures::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Textures* const cache = new Textures();
    return *cache;
}

Texture* Textures::load(const std::string& file)
{
    if (file.empty()) {
        log("Textures: no picture name given");
        return nullptr;
    }
    Files& files = Files::shared();
    if (!files.exists(file)) {
        log("Textures: cannot find the picture %s", file.c_str());
        return nullptr;
    }
    std::string key = files.resolve(file);
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second.get();
    std::optional<PixelSize> size = Texture::readSize(key);
    if (!size) {
        log("Textures: %s is no readable PNG", key.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(key, *size, SceneRunner::shared().view().contentScale());
    if (texture == nullptr) return nullptr;
    // Without this mark reload would return at once and reloadAll would never re-read the picture.
    texture->setFromFile(true);
    // The map's reference keeps the texture alive; the caller gets a plain pointer and must retain
    // it to outlast a drop.
    byKey_.emplace(key, texture);
    return texture;
}

Texture* Textures::cached(const std::string& file) const
{
    auto it = byKey_.find(Files::shared().resolve(file));
    return it == byKey_.end() ? nullptr : it->second.get();
}

std::vector<std::string> Textures::keys() const
{
    std::vector<std::string> out;
    for (const auto& entry : byKey_) out.push_back(entry.first);
    return out;
}

void Textures::dropUnused()
{
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->useCount() == 1) {
            it = byKey_.erase(it);
        } else {
            ++it;
        }
    }
}

void Textures::drop(const std::string& file)
{
    // The name is tried as a key first, and resolved only when nothing was erased.
    if (byKey_.erase(file) == 0) byKey_.erase(Files::shared().resolve(file));
}

void Textures::dropAll()
{
    byKey_.clear();
}

void Textures::reloadAll()
{
    // A texture that fails to reload keeps its old size, and the loop goes on to the next.
    for (auto& entry : byKey_) (void)entry.second->reload();
}

}  // namespace eng
