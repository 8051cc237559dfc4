#include "sweep/RouteSweep.h"

#include "booklists/book/BookDetailActionView.h"
#include "circle/composer/EmojiInputView.h"
#include "circle/detail/NotePreview.h"
#include "circle/pictures/ShowImgViewer.h"
#include "discover/intro/ReadView.h"
#include "foundation/records/BookModel.h"
#include "foundation/widgets/AvatarViewer.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "foundation/widgets/alerts/RatingAlertView.h"
#include "foundation/widgets/controls/CopyMenu.h"
#include "home/plans/RestartPlanView.h"
#include "home/popups/HomeRatingView.h"
#include "me/profile/AreaPickerView.h"
#include "media/screens/BookBagListView.h"
#include "media/screens/TimingListView.h"
#include "navigation/BaseController.h"
#include "platform/core/Clock.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "reminders/editor/SelectTimePickView.h"
#include "sandbox/core/Channel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/cards/QRCodeSpreadView.h"
#include "sharing/sheets/BookPackShareView.h"
#include "sharing/sheets/ShareMenuView.h"
#include "sharing/sheets/WeChatShareView.h"
#include "shell/RouteTable.h"
#include "shell/popups/ReadAlertView.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "writing/topics/TopicWriteView.h"

#include <QTest>

namespace {

using Mode = RouteSweep::Mode;

// The screens whose spinner may stay because no callback comes for them, by class name. The player
// screen waits for the player's playlist, and says that nothing plays only after ten seconds.
const QStringList spinnerMayStay = {"PlayingAudioController"};

// The app's route table, on a sandbox of its own, as the first reader.
class RouteSweepTest : public SandboxTest
{
public:
    using SandboxTest::backend;

protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ui::keyWindow().makeVisible();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        fillRouteTable(shared<Router>());
    }

    // Every problem of the route, each under the way in which it was opened.
    QStringList sweep(const QString &className, const QList<Mode> &modes)
    {
        RouteSweep sweep(backend(), spinnerMayStay);
        QStringList problems;
        for (const Mode mode : modes) {
            for (const QString &problem : sweep.visit(className, mode))
                problems << RouteSweep::nameOf(mode) + ": " + problem;
        }
        m_paths = sweep.pathsOf(className);
        return problems;
    }

    static QList<Mode> allModes() { return QList<Mode>{Mode::Normal} + RouteSweep::failures(); }

    QStringList m_paths;
};

class EveryRoute : public RouteSweepTest, public testing::WithParamInterface<QString>
{
};

// A later screen joins by having a route: the paths that it asks for are learnt from the sandbox.
TEST_P(EveryRoute, CopesWithEveryReplyAndLeavesNothingBehind)
{
    const QStringList problems = sweep(GetParam(), allModes());
    RecordProperty("paths", m_paths.join(" ").toStdString());
    EXPECT_TRUE(problems.isEmpty()) << GetParam().toStdString() << ", which asked for "
                                    << m_paths.join(", ").toStdString() << ":\n"
                                    << problems.join("\n").toStdString();
}

// A route that the table leaves without its screen would be swept as a stand-in.
TEST_F(RouteSweepTest, EveryRouteOfTheListHasItsScreenInTheTable)
{
    QStringList standIns;
    for (const QString &className : Router::classNames())
        if (!shared<Router>().hasScreen(className))
            standIns << className;
    EXPECT_EQ(standIns, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryRoute, testing::ValuesIn(Router::classNames()),
                         [](const testing::TestParamInfo<QString> &info) {
                             return info.param.toStdString();
                         });

// The cards, sheets and pop-ups that show over a screen rather than by a route, each laid over a screen as
// the app lays it there, and swept in the same ways.
struct OverScreen {
    QString name;
    std::function<QWidget *(RouteSweepTest &test, ui::ViewController &host)> show;
    // How a reader makes it leave, where going back does not.
    std::function<void()> leave = {};
};

// The last of its kind that shows, for the views whose own way of showing gives nothing back.
template <class View>
View *lastShowing()
{
    View *found = nullptr;
    for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>()) {
        if (auto *view = dynamic_cast<View *>(widget); view && widget->isVisible())
            found = view;
    }
    return found;
}

QList<std::shared_ptr<BookBagModel>> somePacks()
{
    QList<std::shared_ptr<BookBagModel>> packs;
    for (const char *id : {"1", "2", "3"})
        packs << std::make_shared<BookBagModel>(BookBagModel::from(Value(Dict{
            {"bookBag_id", id}, {"title", QString("第%1课").arg(id)}, {"pub_time", "2026-12-01 07:00:00"}})));
    return packs;
}

