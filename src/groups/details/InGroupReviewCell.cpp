/*
 * Shows one request and reports a tap on its button, with the stored applicant, to
 * statusChangeBlock. The button's selected state stands for a request that still waits, its normal
 * state for one already let in. The cell doesn't change the status itself: the button turns only
 * when setApplicantsDic is called again with the new one.
 */
#include "groups/details/InGroupReviewCell.h"

#include "foundation/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

InGroupReviewCell::InGroupReviewCell() : ui::View(theme::white)
{
    m_avatar = add<ui::ImageView>({15, 15, 50, 50});
    m_avatar->setBackgroundColor(theme::background);
    m_avatar->setCornerRadius(25, true);
    m_name = add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::darkText);
    m_reason = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), theme::greyText);
    m_reason->setNumberOfLines(2);
    m_agree = add<ui::Button>(ui::Rect{}, "已通过", ui::font(14), theme::lightText);
    m_agree->setTitle("接受", ui::Button::Selected);
    m_agree->setTitleColor(theme::green, ui::Button::Selected);
    m_agree->setCornerRadius(3);
    // Only a waiting request passes its tap on; the approved look does nothing.
    m_agree->onTap({this, [this](QPointF) {
                        if (m_agree->isSelected())
                            statusChangeBlock(m_applicant);
                    }});
    m_line = add<ui::View>(ui::Rect{}, theme::line);
}

InGroupReviewCell *InGroupReviewCell::setApplicantsDic(const Value &applicant)
{
    m_applicant = applicant;
    m_avatar->setImageUrl(applicant["user_data"]["avatar"].text());
    m_name->setText(applicant["user_data"]["name"].text());
    m_reason->setText(formatText("申请理由：%@", applicant["apply_content"].text()));
    const QString status = applicant["status"].text();
    if (status == "1") {
        m_agree->setSelected(false);
        m_agree->setBorder(0, theme::clear);
    } else if (status == "0") {
        m_agree->setSelected(true);
        m_agree->setBorder(0.5, theme::lightText);
    }
    layoutSubviews();
    return this;
}

void InGroupReviewCell::setBottomLineHidden(bool hidden)
{
    m_line->setHidden(hidden);
}

void InGroupReviewCell::layoutSubviews()
{
    const double w = width();
    // The avatar ends at 65 and the name starts at 75; in a cell 375 wide it is 220 wide and ends
    // at 295, five points before the button at 300.
    m_name->setFrame({m_avatar->right() + 10, 13, w - 80 - m_avatar->right() - 10, 34});
    // The frame starts 10 points above the name's bottom, at 37, and ends at 69 of the row's 80.
    m_reason->setFrame({m_name->left(), m_name->bottom() - 10, m_name->width(), 32});
    m_agree->setFrame({w - 15 - 60, (height() - 27) / 2, 60, 27});
    m_line->setFrame({0, height() - 0.5, w, 0.5});
}
