/*
 * Drives the accessories put onto a scrolling list (load-more footer, refresh header, empty
 * picture, end footers) and checks how often they ask for data and how much inset they take. The
 * fixture places a 2000-point list in the window, and the load callbacks add to one shared
 * counter, so a test reads `loads` to learn how many requests were made. Loading starts from
 * scrolling to the end, from a simulated drag or from a direct begin call, and a footer has to be
 * told that a load has ended before it asks again. Room taken from the inset must come back
 * exactly once when an accessory is replaced or removed.
 */
#include "foundation/widgets/lists/EndFooters.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/core/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "support/Views.h"
#include "tests/platform/ui/GestureTest.h"

namespace {

class ListAccessoriesTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        list = addList(&window(), window().bounds(), 2000);
    }

    QList<ui::ImageView *> emptyPictures() const
    {
        QList<ui::ImageView *> shown;
        for (ui::ImageView *picture : viewsOf<ui::ImageView>(list))
            if (picture->shownImageName() == "session_null_firstessay" && picture->isVisibleTo(list))
                shown << picture;
        return shown;
    }

    static void scrollToEnd(ui::ScrollView *scroller)
    {
        // The bottom inset belongs in the sum, since the footer sits in it: 2000 of content and 44
        // of inset give an offset of 2044 less the list's height, which brings the footer fully
        // into view.
        scroller->setContentOffset(
            {0, scroller->contentSize().height() + scroller->contentInset().bottom() - scroller->height()});
    }

    ui::ScrollView *list = nullptr;
    int loads = 0;
};

TEST_F(ListAccessoriesTest, TheFooterAsksAtTheEndUntilAllIsLoaded)
{
    addLoadMoreFooter(list, {this, [this] { ++loads; }});
    EXPECT_EQ(list->contentInset().bottom(), 44);
    scrollToEnd(list);
    EXPECT_EQ(loads, 1);
    scrollToEnd(list);
    EXPECT_EQ(loads, 1) << "not again while it loads";

    // Ending the load arms the footer again. The content grows to 3000 first, as after a page of
    // rows, so the next scroll travels to a new end.
    footerEndRefresh(list);
    list->setContentSize({375, 3000});
    scrollToEnd(list);
    EXPECT_EQ(loads, 2);

    endRefreshingWithNoMoreData(list);
    // Going back to the top makes the following scroll a real move to the end instead of setting
    // the offset it already has.
    list->setContentOffset({});
    scrollToEnd(list);
    footerBeginRefresh(list);
    EXPECT_EQ(loads, 2) << "all is loaded";

    // Replacing a footer that had reached its end clears that state. The inset stays 44 and not
    // 88, because the old footer's share is returned before or as the new one takes its own.
    addLoadMoreFooter(list, {this, [this] { ++loads; }});
    footerBeginRefresh(list);
    EXPECT_EQ(loads, 3) << "a new footer asks again";
    EXPECT_EQ(list->contentInset().bottom(), 44) << "the former footer gave its room back";
}

// A slow drag past the end asks for one page, though each page comes empty while it goes on and the
// footer is put anew, as a pager does; the next drag asks for the next. A list shorter than the screen
// loads when pulled up too.
TEST_F(ListAccessoriesTest, OneDragPastTheEndAsksForOnePage)
{
    for (const double length : {2000.0, 300.0}) {
        SCOPED_TRACE(length);
        list->setContentSize({375, length});
        // Content of 300 points does not fill the window, so without bouncing there would be
        // nothing to pull past the end.
        list->setAlwaysBounceVertical(true);
        // `answer` and `install` need each other, so `answer` is declared empty, captured by
        // reference and filled in below. A load reads it when it fires, by which time it is set.
        std::function<void()> answer;
        const auto install = [&] {
            addLoadMoreFooter(list, {this, [&] {
                                         ++loads;
                                         Clock::after(0.02, {this, answer});
                                     }});
        };
        answer = [&] {
            footerEndRefresh(list);
            install();
        };
        install();
        // For the short list the formula would give a negative offset, so it stays where it is.
        if (length > window().height())
            scrollToEnd(list);
        // Putting in the footer and scrolling to the end may already load. That is left to settle
        // and then wiped from the counter, so that the count equals the number of pulls.
        advance(1);
        loads = 0;
        for (int pull = 1; pull <= 3; ++pull) {
            drag({187, 500}, {187, 200}, 30, 0.02, true);
            advance(2);
            EXPECT_EQ(loads, pull) << "pull " << pull;
        }
    }
}

TEST_F(ListAccessoriesTest, RemovingWithinOneEventGivesTheRoomBackOnce)
{
    addLoadMoreFooter(list, {this, [this] { ++loads; }});
    addLoadMoreFooter(list, {this, [this] { ++loads; }});
    removeFooterRefreshView(list);
    // The repeated call must find nothing to remove; giving back 44 twice would leave the inset at
    // -44.
    removeFooterRefreshView(list);
    EXPECT_EQ(list->contentInset().bottom(), 0);
    // Removed footers are deleted later by the event loop, so the posted deletions are carried out
    // here before counting what is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(viewsOf<LoadMoreFooter>(list).size(), 0);

    addRefreshHeader(list, {this, [this] { ++loads; }});
    // The header holds 54 points of top inset while it refreshes. Removing it in mid-refresh has
    // to return them, and the second removal must not return them again.
    headerBeginRefresh(list);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(list->contentInset().top(), 54);
    removeHeaderRefreshView(list);
    removeHeaderRefreshView(list);
    EXPECT_EQ(list->contentInset().top(), 0);
}

TEST_F(ListAccessoriesTest, OneEmptyPictureShowsBelowTheHead)
{
    // Hiding comes first on purpose: it must do no harm when no picture has been shown yet.
    hiddenNullImageView(list);
    for (int time = 0; time < 3; ++time)
        showNullImageView(list, "session_null_firstessay", 244);
    ASSERT_EQ(emptyPictures().size(), 1) << "showing it again replaces it";
    const QSizeF size = ui::imageSize("session_null_firstessay");
    const ui::Rect place = emptyPictures()[0]->screenFrame();
    EXPECT_DOUBLE_EQ(place.center().x(), 375.0 / 2);
    EXPECT_DOUBLE_EQ(place.top(), 110 + 244);
    EXPECT_DOUBLE_EQ(place.height(), size.height());

    // Moving the content by 100 takes the picture's top from 354 to 254 on the screen.
    list->setContentOffset({0, 100});
    EXPECT_DOUBLE_EQ(emptyPictures()[0]->screenFrame().top(), 10 + 244) << "it scrolls with the content";

    hiddenNullImageView(list);
    EXPECT_TRUE(emptyPictures().isEmpty());
}

TEST_F(ListAccessoriesTest, EndFootersAreNewEachTime)
{
    const std::unique_ptr<ui::View> first = endFooter();
    const std::unique_ptr<ui::View> second = endFooter();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->size(), QSizeF(375, 64));
    EXPECT_EQ(first->backgroundColor(), theme::background);
    // The caller owns the view it gets, and this temporary lives until the end of the statement. A
    // label taken from such a temporary must therefore be used within the same statement.
    EXPECT_EQ(whiteEndfooter()->backgroundColor(), theme::white);
    ASSERT_TRUE(viewOf<ui::Label>(first.get()));
    EXPECT_EQ(viewOf<ui::Label>(first.get())->shownText(), "End");
    ASSERT_TRUE(viewOf<ui::Label>(firstNoteHintView().get()));
    EXPECT_EQ(viewOf<ui::Label>(firstNoteHintView().get())->shownText(), "暂无内容");
}

} // namespace
