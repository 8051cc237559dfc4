/*
 * Keeps a time string and a pair of wheel rows in step: setTimeStr turns text into rows, and a
 * wheel coming to rest turns the rows back into text and hands it to SelectTimeBlock. The wheels
 * get their components in the first layout, so the chosen rows are also kept in m_rows and
 * selected again there. show moves a picker into a sheet's card and remembers the sheet, which
 * hidden later dismisses.
 */
#include "reminders/editor/SelectTimePickView.h"

#include "platform/ui/PickerView.h"
#include "platform/ui/Popup.h"

namespace {

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, '0');
}

} // namespace

SelectTimePickView::SelectTimePickView() : ui::View(theme::white), m_picker(add<ui::PickerView>(ui::Rect{}))
{
    m_picker->onSelect({this, [this](int, int) { wheelStopped(); }});
}

std::pair<int, int> SelectTimePickView::rowsFor(const QString &time)
{
    // Row 24009 leaves 9 when divided by 24 and row 6000 leaves 0 when divided by 60, hence 09:00.
    if (time.isEmpty())
        return {24009, 6000};
    // "7:05" is padded to "07:05", so that the hour is at position 0 and the minute at position 3.
    const QString full = time.size() == 4 ? "0" + time : time;
    const int hour = full.left(2).toInt();
    const int minute = full.mid(3, 2).toInt();
    // 2400 and 6000 are whole multiples of 24 and 60, so timeAt gets the same time back: "07:05"
    // gives rows 2407 and 6005. An hour past 23 wraps round, while a minute past 59 stops at 59.
    return {hour % 24 + 2400, std::clamp(minute, 0, 59) + 6000};
}

QString SelectTimePickView::timeAt(int hourRow, int minuteRow)
{
    return twoDigits(hourRow % 24) + ":" + twoDigits(minuteRow % 60);
}

void SelectTimePickView::setTimeStr(const QString &time)
{
    const auto [hourRow, minuteRow] = rowsFor(time);
    // A reminder without a time is set to the one that the wheels show.
    m_timeStr = time.isEmpty() ? timeAt(hourRow, minuteRow) : time;
    m_rows = {hourRow, minuteRow};
    m_picker->selectRow(0, hourRow);
    m_picker->selectRow(1, minuteRow);
}

SelectTimePickView *SelectTimePickView::show(std::unique_ptr<SelectTimePickView> picker)
{
    auto sheet = std::make_unique<ui::Popup>(ui::Popup::Style::Sheet, ui::rgb(0x000000, 0.4));
    const double height = picker->height() > 0 ? picker->height() : 180;
    sheet->card()->setHeight(height);
    picker->setFrame({0, 0, ui::screenWidth, height});
    SelectTimePickView *shown = sheet->card()->add(std::move(picker));
    shown->m_sheet = ui::Popup::show(std::move(sheet));
    return shown;
}

void SelectTimePickView::hidden()
{
    // The pointer is null if the picker was never shown as a sheet, or once the sheet has been
    // destroyed.
    if (m_sheet)
        m_sheet->dismiss();
}

void SelectTimePickView::layoutSubviews()
{
    const double third = width() / 3;
    if (m_picker->numberOfComponents() == 0) {
        const auto wheel = [third](int modulus) {
            return ui::PickerView::Component{.rows = wheelRows, .width = third, .text = [modulus](int row) {
                                                 return twoDigits(row % modulus);
                                             }};
        };
        m_picker->setComponents({wheel(24), wheel(60)}, rowHeight);
        // A time set before the first layout had no components to turn, so its rows are applied
        // here.
        m_picker->selectRow(0, m_rows.first);
        m_picker->selectRow(1, m_rows.second);
    }
    m_picker->setFrame(bounds());
}

void SelectTimePickView::wheelStopped()
{
    m_timeStr = timeAt(m_picker->selectedRow(0), m_picker->selectedRow(1));
    SelectTimeBlock(m_timeStr);
}
