/*
 * Builds the box, field and button once with provisional frames and sizes them in layoutSubviews()
 * from the bar's width. Typing, the return key and taps on the button are passed on to the public
 * callbacks, each checked first, so an owner may set just those it needs. A free function makes a
 * button in the style of the box.
 */
#include "platform/ui/SearchBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TextField.h"

namespace ui {

namespace {

constexpr QColor boxBorder = ui::rgb(0xC8C8C8);

} // namespace

SearchBar::SearchBar(const QString &placeholder, const QColor &background) : View(background)
{
    m_box = add<View>({14, 25, 100, 34}, theme::white);
    m_box->setCornerRadius(3);
    m_box->setBorder(0.5, boxBorder);
    auto *magnifier = m_box->add<ImageView>({10, 10, 14, 14}, "session_search_gray");
    magnifier->setTouches(Touches::Ignores);
    m_field = m_box->add<TextField>({29, 5, 70, 24}, placeholder, ui::font(13), theme::darkText);
    m_field->setObjectName("searchField");
    m_field->setShowsClearButton(true);
    m_field->onReturn({this, [this] {
                           if (onSearch)
                               onSearch(m_field->text());
                       }});
    m_field->onChange({this, [this] {
                           if (onTextChange)
                               onTextChange(m_field->text());
                       }});
    m_cancel = add<Button>({0, 25, 58, 34}, "取消", ui::font(17), theme::matchGreen);
    m_cancel->onTap({this, [this](QPointF) {
                         // Editing ends first, so onCancel runs after the field has been told to
                         // let go; nothing here clears the text.
                         m_field->endEditing();
                         if (onCancel)
                             onCancel();
                     }});
    insertBottomLine(0, boxBorder);
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    // Equal text stops here, so a handler of onTextChange may set the same text again without
    // going round in a loop.
    if (text == m_field->text())
        return;
    m_field->setText(text);
    if (onTextChange)
        onTextChange(text);
}

void SearchBar::layoutSubviews()
{
    // At a width of 375 the box is 303 wide and ends at 317, which leaves the button the last 58.
    m_box->setFrame({14, 25, width() - 14 - 58, 34});
    m_field->setFrame({29, 5, m_box->width() - 29, 24});
    m_cancel->setFrame({m_box->right(), 25, width() - m_box->right(), 34});
}

std::unique_ptr<Button> searchButton(const QString &title, double cornerRadius, double spacing)
{
    auto button = std::make_unique<Button>(title, ui::font(13), theme::lightText);
    button->setBackgroundColor(theme::white);
    button->setBorder(0.5, theme::line);
    button->setCornerRadius(cornerRadius);
    button->setImage("session_search_gray");
    button->setImagePlacement(Qt::LeftEdge, spacing);
    return button;
}

} // namespace ui
