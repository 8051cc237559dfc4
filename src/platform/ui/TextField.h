// A text input of one line, without a frame, centred vertically.
#pragma once

#include "platform/ui/TextInput.h"

namespace ui {

class TextField : public TextInput
{
public:
    explicit TextField(const QString &placeholder = {}, const QFont &font = ui::font(15),
                       const QColor &color = theme::darkText);

    QString text() const override;
    void setText(const QString &text) override;

    void setAlignment(Qt::Alignment alignment);
    // What is typed or pasted beyond it is dropped; 0, as at first, for no limit.
    void setMaxLength(int length);
    // Other characters are dropped from what is typed or pasted.
    void setDigitsOnly(bool digitsOnly);
    // Shows dots, to assistive tools too.
    void setSecure(bool secure);
    // A button at the right end that empties the field, while it is edited and has a text; drawn as the
    // named image where one is given, else as a grey disc with a cross.
    void setShowsClearButton(bool shows, const QString &image = {});

    QString shownText() const override;

protected:
    QString admit(const QString &incoming, int replaced) const override;
    bool isMultiLine() const override { return false; }
    QString displayed(const QString &characters) const override;
    double layoutWidth() const override { return 0; }
    QPointF textOrigin() const override;
    QRectF textArea() const override;
    void contentDidChange() override;

private:
    class ClearButton;

    void clear();

    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_maxLength = 0;
    bool m_digitsOnly = false;
    bool m_secure = false;
    bool m_showsClearButton = false;
    double m_scroll = 0; // How far the text has moved left to keep the caret in view.
    ClearButton *m_clearButton;
};

} // namespace ui
