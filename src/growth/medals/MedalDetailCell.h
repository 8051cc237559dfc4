// The medal row of the achievements page: "我的勋章" and how many medals the reader has.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
} // namespace ui

class MedalDetailCell : public ui::View
{
public:
    static constexpr double rowHeight = 40;

    MedalDetailCell();

    MedalDetailCell *setMedalSum(const QString &count);
    ui::Label *countLabel() const { return m_count; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_count;
    ui::View *m_arrow;
};
