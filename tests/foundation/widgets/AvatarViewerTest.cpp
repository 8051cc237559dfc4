/*
 * Checks the full-screen avatar viewer and the HUD messages through mouse events on the key
 * window. A tap on a HeaderImageView opens the viewer, which shows the small picture until the
 * download arrives, and a further tap closes it. Tests drive the animations with settle() before
 * they look at the resulting views, and wait with eventually() for answers from the loader or the
 * album. The message tests reuse the fixture for its visible window.
 */
#include "foundation/widgets/AvatarViewer.h"
#include "foundation/widgets/HeaderImageView.h"
#include "foundation/widgets/Messages.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>

namespace {

// The texts and icons of the HUDs on screen, as "text|icon".
QStringList huds()
{
    // A HUD's text and icon sit in views nested in it, so both are gathered over all of them; one
    // without an icon yields a trailing |.
    QStringList found;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *hud = dynamic_cast<ui::Hud *>(widget);
        if (!hud || !hud->isVisible())
            continue;
        QString text;
        QString icon;
        for (ui::View *view : viewsOf<ui::View>(hud)) {
            text += view->shownText();
            icon += view->shownImageName();
        }
        found << text + "|" + icon;
    }
    return found;
}

QImage square(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

class AvatarViewerTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        // Mouse events go to the window's native handle, so the window has to be visible before a
        // test taps.
        SandboxTest::SetUp();
        ui::keyWindow().makeVisible();
    }

    HeaderImageView *addAvatar(const QString &url, const QImage &picture = square(60))
    {
        auto *avatar = ui::keyWindow().add<HeaderImageView>({100, 200, 60, 60});
        avatar->setImage(picture);
        avatar->setImgUrl(url);
        return avatar;
    }

    static AvatarViewer *viewer() { return viewOf<AvatarViewer>(&ui::keyWindow()); }

    // Runs at most 120 frames, two seconds, so that an endless animation cannot hang the test.
    // Views removed with a deferred delete are flushed at the end; otherwise a lookup such as
    // viewer() could still find them.
    static void settle()
    {
        for (int frame = 0; frame < 120 && ui::isAnimating(); ++frame)
            advance(1.0 / 60);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Press and release fall on the same point, 0.7 seconds apart, which makes a long press and
    // not a tap.
    static void holdOn(QWidget *widget)
    {
        const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
        QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, at);
        advance(0.7);
        QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }

    static ui::ImageView *shownPicture() { return viewer() ? viewOf<ui::ImageView>(viewer()) : nullptr; }
};

