// The head of a pack collection: a card with the book's cover, title, term, author and reading dates, and
// in the modes that allow it the play-all and download-all buttons, the second with its progress ring.
#pragma once

#include "home/collections/DownloadAll.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

class ProgressLayer;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class CollectionHeaderView : public ui::View
{
public:
    static constexpr double withButtons = 164;
    static constexpr double withoutButtons = 120;

    explicit CollectionHeaderView(bool hasButtons);

    // "book_data" of a collection.
    void setBook(const Value &book);
    void setButtonsEnabled(bool enabled);
    // The download button's look in that state; the ring shows while a download-all is under way, and
    // shows `degrees` once the downloads are counted.
    void showDownload(DownloadAll::State state, std::optional<double> degrees = {});

    ui::ImageView *cover() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *periodLabel() const { return m_period; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *dateLabel() const { return m_date; }
    // Null in the modes without buttons.
    ui::Button *playButton() const { return m_play; }
    ui::Button *downloadButton() const { return m_download; }
    ProgressLayer *ring() const { return m_ring; }

private:
    ui::View *m_card;
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_period;
    ui::Label *m_author;
    ui::Label *m_date;
    ui::Button *m_play = nullptr;
    ui::Button *m_download = nullptr;
    ProgressLayer *m_ring = nullptr;
};
