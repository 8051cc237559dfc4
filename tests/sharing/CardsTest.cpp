/*
 * Drives the share cards and the web page share against a sandbox backend, and checks what leaves
 * the app: the recorded share call, the pictures in the album and the requests sent. SetUp() logs
 * a user in, registers the sharing routes and puts a navigation stack into the key window; tests
 * then open a screen through the router or create a share directly. Taps go through tapTitled(),
 * which also moves time on and carries out pending deletions, so the next lookup does not find a
 * screen that is on its way out. Results are read back through lastShare(), albumPictures() and
 * shows().
 */
#include "navigation/RootNavigationController.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/Barcode.h"
#include "platform/system/HttpClient.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"
#include "sharing/SharingRoutes.h"
#include "sharing/cards/BookShareController.h"
#include "sharing/cards/DiaryCheckController.h"
#include "sharing/cards/InviteCardShare.h"
#include "sharing/cards/QRCodeSpreadView.h"
#include "sharing/sheets/WebPageShare.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>

namespace {

// Searches the widgets of the whole process, not one screen, for a label with exactly this text. A
// screen that was left but not yet deleted would still count, so tests delete the old one before
// they look for the same text again.
bool shows(const QString &text)
{
    const QList<QWidget *> widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [&](QWidget *widget) {
        auto *label = dynamic_cast<ui::Label *>(widget);
        return label && label->text() == text && label->isVisibleTo(label->window());
    });
}

class CardsTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addSharingRoutes(shared<Router>());
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // The window takes ownership of the stack below, so the plain pointer is taken before the
        // move and is good only while the stack stays the window's root.
        m_stack = stack.get();
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
    }

    // Waits for the button, lets whatever brings it in settle, and taps it.
    static void tapTitled(const QString &title)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
        ASSERT_TRUE(eventually([&] { return buttonTitled(title) != nullptr; })) << title.toStdString();
        advance(1);
        // The button is looked up again because the second that has just passed may have replaced
        // the one found first.
        tapOn(buttonTitled(title));
        advance(1);
        // Carries out deleteLater() calls now, so that closed sheets and screens are gone from the
        // widget searches that follow.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QStringList albumPictures()
    {
        QStringList found;
        bool done = false;
        // The list comes through a callback; waiting for the flag turns it into a plain return
        // value, and tells an empty album from an answer still on its way.
        photoAlbum::list({app(), [&](const QStringList &paths) {
                              found = paths;
                              done = true;
                          }});
        EXPECT_TRUE(eventually([&] { return done; }));
        return found;
    }

    // With no share recorded, value(0) yields a default Value, so tests can poll with isNull()
    // instead of checking the size first.
    static Value lastShare() { return OutsideCalls::of("social", "share").value(0); }

    // Only Screen is named by the caller, Route is deduced. The result is null when the router
    // opens a screen of another class.
    template <class Screen, class Route>
    Screen *open(const Route &route)
    {
        auto *screen = dynamic_cast<Screen *>(shared<Router>().open(route, m_stack->rootViewController()));
        advance(1);
        return screen;
    }

    RootNavigationController *m_stack = nullptr;
};

TEST_F(CardsTest, APostersCodeScansAsThePlansAddressAndThePosterIsShared)
{
    QImage poster;
    InviteCardShare invitation("3");
    invitation.setInviteImageBlock({this, [&](const QImage &drawn) { poster = drawn; }});
    invitation.requestPackWithPlantform("2");
    ASSERT_TRUE(eventually([&] { return !poster.isNull(); }));

    // The code is read back from the drawn pixels, so the check covers both the address and
    // whether it can be scanned at the size it has on the poster.
    const std::optional<barcode::Code> code = barcode::read(poster);
    ASSERT_TRUE(code.has_value()) << "the poster's code does not scan";
    EXPECT_EQ(code->text, backend().url("/share/plan/3"));
    EXPECT_EQ(lastShare()["platform"].integer(), 2);
    EXPECT_EQ(lastShare()["image"].text(), "750x1334");
    EXPECT_EQ(lastShare()["title"].text(), "唐诗百首精读");
}

