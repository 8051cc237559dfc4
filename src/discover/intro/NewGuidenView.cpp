/*
 * Builds the whole page once, in the constructor, at fixed places meant for a page 300 wide; most
 * rows are 270 wide between margins of 15, and the optional last line is added only when it has
 * text.
 */
#include "discover/intro/NewGuidenView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NewGuidenView::NewGuidenView(const Value &info) : ui::View(theme::white), m_info(info)
{
    add<ui::Label>({15, 20, 270, 20}, info["title"].text(), ui::font(19), theme::black, Qt::AlignCenter);
    add<ui::ImageView>({10, 60, 270, 250}, info["img"].text());
    add<ui::Label>({15, 330, 270, 20}, info["content"].text(), ui::font(15), theme::darkText,
                   Qt::AlignCenter);
    if (!info["text"].text().isEmpty())
        m_text = add<ui::Label>({15, 360, 270, 20}, info["text"].text(), ui::font(15), theme::darkText,
                                Qt::AlignCenter);
}
