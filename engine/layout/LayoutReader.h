#pragma once
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Node.h"

namespace eng {

class LoaderLibrary;

/// Builds node trees from layout documents (LAYOUT_FORMAT.md): finds the
/// file through the search paths, checks it and every sub-file it names
/// (syntax, schema, registered classes) before making any node, then makes
/// the nodes through the loader library, applies their properties, binds
/// members and selectors to the document root or the owner, calls the
/// node-loaded callbacks (children before parents, the root last), attaches
/// the timelines and plays the one marked to play at load. A plain value:
/// a new reader per read is the usual use. Main thread only.
class LayoutReader {
public:
    explicit LayoutReader(LoaderLibrary& library);
    /// On the shared library.
    LayoutReader();

    /// The root of the layout `name` (".ccbi" is added when missing),
    /// autoreleased; null, with one log line, when the file or a sub-file
    /// is missing, is not valid JSON, fails the schema, names a class the
    /// library lacks, or a loader makes no node. `owner` receives the
    /// owner-bound members and selectors (may be null). Percent and corner
    /// positions of the root are measured in `parentSize` (default: the
    /// window size).
    Node* read(const std::string& name, Object* owner = nullptr, std::optional<Size> parentSize = std::nullopt);

    /// read() with the root cast to T; null (logged) when the root is of
    /// another class.
    template <class T>
    T* readAs(const std::string& name, Object* owner = nullptr, std::optional<Size> parentSize = std::nullopt)
    {
        Node* root = read(name, owner, parentSize);
        if (root == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(root);
        if (typed == nullptr) logWrongRoot(name, typeName(typeid(*root)), typeName(typeid(T)));
        return typed;
    }

    /// The owner of the read under way (null outside read()).
    Object* owner() const { return owner_; }
    /// For loaders of classes made from a property (a bitmap-font label's
    /// font, a particle file): the text property `name` of the node whose
    /// createCCNode is running; empty when it has none.
    std::string creationText(const std::string& name) const;
    LoaderLibrary& library() const { return library_; }

    /// `name` with ".ccbi" appended unless it already ends so.
    static std::string fileNameOf(const std::string& name);

private:
    static void logWrongRoot(const std::string& name, const std::string& actual, const std::string& wanted);

    friend class LayoutBuild;

    LoaderLibrary& library_;
    Object* owner_ = nullptr;
    // The document properties of the node being made, during createCCNode.
    const void* creating_ = nullptr;
};

}  // namespace eng
