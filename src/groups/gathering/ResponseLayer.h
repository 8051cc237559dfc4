// A bar of segments, some filled: how many of the five responses a gathering group has.
#pragma once

#include "platform/ui/View.h"

class ResponseLayer : public ui::View
{
public:
    explicit ResponseLayer(int maxValue);

    int maxValue() const { return m_maxValue; }
    int progressValue() const { return m_progressValue; }
    void setProgressValue(int value);
    // Where the filled part ends, in points; past the end it is cut at the bar's width.
    double filledWidth() const;

protected:
    void draw(QPainter &painter) override;

private:
    int m_maxValue;
    int m_progressValue = 0;
};
