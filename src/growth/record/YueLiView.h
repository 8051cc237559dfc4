// A counter tile of the reading record: a number with its unit, and what it counts under it.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Label;
} // namespace ui

class YueLiView : public ui::View
{
public:
    YueLiView();

    // `quantity` is formed as "12/本".
    void fillQuantity(const QString &quantity, const QString &unit);
    ui::Label *topLabel() const { return m_top; }
    ui::Label *bottomLabel() const { return m_bottom; }

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_top;
    ui::Label *m_bottom;
};
