// A stepped slider with a dot per step and a round thumb that snaps to the nearest one.
#pragma once

#include "platform/ui/View.h"

class PackFontSlider : public ui::View
{
public:
    PackFontSlider(int count, int index);

    // The step nearest to x on a track `width` wide, halves rounded up.
    static int stepAt(double x, double width, int count);

    int currentIndex() const { return m_index; }
    ui::View *thumb() const { return m_thumb; }
    QString shownValue() const override { return QString::number(m_index); }

    // Told of the step each time a touch ends, changed or not.
    Callback<int> indexBlock;

protected:
    void layoutSubviews() override;

private:
    void track(const ui::Pan &pan);
    void snapTo(double x);
    double trackWidth() const;
    double spacing() const;

    int m_count;
    int m_index;
    ui::View *m_line;
    QList<ui::View *> m_dots;
    ui::View *m_thumb;
};
