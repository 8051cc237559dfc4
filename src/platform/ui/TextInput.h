// What the one-line field and the editor of several lines have in common: focus, placeholder and callbacks.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Label;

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

protected:
    TextInput(const QFont &font, const QColor &color);

private:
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
