// A tappable picture and title, side by side and centred, each of which can differ by state.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

#include <array>

namespace ui {

class TextLayout;

// Its action is View::onTap(); setEnabled(false) stops it. A state that has no value of its own uses
// the normal one, and a pressed button without one dims a little.
class Button : public View
{
public:
    enum State { Normal, Highlighted, Selected, Disabled };

    Button();
    explicit Button(const QString &imageName);
    Button(const QString &title, const QFont &font, const QColor &titleColor);
    ~Button() override;

    void setTitle(const QString &title, State state = Normal);
    void setTitle(const StyledText &title, State state = Normal);
    void setTitleColor(const QColor &color, State state = Normal);
    void setImage(const QString &name, State state = Normal);
    void setBackgroundImage(const QString &name, State state = Normal);
    void setFont(const QFont &font);
    const QFont &titleFont() const { return m_font; }
    QString title() const; // In the current state.

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    void setDimsWhenHighlighted(bool dims);

    // Where the picture stands to the title, and the gap between them.
    void setImagePlacement(Qt::Edge edge, double spacing);
    void setContentAlignment(Qt::Alignment alignment);
    // Margins (left, top, right, bottom) around the content; the others shift one part by half their
    // difference, or by the one at the edge that the content is aligned to.
    void setContentInsets(const QMarginsF &insets);
    void setImageInsets(const QMarginsF &insets);
    const QMarginsF &imageInsets() const { return m_imageInsets; }
    void setTitleInsets(const QMarginsF &insets);
    QSizeF sizeThatFits() const;

    void setHighlighted(bool highlighted) override;
    QString shownText() const override { return title(); }
    QString shownImageName() const override;

protected:
    void draw(QPainter &painter) override;
    void changeEvent(QEvent *event) override;

private:
    struct Face {
        std::optional<StyledText> title;
        std::optional<QColor> titleColor;
        std::optional<QString> image;
        std::optional<QString> backgroundImage;
    };

    template <class T>
    T current(std::optional<T> Face::*part) const;
    bool isDimmed() const;
    bool isStacked() const;
    double gap() const;
    const TextLayout &titleLayout(double maxWidth) const;
    // Where the picture and the title go, given their sizes.
    std::pair<QRectF, QRectF> arrange(QSizeF picture, QSizeF title) const;
    void invalidateTitle();

    std::array<Face, 4> m_faces;
    QFont m_font = ui::font(17);
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_dims = true;
    Qt::Edge m_imageEdge = Qt::LeftEdge;
    double m_spacing = 0;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    QMarginsF m_contentInsets;
    QMarginsF m_imageInsets;
    QMarginsF m_titleInsets;
    mutable std::unique_ptr<TextLayout> m_titleLayout;
};

} // namespace ui
