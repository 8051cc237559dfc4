// The bar above one screen of a stack: a title or a title view between a left and a right item.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Label;

// 64 points high. Items keep their own size; they sit 16 points in from the edges, centred in the
// lower 44 points, and the setters replace what was there.
class NavigationBar : public View
{
public:
    NavigationBar();

    void setTitle(const QString &title);
    Label *titleLabel() const { return m_title; }

    View *leftItem() const { return m_left; }
    View *rightItem() const { return m_right; }
    View *titleView() const { return m_titleView; }

    template <class T>
    T *setLeftItem(std::unique_ptr<T> item)
    {
        return static_cast<T *>(replace(m_left, std::move(item)));
    }
    template <class T>
    T *setRightItem(std::unique_ptr<T> item)
    {
        return static_cast<T *>(replace(m_right, std::move(item)));
    }
    template <class T>
    T *setTitleView(std::unique_ptr<T> view)
    {
        return static_cast<T *>(replace(m_titleView, std::move(view)));
    }

    void setHairlineHidden(bool hidden);
    // Places the items again after one has changed its size.
    void layoutSubviews() override;

private:
    View *replace(View *&slot, std::unique_ptr<View> item);

    Label *m_title;
    View *m_hairline;
    View *m_left = nullptr;
    View *m_right = nullptr;
    View *m_titleView = nullptr;
};

} // namespace ui
