/*
 * Builds the sheet of sleep timer choices and keeps its countdown text in step with the shared
 * SleepTimer. A tap goes from the table to select, which sets the row and its seconds, restarts
 * both the sheet's one-second timer and the SleepTimer, and stores the row number in the user
 * defaults. The constructor reads that number back and picks up the time left if the SleepTimer is
 * still running. The table draws its cells from m_index and m_timeStr, so a change to either shows
 * after a reload.
 */
#include "media/screens/TimingListView.h"

#include "media/SleepTimer.h"
#include "media/player/AudioPlayer.h"
#include "media/screens/PlayerTexts.h"
#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <cmath>

namespace {

constexpr double barHeight = 50;
constexpr double rowHeight = 44;
constexpr char choiceKey[] = "index";

const QColor hairline = ui::rgb(0xE6E6E6);
const QColor chosenText = ui::rgb(0x3DD571);
const QColor plainText = ui::rgb(0x333333);

struct Option {
    const char *label;
    // Zero or more is taken as it stands; a negative value makes secondsOf ask the audio player
    // instead.
    qint64 seconds; // -1: what is left of the lesson.
    // Null for the first row, which select handles and leaves before it reports an event.
    const char *event;
};

// The position in this array is the row number, and that number is what the defaults store, so a
// new order would change the meaning of choices already kept. cell and select also rely on row 0
// being "off" and row 1 being the end of the lesson. An entry too few would still compile and
// leave a null label.
constexpr std::array<Option, TimingListView::optionCount> options{{
    {"不开启", 0, nullptr},
    {"播完当前声音", -1, "Book_timingPlayFinish"},
    {"10分钟后", 600, "Book_timing10"},
    {"30分钟后", 1800, "Book_timing30"},
    {"60分钟后", 3600, "Book_timing60"},
    {"90分钟后", 5400, "Book_timing90"},
}};

} // namespace

TimingListViewCell::TimingListViewCell() : ui::View(theme::white)
{
    m_leftLabel = add<ui::Label>({}, QString(), ui::font(15), plainText);
    m_chosenButton = add<ui::Button>(ui::Rect());
    m_chosenButton->setImage("book_bookUnchosen");
    m_chosenButton->setImage("book_bookChosen", ui::Button::Selected);
    // The mark is a button just for its two images; it ignores touches so that a tap on it can
    // count for the row.
    m_chosenButton->setTouches(Touches::Ignores);
    m_countdownLabel =
        add<ui::Label>({}, QString(), ui::font(13), ui::rgb(0x76E19B), Qt::AlignRight | Qt::AlignVCenter);
    m_topLine = add({}, hairline);
    m_bottomLine = add({}, hairline);
}

void TimingListViewCell::setLabels(const QString &left, const QString &countdown, bool showsCountdown)
{
    m_leftLabel->setText(left);
    m_countdownLabel->setText(countdown);
    m_countdownLabel->setVisible(showsCountdown);
}

void TimingListViewCell::setSelectState(bool selected)
{
    m_leftLabel->setTextColor(selected ? chosenText : plainText);
    m_chosenButton->setSelected(selected);
}

bool TimingListViewCell::isChosen() const
{
    return m_chosenButton->isSelected();
}

void TimingListViewCell::isShowTopLine(bool top, bool bottom)
{
    m_topLine->setVisible(top);
    m_bottomLine->setVisible(bottom);
}

// The countdown ends where the mark begins: at a width of 375 it spans 224 to 324 and the mark 324
// to 375. The lines are 347 wide there, and the lower bound of zero covers a cell that has no
// width yet.
void TimingListViewCell::layoutSubviews()
{
    const double w = width();
    const double h = height();
    m_leftLabel->setFrame({14, 0, 150, h});
    m_chosenButton->setFrame({w - 51, 0, 51, h});
    m_countdownLabel->setFrame({w - 51 - 100, 0, 100, h});
    m_topLine->setFrame({14, 0, std::max(0.0, w - 28), 0.5});
    m_bottomLine->setFrame({14, h - 0.5, std::max(0.0, w - 28), 0.5});
}

QStringList TimingListView::labels()
{
    QStringList all;
    for (const Option &option : options)
        all << option.label;
    return all;
}

qint64 TimingListView::secondsOf(int row)
{
    // A row out of range is moved to the nearest valid one, so -1 reads row 0 and 9 reads row 5.
    const Option &option = options.at(std::size_t(std::clamp(row, 0, optionCount - 1)));
    if (option.seconds >= 0)
        return option.seconds;
    return qint64(std::floor(AudioPlayer::shareInstance().audioLength()));
}

