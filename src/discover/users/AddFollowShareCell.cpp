/*
 * Builds a settings-like row whose views are created once, placed from the row's current size and
 * refilled from a dictionary. The fill and line setters return the cell, so a table's source can
 * chain them.
 */
#include "discover/users/AddFollowShareCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

AddFollowShareCell::AddFollowShareCell() : ui::View(theme::white)
{
    m_leftImageView = add<ui::ImageView>(ui::Rect{});
    m_leftImageView->setBackgroundColor(theme::background);
    // Half of the 35 side set in layoutSubviews, which makes the icon a circle; change both
    // together.
    m_leftImageView->setCornerRadius(17.5, true);
    m_titleLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), theme::darkText);
    m_detailTitleLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::lightText,
                                        Qt::AlignRight | Qt::AlignVCenter);
    m_rightImageView = add<ui::ImageView>(ui::Rect{}, "detailArrow_11_18");
    m_line = add<ui::View>(ui::Rect{}, theme::line);
}

void AddFollowShareCell::layoutSubviews()
{
    m_leftImageView->setFrame({15, 7.5, 35, 35});
    m_titleLabel->setFrame({m_leftImageView->right() + 15, 0, 140, height()});
    // On a row 375 wide the detail text spans 265 to 345 and the arrow 354 to 360, which leaves 9
    // between them.
    m_detailTitleLabel->setFrame({width() - 30 - 80, 0, 80, height()});
    m_rightImageView->setFrame({width() - 15 - 6, (height() - 10) / 2, 6, 10});
    m_line->setFrame({m_titleLabel->left(), height() - 0.5, width() - m_titleLabel->left(), 0.5});
}

AddFollowShareCell *AddFollowShareCell::fillViewsWithDic(const Value &row)
{
    m_leftImageView->setImage(row["picName"].text());
    m_titleLabel->setText(row["title"].text());
    m_detailTitleLabel->setText(row["detailTitle"].text());
    return this;
}

AddFollowShareCell *AddFollowShareCell::setLineHidden(bool hidden)
{
    m_line->setHidden(hidden);
    return this;
}
