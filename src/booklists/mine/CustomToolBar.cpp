/*
 * Shows a small menu as a table that doesn't scroll, laid over a stretched bubble picture. Row n
 * pairs icon n with title n, and a tap passes n to clickItemAtIndex without closing the menu.
 * hidden() shrinks and fades the view and remembers its frame in m_hidingFrom; show() uses that
 * frame to put the menu back, even in the middle of the animation.
 */
#include "booklists/mine/CustomToolBar.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <cmath>

namespace {

// One row of the menu, reused by the table. Its parts start with empty frames, because the icon's
// size is known only once a picture is set.
class MenuRow : public ui::View
{
public:
    MenuRow()
    {
        m_icon = add<ui::ImageView>(ui::Rect());
        m_title = add<ui::Label>(ui::Rect(), QString(), ui::font(15), theme::white);
        m_line = add(ui::Rect(), ui::rgb(0x5C5C5C));
    }

    MenuRow *show(const QString &icon, const QString &title)
    {
        m_icon->setImage(icon);
        m_title->setText(title);
        // A reused row may keep its size while its icon changes to one of another size, so the
        // layout is run here directly.
        layoutSubviews();
        return this;
    }

protected:
    void layoutSubviews() override
    {
        const QSizeF icon = ui::imageSize(m_icon->shownImageName());
        // The icon keeps its picture's own size and is centred in height: one 20 points high in a
        // row of 40 starts at 10.
        m_icon->setFrame({20, (height() - icon.height()) / 2, icon.width(), icon.height()});
        m_title->setFrame({56, 0, std::max(0.0, width() - 56), height()});
        m_line->setFrame({10, height() - ui::hairline, std::max(0.0, width() - 20), ui::hairline});
    }

private:
    ui::ImageView *m_icon;
    ui::Label *m_title;
    ui::View *m_line;
};

} // namespace

CustomToolBar::CustomToolBar()
{
    setObjectName("CustomToolBar");
    hide();
    auto *bubble = add<ui::ImageView>(ui::Rect(), "book_morebar");
    const QSizeF picture = ui::imageSize("book_morebar");
    bubble->setStretchCaps(picture.width() / 2, picture.height() * 0.6);
    m_bubble = bubble;
    m_table = add<ui::TableView>(ui::Rect());
    m_table->setScrollEnabled(false);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(std::min(m_icons.size(), m_titles.size())); },
                        .height = [](ui::IndexPath) { return CustomToolBar::rowHeight; },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            return m_table->dequeue<MenuRow>()->show(m_icons[at.row], m_titles[at.row]);
                        },
                        .select = [this](ui::IndexPath at) { clickItemAtIndex(at.row); }});
}

void CustomToolBar::layoutSubviews()
{
    // The bubble's pointer takes the top of the frame, above the rows.
    m_bubble->setFrame(bounds());
    m_table->setFrame({0, pointerHeight, width(), std::max(0.0, height() - pointerHeight)});
}

void CustomToolBar::setIconArr(const std::optional<QStringList> &icons)
{
    // No value leaves the menu as it is, while an empty list clears its rows.
    if (!icons)
        return;
    m_icons = *icons;
    m_table->reloadData();
}

void CustomToolBar::show()
{
    // Shown again while it shrinks: back in its place at once.
    if (m_hidingFrom) {
        // Without this, the end of the interrupted shrinking would hide the menu that has just
        // been shown.
        m_hiding.dropCallbacks();
        setAlpha(1);
        setScale(1);
        setFrame(*std::exchange(m_hidingFrom, std::nullopt));
    }
    setVisible(true);
    raise();
}

// The shrunken menu, half as wide and high, has its left edge a quarter of the width in and its bottom
// edge at the height over the square root of two; the scale keeps the frame's centre still.
ui::Rect CustomToolBar::hidingFrame(const ui::Rect &place)
{
    // For a place of 150 by 126 at the origin the centre is 75 across and 126 / 1.414 - 31.5,
    // about 57.6, down. At half scale the menu then covers 37.5 to 112.5 across and about 26.1 to
    // 89.1 down.
    const QPointF centre{place.left() + place.width() * 0.25 + place.width() * hiddenScale / 2,
                         place.top() + place.height() / std::sqrt(2.0) - place.height() * hiddenScale / 2};
    return {centre.x() - place.width() / 2, centre.y() - place.height() / 2, place.width(), place.height()};
}

void CustomToolBar::hidden()
{
    // A second call must not start over, since it would take the half-shrunken frame for the
    // menu's real place.
    if (m_hidingFrom || isHidden())
        return;
    const ui::Rect place = frame();
    m_hidingFrom = place;
    ui::animate(0.25,
                [&] {
                    setAlpha(0);
                    setScale(hiddenScale);
                    setFrame(hidingFrame(place));
                },
                {&m_hiding, [this, place] {
                     // The look and the frame are restored only once the view is invisible, so the
                     // jump back to full size is never seen.
                     setVisible(false);
                     setAlpha(1);
                     setScale(1);
                     setFrame(place);
                 }});
}
