/*
 * Checks the share sheets by tapping them: which number each item hands to its callback, that
 * closing a sheet reports nothing, and which picture the favourite item shows. The sheets only
 * report a choice, so the tests collect numbers in a list and make sure that no outside share was
 * recorded. The tests without the fixture cover the texts and links of a shared pack, which need
 * no window. SetUp() puts a root screen into the key window, and the sheets are laid over it and
 * must leave it on top again when they close.
 */
#include "navigation/RootNavigationController.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/Addresses.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/images/ImageLibrary.h"
#include "sharing/SharingRoutes.h"
#include "sharing/sheets/BookPackShareView.h"
#include "sharing/sheets/ShareAlertController.h"
#include "sharing/sheets/ShareMenuView.h"
#include "sharing/sheets/WeChatShareView.h"
#include "support/EnvironmentTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>
#include <QUrlQuery>

namespace {

class SheetsTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        addSharingRoutes(shared<Router>());
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // The root screen belongs to the stack, which the window takes over below; the plain
        // pointer stays good while that stack is the window's root.
        m_screen = stack->rootViewController();
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
    }

    // Taps the item with this title once the sheet has slid in, and lets the sheet leave.
    static void tapItem(const QString &title)
    {
        advance(1);
        ui::Button *button = buttonTitled(title);
        // Stops before tapOn() gets a null button, but leaves only this helper; the test itself
        // goes on.
        ASSERT_TRUE(button) << "nothing shows " << title.toStdString();
        tapOn(button);
        advance(1);
        // Deletes the closed sheet now, so that a later buttonTitled() cannot find its items.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ui::ViewController *m_screen = nullptr;
};

TEST(PackShare, TheDailyPlanSharesTheLessonAndAPaidPlanInvites)
{
    BookBagModel daily;
    // The plan id picks the form of the share: "1" is the daily plan, whose link is built from
    // bookBag_id, here 42. The "9" further down makes an invitation that uses the share_url given.
    daily.plan_id = "1";
    daily.bookBag_id = "42";
    daily.pack_show = "第3天";
    daily.title = "学而";
    daily.top_img = "http://img/x.jpg";
    PageShare share = packShare(daily, "http://host", "小明");
    EXPECT_EQ(share.url, "http://host/share/pack/42");
    EXPECT_EQ(share.title, "第3天《学而》"); // No book title: the pack's own.
    EXPECT_EQ(share.content, "学而");
    EXPECT_EQ(share.imageUrl, "http://img/x.jpg");
    daily.book_title = "论语";
    EXPECT_EQ(packShare(daily, "http://host", "小明").title, "第3天《论语》");

    // The copy keeps bookBag_id, book_title and top_img from the daily pack. So the checks below
    // also show that an invitation passes over them: the link is not /share/pack/42, and the
    // picture is empty although one is set.
    BookBagModel paid = daily;
    paid.plan_id = "9";
    paid.plan_name = "论语精读";
    paid.share_url = "http://host/s/9";
    share = packShare(paid, "http://host", "小明");
    EXPECT_EQ(share.url, "http://host/s/9");
    EXPECT_EQ(share.title, "小明邀请你一起加入论语精读");
    EXPECT_EQ(share.content, "我订阅的《论语精读》，邀请5人免费试读，速速来抢");
    EXPECT_EQ(share.imageUrl, QString());
}