TimingListView::TimingListView() : ui::Popup(Style::Sheet, ui::rgb(0x000000, 0.3))
{
    ui::View *sheet = card();
    const double tableHeight = rowHeight * optionCount;
    // Title bar, six rows and close bar: 50 + 264 + 50 = 364 points.
    sheet->setHeight(barHeight + tableHeight + barHeight);

    auto *top = sheet->add<ui::Button>({0, 0, ui::screenWidth, barHeight}, "定时关闭", ui::font(15),
                                       ui::rgb(0x666666));
    top->setDimsWhenHighlighted(false);
    top->insertBottomLine(0, hairline);

    m_table = sheet->add<ui::TableView>({0, barHeight, ui::screenWidth, tableHeight});
    m_table->setBackgroundColor(theme::white);
    m_table->setSource({.owner = this,
                        .rows = [](int) { return optionCount; },
                        .height = [](ui::IndexPath) { return rowHeight; },
                        .cell = [this](ui::IndexPath at) { return cell(at.row); },
                        .select = [this](ui::IndexPath at) { select(at.row); }});

    auto *close = sheet->add<ui::Button>({0, barHeight + tableHeight, ui::screenWidth, barHeight}, "关闭",
                                         ui::font(17), ui::rgb(0x333333));
    close->setBackgroundColor(theme::white);
    close->insertTopLine(0, hairline);
    close->onTap({this, [this] { closeHandle(); }});

    // The stored choice, and the time that the sleep timer has left on it.
    const QString stored = UserDefaults::get(choiceKey).text();
    // toInt gives 0 for text that is not a number, so such text, the stored "0" of the first row
    // and an out-of-range row all leave the sheet on "off".
    const int row = stored.toInt();
    if (stored.isEmpty() || row <= 0 || row >= optionCount)
        return;
    if (!shared<SleepTimer>().isRunning()) {
        // A countdown that ended while the sheet was closed, or one from a run that did not end
        // normally, has nothing left to stop.
        UserDefaults::set(choiceKey, QString());
        UserDefaults::synchronize();
        return;
    }
    m_index = row;
    m_seconds = shared<SleepTimer>().second();
    m_timer.startRepeating(1, {this, &TimingListView::timeHandle});
    // The time left is shown at once and then lowered, because timeHandle shows the value before
    // it counts down. With 1200 seconds left the sheet opens on 1200, and the first tick a second
    // later shows 1199.
    m_timeStr = m_seconds < 1 ? QString() : countdownText(m_seconds);
    --m_seconds;
}

void TimingListView::closeHandle()
{
    // Stops the sheet's own ticking before it slides out; the event is reported from the callback
    // handed to dismiss.
    m_timer.stop();
    dismiss({this, [] { Analytics::event("Book_timingClose"); }});
}

TimingListView *TimingListView::showInView(ui::View *view, std::unique_ptr<TimingListView> sheet)
{
    TimingListView *shown = Popup::show(std::move(sheet), view);
    // The constructor may have restored a row and its time, so the cells are read again once the
    // sheet is shown.
    shown->m_table->reloadData();
    return shown;
}

ui::View *TimingListView::cell(int row)
{
    auto *cell = m_table->dequeue<TimingListViewCell>();
    // Row 1 hides its countdown even when chosen. The line goes above each row but the first,
    // which already has the title bar's line over it.
    cell->setLabels(options.at(std::size_t(row)).label, row == m_index ? m_timeStr : QString(), row != 1);
    cell->setSelectState(row == m_index);
    cell->isShowTopLine(row != 0, false);
    return cell;
}

// Shows m_seconds, then lowers it, so zero is still displayed and the branch for a finished
// countdown runs one tick later, at -1.
void TimingListView::timeHandle()
{
    if (m_seconds < 0) {
        // The sleep timer has stopped the audio a second ago; this only makes sure of it.
        m_timer.stop();
        AudioPlayer::shareInstance().stopPlay();
        UserDefaults::set(choiceKey, QString());
        UserDefaults::synchronize();
        return;
    }
    m_timeStr = countdownText(m_seconds);
    m_table->reloadData();
    --m_seconds;
}

void TimingListView::restartTimer()
{
    // Run by hand first so that the full time shows without waiting a second. It also lowers
    // m_seconds, so for the 10 minute row the sheet shows 600 and the sleep timer is given 599.
    timeHandle();
    m_timer.startRepeating(1, {this, &TimingListView::timeHandle});
    shared<SleepTimer>().scheTimeWithSecond(int(std::max<qint64>(m_seconds, 0)));
}

void TimingListView::select(int row)
{
    // A tap that arrives while the sheet is closing must not start the timer that closeHandle
    // stopped.
    if (row < 0 || row >= optionCount || isDismissed())
        return;
    if (row == 0) {
        m_timer.stop();
        m_timeStr.clear();
        m_index = 0;
        m_table->reloadData();
        shared<SleepTimer>().scheTimeWithSecond(0);
        UserDefaults::set(choiceKey, QString("0"));
        UserDefaults::synchronize();
        return;
    }
    m_seconds = secondsOf(row);
    // Set before restartTimer, whose first tick reloads the table and would otherwise put the new
    // time on the old row.
    m_index = row;
    restartTimer();
    m_table->reloadData();
    Analytics::event(options.at(std::size_t(row)).event);
    UserDefaults::set(choiceKey, QString::number(row));
    UserDefaults::synchronize();
}
