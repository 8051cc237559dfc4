/*
 * Tests the page of a lesson pack against a sandbox server, first the pure rules for flags, sizes
 * and picture addresses, then the page itself. The fixture signs a reader in, and show() puts a
 * new page into the window and waits until its lesson has loaded. A test then taps, posts a
 * notification or holds back a server answer, waits with eventually() and lets the clock move with
 * advance(). The outcome is compared with the views, the sandbox's tables, the stored check-in
 * card and the controller the router opened last.
 */
#include "foundation/Notifications.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "media/bars/PackAudioView.h"
#include "media/video/PackVideoView.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/common/PictureSaving.h"
#include "packs/page/BookPackController.h"
#include "packs/page/PackFontPanel.h"
#include "packs/tabs/PackContentTableView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "tools/Driver.h"

#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QJsonDocument>

namespace {

TEST(PackContentRules, CheckInStatesFlagsAndPictureAddresses)
{
    struct Case {
        const char *showCheck;
        const char *isQian;
        std::optional<QString> note;
        CheckInState state;
    };
    // show_check decides first: when it is set, is_qian picks between CheckedIn and CanCheckIn,
    // and a note changes nothing (third row). When it is not set, is_qian is ignored, and an empty
    // note still gives Note while an absent one gives Nothing.
    const Case cases[] = {
        {"1", "1", std::nullopt, CheckInState::CheckedIn},
        {"1", "0", std::nullopt, CheckInState::CanCheckIn},
        {"true", "", "x", CheckInState::CanCheckIn},
        {"0", "1", "0", CheckInState::Note}, // only the note's presence counts, not its value
        {"0", "1", std::nullopt, CheckInState::Nothing},
        {"", "", "", CheckInState::Note},
    };
    for (const Case &each : cases) {
        BookBagModel pack;
        pack.show_check = each.showCheck;
        pack.is_qian = each.isQian;
        pack.is_show_checkmsg = each.note;
        EXPECT_EQ(checkInState(pack), each.state) << each.showCheck << each.isQian;
    }
    // A leading space, a plus sign or zeros before a non-zero digit do not hide it. "00" and "-0"
    // below hold no such digit and so stay unset.
    for (const char *set : {"1", "Y", "yes", "true", " 2", "01", "+1"})
        EXPECT_TRUE(isSetFlag(set)) << set;
    for (const char *unset : {"", "0", "00", "no", "false", "abc", "-0"})
        EXPECT_FALSE(isSetFlag(unset)) << unset;

    EXPECT_EQ(checkInTimes("2"), "签到时间：05：00-24：00");
    EXPECT_EQ(checkInTimes("4"), checkInTimes("2"));
    EXPECT_EQ(checkInTimes("11"), "早读签到时间：05：00-24：00\n晚读签到时间：17：00-24：00");
    // The three sizes lie on one line, a point for every 10 of zoom above 100: 18 + (180 - 100) /
    // 10 = 26.
    EXPECT_EQ(PackContentTableView::titleFontSize(100), 18);
    EXPECT_EQ(PackContentTableView::titleFontSize(140), 22);
    EXPECT_EQ(PackContentTableView::titleFontSize(180), 26);
    EXPECT_EQ(PackContentTableView::bottomHeight(CheckInState::Nothing), 180);
    EXPECT_EQ(PackContentTableView::bottomHeight(CheckInState::Note), 266);

    // This rule judges the address and not the content. A web address needs a host, and a resource
    // must exist, yet common.txt passes although it is no picture; it is turned down only when
    // decoding fails, as APictureIsSavedOnlyWhenItDecodes checks.
    const std::pair<const char *, bool> addresses[] = {
        {"http://127.0.0.1/p.jpg", true},
        {"https://example.com/p.png", true},
        {"data:image/png;base64,iVBORw0KGgo=", true},
        {"tavro-resource://app/images/common.txt", true},
        {"tavro-resource://app/images/none.png", false},
        {"file:///etc/passwd", false},
        {"http:///nohost.png", false},
        {"javascript:alert(1)", false},
    };
    for (const auto &[address, allowed] : addresses)
        EXPECT_EQ(canSavePictureFrom(QUrl(address)), allowed) << address;
    // The length 3 has to be given because the bytes start with a zero; without it the expected
    // array would end there and be empty.
    EXPECT_EQ(dataAddressBytes(QUrl("data:image/png;base64,AAEC")), QByteArray("\x00\x01\x02", 3));
    // Without ";base64" the part after the comma is percent-decoded text.
    EXPECT_EQ(dataAddressBytes(QUrl("data:text/plain,a%20b")), "a b");
    // Malformed base64 gives an empty array, not the part that could be read.
    EXPECT_EQ(dataAddressBytes(QUrl("data:image/png;base64,***")), QByteArray());
}

// The tests that query the database for reader '1' mean the reader who is signed in here. A failed
// assertion in SetUp keeps the test's body from running.
class PackContent : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
    }

    // The id of the pack that a plan publishes today for a time type. 'localtime' matters because
    // SQLite's 'now' is UTC: without it the query would look at a neighbouring day for some hours
    // around midnight.
    QString todayPack(const QString &plan, const QString &timeType)
    {
        return query("SELECT id FROM packs WHERE plan_id = ? AND time_type = ? AND date(pub_time) = "
                     "date('now', 'localtime')",
                     {plan, timeType})[0]["id"]
            .text();
    }

    // The page of the pack, its lesson laid out.
    PackContentTableView *show(const QString &id, Callback<> onCheckIn = {})
    {
        // The raw pointer is kept before the page is moved into the navigation controller, as the
        // unique_ptr is empty afterwards. Each call builds a new page, so tabs and areas from an
        // earlier call must not be used any more.
        auto page = std::make_unique<BookPackController>(route::BookPack{.id = id, .onCheckIn = onCheckIn});
        m_page = page.get();
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(std::move(page)));
        advance(1);
        PackContentTableView *tab = m_page->pagerCell()->contentTab();
        // The model is asked for as well, so that a tab which has not yet received its pack does
        // not count as loaded. The check is EXPECT because ASSERT cannot be used in a function
        // that returns a value; after a timeout the failure is recorded and the tab is returned
        // all the same.
        EXPECT_TRUE(eventually([&] { return tab->bagModel() && !tab->bodyView()->isLoading(); }));
        advance(1);
        return tab;
    }

    void leavePage() { ui::keyWindow().setRootViewController(std::make_unique<ui::ViewController>()); }

    bool texts(const QString &text) { return Driver(ui::keyWindow()).texts().contains(text); }

    // Tells what the router opened last, not what is on the screen. It stays true until another
    // class is opened, which is why the first test opens the plan list before it looks for the
    // card a second time.
    static bool cardOpened() { return shared<Router>().lastOpenedClass() == "CheckInAlertController"; }

    // Not owned: the window's root controller holds the page. leavePage() does not reset the
    // pointer, so it must not be used after that call until show() has set it again.
    BookPackController *m_page = nullptr;
};

