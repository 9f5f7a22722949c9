#pragma once
#include <string>

#include "engine/ui/SpriteItem.h"

namespace eng {

/// A menu item made from picture files: the normal, selected and (optional)
/// disabled pictures, looked up through the search paths. Reference-counted;
/// owned by its menu.
class PictureItem : public SpriteItem {
public:
    /// An item without pictures yet (the layout reader sets frames).
    static PictureItem* create() { return make<PictureItem>(); }
    /// Null (logged) when the normal picture does not load; a selected or
    /// disabled picture that does not load is left out (logged).
    static PictureItem* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile = std::string())
    {
        return make<PictureItem>(normalFile, selectedFile, disabledFile);
    }
    template <class T>
    static PictureItem* create(const std::string& normalFile, const std::string& selectedFile, T* target,
                               void (T::*selector)(Object*))
    {
        return withHandler(create(normalFile, selectedFile), target, selector);
    }
    template <class T>
    static PictureItem* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, T* target, void (T::*selector)(Object*))
    {
        return withHandler(create(normalFile, selectedFile, disabledFile), target, selector);
    }
    bool init();
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile);

    /// Show another picture file in that state; false (logged, unchanged)
    /// when it does not load.
    bool setNormalImage(const std::string& file);
    bool setSelectedImage(const std::string& file);
    bool setDisabledImage(const std::string& file);
};

}  // namespace eng
