// A left-aligned label with a line through or under its text, as for a former price.
#pragma once

#include "platform/ui/Label.h"

class CrossLineLabel : public ui::Label
{
public:
    enum class LineStyle { Through, Under };

    explicit CrossLineLabel(LineStyle style = LineStyle::Through) : m_style(style) {}

protected:
    void draw(QPainter &painter) override;

private:
    LineStyle m_style;
};
