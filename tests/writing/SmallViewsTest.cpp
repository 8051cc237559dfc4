/*
 * Opens three small screens of the writing area and checks what they show and tell: the choice of
 * who may read a note, a run of book labels, and a text drawn as a picture. Each test goes through
 * a route from the plain screen that WritingScreenTest puts up. Callbacks append to a local list,
 * so one comparison covers both the values and how often they came. Sizes that depend on the font
 * are measured with ui::TextLayout instead of being written as numbers.
 */
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextLayout.h"
#include "writing/WritingScreens.h"
#include "writing/books/BookLabelController.h"
#include "writing/books/BookLabelView.h"
#include "writing/publish/DrawContextController.h"
#include "writing/publish/IsOpenController.h"

namespace {

using namespace writing_test;

class SmallViewsTest : public WritingScreenTest
{
};

TEST_F(SmallViewsTest, WhoCanSeeChecksTheCurrentChoiceAndTellsTheTappedOne)
{
    QList<bool> told;
    // Here true means private: the check starts on the private row, a tap on the public row tells
    // false, and selecting row 1 tells true.
    auto *picker = open<IsOpenController>(
        route::IsOpen{.isOpen = true, .onChoose = {this, [&](bool isOpen) { told << isOpen; }}});
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "谁可以看");
    EXPECT_TRUE(labelWith("仅自己可见"));
    EXPECT_TRUE(labelWith("所有书友可见"));
    // Only the private row's check shows.
    QList<double> checks;
    for (const ui::ImageView *check : shown<ui::ImageView>())
        if (check->objectName() == "session_gouydou")
            checks << check->screenFrame().top();
    ASSERT_EQ(checks.size(), 1);
    EXPECT_GT(checks[0], labelWith("所有书友可见")->screenFrame().top());

    tapOn(labelWith("公开"));
    advance(1);
    EXPECT_EQ(told, QList<bool>{false});
    EXPECT_FALSE(m_screen->presentedViewController());

    picker = open<IsOpenController>(route::IsOpen{.onChoose = {this, [&](bool isOpen) { told << isOpen; }}});
    picker->selectRow(1);
    EXPECT_EQ(told, (QList<bool>{false, true}));
}

TEST_F(SmallViewsTest, BookLabelsRunFromTheLeftAndTellTheTappedBook)
{
    auto *screen = open<BookLabelController>(route::BookLabels{});
    ASSERT_TRUE(screen);
    BookLabelView *labels = screen->labelView();
    ASSERT_TRUE(eventually([&] { return labels->buttons().size() == 3; }));
    EXPECT_EQ(lastRequest("plan/pblist").field("type"), "reading");
    // The first label starts at 14 and each next one 10 after its neighbour's right edge, so one
    // wrong width shifts the labels after it.
    double left = 14;
    for (const ui::Button *button : labels->buttons()) {
        EXPECT_EQ(button->frame(), ui::Rect(left, 15, BookLabelView::labelWidth(button->title()), 27));
        left = button->right() + 10;
    }
    EXPECT_EQ(labels->contentSize().width(), ui::screenWidth);

    QStringList told;
    labels->TapBookLabelBlock = {this, [&](const QString &title, const QString &id) { told << title << id; }};
    tapOn(labels->buttons()[1]);
    EXPECT_EQ(told, (QStringList{"小王子", "103"}));
    EXPECT_EQ(labels->selectBook(), "103");

    // A long run scrolls: its content is as wide as the run.
    List many;
    for (int i = 0; i < 12; ++i)
        many << Dict{{"book_title", "额尔古纳河右岸"}, {"book_id", QString::number(i)}};
    // setBooks() replaces the labels: 12 are left, not 3 + 12.
    labels->setBooks(many);
    EXPECT_EQ(labels->buttons().size(), 12);
    EXPECT_DOUBLE_EQ(labels->contentSize().width(), labels->buttons().last()->right());
    EXPECT_EQ(BookLabelView::labelWidth("额尔古纳河右岸"),
              ui::TextLayout(ui::StyledText("额尔古纳河右岸"), ui::font(12), {}).size().width() + 30);
}

TEST_F(SmallViewsTest, DrawnTextIsFramedThirtyPointsTallerThanTheText)
{
    const QString text = QString(200, u'读');
    const double textHeight =
        ui::TextLayout(ui::StyledText(text), ui::font(13), {.width = 375 - 80}).size().height();
    const QImage picture = DrawContextController::drawText(text, 375, 2);
    EXPECT_EQ(picture.deviceIndependentSize().width(), 315);
    EXPECT_EQ(picture.deviceIndependentSize().height(), std::ceil(textHeight) + 30);
    EXPECT_EQ(picture.devicePixelRatio(), 2);
    // Pixel positions count device pixels: at scale 2 the picture is 630 wide, so column 1 is half
    // a point from the left edge and width() - 8 is 4 points from the right one, already past the
    // frame.
    EXPECT_EQ(picture.pixelColor(1, picture.height() / 2), ui::rgb(0xE6E6E6)); // the frame
    EXPECT_EQ(picture.pixelColor(picture.width() - 8, picture.height() / 2), theme::white);

    auto *screen = open<DrawContextController>(route::DrawContext{.text = text});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->imageView()->origin(), QPointF(30, 15));
    EXPECT_EQ(screen->scrollView()->contentSize(),
              QSizeF(ui::screenWidth - 28, screen->imageView()->height() + 30));
}

} // namespace
