// The time of a reminder on two endless wheels, hours and minutes.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class PickerView;
class Popup;
} // namespace ui

class SelectTimePickView : public ui::View
{
public:
    static constexpr double rowHeight = 35;
    static constexpr int wheelRows = 32767;

    SelectTimePickView();

    // Turns the wheels to the time, "7:05" or "07:05"; an empty one shows 09:00.
    void setTimeStr(const QString &time);
    // The given time until a wheel is turned, then "HH:mm". Without a given time, what the wheels show.
    QString timeStr() const { return m_timeStr; }
    ui::PickerView *picker() const { return m_picker; }

    // As a sheet that slides up from the window's bottom edge over a darkened screen, which a tap on the
    // dark part or hidden() takes away, picker and all.
    static SelectTimePickView *show(std::unique_ptr<SelectTimePickView> picker);
    void hidden();

    // Told with the new time whenever a wheel comes to rest.
    Callback<const QString &> SelectTimeBlock;

    // The wheels' rows for a time, near the middle of each so that both ways seem endless.
    static std::pair<int, int> rowsFor(const QString &time);
    static QString timeAt(int hourRow, int minuteRow);

protected:
    void layoutSubviews() override;

private:
    void wheelStopped();

    ui::PickerView *m_picker;
    QPointer<ui::Popup> m_sheet;
    QString m_timeStr;
    std::pair<int, int> m_rows = rowsFor({});
};
