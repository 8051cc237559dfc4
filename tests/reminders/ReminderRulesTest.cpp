/*
 * Checks the reminder rules mostly through plain functions and small views, without opening the
 * reminder screens. Stored records go through reminders::recordAt(), isStored(), isAnyOn() and
 * setTimeFields(), and the wheel arithmetic is tested on SelectTimePickView alone. Tables of cases
 * carry most of the expectations, so a changed rule shows up as one failing row. Only the last
 * test needs a visible window, because it follows the picker as a sheet from show() to its
 * destruction.
 */
#include "platform/system/UserDefaults.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Window.h"
#include "reminders/editor/MusicController.h"
#include "reminders/editor/RemindSetingController.h"
#include "reminders/editor/SelectTimePickView.h"
#include "reminders/messages/DiggAndCommentController.h"
#include "reminders/messages/NofiticationCell.h"
#include "reminders/settings/ReminderRecords.h"
#include "support/EnvironmentTest.h"

#include <QTest>

namespace {

// List(7, 1) in round brackets makes seven ones, every weekday on. In braces it would be a list of
// two entries, 7 and 1.
Value makeRecord(const char *apm, const char *time, const char *isOn)
{
    return Dict{
        {"apm", apm}, {"time", time}, {"isOn", isOn}, {"week", List(7, 1)}, {"content", "开始读书吧"}};
}

// An entry of the file as the scheduler stores it: the record once per weekday.
Value entry(const Value &record)
{
    return List(7, record);
}

} // namespace

class ReminderRulesTest : public EnvironmentTest
{
};

// After a logout the file holds no entries; a failed configuration leaves one short or a wrong shape.
TEST_F(ReminderRulesTest, AMissingEntryIsTheConfiguredRecordOfItsKindSwitchedOff)
{
    // Read only for the evening record: index 1 takes these marks, while index 0 gets all seven
    // days whatever is stored here.
    UserDefaults::set("KEveningWeek", List{1, 1, 1, 1, 1, 0, 0});
    // In turn: no entries, one empty entry, two entries that are not lists, and a valid morning
    // entry with no evening one. Value(List()) makes the empty list an element instead of the
    // initial content.
    const List files[] = {List(), List{Value(List())}, List{"x", Dict()},
                          List{entry(makeRecord("am", "7:05", "1"))}};
    for (const List &entries : files) {
        for (int index = 0; index < 2; ++index) {
            const Value made = reminders::recordAt(entries, index);
            // True just for index 0 of the fourth file. That record must come back as stored, and
            // the other seven combinations must give the default.
            if (reminders::isStored(entries, index)) {
                EXPECT_EQ(made["time"].text(), "7:05");
                continue;
            }
            EXPECT_EQ(made["apm"].text(), index == 0 ? "am" : "pm");
            EXPECT_EQ(made["isOn"].text(), "0");
            EXPECT_EQ(made["time"].text(), "");
            EXPECT_EQ(made["content"].text(), "开始读书吧");
            EXPECT_EQ(made["sound"].text(), "lingling");
            EXPECT_EQ(made["key"].text(), QString::number(index));
            EXPECT_EQ(made["week"], Value(index == 0 ? List(7, 1) : List{1, 1, 1, 1, 1, 0, 0}));
        }
    }
    // The record is switched on and the answer is still false: with fewer than two entries the
    // file counts as not configured.
    EXPECT_FALSE(reminders::isAnyOn(List{entry(makeRecord("am", "7:05", "1"))})) << "only one entry";
    EXPECT_TRUE(reminders::isAnyOn(
        List{entry(makeRecord("am", "7:05", "0")), entry(makeRecord("pm", "21:00", "1"))}));
    EXPECT_FALSE(reminders::isAnyOn(List{entry(makeRecord("am", "7:05", "0")), Value(List())}));
}

TEST_F(ReminderRulesTest, SetTimeSendsOnlyTheTimesOfReminderThatAreOn)
{
    struct Case {
        Value morning, evening;
        const char *atime, *ptime, *tishi;
    };
    // A time is sent only when its own switch is on: 21:00 in the first row is held back because
    // the evening is off. One switch is enough for is_tishi "1". The text goes out as stored, so
    // "7:05" gets no leading zero.
    const Case cases[] = {
        {makeRecord("am", "07:30", "1"), makeRecord("pm", "21:00", "0"), "07:30", "", "1"},
        {makeRecord("am", "07:30", "0"), makeRecord("pm", "21:00", "0"), "", "", "0"},
        {makeRecord("am", "7:05", "1"), makeRecord("pm", "21:00", "1"), "7:05", "21:00", "1"},
        {makeRecord("am", "", "0"), makeRecord("pm", "22:15", "1"), "", "22:15", "1"},
    };
    for (const Case &each : cases) {
        const Dict fields = reminders::setTimeFields(each.morning, each.evening);
        EXPECT_EQ(fields["atime"].text(), each.atime);
        EXPECT_EQ(fields["ptime"].text(), each.ptime);
        EXPECT_EQ(fields["is_tishi"].text(), each.tishi);
    }
}

