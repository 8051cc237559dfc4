// What the one-line field and the editor of several lines have in common: focus, placeholder and callbacks.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {

class Label;
class TextLayout;

// Lengths count UTF-16 units. An input method's unfinished text is not part of the text.
class TextInput : public View
{
public:
    ~TextInput() override;

    virtual QString text() const = 0;
    // Does not tell the change callback.
    virtual void setText(const QString &text) = 0;

    QString placeholder() const;
    void setPlaceholder(const QString &text);
    void setPlaceholderColor(const QColor &color);
    void setPlaceholderFont(const QFont &font);

    QFont font() const { return m_font; }
    QColor textColor() const { return m_color; }
    void setFont(const QFont &font); // Of the placeholder too.
    void setTextColor(const QColor &color);
    // Margins (left, top, right, bottom) around the text.
    QMarginsF textInsets() const { return m_insets; }
    void setTextInsets(const QMarginsF &insets);

    // Takes the keyboard; one that is not on screen yet does so when it appears.
    void beginEditing();
    void endEditing();
    bool isEditing() const;

    // The units that a change by the user replaces: those of the selection, 0 without one.
    int selectedLength() const { return m_caret > m_anchor ? m_caret - m_anchor : m_anchor - m_caret; }
    // Asked before each change by the user, with the text that would come in (empty for a deletion).
    // Setting the flag to false refuses the change.
    void onShouldChange(Callback<const QString &, bool &> callback) { m_shouldChange = std::move(callback); }
    // The user has changed the text.
    void onChange(Callback<> callback) { m_changed = std::move(callback); }
    // The return key. An editor that has this callback gets no line break from that key.
    void onReturn(Callback<> callback) { m_returned = std::move(callback); }
    void onBeginEditing(Callback<> callback) { m_began = std::move(callback); }
    void onEndEditing(Callback<> callback) { m_ended = std::move(callback); }

    QString shownText() const override { return text(); }
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    TextInput(const QFont &font, const QColor &color);

    // What the input holds: characters, with U+FFFC where a picture stands, and the pictures in order.
    struct Content {
        QString characters;
        QList<StyledText::InlineImage> pictures;
        QList<StyledText::Run> runs; // Colours only.
    };
    const Content &content() const { return m_content; }
    // Replaces the whole content without asking or telling; the caret goes to the end.
    void setContent(Content content);
    QString sourceText(int start, int end) const;

    // Puts `incoming` in place of the selection as the user would: through admit() and the should-change
    // callback, then telling the change callback. False when nothing changed.
    bool replaceSelection(const QString &incoming, const StyledText::InlineImage *picture = nullptr);
    bool deleteSelectionOrBefore();
    int caret() const { return m_caret; }
    int anchor() const { return m_anchor; }
    void moveCaret(int position, bool keepsAnchor = false);

    // What a user's text becomes in this input, the selection of `replaced` units going away; empty to drop.
    virtual QString admit(const QString &incoming, int replaced) const;
    virtual bool isMultiLine() const = 0;
    // The characters as they are shown; each unit stays one unit.
    virtual QString displayed(const QString &characters) const;
    virtual double lineSpacing() const { return 0; }
    // The layout's width limit, 0 for none.
    virtual double layoutWidth() const = 0;
    // Where the layout's top left corner is in the view, scrolling counted.
    virtual QPointF textOrigin() const = 0;
    // Called after every change of the content, the caret or the layout, before the change callback.
    virtual void contentDidChange() {}
    // The region where text is drawn and clipped.
    virtual QRectF textArea() const;
    void invalidateLayout();
    const TextLayout &textLayout() const;
    QRectF caretRectInView() const;
    bool hasSelection() const { return m_caret != m_anchor; }

    void draw(QPainter &painter) override;
    void layoutSubviews() override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void setEditable(bool editable);
    Label *placeholderLabel() const { return m_placeholder; }

private:
    void placePlaceholder();
    void finishEditing();
    void selectionDidChange();
    int shownPosition(int position) const;
    void applyChange(int start, int end, const QString &incoming, const StyledText::InlineImage *picture);
    bool ask(const QString &incoming);
    void tellChange();
    void updateInputMethod(Qt::InputMethodQueries queries = Qt::ImQueryAll);
    void restartCaretBlink();
    void copySelection();
    void moveVertically(int lines, bool keepsAnchor);
    int positionAtPoint(QPointF point) const;
    StyledText shownContent() const;

    Content m_content;
    int m_caret = 0;
    int m_anchor = 0;
    QString m_preedit;
    int m_preeditCaret = 0;
    bool m_editable = true;
    bool m_editing = false;
    bool m_wantsFocus = false;
    bool m_caretShown = true;
    bool m_selectingWithPointer = false;
    Timer m_blink;
    Label *m_placeholder;
    mutable std::unique_ptr<TextLayout> m_layout;
    QFont m_font;
    QColor m_color;
    QMarginsF m_insets;
    Callback<const QString &, bool &> m_shouldChange;
    Callback<> m_changed;
    Callback<> m_returned;
    Callback<> m_began;
    Callback<> m_ended;
};

} // namespace ui
