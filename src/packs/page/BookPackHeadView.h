// The head of the book pack page: the cover, the co-readers with a few avatars, the lead reader's abstract,
// and a row that names the plan's activity on the pack and opens it.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class BookPackHeadView : public ui::View
{
public:
    BookPackHeadView();

    // 220 with an activity, 170 without.
    static double heightFor(const BookBagModel &pack);
    // The icon title, icon image and sentence of an activity's row, by its type.
    struct ActivityLook {
        QString title;
        QString image;
        QString sentence;
    };
    static ActivityLook activityLook(const QString &type);

    void setBagModel(const BookBagModel &pack);

    ui::Label *countLabel() const { return m_count; }
    int avatarCount() const;
    ui::Button *noticeIcon() const { return m_noticeIcon; }
    ui::Label *noticeLabel() const { return m_noticeLab; }

    void noticeAction();

private:
    BookBagModel m_pack;
    ui::ImageView *m_cover;
    ui::Label *m_count;
    ui::Label *m_abs;
    ui::Label *m_tag;
    ui::Button *m_noticeIcon;
    ui::View *m_divider;
    ui::Label *m_noticeLab;
    ui::Button *m_noticeArea;
    ui::View *m_strip;
    QList<ui::View *> m_avatars;
};
