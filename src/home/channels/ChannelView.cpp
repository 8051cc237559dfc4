/*
 * Shows one channel block: a title row with icon, title and "更多" button, and under it one
 * ChannelCollectionView for each row of the model. setModel fills the title row and stacks the
 * rows, reusing the row views of earlier models. Taps on an item and on the button both end in
 * jumpDetail, which hands the type and parameter to channels::jump.
 */
#include "home/channels/ChannelView.h"

#include "home/channels/ChannelCollectionView.h"
#include "home/channels/ChannelRouter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double titleRowHeight = 48;
constexpr double moreWidth = 53;
constexpr QColor iconGrey = ui::rgb(0xE6E6E6);

} // namespace

ChannelView::ChannelView()
    : m_icon(add<ui::ImageView>({10, 15, 18, 18})),
      m_title(add<ui::Label>({}, QString(), ui::font(16), ui::rgb(0x333333))),
      m_more(add<ui::Button>({}, "更多", ui::font(13), theme::lightText))
{
    setBackgroundColor(theme::white);
    m_more->setFrame({ui::screenWidth - moreWidth, 0, moreWidth, titleRowHeight});
    m_more->setImage("book_moreDetail");
    m_more->setImagePlacement(Qt::RightEdge, 5);
    m_more->onTap({this, &ChannelView::moreHandler});
    // The title fills the space between icon and button with 10 free on each side: on a screen 375
    // wide it starts at 38 and is 274 wide.
    m_title->setFrame(
        {m_icon->right() + 10, 0, m_more->left() - 10 - (m_icon->right() + 10), titleRowHeight});
}

void ChannelView::setModel(const ChannelModel &model)
{
    m_model = model;
    // Light grey stands in for the icon until it has come, and then makes way for its own edges.
    m_icon->setBackgroundColor(iconGrey);
    // A load that does not succeed leaves the grey in place.
    m_icon->setImageUrl(model.img, {}, {this, [this](bool loaded) {
                                            if (loaded)
                                                m_icon->setBackgroundColor(theme::clear);
                                        }});
    m_title->setText(model.title);
    m_more->setVisible(model.has_more == "1");

    const double width = ui::screenWidth;
    double y = model.titleHeight();
    for (int i = 0; i < model.rows.size(); ++i) {
        const RowModel &row = model.rows[i];
        const ui::Rect rowFrame{0, y, width, row.rowHeight()};
        // Row views are kept and reused by position, so m_rows only grows to the largest number of
        // rows seen. A reused view may have been hidden by a shorter model and has to be shown
        // again.
        if (i < m_rows.size()) {
            m_rows[i]->show();
            m_rows[i]->setFrame(rowFrame);
        } else {
            auto *rowView = add<ChannelCollectionView>(rowFrame);
            // Set only on creation, as the view keeps its action when it gets another row.
            rowView->setAction({this, &ChannelView::didSelectedItem});
            m_rows << rowView;
        }
        // Comes after the frame is set, because the row view sizes its grid to its bounds in
        // setModel.
        m_rows[i]->setModel(row);
        y += row.rowHeight();
    }
    // Hides what a longer model left over: after three rows, a model with one row hides the last
    // two.
    for (qsizetype i = model.rows.size(); i < m_rows.size(); ++i)
        m_rows[i]->hide();
}

void ChannelView::didSelectedItem(const ColModel &item)
{
    jumpDetail(item.col_data, item.column_type);
}

// Gives one event for each matching row, so a block with two topic rows reports the topic event
// twice on a single tap.
QStringList ChannelView::moreEvents(const ChannelModel &model)
{
    QStringList events;
    for (const RowModel &row : model.rows) {
        if (row.row_type == "c-1-topic")
            events << "channel_c_1_topic_more";
        else if (row.row_type == "c-1-book")
            events << "channel_c_1_book_more";
    }
    return events;
}

void ChannelView::moreHandler()
{
    for (const QString &event : moreEvents(m_model))
        Analytics::event(event);
    jumpDetail(m_model.more_data, m_model.more_type);
}

void ChannelView::jumpDetail(const QString &parameter, const QString &jumpType)
{
    // Passing this view lets the router find the screen that holds the block. The result is
    // ignored, so an unknown type makes the tap do nothing.
    channels::jump(jumpType, parameter, this);
}
