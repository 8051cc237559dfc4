// The sheet of a day's packs, rising from the bottom of the pack page; a pick hands on the row.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ui {
class Label;
class TableView;
} // namespace ui

// One row: a sun or moon that shows the check-in, the pack's day heading and its title.
class TodayPackCell : public ui::View
{
public:
    TodayPackCell();
    TodayPackCell *show(const BookBagModel &pack);

    static QString iconName(const BookBagModel &pack);

private:
    ui::View *m_icon;
    ui::Label *m_week;
    ui::Label *m_title;
};

class TodayPackListView : public ui::View
{
public:
    // The sheet is `height` high, over the page above its tool bar.
    TodayPackListView(double height, QList<BookBagModel> packs, const QString &title);
    ~TodayPackListView() override;

    void showView();
    void dismissView();
    bool isShown() const { return m_shown; }
    ui::TableView *table() const { return m_table; }
    // The shade over the navigation bar while the sheet shows; taps there do nothing.
    ui::View *shade() const { return m_shade; }

    Callback<int> selectBlock;

private:
    double m_height;
    QList<BookBagModel> m_packs;
    ui::TableView *m_table;
    ui::Label *m_head;
    QPointer<ui::View> m_shade;
    bool m_shown = false;
};
