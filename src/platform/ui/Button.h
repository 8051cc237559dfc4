// A tappable picture and title, side by side and centred, each of which can differ by state.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {

// Its action is View::onTap(); setEnabled(false) stops it. A state that has no value of its own uses
// the normal one, and a pressed button without one dims a little.
class Button : public View
{
public:
    enum State { Normal, Highlighted, Selected, Disabled };

    Button();
    explicit Button(const QString &imageName);
    Button(const QString &title, const QFont &font, const QColor &titleColor);

    void setTitle(const QString &title, State state = Normal);
    void setTitle(const StyledText &title, State state = Normal);
    void setTitleColor(const QColor &color, State state = Normal);
    void setImage(const QString &name, State state = Normal);
    void setBackgroundImage(const QString &name, State state = Normal);
    void setFont(const QFont &font);
    QString title() const; // In the current state.

    bool isSelected() const;
    void setSelected(bool selected);
    void setDimsWhenHighlighted(bool dims);

    // Where the picture stands to the title, and the gap between them.
    void setImagePlacement(Qt::Edge edge, double spacing);
    void setContentAlignment(Qt::Alignment alignment);
    // Margins (left, top, right, bottom) around the content; the others shift one part by half their
    // difference.
    void setContentInsets(const QMarginsF &insets);
    void setImageInsets(const QMarginsF &insets);
    void setTitleInsets(const QMarginsF &insets);
    QSizeF sizeThatFits() const;

    void setHighlighted(bool highlighted) override;
    QString shownText() const override { return title(); }
    QString shownImageName() const override;
};

} // namespace ui
