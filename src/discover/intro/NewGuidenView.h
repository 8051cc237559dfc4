// One guide page of the co-reading intro: a title, a picture and two or three short lines.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
}

class NewGuidenView : public ui::View
{
public:
    // "title", "content", "img" (a picture of the app) and, optionally, "text".
    explicit NewGuidenView(const Value &info);

    const Value &info() const { return m_info; }
    ui::Label *textLabel() const { return m_text; } // Null without "text".

private:
    Value m_info;
    ui::Label *m_text = nullptr;
};
