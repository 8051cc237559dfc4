/*
 * Drives the scanner screen from a still picture that stands in for the camera, through decoding
 * or upload, to the page that the router opens. Each screen test writes its picture, opens the
 * scanner and moves the test clock in small steps until the sandbox backend or the router shows
 * the expected result. Answers are canned, stalled and released on the backend to bring about
 * failures and late replies. The last test checks the message and scene rules on their own,
 * without a screen.
 */
#include "navigation/PlaceholderController.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/system/Barcode.h"
#include "platform/system/Camera.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "shell/popups/PopupRoutes.h"
#include "shell/scanner/CaptureController.h"
#include "shell/scanner/ScanRules.h"
#include "support/SandboxTest.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QElapsedTimer>
#include <QTest>

namespace {

// The last digit is the EAN-13 check digit: weighting the first twelve by 1 and 3 in turn gives
// 73, and 7 brings it to 80. A changed digit would make the number invalid for the barcode writer.
// The sandbox must also know this book, as the tests read its title.
constexpr char knownIsbn[] = "9787020002207";

// A printed barcode as a camera would see it: black bars on white paper with a quiet zone.
QImage ean13Picture(const QString &digits)
{
    const ZXing::BitMatrix bars =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).encode(digits.toStdWString(), 380, 140);
    // The 80 extra pixels are a margin of 40 on every side, which is why each bar pixel is shifted
    // by 40 below.
    QImage picture(bars.width() + 80, bars.height() + 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (bars.get(x, y))
                picture.setPixel(x + 40, y + 40, qRgb(0, 0, 0));
    return picture;
}

class ScannerTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        addPopupRoutes(shared<Router>());
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(
            std::make_unique<PlaceholderController>(route::Read::screen)));
        ui::keyWindow().makeVisible();
    }

    // The scanner, reading this picture in place of a camera.
    CaptureController *openScanner(const QImage &picture)
    {
        // PNG is lossless, so bars and plain colours reach the scanner unchanged. The setting is
        // written before the route is opened, so that the scanner finds the picture from the
        // start.
        const QString path = scratchPath("seen.png");
        EXPECT_TRUE(picture.save(path));
        UserDefaults::set(camera::pictureSetting, path);
        auto *scanner = dynamic_cast<CaptureController *>(shared<Router>().open(route::Capture{}));
        EXPECT_NE(scanner, nullptr);
        advance(0.5);
        return scanner;
    }

    // Moves the clock on a little at a time, as frames and replies come in, until the condition holds.
    static bool advanceUntil(const std::function<bool()> &condition, double seconds = 10)
    {
        // The condition is tested before the clock moves, so one that already holds costs no time.
        // Tests also pass a condition that is always false to let a fixed span go by before they
        // check that nothing happened.
        for (double passed = 0; passed < seconds; passed += 0.1) {
            if (condition())
                return true;
            advance(0.1);
            // Replies and decoded frames come from other threads: give them a moment of real time.
            QElapsedTimer moment;
            // Up to 20 ms of real time for each 0.1 s of test time: the default 10 s takes about a
            // hundred steps, or some two seconds of waiting.
            moment.start();
            (void)eventually([&] { return condition() || moment.elapsed() > 20; });
        }
        return condition();
    }

    void tapButton(const QString &name)
    {
        // Buttons are found by object name, not by the title they show.
        auto *button = dynamic_cast<ui::Button *>(ui::keyWindow().findChild<QWidget *>(name));
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {},
                          button->screenFrame().center().toPoint());
        // Each tap also moves the clock on by 0.3 s, which counts in the tests that depend on
        // ticks.
        advance(0.3);
    }

    static bool isShowing(const QString &text)
    {
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (auto *label = dynamic_cast<ui::Label *>(widget);
                label && label->isVisible() && label->text() == text)
                return true;
        return false;
    }

    // Null until a book page has been opened, which the tests use as their sign that a lookup has
    // not led anywhere.
    const route::BookDetail *openedBook() { return shared<Router>().lastOpened<route::BookDetail>(); }
    qsizetype requestsTo(const QString &path) { return backend().requests(path).size(); }
};

