#pragma once
#include <string>
#include <vector>

namespace eng {

/// What a renderer does when its GL context is made again, kept as a
/// record headless: the state cache is invalidated, the default shader
/// programs are reloaded, the primitive drawing helpers are set up again
/// and the runner's GL defaults are reset (textures reload through
/// Textures::reloadAll). Each step is recorded by name, in order, so a test
/// can read what a context loss did. Process-wide singleton; main thread.
class GlContext {
public:
    static GlContext& shared();

    void invalidateStateCache();
    /// Relinks the standard program every drawable uses.
    void reloadDefaultShaders();
    void initPrimitives();
    void resetDefaults();

    /// The steps done since the last reset, by name.
    const std::vector<std::string>& steps() const { return steps_; }
    /// Tests only: forgets the steps.
    void reset() { steps_.clear(); }

private:
    std::vector<std::string> steps_;
};

}  // namespace eng
