// Shows plain or styled text, centred vertically, ending in "…" where it does not fit.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {

class TextLayout;

class Label : public View
{
public:
    explicit Label(const QString &text = {}, const QFont &font = ui::font(17),
                   const QColor &color = theme::darkText, Qt::Alignment alignment = Qt::AlignLeft);
    ~Label() override;

    QString text() const { return m_text.sourceText(); }
    const StyledText &styledText() const { return m_text; }
    QFont font() const { return m_font; }
    QColor textColor() const { return m_color; }

    void setText(const QString &text);
    void setText(const StyledText &text);
    // The text with a layout of it already made, with this label's font and alignment, such as the one
    // that measured its row: the label draws that one while its own limits would give the same lines.
    void setText(const StyledText &text, std::shared_ptr<const TextLayout> laidOut);
    void setFont(const QFont &font);
    void setTextColor(const QColor &color);
    // Left, right or centred; with Qt::AlignTop the text starts at the top.
    void setAlignment(Qt::Alignment alignment);
    // 1 at first; 0 for as many as fit.
    void setNumberOfLines(int lines);
    // A copy of text of one colour drawn in this colour under it, moved by the offset; clear for none.
    void setTextShadow(const QColor &color, QPointF offset);

    // The size that the text needs within a width, 0 for any.
    QSizeF sizeThatFits(double maxWidth = 0) const;
    // Takes that size, keeping its origin; a label of several lines keeps its width.
    void sizeToFit();

    // A tap on a run that has a link. Taps elsewhere go to the label's ancestors. It takes the place of
    // onTap().
    void onLinkTap(Callback<const QString &> callback);

    QString shownText() const override { return text(); }
    bool acceptsTapAt(QPointF point) const override;
    void setHighlighted(bool highlighted) override;

protected:
    void draw(QPainter &painter) override;

private:
    const TextLayout &textLayout() const;
    QPointF textOrigin() const;
    const StyledText::Run *linkAt(QPointF point) const;
    void drawPressedLink(QPainter &painter) const;
    void invalidateLayout();

    StyledText m_text;
    QFont m_font;
    QColor m_color;
    QColor m_shadowColor = Qt::transparent;
    QPointF m_shadowOffset;
    Qt::Alignment m_alignment;
    int m_lines = 1;
    bool m_followsLinks = false;
    bool m_highlighted = false;
    QPointF m_pressedAt;
    mutable std::shared_ptr<const TextLayout> m_layout;
};

} // namespace ui
