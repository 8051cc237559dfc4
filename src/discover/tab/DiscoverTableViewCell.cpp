/*
 * Wraps a ChannelView that fills the whole row; the model is kept by that view, not by the row.
 */
#include "discover/tab/DiscoverTableViewCell.h"

#include "home/channels/ChannelView.h"

DiscoverTableViewCell::DiscoverTableViewCell() : ui::View(theme::white)
{
    m_channel = add(std::make_unique<ChannelView>());
}

const ChannelModel &DiscoverTableViewCell::model() const
{
    return m_channel->model();
}

DiscoverTableViewCell *DiscoverTableViewCell::setModel(const ChannelModel &model)
{
    // Sized before the model is set; layoutSubviews repeats this when the row's size changes.
    m_channel->setFrame(bounds());
    m_channel->setModel(model);
    return this;
}

void DiscoverTableViewCell::layoutSubviews()
{
    m_channel->setFrame(bounds());
}
