// A text box of several lines with a limit and a count of the characters left. Return ends the editing.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/ui/TextEditor.h"

// The user may type past the limit, and the text is kept as typed: the count turns red, and the screen
// that reads the box refuses a text over the limit rather than losing what was typed.
class BaseTextView : public ui::TextEditor
{
public:
    explicit BaseTextView(const QFont &font);

    // 0, as at first, for no limit and no count.
    void setWords(int limit);
    void setText(const QString &text) override;
    ui::Label *numLabel() const { return m_count; }

    // Use these: the box needs onChange() and onEndEditing() itself.
    Listeners<> didChange;
    Listeners<> didEndEditing;

protected:
    void layoutSubviews() override;

private:
    void showCount();
    void finishEditing();

    ui::Label *m_count;
    int m_limit = 0;
};
