// The row of one book: its cover, title, author and the dates over which a plan read it. The rows of a
// plan's past books and of book search results are of this form; the rows of saved books add a ring and a
// cancel button while the book downloads, and its saved size and a delete button once it is saved.
#pragma once

#include "foundation/records/ReadHistoryModel.h"
#include "home/rows/ProgressLayer.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class BookwCell : public ui::View
{
public:
    BookwCell();

    // "共读时间：%@至%@" of the record's month-and-day texts.
    static QString periodText(const ReadHistoryModel &book);

    enum class Type { Plain = 0, Downloading = 1, Downloaded = 2 };

    // "已下载%@篇 %.2fM" while packs are missing, else "%.2fM".
    static QString savedText(int saved, int all, qint64 bytes);

    BookwCell *setModel(const ReadHistoryModel &book);
    const ReadHistoryModel &model() const { return m_book; }
    // After setModel(). A downloading row counts the book's downloads that are queued now.
    BookwCell *setType(Type type);
    Type type() const { return m_type; }
    const DownloadCount &count() const { return m_count; }

    // The action button's: a downloading book loses its downloads and files, a saved one is deleted
    // after the user confirms.
    void cancelDownload();
    void deleteBook();

    ui::ImageView *cover() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *textLabel() const { return m_text; }
    ui::Label *periodLabel() const { return m_period; }
    ui::Button *actionButton() const { return m_action; }
    ProgressLayer *ring() const { return m_ring; }

protected:
    void layoutSubviews() override;

private:
    void taskFinished(const QString &bagId);
    void removeRing();

    ReadHistoryModel m_book;
    Type m_type = Type::Plain;
    DownloadCount m_count;
    Owner m_watch; // Hears finished downloads while the row shows a download.
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_text;
    ui::Label *m_period;
    ui::Button *m_action;
    ProgressLayer *m_ring = nullptr;
};
