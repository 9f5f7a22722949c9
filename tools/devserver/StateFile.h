#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "World.h"

namespace devserver {

/// The small JSON file in which accounts and roles survive a restart. Each
/// save replaces the whole file atomically (a crash leaves the old or the
/// new file, never a torn one). Plain value.
class StateFile {
public:
    explicit StateFile(std::string path) : path_(std::move(path)) {}

    /// The saved world; an empty one when the file does not exist. Nothing
    /// (and one log line saying why) when the file cannot be read or is not
    /// a state file: the server then refuses to start rather than overwrite
    /// what it cannot read.
    [[nodiscard]] std::optional<World> load() const;
    /// Writes the world, creating the file's folder when missing; false
    /// (and one log line) when it cannot.
    [[nodiscard]] bool save(const World& world) const;

    /// The JSON text of a world, and back (for load and save).
    static std::string encode(const World& world);
    static std::optional<World> decode(std::string_view text, std::string* error);

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace devserver
