// The sleep timer sheet: off, at the end of the lesson, or in 10, 30, 60 or 90 minutes.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/Popup.h"

namespace ui {
class Button;
class Label;
class TableView;
} // namespace ui

// One option: its label, the time left on the chosen one, and a mark.
class TimingListViewCell : public ui::View
{
public:
    TimingListViewCell();
    void setLabels(const QString &left, const QString &countdown, bool showsCountdown);
    void setSelectState(bool selected);
    void isShowTopLine(bool top, bool bottom);

    const ui::Label *leftLabel() const { return m_leftLabel; }
    const ui::Label *countdownLabel() const { return m_countdownLabel; }
    bool isChosen() const;

protected:
    void layoutSubviews() override;

private:
    ui::Label *m_leftLabel;
    ui::Label *m_countdownLabel;
    ui::Button *m_chosenButton;
    ui::View *m_topLine;
    ui::View *m_bottomLine;
};

// The countdown that stops the audio is the sleep timer's; the sheet only mirrors it while open, and
// keeps the choice under the default "index" so that it shows when the sheet opens again.
class TimingListView : public ui::Popup
{
public:
    static constexpr int optionCount = 6;

    TimingListView();

    static TimingListView *showInView(ui::View *view, std::unique_ptr<TimingListView> sheet);
    // Slides out; the sleep timer runs on.
    void closeHandle();
    void goBack() override { closeHandle(); }

    // The row that carries the mark, and the text on it.
    int index() const { return m_index; }
    const QString &timeStr() const { return m_timeStr; }
    ui::TableView *tableView() const { return m_table; }

    // The options' labels, in row order.
    static QStringList labels();
    // The seconds that a row counts down; the end of the lesson is what is left of it.
    static qint64 secondsOf(int row);

private:
    ui::View *cell(int row);
    void select(int row);
    void timeHandle();
    void restartTimer();

    ui::TableView *m_table;
    Timer m_timer;
    QString m_timeStr;
    qint64 m_seconds = 0;
    int m_index = 0;
};
