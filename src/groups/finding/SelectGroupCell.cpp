/*
 * Fills one list row from a group record and places its parts by hand. The constructor creates the
 * child views with empty frames, except for the cover, and setModel fills them and lays them out
 * at once. The layout runs from the cover rightwards for the texts and from the right edge
 * leftwards for the two counts.
 */
#include "groups/finding/SelectGroupCell.h"

#include "foundation/text/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

SelectGroupCell::SelectGroupCell() : ui::View(theme::white)
{
    m_coverView = add<ui::ImageView>({14, 15, 40, 40});
    m_coverView->setBackgroundColor(theme::background);
    m_coverView->setCornerRadius(20, true);
    m_titleLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::darkText);
    m_memberLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(11), theme::greyText,
                                 Qt::AlignRight | Qt::AlignVCenter);
    m_sepcLine = add<ui::View>(ui::Rect{}, theme::line);
    m_dynamicLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(11), theme::greyText);
    m_introLab = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), theme::lightText);
    m_bottomLine = add<ui::View>(ui::Rect{}, theme::line);
}

SelectGroupCell *SelectGroupCell::setModel(const GroupModel &model)
{
    m_model = model;
    m_coverView->setImageUrl(model.group_img, "session_head-protrait");
    m_titleLab->setText(model.group_name);
    m_memberLab->setText(formatText("成员 %@", model.join_nums));
    m_dynamicLab->setText(formatText("今日动态 %@", model.note_num));
    m_introLab->setText(model.group_desc);
    // The widths of the counts depend on the texts just set, so the frames are worked out again
    // here.
    layoutSubviews();
    return this;
}

// The two counts end flush with the introduction, however long they are.
void SelectGroupCell::layoutSubviews()
{
    // 78 is the cover's left margin 14, its width 40, the gap 10 and a right margin 14. On a
    // 375-point row the introduction is 297 wide and runs from 64 to 361.
    const double w = width() - 78;
    const double left = m_coverView->right() + 10;
    m_titleLab->setFrame({left, 15, w - 120, 20});
    m_introLab->setFrame({left, m_titleLab->bottom() + 5, w, 15});
    // Order matters from here: the member count and the separator are placed from this label's
    // left edge. With the introduction ending at 361 and a width of 60, it starts at 301 and the
    // member count ends at 291.
    const double dynamicWidth = m_dynamicLab->sizeThatFits().width();
    m_dynamicLab->setFrame({m_introLab->right() - dynamicWidth, 15, dynamicWidth, 15});
    const double memberWidth = m_memberLab->sizeThatFits().width();
    m_memberLab->setFrame({m_dynamicLab->left() - 10 - memberWidth, 15, memberWidth, 15});
    m_sepcLine->setFrame({m_dynamicLab->left() - 5 - 0.5, 17.5, 0.5, 10});
    m_bottomLine->setFrame({14, rowHeight - 0.5, width() - 28, 0.5});
}
