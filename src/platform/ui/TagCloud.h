// Words as capsule buttons in rows, each row filled from the left as far as it goes.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Button;

struct TagCloudStyle {
    QFont font = ui::font(14);
    QColor color = theme::darkText;
    QColor border = ui::rgb(0xD3D4D9);
    double height = 30;     // Of a button; its corners are half of it.
    double padding = 30;    // Added to a title's width.
    double gap = 14;        // Between buttons, and the margin left and right.
    double rowSpacing = 40; // From the top of one row to the next.
};

class TagCloud : public View
{
public:
    using Style = TagCloudStyle;

    explicit TagCloud(const Style &style = {});

    // Where each button of these widths stands in a cloud of this width: a button that would end
    // beyond the width less one gap starts a new row. A button is never wider than the width less
    // two gaps.
    static QList<Rect> layout(const QList<double> &widths, double width, const Style &style = {});

    // Lays the buttons out again for other words; the view takes the height of its rows.
    void setWords(const QStringList &words);
    QStringList words() const { return m_words; }
    QList<Button *> buttons() const { return m_buttons; }

    // The index of the word tapped.
    Callback<int> tapped;

protected:
    void layoutSubviews() override;

private:
    Style m_style;
    QStringList m_words;
    QList<Button *> m_buttons;
};

} // namespace ui