TEST_F(ReminderRulesTest, TheWheelsRowsAndTheTimeThatTheyGive)
{
    // The wheels repeat their values, and a row stands for row % 24 hours or row % 60 minutes.
    // 7:05 starts 100 turns in, at 2400 + 7 and 6000 + 5. Without a time the hour starts at 24000
    // + 9, which shows 09:00.
    const std::tuple<const char *, int, int> rows[] = {{"", 24009, 6000},
                                                       {"7:05", 2407, 6005},
                                                       {"07:05", 2407, 6005},
                                                       {"21:30", 2421, 6030},
                                                       {"23:59", 2423, 6059}};
    for (const auto &[time, hour, minute] : rows)
        EXPECT_EQ(SelectTimePickView::rowsFor(time), std::pair(hour, minute)) << time;
    EXPECT_EQ(SelectTimePickView::timeAt(2407, 6005), "07:05");
    EXPECT_EQ(SelectTimePickView::timeAt(24009, 6000), "09:00");
    // Far from the starting rows: 32766 is 1365 * 24 + 6 and also 546 * 60 + 6, so both wheels
    // show 06.
    EXPECT_EQ(SelectTimePickView::timeAt(32766, 32766), "06:06");

    SelectTimePickView picker;
    picker.setTimeStr("7:05");
    EXPECT_EQ(picker.timeStr(), "7:05") << "kept as given until a wheel moves";
    // A reminder without a time is set to what the wheels show, not to nothing.
    picker.setTimeStr("");
    EXPECT_EQ(picker.timeStr(), "09:00");
}

TEST_F(ReminderRulesTest, NamesAndBadgesOfTheMessageKinds)
{
    // 99 is the last count shown as a number; from 100 on the text is "...". Zero gives an empty
    // text.
    const std::pair<int, const char *> badges[] = {{0, ""}, {1, "1"}, {99, "99"}, {100, "..."}, {150, "..."}};
    for (const auto &[count, text] : badges)
        EXPECT_EQ(NofiticationCell::badgeText(count), text) << count;
    // These are the controller's type numbers, in which likes come before comments.
    const std::tuple<int, const char *, const char *> kinds[] = {
        {0, "digg", "赞"}, {1, "comment", "评论"}, {2, "group", "群组"}};
    for (const auto &[type, source, title] : kinds) {
        EXPECT_EQ(DiggAndCommentController::sourceOf(type), source);
        EXPECT_EQ(DiggAndCommentController::titleOf(type), title);
    }
    QStringList days;
    // Position 0 is Monday and 6 is Sunday, unlike numberings that start the week on Sunday.
    for (int position = 0; position < 7; ++position)
        days << RemindSetingController::weekdayTitle(position);
    EXPECT_EQ(days, QStringList({"每周一", "每周二", "每周三", "每周四", "每周五", "每周六", "每周日"}));
    EXPECT_EQ(MusicController::names(), QStringList({"默认", "human after all"}));
}

TEST_F(ReminderRulesTest, ThePickerAsASheetSlidesUpAndGoesOnATapAbove)
{
    // The sheet is placed in the key window and the click goes to its native handle, so the window
    // has to be shown first.
    ui::keyWindow().makeVisible();
    auto made = std::make_unique<SelectTimePickView>();
    made->setTimeStr("21:30");
    // Ownership passes to show(), so the test keeps a QPointer, which turns null by itself when
    // the view is destroyed.
    QPointer<SelectTimePickView> picker = SelectTimePickView::show(std::move(made));
    advance(1);
    ASSERT_TRUE(picker);
    const QRect onScreen(picker->mapTo(&ui::keyWindow(), QPoint()), picker->QWidget::size());
    // QRect::bottom() is top + height - 1, so one is added to get the edge.
    EXPECT_EQ(onScreen.bottom() + 1, int(ui::keyWindow().height())) << "at the bottom edge";
    EXPECT_EQ(picker->picker()->selectedRow(0), 2421);
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(180, 100));
    advance(1);
    // Delivers any pending deferred deletion, since the picker may be released by deleteLater()
    // and would otherwise still exist at the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker) << "gone with its sheet";
}
