// A text input of several lines, with inline pictures that stand for pieces of text.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/TextInput.h"

namespace ui {

// The text starts 5 points from the left and 8 from the top, and scrolls when it is higher than the view.
// Positions count a picture as one unit.
class TextEditor : public TextInput
{
public:
    explicit TextEditor(const QFont &font = ui::font(15), const QColor &color = theme::darkText);

    // With each picture as the text that it stands for.
    QString text() const override;
    int length() const; // A picture counts as one.
    void setText(const QString &text) override;
    // Takes the text with its pictures and the colours of its runs.
    void setText(const StyledText &text);
    void setLineSpacing(double points);
    void setEditable(bool editable);

    // These three edit at the caret as the user would, and tell the change callback.
    void insertText(const QString &text);
    // A selected range stays, and the picture goes before it.
    void insertImage(const QPixmap &picture, QSizeF size, const QString &source);
    void deleteBackward();

    int caretPosition() const;
    void setCaretPosition(int position);
    Rect caretRect() const; // In the view.
    void scrollToCaret();

    // The height that shows all of the text at the present width, with the insets.
    double contentHeight() const;
    // From now on the view's height follows contentHeight() within these bounds, its top staying put.
    // It has its new height by the time that the change callback is told.
    void setGrowing(double minHeight, double maxHeight);

protected:
    bool isMultiLine() const override { return true; }
    double lineSpacing() const override { return m_lineSpacing; }
    double layoutWidth() const override;
    QPointF textOrigin() const override;
    QRectF textArea() const override { return bounds(); }
    void contentDidChange() override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void grow();
    void scrollTo(double offset);

    double m_lineSpacing = 0;
    double m_scroll = 0;
    std::optional<std::pair<double, double>> m_growing;
};

} // namespace ui
