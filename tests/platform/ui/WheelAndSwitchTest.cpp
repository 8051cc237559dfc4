#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "tests/platform/ui/GestureTest.h"

using namespace ui;

namespace {

class WheelAndSwitchTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        picker = window().add<PickerView>({0, 100, 375, 180});
        const auto wheel = [](int modulus) {
            return PickerView::Component{.rows = 32767, .width = 125, .text = [modulus](int row) {
                                             return QString::number(row % modulus);
                                         }};
        };
        picker->setComponents({wheel(24), wheel(60)}, 35);
        picker->selectRow(0, 2400);
        picker->selectRow(1, 6000);
        picker->onSelect({this, [this](int component, int row) { told.append({component, row}); }});
        advance(0);
    }

    // The middle of a wheel's band, in the window.
    QPointF middleOf(int component) const { return {62.5 + 125 * (component + 0.5), 100 + 90}; }

    PickerView *picker = nullptr;
    QList<std::pair<int, int>> told;
};

TEST_F(WheelAndSwitchTest, AWheelComesToRestOnARowAndTellsIt)
{
    EXPECT_EQ(picker->selectedRow(0), 2400);
    EXPECT_TRUE(told.isEmpty()) << "a row chosen by the program tells nobody";

    // A drag of two rows and a bit upward, slow enough to throw nothing, settles two rows on.
    drag(middleOf(0), middleOf(0) - QPointF(0, 2 * 35 + 10), 10, 0.05, true);
    advance(2);
    EXPECT_EQ(picker->selectedRow(0), 2402);
    EXPECT_EQ(told, (QList<std::pair<int, int>>{{0, 2402}}));
    EXPECT_DOUBLE_EQ(std::fmod(picker->wheel(0)->contentOffset().y() + 72.5, 35), 0) << "at rest on a row";

    // A tap on the row under the band turns the other wheel by one.
    press(middleOf(1) + QPointF(0, 35));
    release(middleOf(1) + QPointF(0, 35));
    advance(2);
    EXPECT_EQ(picker->selectedRow(1), 6001);
    EXPECT_EQ(told.last(), std::pair(1, 6001));

    // Only the rows in view are made, however many there are.
    EXPECT_LT(picker->wheel(1)->findChildren<QWidget *>().size(), 20);
}

TEST_F(WheelAndSwitchTest, ASwitchTurnsOnATapAndTellsOnlyThen)
{
    auto *control = window().add<Switch>({100, 400, 50, 30});
    QList<bool> turns;
    control->onChange({this, [&](bool on) { turns.append(on); }});
    control->setOn(true);
    EXPECT_TRUE(control->isOn());
    EXPECT_TRUE(turns.isEmpty());
    press({125, 415});
    release({125, 415});
    advance(1);
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(turns, QList<bool>({false}));
    EXPECT_EQ(control->shownValue(), "0");
}

} // namespace
