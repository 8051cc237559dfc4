// A book being read in the reading record: its cover, title, author and co-reading period.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class YueLiReadCell : public ui::View
{
public:
    YueLiReadCell();

    YueLiReadCell *setBookDic(const Value &book, QSizeF coverSize);
    ui::Label *periodLabel() const { return m_period; }

    // "共读时间：03月01日 - 04月15日", or nothing unless both dates read as "yyyy-MM-dd".
    static QString periodText(const QString &start, const QString &end);

private:
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_period;
    ui::View *m_line;
};