QList<OverScreen> viewsOverScreens()
{
    return {
        {"ShareMenuView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return ShareMenuView::showInView(
                 &host, std::make_unique<ShareMenuView>(ShareMenuView::Type::OwnNote, Callback<int>(),
                                                        Callback<int>()));
         }},
        {"BookPackShareView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return BookPackShareView::showInView(
                 &host, std::make_unique<BookPackShareView>("11", Callback<int>(), true));
         }},
        {"WeChatShareView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return WeChatShareView::showInView(&host, Callback<int>());
         }},
        {"QRCodeSpreadView",
         [](RouteSweepTest &test, ui::ViewController &) -> QWidget * {
             return QRCodeSpreadView::showWithQRCode(test.backend().url("/pages/about"));
         }},
        {"EmojiInputView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             // The composer of a comment on a note, with a comment written and sent.
             EmojiInputView *composer = EmojiInputView::forForum(InputViewTypeNote, "1", &host);
             composer->showInView(&host);
             shared<Clock>().advance(1);
             composer->textView()->setText("写得真好");
             tapOn(composer->sendButton());
             return composer;
         }},
        {"NotePreview",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return NotePreview::show(route::NoteDetail{.id = "1"}, &host, Callback<>());
         }},
        {"RatingAlertView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             return ui::Popup::show(std::make_unique<RatingAlertView>());
         }},
        {"CustomAlertView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             CustomAlertView::ask("写点什么", "说说你的想法", Callback<const QString &>());
             return lastShowing<CustomAlertView>();
         }},
        {"HomeRatingView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             auto *rating = ui::keyWindow().add(std::make_unique<HomeRatingView>());
             rating->setFrame({0, 0, ui::screenWidth, ui::screenHeight});
             return rating;
         },
         // The home takes it away once one of its answers has been given.
         [] {
             if (auto *rating = lastShowing<HomeRatingView>())
                 rating->removeFromSuperview();
         }},
        {"TimingListView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return TimingListView::showInView(&host, std::make_unique<TimingListView>());
         }},
        {"BookBagListView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             return BookBagListView::showInView(&host, std::make_unique<BookBagListView>(somePacks()));
         }},
        {"ReadAlertView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             return ReadAlertView::show(
                 std::make_unique<ReadAlertView>(0, "早上好，该读书了", "10分钟后提醒", "好"));
         },
         // It stays until one of its buttons.
         [] {
             for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>()) {
                 if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == "好") {
                     shared<Clock>().advance(1);
                     tapOn(button);
                     return;
                 }
             }
         }},
        {"AvatarViewer",
         [](RouteSweepTest &test, ui::ViewController &host) -> QWidget * {
             auto *avatar = host.add<ui::ImageView>({20, 100, 40, 40});
             AvatarViewer::open(*avatar, test.backend().url("/pictures/avatar/1.jpg"), true);
             return lastShowing<AvatarViewer>();
         }},
        {"CopyMenu",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             auto *label = host.add<ui::Label>({20, 100, 300, 20}, "一段可以复制的文字");
             return ui::keyWindow().add<CopyMenu>(ui::keyWindow().bounds(), label, QPointF(40, 10));
         }},
        {"ShowImgViewer",
         [](RouteSweepTest &test, ui::ViewController &) -> QWidget * {
             const List pictures{Value(Dict{{"large", test.backend().url("/pictures/cover/1.jpg")}}),
                                 Value(Dict{{"large", test.backend().url("/pictures/cover/2.jpg")}})};
             return ShowImgViewer::open(pictures, {QImage(), QImage()}, 1, {100, 200, 80, 80});
         },
         // A tap anywhere closes it.
         [] {
             if (auto *viewer = lastShowing<ShowImgViewer>())
                 viewer->tapRecAction();
         }},
        {"RestartPlanView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * { return RestartPlanView::show(); }},
        {"Alert",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             ui::showAlert("提示", "确定要这样做吗？", {ui::cancelAction(), {"确定", {}}});
             return lastShowing<ui::Popup>();
         }},
        {"ActionSheet",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             ui::showActionSheet("选择", {{"保存图片", {}}, ui::cancelAction()});
             return lastShowing<ui::Popup>();
         }},
        {"SandboxSheet",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             standins::askSandbox("wechat", "分享", Callback<OutsideResult>());
             return lastShowing<ui::Popup>();
         }},
        {"TopicWriteView",
         [](RouteSweepTest &, ui::ViewController &host) -> QWidget * {
             // A topic's quick composer, with a note of the length that it takes and a picture, posted.
             auto *composer = host.add<TopicWriteView>(host.bounds(), "#共读#");
             composer->showInView(&host);
             composer->textView()->setText("#共读#" + QString(36, QChar(u'读')));
             composer->addPhoto(QImage(40, 30, QImage::Format_RGB32));
             composer->commitAction();
             return composer;
         },
         [] {
             if (auto *composer = lastShowing<TopicWriteView>())
                 composer->hidden();
         }},
        {"BookDetailActionView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             // A book's sheet, with the book marked as one to read.
             auto book = std::make_shared<BookModel>();
             book->book_id = "1";
             BookDetailActionView *sheet = BookDetailActionView::show(book);
             shared<Clock>().advance(1);
             tapOn(sheet->wantReadBtn());
             return sheet;
         }},
        {"ReadView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             return ui::keyWindow().add<ReadView>(ui::screenBounds());
         },
         // Its page takes it away when it is told to close.
         [] {
             if (auto *intro = lastShowing<ReadView>())
                 intro->removeFromSuperview();
         }},
        {"AreaPickerView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             return AreaPickerView::showInView(std::make_unique<AreaPickerView>(Callback<const Location &>()),
                                               &ui::keyWindow());
         }},
        {"SelectTimePickView",
         [](RouteSweepTest &, ui::ViewController &) -> QWidget * {
             return SelectTimePickView::show(std::make_unique<SelectTimePickView>());
         },
         [] {
             if (auto *picker = lastShowing<SelectTimePickView>())
                 picker->hidden();
         }},
    };
}

