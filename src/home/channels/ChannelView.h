// A block of the home or discover tab that the server lays out: a title row with a "更多" button above
// rows that scroll sideways, whose taps lead where the server says.
#pragma once

#include "foundation/records/ChannelModel.h"
#include "platform/ui/View.h"

class ChannelCollectionView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The block sizes nothing itself: the screen that embeds it gives it the model's channelHeight(). It may
// be given another model at any time; its row views are kept and reused by position.
class ChannelView : public ui::View
{
public:
    ChannelView();

    const ChannelModel &model() const { return m_model; }
    void setModel(const ChannelModel &model);

    // The row views in order, the hidden ones at the end too.
    const QList<ChannelCollectionView *> &rowViews() const { return m_rows; }
    ui::ImageView *iconView() const { return m_icon; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Button *moreButton() const { return m_more; }

    // The taps of the items and of the "更多" button, and where both lead.
    void didSelectedItem(const ColModel &item);
    void moreHandler();
    void jumpDetail(const QString &parameter, const QString &jumpType);

    // The analytics events of a tap on "更多": one for each topic or book row, in order.
    static QStringList moreEvents(const ChannelModel &model);

private:
    ChannelModel m_model;
    ui::ImageView *m_icon;
    ui::Label *m_title;
    ui::Button *m_more;
    QList<ChannelCollectionView *> m_rows;
};
