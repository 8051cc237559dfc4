// The top bar of a search screen: a white box with a magnifier and a field whose return key searches
// and whose clear button empties it, and "取消" beside the box.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Button;
class TextField;

class SearchBar : public View
{
public:
    static constexpr double height = 64;

    explicit SearchBar(const QString &placeholder, const QColor &background = theme::clear);

    TextField *field() const { return m_field; }
    Button *cancelButton() const { return m_cancel; }
    QString text() const;
    // Tells onTextChange as typing would.
    void setText(const QString &text);

    // The return key, with the field's text.
    Callback<const QString &> onSearch;
    // Every change of the text, the clear button's too.
    Callback<const QString &> onTextChange;
    Callback<> onCancel;

protected:
    void layoutSubviews() override;

private:
    View *m_box;
    TextField *m_field;
    Button *m_cancel;
};

// A button that stands for a search bar and opens the search: a white box with the magnifier and a
// grey title, `spacing` points right of the magnifier.
std::unique_ptr<Button> searchButton(const QString &title, double cornerRadius, double spacing);

} // namespace ui