TEST_F(CardsTest, APosterGivenEarlierIsSharedToTheTargetChosenInTheSheet)
{
    // The size differs from the 750x1334 of a drawn poster, so "100x200" in the share proves that
    // the given picture went out, and the zero count that none was drawn.
    QImage ready(100, 200, QImage::Format_RGB32);
    ready.fill(Qt::green);
    int drawn = 0;
    InviteCardShare invitation("5", ready);
    invitation.setInviteImageBlock({this, [&] { ++drawn; }});
    invitation.requestPack();
    tapTitled("QQ空间");
    ASSERT_TRUE(eventually([] { return !lastShare().isNull(); }));
    EXPECT_EQ(lastShare()["platform"].integer(), 5);
    EXPECT_EQ(lastShare()["image"].text(), "100x200");
    EXPECT_EQ(drawn, 0);
}

TEST_F(CardsTest, APlanThatCannotBeLoadedSharesNothing)
{
    int drawn = 0;
    InviteCardShare invitation("no such plan");
    invitation.setInviteImageBlock({this, [&] { ++drawn; }});
    invitation.requestPack();
    tapTitled("微信好友");
    // An idle client could also mean that the request has not started yet, so the request is
    // looked up before the wait for idleness.
    lastRequest("plan/info");
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    advance(1);
    EXPECT_EQ(drawn, 0);
    EXPECT_TRUE(lastShare().isNull());
}

TEST_F(CardsTest, WebTargetsMapToPlatformNumbers)
{
    // The web page's numbering is not the platform's: "3" becomes 5 and "4" becomes 0. As 0 is a
    // real target, text without a target has to give nullopt rather than a number.
    const QList<std::pair<QString, std::optional<int>>> cases = {
        {"1", 1}, {"2", 2}, {"3", 5}, {"4", 0}, {"0", std::nullopt}, {"5", std::nullopt}, {"", std::nullopt}};
    for (const auto &[text, number] : cases)
        EXPECT_EQ(invitePlatformNumber(text), number) << text.toStdString();
}

TEST_F(CardsTest, AWebPageSharesALinkOrAPictureToItsTargetOrTheChosenOne)
{
    shareFromWebPage(Value(Dict{{"platform", "3"},
                                {"shareType", "1"},
                                {"content", Dict{{"share_url", backend().url("/pages/about")},
                                                 {"share_title", "关于"},
                                                 {"share_content", "内容"}}}}));
    ASSERT_TRUE(eventually([] { return !lastShare().isNull(); }));
    EXPECT_EQ(lastShare()["platform"].integer(), 5);
    EXPECT_EQ(lastShare()["url"].text(), backend().url("/pages/about"));
    // The share is recorded before the sandbox sheet gets its answer, so the record is checked
    // first and the sheet answered afterwards.
    tapTitled(standins::succeedChoice);

    // Without this the wait below would be satisfied at once by the link shared above.
    OutsideCalls::clear();
    const QString picture = backend().url("/pictures/cover/1.jpg");
    // "0" names no target, so the choice is left to the sheet, where the tapped item gives
    // platform 0.
    shareFromWebPage(Value(Dict{{"platform", "0"}, {"shareType", "3"}, {"content", Dict{{"url", picture}}}}));
    tapTitled("新浪微博");
    ASSERT_TRUE(eventually([] { return !lastShare().isNull(); }));
    EXPECT_EQ(lastShare()["platform"].integer(), 0);
    EXPECT_EQ(lastShare()["image"].text(), picture);
    tapTitled(standins::cancelChoice);

    OutsideCalls::clear();
    // Two refusals: an unknown target with a valid type, then a valid target with an unknown type.
    // Neither may share, and neither may fall back to the sheet, which the absent button shows.
    shareFromWebPage(
        Value(Dict{{"platform", "9"}, {"shareType", "1"}, {"content", Dict{{"share_url", "x"}}}}));
    shareFromWebPage(Value(Dict{{"platform", "1"}, {"shareType", "7"}}));
    advance(1);
    EXPECT_TRUE(lastShare().isNull());
    EXPECT_EQ(buttonTitled("微信好友"), nullptr);
}

