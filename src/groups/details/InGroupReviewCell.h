// One request to join a group: the applicant, the reason, and "接受" or "已通过".
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class InGroupReviewCell : public ui::View
{
public:
    static constexpr double rowHeight = 80;

    InGroupReviewCell();

    InGroupReviewCell *setApplicantsDic(const Value &applicant);
    void setBottomLineHidden(bool hidden);
    ui::Button *agreeButton() const { return m_agree; }

    Callback<const Value &> statusChangeBlock;

protected:
    void layoutSubviews() override;

private:
    Value m_applicant;
    ui::ImageView *m_avatar;
    ui::Label *m_name;
    ui::Label *m_reason;
    ui::Button *m_agree;
    ui::View *m_line;
};