// An id from the backend or the login record goes into a share link as data: whatever it holds, it stays
// one path segment or one query value.
TEST(ShareLinks, AnIdStaysInsideItsPartOfTheAddress)
{
    // Put in unescaped, "3?x=1#top" would start a query and a fragment, and "5&uid=9" would add a
    // second uid. The plain "42" shows that an ordinary id comes through unchanged.
    for (const QString id : {"42", "7/../../admin", "3?x=1#top", "5&uid=9", "读书 1"}) {
        SCOPED_TRACE(id.toStdString());
        const QUrl pack(packLink("http://host", id));
        EXPECT_EQ(pack.host(), "host");
        EXPECT_EQ(pack.path(QUrl::FullyDecoded), "/share/pack/" + id);
        EXPECT_FALSE(pack.hasQuery());
        EXPECT_FALSE(pack.hasFragment());

        const QUrlQuery query(QUrl("http://host/share/achieve?uid=" + addresses::urlPart(id)));
        // The whole list is compared, so a second pair fails the test just as a changed value
        // does.
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded), (QList<std::pair<QString, QString>>{{"uid", id}}));
    }
}

TEST_F(SheetsTest, EachSheetHandsItsCallbackTheRightPlatformNumber)
{
    ui::ViewController *screen = m_screen;
    using Open = std::function<void(SheetsTest *, QList<int> &)>;
    // The callback writes into the caller's list by reference, so the list has to outlive the
    // sheet. In the loop below each list lives for one case, and its sheet is closed within that
    // case.
    const auto record = [](SheetsTest *test, QList<int> &numbers) {
        return Callback<int>(test, [&numbers](int number) { numbers << number; });
    };
    const Open wechat = [&](SheetsTest *test, QList<int> &numbers) {
        WeChatShareView::showInView(screen, record(test, numbers));
    };
    // This one and the pack and menu sheets are opened with a null view, while the four-target
    // sheet gets a real screen, so both ways of showing a sheet are covered.
    const Open wechatOnly = [&](SheetsTest *test, QList<int> &numbers) {
        WeChatShareView::showInView(nullptr, record(test, numbers), WeChatShareView::Targets::WechatOnly);
    };
    const Open pack = [&](SheetsTest *test, QList<int> &numbers) {
        BookPackShareView::showInView(nullptr,
                                      std::make_unique<BookPackShareView>("7", record(test, numbers)));
    };
    const Open packWithFavourite = [&](SheetsTest *test, QList<int> &numbers) {
        BookPackShareView::showInView(nullptr,
                                      std::make_unique<BookPackShareView>("1", record(test, numbers), true));
    };
    // Returns a function that opens the sheet. Type and recordsMenu are copied into it because
    // they are parameters and end when this lambda returns; the rest may stay references, as it is
    // used within this test.
    const auto menu = [&](ShareMenuView::Type type, bool recordsMenu) -> Open {
        return [&, type, recordsMenu](SheetsTest *test, QList<int> &numbers) {
            // Only one of the two callbacks records. An item that reports to the wrong one leaves
            // the list empty, and the case fails.
            Callback<int> share = recordsMenu ? Callback<int>() : record(test, numbers);
            Callback<int> item = recordsMenu ? record(test, numbers) : Callback<int>();
            ShareMenuView::showInView(nullptr, std::make_unique<ShareMenuView>(type, share, item));
        };
    };
    const Open alert = [&](SheetsTest *test, QList<int> &numbers) {
        shared<Router>().open(route::ShareAlert{.onShare = record(test, numbers)}, screen);
    };

    struct Case {
        const char *sheet;
        Open open;
        QString item;
        int number;
    };
    // A menu number goes with the place in the menu, not with the meaning: the favourite item is
    // 230 as third on one's own note, but 210 as first on another's. The pack sheet uses 1000 for
    // it.
    const QList<Case> cases = {
        {"four targets", wechat, "微信好友", 1},
        {"four targets", wechat, "朋友圈", 2},
        {"four targets", wechat, "新浪微博", 0},
        {"four targets", wechat, "QQ空间", 5},
        {"WeChat only", wechatOnly, "微信好友", 1},
        {"WeChat only", wechatOnly, "朋友圈", 2},
        {"pack", pack, "微信好友", 1},
        {"pack", pack, "朋友圈", 2},
        {"pack with favourite", packWithFavourite, "朋友圈", 2},
        {"pack with favourite", packWithFavourite, "收藏", 1000},
        {"note menu", menu(ShareMenuView::Type::OwnNote, false), "新浪微博", 0},
        {"note menu", menu(ShareMenuView::Type::OwnNote, false), "QQ空间", 5},
        {"own note's menu", menu(ShareMenuView::Type::OwnNote, true), "编辑", 210},
        {"own note's menu", menu(ShareMenuView::Type::OwnNote, true), "删除", 220},
        {"own note's menu", menu(ShareMenuView::Type::OwnNote, true), "收藏", 230},
        {"own note's menu", menu(ShareMenuView::Type::OwnNote, true), "投稿", 240},
        {"other note's menu", menu(ShareMenuView::Type::OtherNote, true), "收藏", 210},
        {"other note's menu", menu(ShareMenuView::Type::OtherNote, true), "举报", 220},
        {"prompt", alert, "微信好友", 1},
        {"prompt", alert, "朋友圈", 2},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(std::string(each.sheet) + ": " + each.item.toStdString());
        QList<int> numbers;
        each.open(this, numbers);
        tapItem(each.item);
        // Comparing the whole list also catches an item that calls back twice.
        EXPECT_EQ(numbers, QList<int>{each.number});
        // The sheet has gone, so the same place takes no second tap.
        EXPECT_EQ(buttonTitled(each.item), nullptr);
        EXPECT_EQ(ui::keyWindow().topViewController(), m_screen);
    }
    EXPECT_EQ(OutsideCalls::of("social", "share").size(), 0) << "a sheet shared by itself";
}

