// The playlist sheet of the player screen: the packs in play order, the one that plays marked.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/core/Clock.h"
#include "platform/ui/Popup.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
} // namespace ui

// One pack: its day label and title, its length, and moving bars while it plays.
class BookBagListViewCell : public ui::View
{
public:
    struct Row {
        QString preTitle;
        QString title; // The day label directly followed by the pack's title.
        QString time;
    };

    BookBagListViewCell();
    void setRow(const Row &row);
    void setIsPlaying(bool isPlaying);
    void showBottomLine(bool show);

    bool isPlaying() const { return m_isPlaying; }
    const ui::Label *titleLabel() const { return m_titleLabel; }
    const ui::Label *timeLabel() const { return m_timeLabel; }
    const ui::ImageView *leftImageView() const { return m_leftImageView; }

protected:
    void layoutSubviews() override;

private:
    void showTitle();
    void nextFrame();

    ui::ImageView *m_leftImageView;
    ui::Label *m_titleLabel;
    ui::Label *m_timeLabel;
    ui::View *m_bottomLine;
    Row m_row;
    QColor m_titleColor;
    QColor m_contentColor;
    bool m_isPlaying = false;
    int m_frame = 0;
    Timer m_frames;
};

// A tap on a row hands its index on once and closes the sheet; the backdrop and "关闭" only close it.
class BookBagListView : public ui::Popup
{
public:
    explicit BookBagListView(QList<std::shared_ptr<BookBagModel>> packs);

    void setCurrentIndex(qsizetype index) { m_currentIndex = index; }
    void setDidSelectedBlock(Callback<qsizetype> block) { m_didSelected = std::move(block); }

    static BookBagListView *showInView(ui::View *view, std::unique_ptr<BookBagListView> sheet);
    void hide() { dismiss(); }

    ui::TableView *tableView() const { return m_table; }
    ui::Button *headerButton() const { return m_header; }

private:
    ui::View *cell(qsizetype row);
    void select(qsizetype row);

    QList<std::shared_ptr<BookBagModel>> m_packs;
    ui::Button *m_header;
    ui::TableView *m_table;
    qsizetype m_currentIndex = 0;
    Callback<qsizetype> m_didSelected;
};
