/*
 * Checks how a reader's profile is worded, edited and saved, and how feedback is gathered and
 * sent. The rule tests feed tables of cases to small functions and drive the area picker without
 * the app around it. The journey tests run the real app by text commands, look up the open screen
 * by its type, and compare what it shows with the requests the sandbox backend received and the
 * rows it stored. They pick their pictures from a scratch album that is filled by the fixture's
 * prepare().
 */
#include "foundation/records/UserModel.h"
#include "foundation/widgets/pictures/EditorWithPictures.h"
#include "foundation/widgets/pictures/PhotoPicker.h"
#include "foundation/widgets/pictures/PictureGridView.h"
#include "foundation/widgets/pictures/SquareCropView.h"
#include "me/feedback/FeedbackController.h"
#include "me/feedback/FeedbackRules.h"
#include "me/profile/AreaPickerView.h"
#include "me/profile/InputNameController.h"
#include "me/profile/MineSlogonController.h"
#include "me/profile/ProfileSave.h"
#include "me/profile/UserInfoController.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "services/session/SaveInfo.h"
#include "support/AppTest.h"
#include "support/EnvironmentTest.h"
#include "support/Views.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

// Rules that need no screen

class ProfileRules : public EnvironmentTest
{
};

TEST_F(ProfileRules, RowValuesAndTheirPlaceholders)
{
    // The empty job and province are present but blank, which has to read the same as a missing
    // record. The cases below change one field at a time with with(), so the other fields stay as
    // given here.
    const Value user = Dict{{"name", "林小满"}, {"sex", "2"},     {"job", ""},
                            {"province", ""},   {"city", "南京"}, {"intro", "慢慢读"}};
    // The sex row has three outcomes: "1" and "2" give a word, "0" gives the placeholder, and a
    // blank or unknown code such as "7" gives an empty text that is not marked as a placeholder.
    const std::tuple<const char *, Value, const char *, bool> cases[] = {
        {"名字", user, "林小满", false},
        {"职业", user, "未填写", true},
        {"签名", user, "慢慢读", false},
        {"性别", user, "女", false},
        {"性别", user.with("sex", "1"), "男", false},
        {"性别", user.with("sex", "0"), "未选择", true},
        {"性别", user.with("sex", ""), "", false},
        {"性别", user.with("sex", "7"), "", false},
        {"地区", user, "未选择", true}, // a city without a province
        {"地区", user.with("province", "江苏"), "江苏 南京", false},
        {"名字", Value(), "未填写", true}};
    for (const auto &[title, record, text, placeholder] : cases) {
        const UserInfoController::Shown shown = UserInfoController::valueOf(title, record);
        // Five cases share the title 性别, so the message adds the sex code to tell them apart.
        EXPECT_EQ(shown.text, text) << title << " " << record["sex"].text().toStdString();
        EXPECT_EQ(shown.isPlaceholder, placeholder) << title;
    }
}

TEST_F(ProfileRules, FieldsAreTrimmedOfSpacesAndTabsOnly)
{
    EXPECT_EQ(profile::trimmedField(" \t林小满 \t"), "林小满");
    // Only the two ends are trimmed, so a space inside a name stays. A line break at an end is
    // kept too, and it shields whatever lies behind it.
    EXPECT_EQ(profile::trimmedField("林 小满"), "林 小满");
    EXPECT_EQ(profile::trimmedField("\n林小满\n"), "\n林小满\n");
    EXPECT_EQ(profile::trimmedField("   "), "");
}

TEST_F(ProfileRules, TheSignatureTakesNoLineBreakAndNothingPastThirty)
{
    // What counts is the length after the edit, current - replaced + incoming: 28 - 0 + 2 = 30 is
    // admitted, 29 - 0 + 2 = 31 is not, and 30 - 2 + 2 = 30 is again. A text already at 31 is
    // refused whatever comes, even where 31 - 5 + 1 = 27 would fit.
    const std::tuple<int, int, const char *, bool> cases[] = {
        {0, 0, "读书", true},   {28, 0, "读书", true},
        {29, 0, "读书", false}, {30, 2, "读书", true},
        {31, 0, "", false},     {31, 5, "读", false},
        {5, 0, "a\nb", false},  {0, 0, "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", true}};
    // Lengths are in characters, not bytes: fromUtf8 makes two QChars of 读书, which takes six bytes
    // in UTF-8.
    for (const auto &[current, replaced, incoming, admitted] : cases)
        EXPECT_EQ(MineSlogonController::admits(current, replaced, QString::fromUtf8(incoming)), admitted)
            << current << " " << replaced << " " << incoming;
}