TEST_F(AvatarViewerTest, AnAvatarWithoutAddressOrPictureDoesNotOpen)
{
    tapOn(addAvatar({}));
    settle();
    EXPECT_EQ(viewer(), nullptr) << "no address";
    HeaderImageView *empty = addAvatar(backend().url("/pictures/avatar/2.png"), QImage());
    // Moved clear of the first avatar, which covers x from 100 to 160, so the tap meets this one.
    empty->setLeft(200);
    tapOn(empty);
    settle();
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(AvatarViewerTest, OpensTheFullPictureOverTheScreenAndShrinksBackOnATap)
{
    // The suffix asks for a scaled picture; setImgUrl drops it, so the viewer fetches the full
    // size.
    HeaderImageView *avatar = addAvatar(backend().url("/pictures/scene/1.jpg") + "@200w_200h");
    EXPECT_EQ(avatar->imgUrl(), backend().url("/pictures/scene/1.jpg"));
    avatar->setImgUrl("");
    EXPECT_EQ(avatar->imgUrl(), backend().url("/pictures/scene/1.jpg")) << "an empty address changes nothing";

    tapOn(avatar);
    ASSERT_TRUE(viewer());
    ASSERT_TRUE(shownPicture());
    EXPECT_EQ(shownPicture()->image().size(), QSize(60, 60))
        << "the avatar's picture until the full one comes";
    settle();
    EXPECT_EQ(shownPicture()->frame(), ui::Rect(0, 0, 375, 667));
    EXPECT_EQ(viewer()->backgroundColor(), theme::black);

    // The size tells the pictures apart: 60 by 60 is the avatar's, 900 by 675 the downloaded one.
    ASSERT_TRUE(eventually([&] { return shownPicture()->image().size() == QSize(900, 675); }));
    EXPECT_EQ(backend().requests("/pictures/scene/1.jpg").size(), 1) << "asked without the size suffix";
    settle();
    EXPECT_TRUE(huds().isEmpty()) << "the ring has gone: " << huds().join(", ").toStdString();

    tapOn(viewer());
    settle();
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(AvatarViewerTest, AFailedDownloadKeepsTheAvatarsPicture)
{
    tapOn(addAvatar(backend().url("/pictures/none/9.png")));
    // A failed request leaves the picture as it was, so the loader's idle state is what marks its
    // end.
    ASSERT_TRUE(eventually([] { return shared<ImageLoader>().isIdle(); }));
    settle();
    EXPECT_TRUE(huds().isEmpty()) << "the ring goes also when the download fails";
    ASSERT_TRUE(shownPicture());
    EXPECT_EQ(shownPicture()->image().size(), QSize(60, 60));
}

TEST_F(AvatarViewerTest, SavingIsOfferedOnlyWhereTheOwnerAllowsIt)
{
    HeaderImageView *avatar = addAvatar(backend().url("/pictures/avatar/2.png"));
    tapOn(avatar);
    settle();
    holdOn(viewer());
    EXPECT_EQ(buttonTitled("保存图片"), nullptr);
    ASSERT_TRUE(viewer()) << "a long press does nothing, not even close the viewer";
    viewer()->goBack();
    settle();
    ASSERT_EQ(viewer(), nullptr);

    avatar->setCanSave(true);
    tapOn(avatar);
    ASSERT_TRUE(eventually([] { return shared<ImageLoader>().isIdle(); }));
    settle();
    holdOn(viewer());
    ASSERT_TRUE(buttonTitled("保存图片"));
    tapOn(buttonTitled("保存图片"));
    ASSERT_TRUE(eventually([] { return huds().contains("保存成功|"); })) << "on the window, without an icon";

    // An empty album is an answer too, so a flag of its own tells that the list has arrived.
    bool listed = false;
    QStringList pictures;
    photoAlbum::list({this, [&](const QStringList &paths) {
                          pictures = paths;
                          listed = true;
                      }});
    ASSERT_TRUE(eventually([&] { return listed; }));
    EXPECT_EQ(pictures.size(), 1);
}

using MessagesTest = AvatarViewerTest;

TEST_F(MessagesTest, TimedMessagesGoAfterASecondAndBusyOnesWhenHidden)
{
    auto *host = ui::keyWindow().add<ui::View>({0, 0, 375, 300});
    hud::showSuccess("已保存", host);
    hud::showError("失败了");
    hud::show("只有文字");
    // An empty text puts up no HUD, so four calls leave three.
    hud::show("");
    EXPECT_EQ(huds().size(), 3);
    EXPECT_TRUE(huds().contains("已保存|success.png"));
    EXPECT_TRUE(huds().contains("失败了|error.png"));
    EXPECT_TRUE(huds().contains("只有文字|")) << "no icon, no empty square";
    EXPECT_EQ(viewsOf<ui::Hud>(host).size(), 1);
    settle();
    // Passes the second a timed message stands; the settle() after it lets the message finish
    // leaving.
    advance(1.5);
    settle();
    EXPECT_TRUE(huds().isEmpty());

    hud::showBusy("加载中", host);
    // A second busy HUD stacks over the first on the same host, and neither goes with time: one
    // hideBusy takes away one HUD.
    hud::showBusy({}, host);
    advance(5);
    EXPECT_EQ(huds().size(), 2);
    hud::hideBusy(host);
    settle();
    EXPECT_EQ(huds(), QStringList("加载中|spinner")) << "the topmost goes first";

    host->removeFromSuperview();
    settle();
    EXPECT_TRUE(huds().isEmpty()) << "a busy HUD goes with its host";
}

} // namespace
