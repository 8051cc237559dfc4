/*
 * Shows the packs in a sheet of three parts, header, table and close button, and reports a tapped
 * row to a callback. The table pulls its rows through the source set in the constructor: cell()
 * takes a recycled cell, fills it from the pack, then marks it playing or idle by m_currentIndex.
 * That index is read while a row is built, so it has to be set before showInView loads the table.
 * A cell keeps its colours and wave timer between uses, so each reuse sets both its row and its
 * playing state.
 */
#include "media/screens/BookBagListView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double headerHeight = 50;
constexpr double closeHeight = 49;
constexpr double rowHeight = 44;
constexpr int rowsInView = 6;
// Four wave pictures share 0.75 seconds, so each stays for 0.1875.
constexpr double frameSeconds = 0.75 / 4;

const QColor hairline = ui::rgb(0xE6E6E6);
const QColor playingGreen = ui::rgb(0x3DD571);
const QColor playingTitle = ui::rgb(0x17C052);
const QColor idleTitle = ui::rgb(0x333333);
const QColor idleContent = ui::rgb(0x808080);
const QColor idleTime = ui::rgb(0xB2B2B2);

} // namespace

BookBagListViewCell::BookBagListViewCell() : ui::View(theme::white)
{
    m_leftImageView = add<ui::ImageView>({}, "book_wave_1");
    m_titleLabel = add<ui::Label>({}, QString(), ui::font(15), idleTitle);
    m_timeLabel = add<ui::Label>({}, QString(), ui::font(12), idleTime, Qt::AlignRight | Qt::AlignVCenter);
    m_bottomLine = add({}, hairline);
    setIsPlaying(false);
}

void BookBagListViewCell::setRow(const Row &row)
{
    m_row = row;
    m_timeLabel->setText(row.time);
    showTitle();
}

// The styled title carries its colours with it, so a change of state has to build it again.
// Marking a playing cell once more starts the wave over from its first picture.
void BookBagListViewCell::setIsPlaying(bool isPlaying)
{
    m_isPlaying = isPlaying;
    m_timeLabel->setTextColor(isPlaying ? playingGreen : idleTime);
    m_titleColor = isPlaying ? playingTitle : idleTitle;
    m_contentColor = isPlaying ? playingGreen : idleContent;
    if (isPlaying) {
        m_frame = 0;
        m_leftImageView->setImage("book_wave_1");
        m_frames.startRepeating(frameSeconds, {this, &BookBagListViewCell::nextFrame});
    } else {
        // A recycled cell may still run the timer of the row it showed before.
        m_frames.stop();
    }
    layoutSubviews();
    showTitle();
}

void BookBagListViewCell::nextFrame()
{
    // Counts 0 to 3 while the pictures are numbered 1 to 4: after 3 comes 0, which shows
    // book_wave_1 again.
    m_frame = (m_frame + 1) % 4;
    m_leftImageView->setImage(QString("book_wave_%1").arg(m_frame + 1));
}

void BookBagListViewCell::showBottomLine(bool show)
{
    m_bottomLine->setVisible(show);
}

void BookBagListViewCell::layoutSubviews()
{
    const double w = width();
    const double h = height();
    // An idle row hides its bars off to the left, and its title takes their place.
    const double imageLeft = m_isPlaying ? 13 : -200;
    m_leftImageView->setFrame({imageLeft, (h - 20) / 2, 17, 20});
    // Playing, the title begins at 13 + 17 + 10 = 40; idle, at 13.
    const double titleLeft = m_isPlaying ? imageLeft + 17 + 10 : 13;
    m_titleLabel->setFrame({titleLeft, 0, std::max(0.0, w - 60 - titleLeft), h});
    m_timeLabel->setFrame({w - 13 - 50, 0, 50, h});
    m_bottomLine->setFrame({13, h - 0.5, std::max(0.0, w - 26), 0.5});
}

void BookBagListViewCell::showTitle()
{
    // The day label, a full-width colon, then the title in a smaller, paler type.
    const qsizetype split = m_row.preTitle.size();
    QString text = m_row.title;
    // Without a title, or with a day label longer than it, there is no place to split and the text
    // keeps one colour. Otherwise a label of 3 characters puts the colon at index 3, so the first
    // 4 characters are the strong part and those from index 4 the pale one.
    if (m_row.title.isEmpty() || split > text.size()) {
        m_titleLabel->setText(m_row.title);
        m_titleLabel->setTextColor(m_titleColor);
        return;
    }
    // A pack without a title of its own still shows its day label with the colon.
    text.insert(split, "：");
    ui::StyledText styled;
    styled.append(text.left(split + 1), {.font = ui::font(15), .color = m_titleColor});
    styled.append(text.mid(split + 1), {.font = ui::font(13), .color = m_contentColor});
    m_titleLabel->setText(styled);
}

BookBagListView::BookBagListView(QList<std::shared_ptr<BookBagModel>> packs)
    : ui::Popup(Style::Sheet, ui::rgb(0x000000, 0.3)), m_packs(std::move(packs))
{
    // Up to six packs get a row each: three make 3 * 44 = 132 points and a sheet of 231. From
    // seven on the table stays at 264 and scrolls.
    const double tableHeight =
        m_packs.size() < rowsInView + 1 ? rowHeight * double(m_packs.size()) : rowHeight * rowsInView;
    ui::View *sheet = card();
    sheet->setHeight(headerHeight + tableHeight + closeHeight);

    m_header = sheet->add<ui::Button>({0, 0, ui::screenWidth, headerHeight},
                                      QString("顺序播放（%1集）").arg(m_packs.size()), ui::font(15),
                                      ui::rgb(0x666666));
    m_header->setImage("book_bookBagList");
    m_header->setImagePlacement(Qt::LeftEdge, 10);
    m_header->setDimsWhenHighlighted(false);
    m_header->insertBottomLine(0, hairline);

    m_table = sheet->add<ui::TableView>({0, headerHeight, ui::screenWidth, tableHeight});
    m_table->setBackgroundColor(theme::white);
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_packs.size()); },
                        .height = [](ui::IndexPath) { return rowHeight; },
                        .cell = [this](ui::IndexPath at) { return cell(at.row); },
                        .select = [this](ui::IndexPath at) { select(at.row); }});

    auto *close = sheet->add<ui::Button>({0, headerHeight + tableHeight, ui::screenWidth, closeHeight},
                                         "关闭", ui::font(17), ui::rgb(0x333333));
    close->setBackgroundColor(theme::white);
    close->insertTopLine(0, hairline);
    close->onTap({this, [this] { hide(); }});
}

BookBagListView *BookBagListView::showInView(ui::View *view, std::unique_ptr<BookBagListView> sheet)
{
    BookBagListView *shown = Popup::show(std::move(sheet), view);
    shown->m_table->reloadData();
    return shown;
}

ui::View *BookBagListView::cell(qsizetype row)
{
    auto *cell = m_table->dequeue<BookBagListViewCell>();
    const BookBagModel &pack = *m_packs.value(row);
    cell->setRow(
        {.preTitle = pack.prefixTitle(), .title = pack.prefixTitle() + pack.title, .time = pack.media_time});
    cell->setIsPlaying(row == m_currentIndex);
    cell->showBottomLine(row != m_packs.size() - 1);
    return cell;
}

void BookBagListView::select(qsizetype row)
{
    // Turns away a tap that comes when the sheet is already going, so that the callback gets one
    // index at most.
    if (isDismissed() || row < 0 || row >= m_packs.size())
        return;
    hide();
    if (m_didSelected)
        m_didSelected(row);
}
