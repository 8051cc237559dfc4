// A comment, like or group message in its list: the sender, the time, the text or a like mark, and what
// it is about.
#pragma once

#include "foundation/records/SystemModel.h"
#include "platform/ui/View.h"

class HeaderImageView;

namespace ui {
class ImageView;
class Label;
} // namespace ui

class NotificationDetailTableViewCell : public ui::View
{
public:
    static constexpr double height = 78;

    NotificationDetailTableViewCell();

    NotificationDetailTableViewCell *show(const SystemModel &message);

    ui::Label *commentLabel() const { return m_comment; }
    ui::ImageView *diggMark() const { return m_digg; }

protected:
    void layoutSubviews() override;

private:
    HeaderImageView *m_avatar;
    ui::ImageView *m_level;
    ui::Label *m_name;
    ui::Label *m_time;
    ui::Label *m_comment;
    ui::ImageView *m_digg;
    ui::Label *m_right;
    ui::View *m_line;
};