TEST_F(ScannerTest, AnEan13PictureLeadsToTheIsbnLookupAndTheBook)
{
    openScanner(ean13Picture(knownIsbn));
    ASSERT_TRUE(advanceUntil([this] { return openedBook() != nullptr; }));

    const sandbox::Request lookup = lastRequest(QString("/v2/book/isbn/") + knownIsbn);
    EXPECT_EQ(lookup.address, "127.0.0.3");
    EXPECT_EQ(openedBook()->isbn13, knownIsbn);
    // Malformed JSON becomes an empty Value, so the comparisons below fail instead of an empty
    // optional being read.
    const Value book = Value::fromJson(openedBook()->bookJson.toUtf8()).value_or(Value());
    EXPECT_EQ(book["title"].text(), "红楼梦");
    EXPECT_EQ(book["isbn13"].text(), knownIsbn);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "BookDetailController");
}

// Any kind of code is looked up when it holds digits only.
TEST_F(ScannerTest, CodesThatAreNotAllDigitsAreIgnored)
{
    CaptureController *scanner = openScanner(barcode::makeQr("https://example.test/book/1", 300));
    // Three seconds with the code in view, so that the zero below does not merely mean that no
    // frame had been read yet.
    advanceUntil([] { return false; }, 3);
    EXPECT_EQ(requestsTo("/v2/book/isbn/*"), 0);
    EXPECT_FALSE(scanner->isLookingUp());
    EXPECT_EQ(openedBook(), nullptr);

    openScanner(barcode::makeQr(knownIsbn, 300));
    ASSERT_TRUE(advanceUntil([this] { return openedBook() != nullptr; }, 3));
    EXPECT_EQ(openedBook()->isbn13, knownIsbn);
}

TEST_F(ScannerTest, AFailedLookupScansAgainAndOneCodeIsLookedUpAtATime)
{
    backend().answer("/v2/book/isbn/*", R"({"msg":"book_not_found","code":6000})", 404);
    CaptureController *scanner = openScanner(ean13Picture(knownIsbn));
    // The picture never changes, so a second request shows that the failed lookup ended and the
    // same code was taken up again.
    ASSERT_TRUE(advanceUntil([this] { return requestsTo("/v2/book/isbn/*") >= 2; }));
    EXPECT_EQ(openedBook(), nullptr);

    backend().restore("/v2/book/isbn/*");
    // The canned 404 is removed first, so that the request now held gets the book once it is
    // released.
    backend().stall("/v2/book/isbn/*");
    // isLookingUp alone could still belong to a lookup that got the 404; a stalled count of 1
    // shows that a request is really being held.
    ASSERT_TRUE(
        advanceUntil([this, scanner] { return scanner->isLookingUp() && backend().stalledCount() == 1; }));
    const qsizetype asked = requestsTo("/v2/book/isbn/*");
    advanceUntil([] { return false; }, 2);
    EXPECT_EQ(requestsTo("/v2/book/isbn/*"), asked) << "a second code was looked up while one was under way";
    backend().release();
    EXPECT_TRUE(advanceUntil([this] { return openedBook() != nullptr; }));
}

// An answer that comes after the switch to the rings opens nothing, but ends the lookup, so that the
// barcodes work again once the user switches back.
TEST_F(ScannerTest, ALateAnswerOpensNothingAndBarcodesWorkAgainAfterTheSwitchBack)
{
    backend().stall("/v2/book/isbn/*");
    CaptureController *scanner = openScanner(ean13Picture(knownIsbn));
    ASSERT_TRUE(advanceUntil([scanner] { return scanner->isLookingUp(); }));
    tapButton("yueli");
    EXPECT_EQ(scanner->mode(), CaptureController::Mode::Ring);
    backend().release();
    backend().restore();
    // The lookup has to end even though the ring mode ignores its answer: a flag left set would
    // block every later barcode.
    ASSERT_TRUE(advanceUntil([scanner] { return !scanner->isLookingUp(); }));
    EXPECT_EQ(openedBook(), nullptr);

    tapButton("barcode");
    EXPECT_TRUE(advanceUntil([this] { return openedBook() != nullptr; }));
}

