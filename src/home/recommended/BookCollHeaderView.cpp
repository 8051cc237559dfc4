/*
 * Lays out category buttons in two columns and announces the picked one. setCategory() rebuilds
 * everything from the list, keeping m_buttons in the same order as m_categories, since
 * topBtnAction() finds a button's category by its index. The pick goes out as a notification
 * carrying the category's id, so this view needs no link to the screen that loads the books.
 */
#include "home/recommended/BookCollHeaderView.h"

#include "foundation/Notifications.h"
#include "foundation/text/TextTools.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"

namespace {

constexpr double whiteHeight = 153;
constexpr double lineStep = 59;
constexpr QColor titleColor = ui::rgb(0x333333);

} // namespace

// An odd category takes a line of its own: 3 give 1 + 1 = 2 lines and 168 points, and none gives
// 50.
double BookCollHeaderView::heightFor(int categories)
{
    const int lines = categories / 2 + categories % 2;
    return lines * lineStep + 50;
}

QColor BookCollHeaderView::categoryColor(const QString &color)
{
    // The first character is dropped whatever it is: "#3DD571" is read as "0x3DD571".
    return colorWithHexString("0x" + color.mid(1));
}

QColor BookCollHeaderView::colorWithHexString(const QString &text, double alpha)
{
    const HexDigits digits = hexDigitsOfColour(text);
    if (digits.count != 6 || !digits.whole)
        return theme::clear;
    return ui::rgb(digits.value, alpha);
}

BookCollHeaderView::BookCollHeaderView() : ui::View(theme::white)
{
    setFrame({0, 0, ui::screenWidth, heightFor(0)});
}

void BookCollHeaderView::setCategory(const List &categories)
{
    if (categories == m_categories)
        return;
    m_categories = categories;
    // The buttons are about to be removed, so the pointers to them are dropped first; the new list
    // starts with nothing selected.
    m_buttons.clear();
    m_selected = nullptr;
    const double W = ui::screenWidth;
    removeAllSubviews();
    add<ui::View>({0, 0, W, whiteHeight}, theme::white);
    for (int i = 0; i < categories.size(); ++i) {
        const Value &category = categories[i];
        ui::Button *button =
            createBtnWithTitle(category["name"].text(), categoryColor(category["color"].text()));
        const int line = i / 2;
        // At a width of 375 the columns start at 14 and 201 and are 160 wide, which leaves 14 at
        // the right as well.
        button->setFrame({14 + (i % 2) * (W * 215 / 375 - 28), 20 + line * lineStep, W * 160 / 375, 44});
        button->setObjectName(QString::number(200 + i));
        m_buttons.append(button);
    }
    add<ui::View>({0, 143, W, 10}, theme::background);
    setHeight(heightFor(int(categories.size())));
}

ui::Button *BookCollHeaderView::createBtnWithTitle(const QString &title, const QColor &color)
{
    auto *button = add<ui::Button>({}, title, ui::font(17), titleColor);
    button->setTitleColor(theme::white, ui::Button::Selected);
    button->setBorder(0.5, color);
    button->setCornerRadius(5, true);
    button->setBackgroundColor(theme::white);
    button->onTap({this, [this, button](QPointF) { topBtnAction(button); }});
    return button;
}

void BookCollHeaderView::topBtnAction(ui::Button *button)
{
    const int index = int(m_buttons.indexOf(button));
    // A second tap on the selected button does nothing, so a category can be changed but not
    // unpicked.
    if (button == m_selected || index < 0)
        return;
    const Value category = m_categories.value(index);
    button->setSelected(true);
    button->setBackgroundColor(categoryColor(category["color"].text()));
    if (m_selected) {
        m_selected->setSelected(false);
        m_selected->setBackgroundColor(theme::white);
    }
    m_selected = button;
    NotificationCenter::post(notice::RefreshRecdataNotification, {.object = category["id"]});
}