class EveryViewOverAScreen : public RouteSweepTest, public testing::WithParamInterface<OverScreen>
{
};

TEST_P(EveryViewOverAScreen, CopesWithEveryReplyAndLeavesNothingBehind)
{
    const OverScreen &view = GetParam();
    RouteSweep sweep(backend());
    QStringList problems;
    for (const Mode mode : allModes()) {
        const auto show = [&](ui::ViewController &host) { return view.show(*this, host); };
        for (const QString &problem : sweep.visit(view.name, mode, show, view.leave))
            problems << RouteSweep::nameOf(mode) + ": " + problem;
    }
    RecordProperty("paths", sweep.pathsOf(view.name).join(" ").toStdString());
    EXPECT_TRUE(problems.isEmpty()) << view.name.toStdString() << ", which asked for "
                                    << sweep.pathsOf(view.name).join(", ").toStdString() << ":\n"
                                    << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Views, EveryViewOverAScreen, testing::ValuesIn(viewsOverScreens()),
                         [](const testing::TestParamInfo<OverScreen> &info) {
                             return info.param.name.toStdString();
                         });

// The live room's comment channel failing in each of its ways.
struct ChannelFailure {
    QString name;
    // Before the room opens, after the replies' controls are set.
    std::function<void(RouteSweepTest &test)> beforeOpen = {};
    // Once the room has had its replies.
    std::function<void(RouteSweepTest &test)> whileOpen = {};
};

constexpr char liveRoom[] = "1";

bool showsText(const QString &text)
{
    const QList<QWidget *> widgets = ui::keyWindow().findChildren<QWidget *>();
    return std::ranges::any_of(widgets, [&](const QWidget *widget) {
        const auto *label = dynamic_cast<const ui::Label *>(widget);
        return label && label->isVisibleTo(&ui::keyWindow()) && label->text().contains(text);
    });
}

bool roomListens(RouteSweepTest &test)
{
    return QTest::qWaitFor([&] { return test.backend().liveChannel().listeners(liveRoom) > 0; }, 5000);
}

