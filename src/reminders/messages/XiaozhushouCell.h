// A system message in full: its sender with the time, the text with its link, and its picture.
#pragma once

#include "foundation/records/SystemModel.h"
#include "platform/ui/View.h"

class HeaderImageView;
class UserHeadView;

namespace ui {
class Label;
}

class XiaozhushouCell : public ui::View
{
public:
    XiaozhushouCell();

    XiaozhushouCell *show(const SystemModel &message);

    HeaderImageView *picture() const { return m_picture; }
    UserHeadView *head() const { return m_head; }

protected:
    void layoutSubviews() override;

private:
    UserHeadView *m_head;
    ui::Label *m_text;
    HeaderImageView *m_picture;
    double m_textHeight = 0;
};