TEST_F(ProfileRules, FeedbackSendsOnlyWithAValidAddressAndNamesNoSim)
{
    const std::tuple<const char *, const char *, bool> cases[] = {{"", "a@b.cn", false},
                                                                  {"卡顿", "", false},
                                                                  {"卡顿", "reader@host", false},
                                                                  {"卡顿", "reader@example.cn", true},
                                                                  {"卡顿", "reader@example.com", true}};
    for (const auto &[text, address, can] : cases)
        EXPECT_EQ(feedback::canSubmit(text, address), can) << text << " " << address;
    // An empty radio name becomes NOSIM; otherwise the long system prefix is dropped and the short
    // name, here LTE, is left. phoneField puts that part last, after an underscore.
    EXPECT_EQ(feedback::radioPart(""), "NOSIM");
    EXPECT_EQ(feedback::radioPart("CTRadioAccessTechnologyLTE"), "LTE");
    EXPECT_TRUE(feedback::phoneField("x86_64_12_1.0.0", "").endsWith("_NOSIM"));
}

TEST_F(ProfileRules, TheAreaPickerPreselectsWhatIsStoredAndEndsAbroad)
{
    const List provinces{
        Dict{{"id", "1"}, {"name", "北京"}, {"list", List{Dict{{"id", "11"}, {"name", "东城"}}}}},
        Dict{{"id", "2"},
             {"name", "江苏"},
             {"list", List{Dict{{"id", "21"}, {"name", "南京"}}, Dict{{"id", "22"}, {"name", "苏州"}}}}}};
    // The entry for abroad has blank ids but still one city, so the city column has a row to
    // select there as well.
    const List withAbroad =
        provinces +
        List{Dict{{"id", ""}, {"name", "海外"}, {"list", List{Dict{{"id", ""}, {"name", "海外"}}}}}};
    {
        AreaPickerView picker({}, withAbroad);
        EXPECT_EQ(picker.locate(), (Location{"北京", "1", "东城", "11"}));
        // Stored places are matched by name, not by id: 江苏 and 苏州 are found at province row 1,
        // city row 1.
        picker.sortListWithFirst("江苏", "苏州");
        EXPECT_EQ(picker.locate(), (Location{"江苏", "2", "苏州", "22"}));
        // The first argument is the column, 0 for provinces, and the second the row in it.
        picker.moveTo(0, 2);
        EXPECT_EQ(picker.locate(), (Location{"海外", "", "海外", ""}));
        picker.moveTo(0, 1);
        EXPECT_EQ(picker.locate(), (Location{"江苏", "2", "南京", "21"})); // the first city again
    }
    {
        // A fresh picker shows that a pair missing from the list leaves the first province and
        // city selected, with no earlier choice to fall back on.
        AreaPickerView picker({}, withAbroad);
        picker.sortListWithFirst("西藏", "拉萨");
        EXPECT_EQ(picker.locate(), (Location{"北京", "1", "东城", "11"}));
    }
    const List bundled = AreaPickerView::areaList();
    // An assertion, because last() on an empty list is not allowed.
    ASSERT_GT(bundled.size(), 30);
    EXPECT_EQ(bundled.last()["name"].text(), "海外");
    EXPECT_EQ(bundled.last()["list"].list().value(0)["name"].text(), "海外");
}

// The screens in the real app

class ProfileJourneyTest : public AppTest
{
protected:
    void prepare() override
    {
        QDir().mkpath(profileFolder() + "/Album");
        // The picture is wider than it is high, so cropping it to a square has something to cut:
        // the crop checked later has the shorter side, 300.
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(profileFolder() + "/Album/lake.png"));
    }

    QString profileFolder() const { return scratchPath("profile"); }

    // Returns the last visible T among all widgets of the application, or null when none is
    // visible. Qt promises no order for that list, so the answer is definite only while a single T
    // is on screen. Callers check for null before using it.
    template <class T>
    static T *topmost()
    {
        T *found = nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *view = dynamic_cast<T *>(widget); view && view->isVisible())
                found = view;
        return found;
    }

    void openInfo()
    {
        run("login");
        run("tap #dock_mine_normal");
        // The row is found by the name in the stored login, so this has to come after the login
        // and reads the name afresh on each call.
        run("tap " + SaveInfo::getLoginModel().name());
        run("wait 个人信息");
    }
};

