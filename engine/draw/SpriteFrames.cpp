/*
 * Loads sprite sheets and keeps their frames by name for sprites to look up. readSheet() resolves
 * the plist path, picks and loads the picture, turns each row from pixels into points and hands
 * the frame to add(). Two tables work together: frames_ holds a reference to each frame, and
 * sheets_ lists the names each loaded sheet supplied, which lets a sheet be skipped when already
 * loaded or removed as a whole.
 */
#include "engine/draw/SpriteFrames.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Map.h"
#include "engine/core/TextUtil.h"
#include "engine/draw/Textures.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Files.h"
#include "engine/files/Plist.h"
#include "engine/scene/SceneRunner.h"

namespace eng {

namespace {

// The numbers of a sheet's geometry text ("{{1,2},{3,4}}", "{5,6}") in
// order; nullopt unless there are exactly `count` of them and nothing else
// but braces, commas and blanks.
std::optional<std::vector<float>> numbersIn(const std::string& text, std::size_t count)
{
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p != '\0') {
        // Separators are skipped without checking their nesting, so "{{1,2},{3,4}}" simply yields
        // 1, 2, 3, 4.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        double v = std::strtod(p, &end);
        // When strtod consumes nothing, the text holds something other than a number, and going on
        // would loop forever. strtod also accepts "inf" and "nan", which are no use as geometry.
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(static_cast<float>(v));
        p = end;
    }
    // An empty text yields no numbers and so fails here for rectangles and points alike.
    if (out.size() != count) return std::nullopt;
    return out;
}

std::optional<Rect> rectIn(const Map& row, const char* key)
{
    auto n = numbersIn(row.text(key), 4);
    if (!n) return std::nullopt;
    return Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]);
}

std::optional<Point> pointIn(const Map& row, const char* key)
{
    auto n = numbersIn(row.text(key), 2);
    if (!n) return std::nullopt;
    return Point((*n)[0], (*n)[1]);
}

float numberIn(const Map& row, const char* key)
{
    return static_cast<float>(text::toDouble(row.text(key)));
}

// One frame row in pixels, whichever of the sheet formats wrote it.
struct PixelFrame {
    Rect rect;
    Point offset;
    Size original;
    bool rotated = false;
};

// The keys of a row written with a frame rectangle (formats 1 to 3).
struct RectKeys {
    const char* rect;
    const char* offset;
    const char* sourceSize;
    const char* rotated;
};
constexpr RectKeys kFrameKeys{"frame", "offset", "sourceSize", "rotated"};                             // formats 1, 2
constexpr RectKeys kTextureKeys{"textureRect", "spriteOffset", "spriteSourceSize", "textureRotated"};  // format 3

std::optional<PixelFrame> readRectRow(const Map& row, const RectKeys& keys)
{
    auto rect = rectIn(row, keys.rect);
    if (!rect) return std::nullopt;
    PixelFrame f;
    f.rect = *rect;
    // Only the rectangle is required: a missing or malformed offset becomes zero, and a missing
    // source size becomes the rectangle's own size.
    f.offset = pointIn(row, keys.offset).value_or(Point());
    auto source = pointIn(row, keys.sourceSize);
    f.original = source ? Size(source->x, source->y) : rect->size;
    f.rotated = row.text(keys.rotated) == "1";
    return f;
}

std::optional<PixelFrame> readRow(const Map& row)
{
    PixelFrame f;
    // A row that has both rectangle keys is read with the keys of formats 1 and 2.
    if (row.has(kFrameKeys.rect) || row.has(kTextureKeys.rect)) {
        auto read = readRectRow(row, row.has(kFrameKeys.rect) ? kFrameKeys : kTextureKeys);
        if (!read) return std::nullopt;
        f = *read;
    } else if (row.has("x")) {  // format 0
        f.rect = Rect(numberIn(row, "x"), numberIn(row, "y"), numberIn(row, "width"), numberIn(row, "height"));
        f.offset = Point(numberIn(row, "offsetX"), numberIn(row, "offsetY"));
        f.original = Size(std::fabs(numberIn(row, "originalWidth")), std::fabs(numberIn(row, "originalHeight")));
        // One zero side is enough to replace both: 0 x 20 with a 30 x 40 rectangle becomes 30 x
        // 40.
        if (f.original.width == 0 || f.original.height == 0) f.original = f.rect.size;
    } else {
        return std::nullopt;
    }
    // Checked here so that it covers all the formats.
    if (f.rect.size.width < 0 || f.rect.size.height < 0) return std::nullopt;
    return f;
}

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string withPngExtension(const std::string& plist)
{
    std::size_t dot = plist.rfind('.');
    std::size_t slash = plist.rfind('/');
    // A dot before the last slash belongs to a folder: "ui.v2/sheet" becomes "ui.v2/sheet.png",
    // while "ui/sheet.plist" becomes "ui/sheet.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plist + ".png";
    return plist.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrames& SpriteFrames::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static SpriteFrames* const cache = new SpriteFrames();
    return *cache;
}

bool SpriteFrames::addSheet(const std::string& plist)
{
    return readSheet(plist, nullptr);
}

