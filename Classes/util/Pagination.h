#pragma once
#include "engine/scene/Node.h"

/// A row of page dots centred on the window's width, the current one lit
/// and the others dimmed. Reference-counted; owned by its screen.
class Pagination : public eng::Node {
public:
    static constexpr const char* kDotFrame = "pageDot.png";
    /// Distance between the centres of two dots.
    static constexpr float kDotSpacing = 20;
    static constexpr std::uint8_t kDimOpacity = 100;

    static Pagination* create(int pageCount) { return eng::make<Pagination>(pageCount); }
    bool init(int pageCount) { return initWithPageCount(pageCount); }
    /// `pageCount` dots with the first lit.
    bool initWithPageCount(int pageCount);
    /// Lights dot `page` (from 0) and draws the row anew.
    void updata(int page);

    /// The number of dots.
    virtual int getPageCount() const { return pageCount_; }
    virtual void setPageCount(int value) { pageCount_ = value; }
    /// The lit dot, from 0.
    virtual int getCurPage() const { return curPage_; }
    virtual void setCurPage(int value) { curPage_ = value; }

private:
    int pageCount_ = 0;
    int curPage_ = 0;
};