TEST_F(SheetsTest, CancellingOrClosingTellsNobody)
{
    QList<int> numbers;
    WeChatShareView::showInView(nullptr, {this, [&](int number) { numbers << number; }});
    tapItem("取消");
    shared<Router>().open(route::ShareAlert{.onShare = {this, [&](int number) { numbers << number; }}},
                          m_screen);
    // The prompt gets time to come in, so that going back closes it and not the screen below.
    advance(1);
    ui::keyWindow().goBack();
    advance(1);
    EXPECT_TRUE(numbers.isEmpty());
    EXPECT_EQ(buttonTitled("微信好友"), nullptr);
    EXPECT_EQ(ui::keyWindow().topViewController(), m_screen);
}

TEST_F(SheetsTest, TheFavouriteItemShowsWhetherItIsSet)
{
    auto *menu =
        ShareMenuView::showInView(nullptr, std::make_unique<ShareMenuView>(ShareMenuView::Type::OtherNote,
                                                                           Callback<int>(), Callback<int>()));
    menu->setCollButtonStatu(true);
    // 210 is the favourite item in this type of menu, as in the table above. Once set, it shows
    // the picture for taking the mark away.
    EXPECT_EQ(menu->item(210, 1)->shownImageName(), "session_menu_cancleCollect");
    menu->setCollButtonStatu(false);
    EXPECT_EQ(menu->item(210, 1)->shownImageName(), "session_menu_collect");

    auto *pack = BookPackShareView::showInView(
        nullptr, std::make_unique<BookPackShareView>("1", Callback<int>(), true));
    pack->setCollButtonStatu(true);
    // Here the plain name is the set state and the one ending in 2 the unset state, unlike the
    // menu above, so the two sheets cannot share one rule for the name.
    EXPECT_EQ(pack->item(BookPackShareView::favourite)->shownImageName(), "session_menu_shoucang");
    pack->setCollButtonStatu(false);
    EXPECT_EQ(pack->item(BookPackShareView::favourite)->shownImageName(), "session_menu_shoucang2");
    // The pictures were asked for by name above; an empty list shows that each of those names was
    // found.
    EXPECT_EQ(ui::unknownImageNames(), QStringList());
    // A name in two tables would give one of the two screens the other's picture.
    EXPECT_EQ(shared<ui::ImageLibrary>().repeatedNames(), QStringList());
}

} // namespace
