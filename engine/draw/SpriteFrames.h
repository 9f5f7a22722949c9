#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/draw/Frame.h"

namespace eng {

/// The sprite-frame cache: frames by name, filled from sprite-sheet
/// property lists ("frames": name → rectangle, offset, rotation, source
/// size; "metadata": the sheet's picture). Rectangles in the sheet are in
/// pixels and become points at the picture's content scale. Process-wide;
/// it retains its frames. Main thread only.
class SpriteFrames {
public:
    static SpriteFrames& shared();

    /// Adds every frame of the sheet `plist` (found through the search
    /// paths), replacing frames of the same name. The picture is the
    /// metadata's "textureFileName" (else the plist's name with ".png"),
    /// looked up beside the plist first, then through the search paths; a
    /// missing picture is logged and the frames are kept without a texture.
    /// A sheet already added is not read again. False, logged, when the
    /// plist is missing, malformed or has no "frames" dictionary.
    bool addSheet(const std::string& plist);
    /// The same with the picture named by the caller.
    bool addSheet(const std::string& plist, const std::string& textureFile);
    bool hasSheet(const std::string& plist) const;

    /// The frame named `name`, or null.
    Frame* find(const std::string& name) const;
    /// Adds or replaces a frame under `name` (the frame takes the name).
    void add(Frame* frame, const std::string& name);
    void remove(const std::string& name);
    /// Removes the frames the sheet added and forgets the sheet.
    void removeSheet(const std::string& plist);
    /// Removes the frames only the cache still holds; sheets that lost a
    /// frame are read again by the next addSheet.
    void dropUnused();
    void clear();

    std::size_t size() const { return frames_.size(); }
    /// Frame names, sorted.
    std::vector<std::string> names() const;

private:
    SpriteFrames() = default;
    bool readSheet(const std::string& plist, const std::string* textureFile);

    std::map<std::string, Ref<Frame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;
};

}  // namespace eng