TEST_F(PackContent, ACheckInByTapsIsKeptAndItsStampShowsTheCard)
{
    const QString id = todayPack("12", "1");
    int checkedIn = 0;
    PackCheckInView *area = show(id, {this, [&] { ++checkedIn; }})->checkInView();
    ASSERT_EQ(area->state(), CheckInState::CanCheckIn);
    // The lesson's tab scrolls inside the page's table, so both go to their ends to bring the
    // check-in button into the window, where a tap can reach it.
    m_page->table()->setContentOffset(m_page->table()->maxContentOffset());
    m_page->pagerCell()->contentTab()->setContentOffset(
        m_page->pagerCell()->contentTab()->maxContentOffset());
    advance(1);
    // Held back before the tap, so that the state between the tap and the answer can be looked at
    // without a race.
    backend().stall("check/in");
    tapOn(area->checkInButton());
    // The stamp lands before the answer.
    EXPECT_TRUE(area->stamp()->isVisibleTo(area));
    EXPECT_FALSE(area->checkInButton()->isVisibleTo(area));
    // The request must have arrived before release(), otherwise there would be nothing to let go.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    backend().release();
    ASSERT_TRUE(eventually([&] { return checkedIn == 1; }));
    EXPECT_EQ(query("SELECT reader FROM pack_checkins WHERE pack_id = ?", {id})[0]["reader"].text(), "1");
    EXPECT_TRUE(cardOpened());
    const Value card = shared<Router>().lastOpened<route::CheckInAlert>()->data;
    EXPECT_EQ(card["book_name"].text(), "道德经");
    EXPECT_EQ(card["rank"].text(), "1");
    EXPECT_EQ(CacheManage::getCheckInfoWithPlanId("12", id), card);
    EXPECT_EQ(query("SELECT exp FROM readers WHERE id = '1'")[0]["exp"].text(), "440");

    // A second one is refused by the sandbox; the page that comes back shows the stamp, whose tap shows the
    // card kept for it.
    std::optional<Value> again;
    // Sent straight to the server, since the page has replaced its button with the stamp.
    NetWorkTools::postRequestCode("check/in", {{"id", id}, {"pb_id", "pb202"}, {"plan_id", "12"}},
                                  {this, [&](const Value &reply) { again = reply; }});
    ASSERT_TRUE(eventually([&] { return again.has_value(); }));
    EXPECT_EQ((*again)["code"].text(), "2");
    area = show(id)->checkInView();
    shared<Router>().open(route::PlanList{}, m_page); // anything but the card
    ASSERT_FALSE(cardOpened());
    EXPECT_EQ(area->state(), CheckInState::CheckedIn);
    area->showStoredCard();
    EXPECT_TRUE(cardOpened());
    EXPECT_EQ(shared<Router>().lastOpened<route::CheckInAlert>()->data["day_num"].text(),
              "4"); // after the three days before
}

