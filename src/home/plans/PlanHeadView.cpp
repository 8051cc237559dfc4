/*
 * Builds the head of a plan's page from subviews that the constructor places once, and fills them
 * through three setters that do not depend on each other. Setting the book fills the cover, title,
 * author and reading tag. Setting the buttons drops the previous row and lays out a new one below
 * the date. Taps on the row leave through one public callback, which receives the tapped button.
 */
#include "home/plans/PlanHeadView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double margin = 15;
constexpr double dateBottom = 120;
constexpr double buttonHeight = 44;
// Cover margin, cover width and gap: 15 + 70 + 15 = 100.
constexpr double textLeft = margin + 70 + 15;

} // namespace

PlanHeadView::PlanHeadView() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, headHeight});
    m_cover = add<ui::ImageView>({margin, 12, 70, 95});
    m_cover->setBackgroundColor(theme::line);
    m_cover->setShadow(ui::rgb(0x000000, 0.35), {3, 3}, 3);
    const double textWidth = W - textLeft - margin;
    // Ends at W - 55, so that a long title stops 10 points before the tag, which starts at W - 45.
    m_title = add<ui::Label>({textLeft, 18, textWidth - 40, 22}, QString(), ui::font(17));
    m_author = add<ui::Label>({textLeft, 48, textWidth, 18}, QString(), ui::font(13), theme::greyText);
    m_date =
        add<ui::Label>({textLeft, dateBottom - 36, textWidth, 18}, QString(), ui::font(13), theme::lightText);
    // Shown with the book that the plan reads.
    m_tag =
        add<ui::Label>({W - margin - 30, 18, 30, 16}, "在读", ui::font(11), theme::white, Qt::AlignCenter);
    m_tag->setBackgroundColor(ui::rgb(0x55D390));
    m_tag->setCornerRadius(2, true);
    m_tag->hide();
    add<ui::View>({0, dateBottom, W, 0.5}, theme::line);
    // The band fills 164 to 174, directly under the button row, which ends at 120 + 44 = 164.
    add<ui::View>({0, headHeight - 10, W, 10}, theme::background);
}

void PlanHeadView::setBook(const Value &book)
{
    m_cover->setImageUrl(book["book_cover"].text());
    m_title->setText(book["book_title"].text());
    m_author->setText(book["author"].text());
    // A book without a title counts as no book, so the tag goes too.
    m_tag->setHidden(book["book_title"].text().isEmpty());
}

void PlanHeadView::setDate(const QString &date)
{
    m_date->setText(date);
}

void PlanHeadView::setButtons(const QList<std::pair<QString, QString>> &titlesAndImages)
{
    // The two lists are the only record of which subviews form the row, so the views are removed
    // before the lists are cleared.
    for (ui::View *each : m_buttons)
        each->removeFromSuperview();
    for (ui::View *each : m_separators)
        each->removeFromSuperview();
    m_buttons.clear();
    m_separators.clear();
    const int count = int(titlesAndImages.size());
    // An empty list leaves the head without a row, and the division below never sees a zero.
    if (count == 0)
        return;
    const double width = ui::screenWidth / count;
    for (int i = 0; i < count; ++i) {
        ui::Button *button = createButton(titlesAndImages[i].first, titlesAndImages[i].second);
        button->setFrame({i * width, dateBottom, width, buttonHeight});
        // Names follow the position, so the third button is "1002".
        button->setObjectName(QString::number(1000 + i));
        m_buttons.append(button);
        if (i > 0)
            m_separators.append(add<ui::View>({i * width, dateBottom + 12.5, 0.5, 20}, theme::background));
    }
}

ui::Button *PlanHeadView::createButton(const QString &title, const QString &image)
{
    auto *button = add<ui::Button>({}, title, ui::font(13), theme::lightText);
    button->setImage(image);
    button->setImagePlacement(Qt::LeftEdge, 10);
    // The callback is read at the tap, so it may be set after the buttons are made.
    button->onTap({this, [this, button](QPointF) { buttonTapped(button); }});
    return button;
}