TEST_F(ProfileJourneyTest, NameAreaAndAvatarAreSavedAndOutliveARestart)
{
    openInfo();
    run("tap 名字");
    auto *editor = topmost<InputNameController>();
    ASSERT_TRUE(editor);
    editor->nickName()->setText("这个名字一共有十一个字啊");
    editor->save();
    run("wait 昵称不要超过10个字符");
    // The length is checked in the app: a name of more than ten characters brings up the message
    // and sends no request.
    EXPECT_TRUE(backend().requests("userinfo/save").isEmpty());
    // Two spaces in front and one behind are gone from the name that is sent.
    editor->nickName()->setText("  林小满的书房 ");
    editor->save();
    run("wait 保存成功");
    EXPECT_EQ(backend().requests("userinfo/save").last().field("name"), "林小满的书房");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run("texts").contains("林小满的书房"); }, 10'000));

    run("tap 地区");
    auto *picker = topmost<AreaPickerView>();
    ASSERT_TRUE(picker);
    const List areas = AreaPickerView::areaList();
    // The row of 江苏 is looked up, so the test does not depend on its place in the bundled list.
    int jiangsu = 0;
    while (jiangsu < areas.size() && areas[jiangsu]["name"].text() != "江苏")
        ++jiangsu;
    // Only the province is moved. The city column then stands on its first entry, which is why 南京
    // is expected below although nothing picks it.
    picker->moveTo(0, jiangsu);
    run("tap 确定");
    ASSERT_TRUE(QTest::qWaitFor([&] { return run("texts").contains("江苏 南京"); }, 10'000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return stored("SELECT city FROM readers WHERE id = 1") == "南京"; }, 10'000));

    // The address of the new avatar is not known beforehand, so the wait further down is for any
    // change from this one.
    const QString avatarBefore = stored("SELECT avatar FROM readers WHERE id = 1");
    run("tap 头像");
    run("tap 从手机相册选择");
    auto *album = topmost<PhotoPicker>();
    ASSERT_TRUE(album);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The toggle is repeated until the album accepts the picture. The wait ends on the
            // first success, so a picture once chosen is not toggled off again.
            album->toggle(profileFolder() + "/Album/lake.png");
            return !album->chosen().isEmpty();
        },
        10'000));
    run("tap 完成");
    ASSERT_TRUE(QTest::qWaitFor([&] { return topmost<SquareCropView>() != nullptr; }, 10'000));
    SquareCropView *crop = topmost<SquareCropView>();
    const QRect square = crop->cropRect();
    EXPECT_EQ(square.width(), square.height());
    // The square spans the whole height of the 400 by 300 picture.
    EXPECT_EQ(square.height(), 300);
    run("tap 选取");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return stored("SELECT avatar FROM readers WHERE id = 1") != avatarBefore; }, 10'000));
    // The name and the area were saved through the same address, so the upload is the last of
    // these requests.
    const sandbox::Request upload = backend().requests("userinfo/save").last();
    ASSERT_EQ(upload.files.size(), 1);
    const QImage sent = QImage::fromData(upload.files.first().bytes);
    EXPECT_EQ(sent.width(), sent.height());

    // After the restart the values can come only from what was kept on the device or is loaded
    // anew, not from the screens above.
    stop();
    start();
    EXPECT_EQ(SaveInfo::getLoginModel().name(), "林小满的书房");
    EXPECT_EQ(SaveInfo::getLoginInfo()["province"].text(), "江苏");
    // The database keeps the avatar's address with {host} in place of the server, which has to be
    // filled in before it equals the address in the login record.
    EXPECT_EQ(SaveInfo::getLoginInfo()["avatar"].text(),
              stored("SELECT avatar FROM readers WHERE id = 1").replace("{host}", SaveInfo::getHost()));
}

