// The author of a note or a comment at the top of its page: avatar, name, when, and how often read.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct QuestionModel;

namespace ui {
class ImageView;
class Label;
} // namespace ui

class AuthorHead : public ui::View
{
public:
    AuthorHead();
    void show(const QuestionModel &record, bool showsReadCount);

private:
    ui::ImageView *m_avatar;
    ui::ImageView *m_level;
    ui::Label *m_name;
    ui::Label *m_time;
};
