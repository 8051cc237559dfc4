// A hairline that fills from the left as the pack's audio plays.
#pragma once

#include "platform/ui/View.h"

class ProgressLine : public ui::View
{
public:
    ProgressLine();

    double progress() const { return m_progress; }
    void setProgress(double fraction);

    QString shownValue() const override;

protected:
    void layoutSubviews() override;

private:
    ui::View *m_fill;
    double m_progress = 0;
};
