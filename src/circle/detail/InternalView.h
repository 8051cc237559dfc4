// An older card for a note inside another note: its picture, "@author" and the note's text, which opens
// the note. The forward card has taken its place; nothing shows it.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class InternalView : public ui::View
{
public:
    InternalView();

    // {"img", "name", "share_content", "note_id"}; null is ignored.
    void setData(const Value &data);
    const Value &data() const { return m_data; }

    ui::ImageView *imageView() const { return m_image; }
    ui::View *box() const { return m_box; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *textLabel() const { return m_text; }

private:
    Value m_data;
    ui::ImageView *m_image;
    ui::View *m_box;
    ui::Label *m_title;
    ui::Label *m_text;
};
