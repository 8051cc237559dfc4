// A row of a discover page that holds one of the server's channel blocks.
#pragma once

#include "foundation/records/ChannelModel.h"
#include "platform/ui/View.h"

class ChannelView;

class DiscoverTableViewCell : public ui::View
{
public:
    DiscoverTableViewCell();

    const ChannelModel &model() const;
    DiscoverTableViewCell *setModel(const ChannelModel &model);
    ChannelView *channelView() const { return m_channel; }

protected:
    void layoutSubviews() override;

private:
    ChannelView *m_channel;
};