// Frames that no push of the room has: no JSON, wrong shapes, wrong types, a deep nesting, a frame past
// the size that is read, and envelopes whose every field is a list or a dictionary. The long one is of
// one-byte characters: see WebSocket.h on a message split inside a character.
QStringList garbageFrames()
{
    return {"",
            "{",
            "null",
            "[]",
            QString(QChar(0)) + QChar(0xFFFF) + QChar(0xD800), // a lone surrogate
            R"({"type":"99","messages":"x"})",
            R"({"type":99,"messages":[null,7,"x",{"status":[1],"live_id":{}}]})",
            R"({"type":50,"messages":[{"msg_type":10,"digg_count":"很多","avatar":[],"user_id":{}}]})",
            R"({"type":1,"messages":[{"msg_type":"1","content":{"x":1},"name":[],"avatar":"javascript:x"}]})",
            R"({"type":1,"join_nums":{"n":1},"messages":{}})",
            QString("[").repeated(100'000) + QString("]").repeated(100'000),
            QString(R"({"type":1,"messages":[{"content":"%1"}]})").arg(QString("x").repeated(300'000))};
}

QList<ChannelFailure> channelFailures()
{
    return {
        {"Refused",
         [](RouteSweepTest &test) {
             // An address on the loopback at which nothing listens.
             test.backend().transform("live/live_info", [](QJsonObject reply) {
                 QJsonObject data = reply["data"].toObject();
                 data["web_socket_address"] = "ws://127.0.0.1:1/live/1";
                 reply["data"] = data;
                 return reply;
             });
         },
         [](RouteSweepTest &test) { EXPECT_EQ(test.backend().liveChannel().listeners(liveRoom), 0); }},
        {"ClosedMidway",
         {},
         [](RouteSweepTest &test) {
             ASSERT_TRUE(roomListens(test));
             test.backend().liveChannel().drop(liveRoom);
             EXPECT_TRUE(QTest::qWaitFor(
                 [&] { return test.backend().liveChannel().listeners(liveRoom) == 0; }, 5000));
         }},
        {"GarbageFrames",
         {},
         [](RouteSweepTest &test) {
             ASSERT_TRUE(roomListens(test));
             // After each, a well-formed push with a count of its own still arrives on the same connection.
             const QStringList frames = garbageFrames();
             for (qsizetype index = 0; index < frames.size(); ++index) {
                 const QString count = QString::number(4000 + index);
                 test.backend().liveChannel().broadcastText(liveRoom, frames[index]);
                 test.backend().liveChannel().broadcastText(
                     liveRoom, QString(R"({"type":1,"join_nums":"%1","messages":[]})").arg(count));
                 EXPECT_TRUE(QTest::qWaitFor([&] { return showsText(count); }, 5000))
                     << "the room stopped hearing its channel after frame " << index << ": "
                     << frames[index].left(80).toStdString();
             }
         }},
    };
}

class EveryChannelFailure : public RouteSweepTest, public testing::WithParamInterface<ChannelFailure>
{
};

TEST_P(EveryChannelFailure, TheLiveRoomCopesAndLeavesNothingBehind)
{
    const ChannelFailure &failure = GetParam();
    RouteSweep sweep(backend(), spinnerMayStay);
    sweep.setHooks(
        [&] {
            if (failure.beforeOpen)
                failure.beforeOpen(*this);
        },
        [&] {
            if (failure.whileOpen)
                failure.whileOpen(*this);
        });
    // The replies come whole, so that the room opens its channel; EveryRoute fails them.
    const QStringList problems = sweep.visit("MovieController", Mode::Normal);
    EXPECT_TRUE(problems.isEmpty()) << failure.name.toStdString() << ":\n"
                                    << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Channel, EveryChannelFailure, testing::ValuesIn(channelFailures()),
                         [](const testing::TestParamInfo<ChannelFailure> &info) {
                             return info.param.name.toStdString();
                         });

// Screens that stand in for a route, to show what the sweep finds.

// Asks for the user's record and shows the name, or says that it failed.
class CarefulScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        showActive();
        NetWorkTools::postRequest(
            "userinfo/get", {},
            {this,
             [this](const Value &reply) {
                 hiddenActive();
                 add<ui::Label>({16, 16, 300, 20}, reply["user_data"]["nickname"].text());
             }},
            {this, [this](const RequestFailure &) {
                 hiddenActive();
                 showNullViewWithText("加载失败");
             }});
    }
};

// Forgets its spinner when the request fails.
class SpinningScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        showActive();
        NetWorkTools::postRequest("userinfo/get", {}, {this, [this](const Value &) { hiddenActive(); }});
    }
};

// Puts a note on the window for each answer and never takes it away.
class LitteringScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        NetWorkTools::postRequest("userinfo/get", {},
                                  {app(), [](const Value &) {
                                       ui::keyWindow().add<ui::Label>({0, 0, 10, 10}, "x");
                                   }});
    }
};

TEST_F(RouteSweepTest, ACarefulScreenPassesAndItsPathsAreLearnt)
{
    shared<Router>().add<route::NoteDetail, CarefulScreen>();
    EXPECT_EQ(sweep("NoteDetailController", allModes()), QStringList());
    EXPECT_EQ(m_paths, QStringList{"/m/userinfo/get"});
}

TEST_F(RouteSweepTest, FindsASpinnerThatStaysWhenARequestFails)
{
    shared<Router>().add<route::NoteDetail, SpinningScreen>();
    const QStringList problems = sweep("NoteDetailController", allModes());
    for (const Mode mode : {Mode::ServerError, Mode::Refused, Mode::Cut}) {
        EXPECT_TRUE(problems.contains(RouteSweep::nameOf(mode) + ": a spinner still turns on SpinningScreen"))
            << RouteSweep::nameOf(mode).toStdString() << "\n"
            << problems.join("\n").toStdString();
    }
    for (const QString &problem : problems)
        EXPECT_TRUE(problem.contains("spinner")) << problem.toStdString();
}

TEST_F(RouteSweepTest, FindsWidgetsLeftBehindAfterTheScreenHasGone)
{
    shared<Router>().add<route::NoteDetail, LitteringScreen>();
    const QStringList problems = sweep("NoteDetailController", {Mode::Normal, Mode::ClosedEarly});
    EXPECT_EQ(problems, (QStringList{"opened normally: 1 × ui::Label left behind",
                                     "closed while its requests are under way: 1 × ui::Label left behind"}));
}

} // namespace