// The day counts when the reader has gone before the answer: the sandbox and the check-in file have it,
// and the opener hears of it.
TEST_F(PackContent, ACheckInIsKeptWhenTheReaderLeavesBeforeTheAnswer)
{
    const QString id = todayPack("11", "2");
    int checkedIn = 0;
    PackCheckInView *area = show(id, {this, [&] { ++checkedIn; }})->checkInView();
    backend().stall("check/in");
    // Called directly, so the area need not be scrolled into view for a tap.
    area->checkIn();
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    leavePage();
    advance(1);
    backend().release();
    // The page is off the screen but deleted only later: the answer comes while it is still there.
    QDeadlineTimer deadline(30'000);
    // A plain processEvents() loop does not carry out deleteLater(), so objects waiting for their
    // deletion live on while the answer comes. The deadline is tested between rounds, and a lost
    // answer then fails at the assertion below.
    while (checkedIn == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    ASSERT_EQ(checkedIn, 1);
    EXPECT_EQ(
        query("SELECT count(*) AS n FROM pack_checkins WHERE pack_id = ? AND reader = '1'", {id})[0]["n"]
            .text(),
        "1");
    EXPECT_EQ(CacheManage::getCheckInfoWithPlanId("11", id)["book_name"].text(), "论语");
    EXPECT_FALSE(cardOpened()) << "no card over whatever shows by then";
}

// A refusal, another code or no answer at all: the stamp goes and the button comes back, with the message.
TEST_F(PackContent, ARefusedOrFailedCheckInTakesTheStampAway)
{
    struct Case {
        QString plan;
        std::function<void(sandbox::Server &)> arrange;
        QString message;
    };
    // Three ways to fail. The sandbox itself refuses plan 13; a 500 with an unreadable body gives
    // the page's general message; and a well-formed answer with another code shows the server's
    // own msg.
    const Case cases[] = {
        {"13", [](sandbox::Server &) {}, "您还未加入该共读计划"}, // the reader is outside this plan
        {"11", [](sandbox::Server &server) { server.answer("check/in", "down", 500); }, "签到失败"},
        {"12",
         [](sandbox::Server &server) {
             server.answer("check/in",
                           QJsonDocument(QJsonObject{{"code", "3"}, {"msg", "稍后再试"}}).toJson());
         },
         "稍后再试"},
    };
    for (const Case &each : cases) {
        // Clears the answer set by the former case, which would otherwise decide this one too.
        backend().restore();
        each.arrange(backend());
        PackCheckInView *area = show(todayPack(each.plan, "1"))->checkInView();
        ASSERT_EQ(area->state(), CheckInState::CanCheckIn) << each.message.toStdString();
        area->checkIn();
        // No events are processed between checkIn() and this line, so the call itself has to show
        // the stamp.
        EXPECT_TRUE(area->stamp()->isVisibleTo(area));
        ASSERT_TRUE(eventually([&] { return area->checkInButton()->isVisibleTo(area); }))
            << each.message.toStdString();
        EXPECT_FALSE(area->stamp()->isVisibleTo(area));
        EXPECT_TRUE(area->checkInButton()->isEnabled());
        EXPECT_EQ(area->state(), CheckInState::CanCheckIn);
        EXPECT_TRUE(eventually([&] { return texts(each.message); })) << each.message.toStdString();
        EXPECT_FALSE(cardOpened());
        leavePage();
        advance(3);
    }
    // Limited to today because the reader has check-ins from earlier days, the three that make
    // day_num 4 in the first test.
    EXPECT_TRUE(query("SELECT * FROM pack_checkins WHERE reader = '1' AND day = date('now', 'localtime')")
                    .list()
                    .isEmpty());
}

// A pack without a check-in, after one with its button, shows neither button nor stamp.
TEST_F(PackContent, APackWithoutCheckInHidesTheFormerOnesButton)
{
    PackContentTableView *tab = show(todayPack("11", "1"));
    PackCheckInView *area = tab->checkInView();
    ASSERT_TRUE(tab->checkInView()->checkInButton()->isVisibleTo(area));
    BookBagModel preview = *tab->bagModel();
    // Only the time type changes. The flags still allow a check-in, so it is type "3" alone that
    // hides the button.
    preview.time_type = "3";
    tab->setBagModel(preview);
    EXPECT_FALSE(tab->checkInView()->checkInButton()->isVisibleTo(area));
    EXPECT_FALSE(tab->checkInView()->stamp()->isVisibleTo(area));
    BookBagModel past = *tab->bagModel();
    past.time_type = "1";
    past.show_check = "0";
    // The note has to be absent, not empty: an empty one counts as CheckInState::Note, and the
    // bottom would be 266 high instead of 180.
    past.is_show_checkmsg = std::nullopt;
    tab->setBagModel(past);
    EXPECT_EQ(tab->bottomView()->height(), 180);
    EXPECT_FALSE(tab->checkInView()->note()->isVisibleTo(area));
}
TEST_F(PackContent, APackThatNamesNoLengthShowsItsFilesOnceRead)
{
    // The evening lessons leave their length out; the file is a minute long.
    PackContentTableView *tab = show(todayPack("11", "2"));
    ASSERT_TRUE(tab->audioView());
    EXPECT_TRUE(eventually([&] { return tab->bagModel()->media_time == "1:00"; }));
    EXPECT_TRUE(eventually([&] { return texts("/1:00"); }));
    // The page's own model has the length as well as the tab's. There is no wait here because the
    // one on the tab's model above has already seen it arrive.
    EXPECT_EQ(m_page->bagModel()->media_time, "1:00");
}

TEST_F(PackContent, TheTextSizeScalesTheBodyAndTheTitleAndTheRowsFollow)
{
    PackContentTableView *tab = show(todayPack("12", "1"));
    LessonBodyView *body = tab->bodyView();
    const double first = body->height();
    ASSERT_GT(first, 300);
    EXPECT_EQ(tab->rectForRow({0, 1}).height(), first);
    EXPECT_EQ(tab->titleLabel()->font(), ui::font(18));

    // Saved before the notification is posted, so that whoever reads the zoom on hearing of it
    // finds the new value.
    SaveInfo::savePackZoom(180);
    NotificationCenter::post(notice::kRefreshH5Notification);
    // The wait covers the body alone. The title and the rows are compared only after the clock has
    // moved once more.
    ASSERT_TRUE(eventually([&] { return body->height() > first * 1.4; }));
    advance(1);
    EXPECT_EQ(tab->titleLabel()->font(), ui::font(26));
    EXPECT_EQ(tab->rectForRow({0, 1}).height(), body->height());
    EXPECT_EQ(tab->rectForRow({0, 2}).top(), tab->rectForRow({0, 1}).bottom());
    EXPECT_EQ(tab->audioView()->top(), tab->titleLabel()->bottom() + 20);
    EXPECT_EQ(tab->topView()->height(), tab->audioView()->bottom() + 20);
}

// Counts the web engine's views among all the widgets of the application, hidden or without a
// parent too, so one that outlives its page is found. inherits() goes by class name and includes
// subclasses.
int engineViews()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return int(std::count_if(widgets.begin(), widgets.end(),
                             [](const QWidget *widget) { return widget->inherits("QWebEngineView"); }));
}

// Scrolled through from top to bottom, a 20,000 point body shows text in every screenful, and its last
// line comes into view, at each of the slider's text sizes.
TEST_F(PackContent, ALongBodyScrollsToItsLastLineAtEveryTextSizeAndGoesWithThePage)
{
    PackContentTableView *tab = show(todayPack("11", "2"));
    LessonBodyView *body = tab->bodyView();
    EXPECT_GT(body->height(), 17000);
    EXPECT_LT(body->height(), 24000);
    // The outer table stays at its end from here on, so that below only the tab's own offset moves
    // the text.
    ui::TableView *outer = m_page->table();
    outer->setContentOffset(outer->maxContentOffset());
    ui::Window &window = ui::keyWindow();

    // Whether the part of the body in view has drawn text in every band of it, as a line comes at least
    // every 150 points in these bodies.
    const auto showsText = [&] {
        const QRect shown = body->screenFrame().toRect() & tab->screenFrame().toRect();
        const QImage picture = window.grab().toImage();
        // Only whole bands are looked at. With 500 points in view the bands start at 0, 150 and
        // 300, and the last 50 are left out; a part shorter than one band passes without a look.
        for (int band = shown.top(); band + 150 <= shown.bottom(); band += 150) {
            int dark = 0;
            // Every second row and seventh column is sampled, 75 by 50 points in a band. Ten dark
            // ones among these 3750 are enough to count as text.
            for (int y = band; y < band + 150; y += 2)
                for (int x = 14; x < 361; x += 7)
                    dark += picture.pixelColor(x, y).lightness() < 120;
            if (dark < 10)
                return false;
        }
        return true;
    };

    // Zero lets the first step pass with any height. Later steps must beat the former height by 5
    // percent; even the last one enlarges the text from 1.6 to 1.8 times its first size, which is
    // 12.5 percent.
    double height = 0;
    for (int step = 0; step < 5; ++step) {
        const int zoom = PackFontPanel::stepZoom(step);
        SaveInfo::savePackZoom(zoom);
        NotificationCenter::post(notice::kRefreshH5Notification);
        // Each step of the slider makes the text a fifth of its first size larger.
        ASSERT_TRUE(eventually([&] { return body->height() > height * 1.05; })) << zoom;
        advance(1);
        height = body->height();
        // Read anew at each size, as the end moves down when the body grows.
        const double end = tab->maxContentOffset().y();
        ASSERT_EQ(tab->rectForRow({0, 2}).top(), tab->rectForRow({0, 1}).bottom()) << zoom;
        for (double y = 0; y < end; y += 500) {
            tab->setContentOffset({0, y});
            advance(0.5); // The tool bar goes on the way down.
            // Waits because the web view may draw a newly shown part a little after the scroll.
            ASSERT_TRUE(eventually(showsText)) << "blank at " << y << " of " << end << ", zoom " << zoom;
        }
        tab->setContentOffset({0, end});
        // The last text of the document lies inside what shows of the body.
        QList<ui::WebView::Text> texts;
        body->webView()->readTexts({this, [&](const QList<ui::WebView::Text> &found) { texts = found; }});
        ASSERT_TRUE(eventually([&] { return !texts.isEmpty(); }));
        const QRectF shown =
            QRectF(0, tab->contentOffset().y(), tab->width(), tab->height()) & tab->rectForRow({0, 1});
        // The text frames count from the top of the document. Adding the top of the body's row
        // puts them into the tab's content coordinates, the same as those of the visible part:
        // with a row at 300, a line ending at 19900 ends at 20200.
        const double bodyTop = tab->rectForRow({0, 1}).top();
        EXPECT_TRUE(texts.last().text.endsWith("是不是同一件事。")) << texts.last().text.toStdString();
        EXPECT_LE(bodyTop + texts.last().frame.bottom(), shown.bottom()) << zoom;
        EXPECT_GE(bodyTop + texts.last().frame.top(), shown.top()) << zoom;
    }

    // Five changes of size have left one web view, so the page restyles the one it has instead of
    // adding more. It may go a while after the page does, hence the wait below.
    EXPECT_EQ(engineViews(), 1);
    leavePage();
    EXPECT_TRUE(eventually([] { return engineViews() == 0; }));
}

// After a change of text size the video has moved; leaving full screen brings it back to where it is now.
TEST_F(PackContent, AVideoLeavesFullScreenForItsCurrentPlace)
{
    PackContentTableView *tab = show(todayPack("12", "2"));
    PackVideoView *video = tab->videoView();
    ASSERT_TRUE(video && video->isVisibleTo(tab));
    EXPECT_FALSE(tab->audioView() && tab->audioView()->isVisibleTo(tab)) << "this lesson has no audio";
    const double before = video->top();
    SaveInfo::savePackZoom(180);
    NotificationCenter::post(notice::kRefreshH5Notification);
    advance(1);
    // Taken after the change of size and before full screen. Had the video kept its first frame to
    // return to, it would come back too high and fail the last comparison.
    const ui::Rect moved = video->frame();
    EXPECT_GT(moved.top(), before);
    EXPECT_EQ(moved.top(), tab->titleLabel()->bottom() + 20);
    video->fullScreenButtonClick();
    advance(1);
    EXPECT_NE(video->superview(), tab->topView());
    video->shrinkScreenButtonClick();
    advance(1);
    EXPECT_EQ(video->superview(), tab->topView());
    EXPECT_EQ(video->frame(), moved);
}

// Pictures are saved from the web, from their address and from the app's resources, and only when they
// decode.
TEST_F(PackContent, APictureIsSavedOnlyWhenItDecodes)
{
    // The album answers through a callback. The optional tells an answer of zero from no answer
    // yet, and -1 after a timeout matches no real count.
    const auto albumSize = [this] {
        std::optional<int> size;
        photoAlbum::list({this, [&](const QStringList &paths) { size = int(paths.size()); }});
        EXPECT_TRUE(eventually([&] { return size.has_value(); }));
        return size.value_or(-1);
    };
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");

    // The flag says whether the picture is saved. The failures come from different causes, such as
    // bytes that are no picture, a missing file or a refused scheme, but the reader is told the
    // same in each case.
    const std::pair<QString, bool> cases[] = {
        {"data:image/png;base64," + QString::fromLatin1(png.toBase64()), true},
        {backend().url("/pictures/scene/1.jpg"), true},
        {"data:image/png;base64,AAAA", false},
        {backend().url("/pictures/none.jpg"), false},
        {"tavro-resource://app/images/common.txt", false}, // a resource, but no picture
        {"file:///usr/share/pixmaps/debian-logo.png", false},
    };
    // Counted first, because the album need not be empty at the start.
    int saved = albumSize();
    for (const auto &[address, decodes] : cases) {
        savePictureFrom(QUrl(address));
        const QString told = decodes ? "保存成功" : "保存失败";
        EXPECT_TRUE(eventually([&] { return texts(told); })) << address.left(60).toStdString();
        // Neighbouring cases expect the same words, so the message gets time to go; otherwise it
        // could answer for the next case.
        advance(3);
        // The flag adds 1 or 0 to the running count: from 3 pictures the six cases expect 4, 5, 5,
        // 5, 5 and 5.
        EXPECT_EQ(albumSize(), saved += decodes) << address.left(60).toStdString();
    }
}

TEST_F(PackContent, ALongPressOnTheBodysPictureOffersToSaveIt)
{
    LessonBodyView *body = show(todayPack("11", "1"))->bodyView();
    std::optional<Value> rect;
    // The script gives the centre of the first picture, not its rectangle, as x and y from the
    // corner of the web view. The presses below use those coordinates.
    body->webView()->evaluate(
        "(r => [r.x + r.width / 2, r.y + r.height / 2])(document.images[0].getBoundingClientRect())",
        {this, [&](const Value &value) { rect = value; }});
    ASSERT_TRUE(eventually([&] { return rect.has_value(); }));
    // Pressed before the picture is, since afterwards the sheet's text would be on the screen
    // anyway.
    body->pressed({(*rect)[0].number(), 10}); // on the heading: no picture, no sheet
    advance(1);
    EXPECT_FALSE(texts("保存图片"));
    body->pressed({(*rect)[0].number(), (*rect)[1].number()});
    // The sheet comes in as the clock moves.
    ASSERT_TRUE(eventually([&] {
        advance(0.05);
        return texts("保存图片");
    }));
    QStringList output;
    QString problem;
    ASSERT_TRUE(Driver(ui::keyWindow()).run("tap 保存图片", output, problem)) << problem.toStdString();
    EXPECT_TRUE(eventually([&] { return texts("保存成功"); }));
}

// Each classic's morning lesson of today carries one of the seeded activities, which names it back.
TEST_F(PackContent, TodaysActivitiesBelongToTheirPacks)
{
    for (const auto &[plan, type] : {std::pair{"11", "10"}, {"12", "20"}, {"13", "30"}}) {
        const QString pack = todayPack(plan, "1");
        const Value row = query("SELECT act_id, act_type FROM packs WHERE id = ?", {pack})[0];
        EXPECT_EQ(row["act_type"].text(), type);
        const Value activity =
            query("SELECT pack_id, type FROM activities WHERE id = ?", {row["act_id"].text()});
        // Fatal, because the lines below read the first row, which exists only if the pack's
        // act_id leads to an activity.
        ASSERT_EQ(activity.size(), 1) << plan;
        EXPECT_EQ(activity[0]["pack_id"].text(), pack);
        EXPECT_EQ(activity[0]["type"].text(), type);
    }
}

} // namespace