// The ring mode's tick and the frame that it holds stop with the switch to barcodes.
TEST_F(ScannerTest, SwitchingToBarcodesSendsNoHeldFrame)
{
    answerWith("scan/image", Dict{{"code", "0"}});
    QImage ring(200, 200, QImage::Format_RGB32);
    ring.fill(QColor(0x3DD571));
    CaptureController *scanner = openScanner(ring);
    tapButton("yueli");
    // With the 0.3 s from the tap before, 1.9 s have passed in ring mode when the switch comes.
    // The five seconds afterwards give a frame still held, or a tick still running, time to show
    // up as a request.
    advance(1.6); // The frame has settled, before the first upload slot.
    tapButton("barcode");
    advanceUntil([] { return false; }, 5);
    EXPECT_EQ(requestsTo("/m/scan/image"), 0);
    EXPECT_EQ(scanner->mode(), CaptureController::Mode::Barcode);
}

TEST_F(ScannerTest, RingAnswersShowTheirCoversOrOpenThePage)
{
    answerWith("scan/image", Dict{{"code", "0"}});
    QImage ring(200, 200, QImage::Format_RGB32);
    ring.fill(QColor(0x3DD571));
    openScanner(ring);
    tapButton("yueli");
    // One upload every third tick, and only once the scene has settled.
    advance(2.05);
    // Only 2.35 s have passed since the switch to rings, 0.3 of them in tapButton, which is too
    // early for the first upload.
    EXPECT_EQ(requestsTo("/m/scan/image"), 0);
    ASSERT_TRUE(advanceUntil([this] { return requestsTo("/m/scan/image") == 1; }));
    // The counts are compared for equality, which works because uploads lie further apart than the
    // 0.1 s steps. The limit is 15 s because three more uploads have to fit in.
    ASSERT_TRUE(advanceUntil([this] { return requestsTo("/m/scan/image") == 4; }, 15));
    ASSERT_TRUE(advanceUntil([this] { return requestsTo("/m/scan/image") == 5; }, 15));
    // The cover appears after the fifth answer of "0"; until then the scanner keeps sending.
    ASSERT_TRUE(advanceUntil([] { return isShowing("没有识别到阅历信息"); }));
    advanceUntil([] { return false; }, 6);
    EXPECT_EQ(requestsTo("/m/scan/image"), 5) << "nothing is sent while the cover shows";

    // A tap on the cover scans again; a "1000" shows the service's message on two lines.
    answerWith("scan/image", Dict{{"code", "1000"}, {"msg", "年轮识别\\n即将开放"}});
    // The new answer is set before this tap, because scanning starts again with it and the next
    // upload must not get "0". The message holds a backslash and an n, which the label has to show
    // as a line break.
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(187, 300));
    ASSERT_TRUE(advanceUntil([] { return isShowing("年轮识别\n即将开放"); }, 15));

    answerWith("scan/image", Dict{{"code", "1"}, {"href", backend().url("/pages/ring?id=1")}});
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(187, 300));
    ASSERT_TRUE(advanceUntil([] { return shared<Router>().lastOpened<route::WebPage>() != nullptr; }, 15));
    const route::WebPage *page = shared<Router>().lastOpened<route::WebPage>();
    EXPECT_EQ(page->url, backend().url("/pages/ring?id=1"));
    EXPECT_TRUE(page->isBackToRoot);
    EXPECT_FALSE(page->addUserID);
}

TEST(ScanRules, MessagesAndScenes)
{
    EXPECT_EQ(scan::readableMessage("a\\nb"), "a\nb");
    EXPECT_EQ(scan::readableMessage("a\\tb\\"), "atb");
    EXPECT_EQ(scan::readableMessage(""), "");

    QImage grey(64, 48, QImage::Format_RGB32);
    grey.fill(QColor(120, 120, 120));
    QImage slightly = grey;
    slightly.fill(QColor(124, 124, 124));
    QImage other = grey;
    other.fill(QColor(200, 200, 200));
    // A shift of 4 in brightness, from 120 to 124, is still the same scene, while one of 80 is a
    // new one. An empty fingerprint differs from any picture tried, so a first frame counts as a
    // change.
    EXPECT_FALSE(scan::sceneChanged(scan::fingerprint(grey), scan::fingerprint(slightly)));
    EXPECT_TRUE(scan::sceneChanged(scan::fingerprint(grey), scan::fingerprint(other)));
    EXPECT_TRUE(scan::sceneChanged({}, scan::fingerprint(grey)));
}

} // namespace