TEST_F(CardsTest, ABooksCardLoadsAndIsSharedAndSavedAsOnePicture)
{
    auto *screen = open<BookShareController>(route::BookShare{.id = "2", .title = "活着"});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "《活着》");
    EXPECT_EQ(lastRequest("book/card").field("book_id"), "2");
    ASSERT_TRUE(eventually([&] { return screen->isCardLoaded(); }));
    EXPECT_TRUE(shows("余华"));

    tapTitled("分享");
    tapTitled("朋友圈");
    EXPECT_EQ(lastShare()["platform"].integer(), 2);
    EXPECT_EQ(lastShare()["image"].text(), "630x940");
    EXPECT_EQ(lastShare()["title"].text(), "《活着》");
    tapTitled(standins::succeedChoice);

    tapTitled("保存图片");
    // Saving ends some time after the tap, so the album is listed again until the picture is in
    // it.
    ASSERT_TRUE(eventually([] { return albumPictures().size() == 1; }));
    const QImage saved(albumPictures().value(0));
    EXPECT_EQ(saved.size(), screen->cardPicture().size());
    // The card's own code leads to the book.
    EXPECT_EQ(barcode::read(saved).value_or(barcode::Code{}).text, backend().url("/share/book/2"));
}

TEST_F(CardsTest, ACardThatIsNotThereOrDidNotArriveSaysSoAndOffersNothingToShare)
{
    auto *unknown = open<BookShareController>(route::BookShare{.id = "404"});
    ASSERT_TRUE(eventually([] { return shows("没有找到这张卡片"); }));
    EXPECT_EQ(buttonTitled("分享"), nullptr);
    EXPECT_FALSE(unknown->isCardLoaded());
    unknown->pop();
    advance(1);
    // The first screen has to be deleted before the next one opens, or its label would satisfy the
    // same shows() check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    open<BookShareController>(route::BookShare{});
    EXPECT_TRUE(shows("没有找到这张卡片"));
    // The count is still the one request for "404": a route without an id shows the text without
    // asking the backend.
    EXPECT_TRUE(backend().requests("book/card").size() == 1);
    m_stack->popViewController(false);
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    backend().cut("day/card", 0);
    auto *day = open<DiaryCheckController>(route::DiaryCheck{});
    ASSERT_TRUE(eventually([] { return buttonTitled("重新加载") != nullptr; }));
    EXPECT_TRUE(shows("网络不给力，请稍后再试"));
    // The backend has to answer again before the tap, because the tap sends the new request.
    backend().restore("day/card");
    tapTitled("重新加载");
    ASSERT_TRUE(eventually([&] { return day->isCardLoaded(); }));
    EXPECT_FALSE(shows("网络不给力，请稍后再试"));
    EXPECT_EQ(buttonTitled("重新加载"), nullptr);
}

TEST_F(CardsTest, TheDaysCardNamesTheDay)
{
    // 24 May 2024 is a Friday and 2 June 2024 a Sunday, the day that ends Qt's week as number 7.
    // The line leaves out the day of the month, and an invalid date gives an empty text.
    EXPECT_EQ(dayCardDateLine(QDate(2024, 5, 24)), "2024年5月 · 星期五");
    EXPECT_EQ(dayCardDateLine(QDate(2024, 6, 2)), "2024年6月 · 星期日");
    EXPECT_EQ(dayCardDateLine({}), "");
}

TEST_F(CardsTest, TheQrCardSavesItsCodeOnceTheCodeHasArrived)
{
    // Holding the pictures back keeps the card in its state before the code arrives, where a tap
    // on save must leave the album empty.
    backend().stall("/pictures/*");
    auto *card = QRCodeSpreadView::showWithQRCode(backend().url("/pictures/cover/9.png"));
    tapTitled("点击保存图片");
    EXPECT_TRUE(albumPictures().isEmpty());
    backend().release();
    ASSERT_TRUE(eventually([&] { return card->isCodeLoaded(); }));
    tapTitled("点击保存图片");
    ASSERT_TRUE(eventually([] { return albumPictures().size() == 1; }));
    // The saved card shows the picture that arrived, not a blank.
    const QImage saved(albumPictures().value(0));
    EXPECT_EQ(saved.size(), card->savedPicture().size());
    // The centre of the card lies within the code picture, so a white pixel there would mean that
    // the card was saved without it.
    EXPECT_NE(saved.pixelColor(saved.rect().center()), QColor(theme::white));
}

} // namespace
