#pragma once
#include <string>
#include <vector>

namespace eng {
class Text;
}

/// Where the patch folder is, which copy of a table or text file to read,
/// and the unpacking of the config archive. Static helpers; the path helpers
/// may run on any thread, the unpacking on the main thread.
class MyFileUtils {
public:
    /// The writable folder's "torvPatch" (no trailing separator).
    static std::string getPatchPath();
    /// Creates the patch folder, owner-only, unless it exists.
    static void createDownloadedDir();
    /// The patch folder's path of `name`, whether or not the file exists.
    static std::string wrapFullpath4Patch(const std::string& name);
    /// The patch folder's copy of `name` when it exists, else `name` itself,
    /// to be found through the search paths.
    static std::string wrapPlistFullpathThreadSafe(const std::string& name);
    /// The patch folder's "confDataPatch/<name>" when it exists, else the
    /// writable folder followed by `name` (where the archive was unpacked).
    static std::string wrapConfFullpathThreadSafe(const std::string& name);
    /// The same as an autoreleased text. Main thread.
    static eng::Text* wrapConfFullpath(const std::string& name);
    /// Copies the archive into the writable folder, unpacks its file entries
    /// there under their own names (folder entries skipped) and deletes the
    /// copy again, whatever happened. An archive with an unsafe name or over
    /// the zip limits unpacks nothing. Returns the full paths unpacked, in
    /// archive order; when an entry fails to unpack, the paths before it.
    static std::vector<std::string> uncompressZipfile(const std::string& archivePath);
    /// Deletes the patch folder's "confDataPatch" folder and its contents.
    static void removeConfDataPatch();

    /// The same helpers for the writable folder's "torvBasePatch".
    static std::string getPatchBasePath();
    static void createDownloadedBaseDir();
    static void removeConfDataBasePatch();
};
