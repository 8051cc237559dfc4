// A row of the add-follow screen: an icon, a title, a detail text and an arrow.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class AddFollowShareCell : public ui::View
{
public:
    AddFollowShareCell();

    // "picName" (a picture of the app), "title" and "detailTitle".
    AddFollowShareCell *fillViewsWithDic(const Value &row);
    AddFollowShareCell *setLineHidden(bool hidden);

    ui::ImageView *leftImageView() const { return m_leftImageView; }
    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Label *detailTitleLabel() const { return m_detailTitleLabel; }
    ui::View *bottomLine() const { return m_line; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_leftImageView;
    ui::Label *m_titleLabel;
    ui::Label *m_detailTitleLabel;
    ui::ImageView *m_rightImageView;
    ui::View *m_line;
};