bool SpriteFrames::addSheet(const std::string& plist, const std::string& textureFile)
{
    return readSheet(plist, &textureFile);
}

bool SpriteFrames::hasSheet(const std::string& plist) const
{
    return sheets_.count(Files::shared().resolve(plist)) != 0;
}

bool SpriteFrames::readSheet(const std::string& plist, const std::string* textureFile)
{
    std::string path = Files::shared().resolve(plist);
    // A sheet already loaded counts as success and is not read again, even if the caller now names
    // another picture. Using the resolved path lets different spellings of one file share an
    // entry.
    if (sheets_.count(path) != 0) return true;
    Map* sheet = plist::readMap(plist);
    if (sheet == nullptr) {
        log("SpriteFrames: cannot read the sheet %s", plist.c_str());
        return false;
    }
    const Map* rows = sheet->get<Map>("frames");
    if (rows == nullptr) {
        log("SpriteFrames: the sheet %s has no frames", plist.c_str());
        return false;
    }

    std::string picture;
    // The caller's picture comes first, then the one named in the metadata, then the plist's own
    // name with a .png ending.
    if (textureFile != nullptr) {
        picture = *textureFile;
    } else if (const Map* meta = sheet->get<Map>("metadata");
               meta != nullptr && !meta->text("textureFileName").empty()) {
        picture = meta->text("textureFileName");
    } else {
        picture = withPngExtension(plist);
    }
    Texture* texture = nullptr;
    std::string beside = fs::join(folderOf(path), picture);
    // A relative picture is first looked for beside the sheet: "ui.png" for "sheets/ui.plist" is
    // tried as "sheets/ui.png". Otherwise the name goes through the normal file lookup, which also
    // serves names derived from the plist, as those already contain its folder.
    if (!picture.empty() && picture.front() != '/' && !folderOf(path).empty() && fs::isFile(beside)) {
        texture = Textures::shared().load(beside);
    } else if (Files::shared().exists(picture)) {
        texture = Textures::shared().load(picture);
    }
    // A missing picture is logged but does not end the load; the rows are still read, using the
    // view's scale.
    if (texture == nullptr) log("SpriteFrames: the sheet %s has no picture %s", plist.c_str(), picture.c_str());
    float scale = texture != nullptr ? texture->contentScale() : SceneRunner::shared().view().contentScale();
    if (scale <= 0) scale = 1;

    // Creating the entry before the loop marks the sheet as loaded even if rows turn out bad. The
    // failures above return earlier, so those sheets can be tried again.
    std::vector<std::string>& names = sheets_[path];
    for (const Map::Entry& entry : *rows) {
        const auto* row = dynamic_cast<const Map*>(entry.value);
        std::optional<PixelFrame> f = row != nullptr ? readRow(*row) : std::nullopt;
        if (!f) {
            log("SpriteFrames: bad frame %s in %s", entry.key.name.c_str(), plist.c_str());
            continue;
        }
        // Pixels become points: at scale 2, a 64 x 32 rectangle at (10, 20) becomes 32 x 16 at (5,
        // 10).
        Rect rect(f->rect.origin * (1 / scale), Size(f->rect.size.width / scale, f->rect.size.height / scale));
        Frame* frame = Frame::fromTexture(texture, rect, f->rotated, f->offset * (1 / scale),
                                          Size(f->original.width / scale, f->original.height / scale));
        if (frame == nullptr) continue;
        add(frame, entry.key.name);
        names.push_back(entry.key.name);
    }
    return true;
}

Frame* SpriteFrames::find(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrames::add(Frame* frame, const std::string& name)
{
    if (frame == nullptr) return;
    frame->setName(name);
    // A frame already stored under this name is replaced; sprites showing the old one keep it
    // through their own reference.
    frames_[name] = frame;
}

void SpriteFrames::remove(const std::string& name)
{
    // The sheet's name list is left alone, so addSheet() will not bring the frame back until
    // removeSheet(), dropUnused() or clear() has forgotten the sheet.
    frames_.erase(name);
}

void SpriteFrames::removeSheet(const std::string& plist)
{
    auto it = sheets_.find(Files::shared().resolve(plist));
    if (it == sheets_.end()) return;
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrames::dropUnused()
{
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache holds the last reference, so no sprite shows the frame.
        if (it->second->useCount() == 1) {
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto sheet = sheets_.begin(); sheet != sheets_.end();) {
        bool lost = false;
        for (const std::string& name : sheet->second) {
            if (frames_.count(name) == 0) lost = true;
        }
        // A sheet that lost even one frame is forgotten, so the next addSheet() reads it again and
        // restores the whole set. Its surviving frames stay available meanwhile.
        sheet = lost ? sheets_.erase(sheet) : std::next(sheet);
    }
}

void SpriteFrames::clear()
{
    frames_.clear();
    // Both tables are emptied together; a sheet left listed here would be skipped by readSheet()
    // with its frames gone.
    sheets_.clear();
}

std::vector<std::string> SpriteFrames::names() const
{
    std::vector<std::string> out;
    for (const auto& entry : frames_) out.push_back(entry.first);
    return out;
}

}  // namespace eng