TEST_F(ProfileJourneyTest, FeedbackKeepsEachPictureWithItsAlbumIdAndSendsThemAll)
{
    run("login");
    run("tap #dock_mine_normal");
    run("swipe up");
    run("tap 意见反馈");
    run("wait 添加图片");
    auto *screen = topmost<FeedbackController>();
    ASSERT_TRUE(screen);
    // Pictures come only through "添加图片": the block under the text has no add cell of its own.
    PictureGridView *grid = screen->textView()->grid();
    EXPECT_FALSE(grid->addButton()->isVisible());
    // Without pictures the block still takes 15 points; the first row of pictures adds its side
    // and 5 more, as checked below.
    EXPECT_EQ(grid->heightThatFits(), 15);
    run("type 播放器有时候会停");
    run("tap 提交"); // not yet: no address
    EXPECT_TRUE(backend().requests("msg/save").isEmpty());

    run("tap 添加图片");
    run("tap 相册");
    auto *album = topmost<PhotoPicker>();
    ASSERT_TRUE(album);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            album->toggle(profileFolder() + "/Album/lake.png");
            return !album->chosen().isEmpty();
        },
        10'000));
    run("tap 完成");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->photos().size() == 1; }, 10'000));
    // The picture keeps the path it was toggled by as its album id.
    EXPECT_EQ(screen->photos()[0].picture.albumId, profileFolder() + "/Album/lake.png");
    // Three pictures share a row. A grid 338 wide would give a side of (338 - 38) / 3 = 100 and a
    // height of 100 + 5 + 15 = 120.
    const double side = (grid->width() - 38) / 3;
    EXPECT_EQ(grid->heightThatFits(), side + 5 + 15);
    EXPECT_EQ(grid->pictureView(0)->frame().left(), 14);
    EXPECT_FALSE(grid->addButton()->isVisible());

    // The picture is taken out again, so the feedback below goes out without one.
    screen->removePicture(0);
    EXPECT_TRUE(screen->photos().isEmpty());

    run("tap #contact");
    run("type reader@example.com");
    run("tap 提交");
    run("wait 十分感谢您留下宝贵建议");
    const sandbox::Request sent = backend().requests("msg/save").last();
    EXPECT_EQ(sent.field("msg"), "播放器有时候会停");
    EXPECT_EQ(sent.field("lianxi"), "reader@example.com");
    // The same ending that phoneField gives for an empty radio name.
    EXPECT_TRUE(sent.field("phone").endsWith("_NOSIM"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM feedback WHERE reader = 1"), "1");
}

// A valid address alone lets "提交" take the tap, which then asks for the text and sends nothing; a text
// typed and cleared again takes it away.
TEST_F(ProfileJourneyTest, FeedbackWithOnlyAnAddressAsksForTheText)
{
    run("login");
    run("open FeedbackController");
    run("wait 添加图片");
    auto *screen = topmost<FeedbackController>();
    ASSERT_TRUE(screen);
    ui::View *submit = screen->navigationBar().rightItem();
    ASSERT_TRUE(submit);
    EXPECT_FALSE(submit->isEnabled());
    run("tap #contact");
    run("type reader@host");
    EXPECT_FALSE(submit->isEnabled());
    run("type .cn");
    EXPECT_TRUE(submit->isEnabled());
    run("tap 提交");
    ASSERT_TRUE(QTest::qWaitFor([] { return hudTexts().contains("请填写您的反馈建议"); }, 10'000));
    EXPECT_TRUE(backend().requests("msg/save").isEmpty());

    // Editing moves from the address to the text, so the following keys land there.
    screen->textView()->editor()->beginEditing();
    run("type 卡");
    EXPECT_TRUE(submit->isEnabled());
    run("type \\b");
    // Once the text has been edited, an empty one blocks sending although the address is still
    // valid; before any edit it did not.
    EXPECT_FALSE(submit->isEnabled());
}

} // namespace

namespace {

// A full signature takes a text in place of its selection, since what goes makes room for what comes.
TEST_F(ProfileJourneyTest, AFullSignatureTakesATextInPlaceOfItsSelection)
{
    run("login");
    const QString full(MineSlogonController::limit, QChar(u'书'));
    // The signature has to be stored before the screen opens, since the editor is filled from the
    // login record.
    SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("intro", full));
    run("open MineSlogonController");
    run("wait 个性签名");
    auto *screen = topmost<MineSlogonController>();
    ASSERT_TRUE(screen);
    ui::TextEditor *editor = screen->slogonTextView();
    comeBack();
    EXPECT_EQ(editor->visibleRegion().boundingRect().size(), editor->size()); // the box shows whole
    editor->beginEditing();
    // The End key leaves the cursor behind the text with nothing selected, so one more character
    // would exceed the limit.
    QTest::keyClick(editor, Qt::Key_End);
    run("type 读");
    EXPECT_EQ(editor->text(), full); // nothing selected: no room
    // With everything selected the whole text is replaced, so the length after the edit is 0 + 1.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    run("type 读");
    EXPECT_EQ(editor->text(), "读");
}

} // namespace
