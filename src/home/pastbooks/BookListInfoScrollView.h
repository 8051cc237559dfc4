// The book that a plan reads now, in two pages side by side: its cover, name and author, and then its
// introduction.
#pragma once

#include "foundation/records/ReadHistoryModel.h"
#include "platform/ui/ScrollView.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class BookListInfoScrollView : public ui::ScrollView
{
public:
    static constexpr double pagerHeight = 210;

    explicit BookListInfoScrollView(int infoType = 0);

    // The record shown already changes nothing.
    void setModel(const ReadHistoryModel &book);
    const std::optional<ReadHistoryModel> &model() const { return m_book; }

    ui::ImageView *cover() const { return m_cover; }
    ui::Label *nameLabel() const { return m_name; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *timeLabel() const { return m_time; }
    ui::Label *introLabel() const { return m_intro; }

private:
    int m_type;
    std::optional<ReadHistoryModel> m_book;
    ui::ImageView *m_cover;
    ui::Label *m_name;
    ui::Label *m_author;
    ui::Label *m_time;
    ui::Label *m_intro;
};
