// A row of tabs over pages that turn sideways: a tap on a tab turns to its page, a swipe to a page
// selects its tab, and the screen is told each time the pages settle on another one.
#pragma once

#include "platform/ui/ScrollView.h"

#include <QFont>

namespace ui {

class Button;

// What PagedTabs needs of a row of tabs. A screen may draw its own row; TabButtons is the usual one.
class TabRow
{
public:
    virtual ~TabRow() = default;

    // Shows tab `index` selected, telling nobody.
    virtual void showSelected(int index) = 0;
    // While the pages move: the page shown, and the fraction of the way to the next one.
    virtual void followPages(double position) { (void)position; }

    // The row calls it when the user taps a tab; PagedTabs sets it.
    Callback<int> tapped;
};

// Buttons with titles and one underline under the selected one, over an optional hairline.
class TabButtons : public View, public TabRow
{
public:
    struct Style {
        double height = 40;
        // 0 shares the row's width equally. Otherwise the buttons have this width, `edge` from both
        // ends of the row, with equal gaps before, between and after them.
        double buttonWidth = 0;
        double edge = 0;
        // With a buttonWidth: the buttons stand side by side from `edge` on, without gaps.
        bool packed = false;
        QFont font = ui::font(15);
        QFont selectedFont = ui::font(15);
        QColor color = theme::greyText;
        QColor selectedColor = theme::green;
        QColor background = theme::white;
        QSizeF underline{0, 1}; // On the row's bottom, centred on the button; width 0 is the button's.
        QColor underlineColor = theme::green;
        QColor hairline = theme::clear; // Along the bottom, under the underline.
    };

    TabButtons(const QStringList &titles, const Style &style);

    // The left edge of button i of n in a row `width` wide.
    static double buttonLeft(const Style &style, double width, int n, int i);

    int count() const { return int(m_buttons.size()); }
    int selectedIndex() const { return m_selected; }
    Button *button(int index) const { return m_buttons.value(index); }
    View *underline() const { return m_underline; }

    void showSelected(int index) override;

protected:
    void layoutSubviews() override;

private:
    void placeUnderline(bool animated);

    Style m_style;
    QList<Button *> m_buttons;
    View *m_hairline = nullptr;
    View *m_underline;
    int m_selected = 0;
};

class PagedTabs : public View
{
public:
    PagedTabs();

    // The row that selects the pages, wherever the screen puts it; it stays the screen's.
    void setTabs(TabRow *tabs);
    TabRow *tabs() const { return m_tabs; }

    // Pages are as large as this view and lie side by side in the order they are added.
    template <class T = View, class... Args>
    T *addPage(Args &&...args)
    {
        return static_cast<T *>(
            addPage(std::unique_ptr<View>(std::make_unique<T>(std::forward<Args>(args)...))));
    }
    View *addPage(std::unique_ptr<View> page);
    int pageCount() const { return int(m_pages.size()); }
    View *page(int index) const { return m_pages.value(index); }
    ScrollView *scroller() const { return m_scroller; }

    int currentPage() const { return m_current; }
    // Turns to page `index` and selects its tab. The page counts as settled at once.
    void selectPage(int index, bool animated);
    // Whether a tap on a tab turns the pages with an animation; it does at first.
    void setAnimatesTaps(bool animates) { m_animatesTaps = animates; }

    // A tab other than the selected one was tapped, before the pages turn to it.
    Callback<int> didTapTab;
    // The pages now show page i, after a tap, a swipe or selectPage(): once for each change.
    Callback<int> didSettleOnPage;

protected:
    void layoutSubviews() override;

private:
    void tabTapped(int index);
    void scrolled();
    void cameToRest();
    void settle(int index);

    ScrollView *m_scroller;
    QList<View *> m_pages;
    TabRow *m_tabs = nullptr;
    int m_current = 0;
    bool m_animatesTaps = true;
    bool m_turning = false; // An animated turn that selectPage() began is under way.
};

} // namespace ui
