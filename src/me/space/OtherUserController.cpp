/*
 * Shows a reader's space as a table over a cover picture: a clear header with the avatar and name,
 * a section header with the tabs, and a row that holds the three pages. The view is built from
 * back to front, then the pager is attached and asks for the notes through requestInfo(). Its
 * answers go to showInfo(), which fills the header as well as the list, while the other two pages
 * fetch their own data when first shown. scrolled() places the cover, the bar and the follow
 * button from the table's offset, so it also runs by hand after one of them is created.
 */
#include "me/space/OtherUserController.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/records/ShuDanModel.h"
#include "foundation/text/TextStyles.h"
#include "foundation/widgets/HeaderImageView.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "foundation/widgets/pictures/SquarePicturePicker.h"
#include "me/profile/ProfileSave.h"
#include "me/space/OtherUserHeaderFooterView.h"
#include "me/space/ProfileListTables.h"
#include "platform/core/Environment.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedTabs.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QPointer>

namespace {

constexpr double coverHeight = 130;
constexpr double headerHeight = 256;
constexpr double barHeight = 64;
// With the button's height of 45 this ends at 64, level with the lower edge of the bar.
constexpr double followTop = 19;
constexpr int notesPerPage = 10;
constexpr QColor dotColor = ui::rgb(0xD4D4D4);
constexpr QColor litDotColor = ui::rgb(0xB2B2B2);

} // namespace

OtherUserController::OtherUserController(const route::OtherUser &route)
    : m_aboutId(route.id), m_userEvent(route.userEvent)
{
    setNavigationBarHidden(true);
}

OtherUserController::OtherUserController(const route::MyNotes &) : m_ownSpace(true)
{
    setNavigationBarHidden(true);
}

QString OtherUserController::className() const
{
    return m_ownSpace ? route::MyNotes::screen.className : route::OtherUser::screen.className;
}

double OtherUserController::barAlpha(double offset)
{
    // An offset of 32 gives 0.5. Pulling down makes the offset negative and gives 0, so the result
    // stays between 0 and 1.
    return offset > 0 ? std::min(1.0, offset / barHeight) : 0.0;
}

// Build

void OtherUserController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    // Comes before setupViews() so that the cover lies beneath the table, which is clear and lets
    // it show through.
    createMaskPicture();
    setupViews();

    ui::View *bar = customNavigationBar();
    m_back = bar->add<ui::Button>({0, ui::statusBarHeight, 44, 44}, "common_back_white");
    m_back->setAccessibleName("返回");
    m_back->onTap({this, [this](QPointF) { pop(); }});
    // Gives the bar, arrow and cover their first look. It has an effect from here on because
    // m_back is now set.
    scrolled();

    // The pager needs the list and the request before refresh() can start a load, and m_noteView
    // exists only after setupViews().
    m_notes.attach(m_noteView, {.fullPage = notesPerPage, .emptyHint = true, .showsFailure = true},
                   {this, &OtherUserController::requestInfo});
    m_notes.refresh();
}

// The cover under the table's clear header, darkened, with three dots that pulse until it has loaded.
void OtherUserController::createMaskPicture()
{
    const double W = ui::screenWidth;
    m_cover = add<ui::ImageView>({0, 0, W, coverHeight});
    m_cover->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_cover->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_mask = m_cover->add<ui::View>({0, 0, W, coverHeight}, ui::rgb(0x000000, 0.4));
    // Three dots of 9 at 0, 19 and 38 make up the width of 47.
    m_dots = m_mask->add<ui::View>({(W - 47) / 2, (coverHeight - 9) / 2, 47, 9});
    for (int i = 0; i < 3; ++i)
        m_dots->add<ui::View>({19.0 * i, 0, 9, 9}, dotColor)->setCornerRadius(4.5);
    // Lights one dot per call: counts 0, 1 and 2 light the first, second and third, and 3 starts
    // over at the first.
    const auto tick = [this] {
        const QList<ui::View *> dots = m_dots->subviews();
        for (int i = 0; i < dots.size(); ++i)
            dots[i]->setBackgroundColor(i == m_dotsCount % 3 ? litDotColor : dotColor);
        ++m_dotsCount;
    };
    // Called once by hand, so a dot is lit before the timer's first 0.3 seconds have passed.
    tick();
    m_dotsTimer.startRepeating(0.3, {this, tick});
}

void OtherUserController::stopLoadingDots()
{
    // The timer stops first, since its tick reads m_dots without a check. Both a loaded cover and
    // a newly chosen one end up here, so a second call must find null and do nothing.
    m_dotsTimer.stop();
    if (m_dots) {
        m_dots->removeFromSuperview();
        m_dots = nullptr;
    }
}

void OtherUserController::setupViews()
{
    const double W = ui::screenWidth;
    // Once the picture header has scrolled away, the tabs and the list together fill the height of
    // the page exactly.
    const double listHeight = height() - OtherUserHeaderFooterView::height;
    m_table = add<RecognizeSimultaneousTableView>(bounds());
    m_table->setBackgroundColor(theme::clear);
    m_table->setPinsHeaders(false);
    // Needs m_table, to which it hands the finished header.
    buildHeader();
    m_tabs = m_table->content()->add(std::make_unique<OtherUserHeaderFooterView>());

    m_pages = m_table->content()->add<ui::PagedTabs>({0, 0, W, listHeight});
    m_pages->setBackgroundColor(theme::background);
    // The order of these calls fixes the page numbers that pageSettled() tests: 0 for the notes, 1
    // for the book lists, 2 for the plans.
    m_noteView = m_pages->addPage<NoteListTableView>(NoteListTableView::Own);
    m_shuDanView = m_pages->addPage<ShuDanTableView>();
    m_planView = m_pages->addPage<PlanTableView>();
    m_pages->setTabs(m_tabs);
    m_pages->didSettleOnPage = {this, &OtherUserController::pageSettled};

    // The cell and header callbacks return the same two views for any index, so the pages keep
    // their state however often the table asks.
    m_table->setSource({.owner = this,
                        .rows = [](int) { return 1; },
                        .height = [listHeight](ui::IndexPath) { return listHeight; },
                        .cell = [this](ui::IndexPath) -> ui::View * { return m_pages; },
                        .headerHeight = [](int) { return OtherUserHeaderFooterView::height; },
                        .header = [this](int) -> ui::View * { return m_tabs; }});
    m_table->didScroll.add({this, &OtherUserController::scrolled});
}

void OtherUserController::buildHeader()
{
    const double W = ui::screenWidth;
    auto header = std::make_unique<ui::View>(theme::clear);
    header->setFrame({0, 0, W, headerHeight});
    // White starts below the cover's 130; the part above stays clear to show the cover behind the
    // table.
    header->add<ui::View>({0, coverHeight, W, headerHeight - coverHeight}, theme::white);
    // The ring reaches from 87 to 167 and so straddles the cover's edge at 130. The avatar of 76
    // inside it leaves a white rim of 2.
    auto *ring = header->add<ui::View>({(W - 80) / 2, 87, 80, 80}, theme::white);
    ring->setCornerRadius(40);
    m_avatar =
        header->add<HeaderImageView>({ring->left() + 2, ring->top() + 2, 76, 76}, "common_morentouxiang");
    m_avatar->setCornerRadius(38, true);
    m_avatar->setAccessibleName("头像");
    m_level = header->add<ui::ImageView>(ui::Rect{m_avatar->right() - 20, m_avatar->bottom() - 20, 20, 20});
    m_name = header->add<ui::Label>({14, m_avatar->bottom() + 2, W - 28, 47}, QString(), ui::font(17),
                                    theme::darkText, Qt::AlignCenter);
    m_sex = header->add<ui::ImageView>({0, 0, 11.5, 11.5}, "common_boy");
    m_sex->setHidden(true);
    // The avatar ends at 165 and the name runs from 167 to 214, which leaves 42 of the 256 for the
    // two lines.
    m_intro =
        header->add<ui::Label>({14, m_name->bottom(), W - 28, headerHeight - m_name->bottom()}, QString(),
                               ui::font(14), theme::lightText, Qt::AlignHCenter | Qt::AlignTop);
    m_intro->setNumberOfLines(2);
    // The cover lies behind the table, so a clear view in the header takes its taps. It spans 64
    // to 130 and, being added last, also lies over the upper part of the avatar.
    if (m_ownSpace) {
        // The bar lies over the top of the cover and takes the taps there.
        auto *coverArea = header->add<ui::View>({0, barHeight, W, coverHeight - barHeight});
        coverArea->setAccessibleName("更换封面");
        coverArea->setObjectName("space_cover");
        coverArea->onTap({this, [this](QPointF) { tapHandle(); }});
    }
    // The table takes over the header; m_avatar, m_name and the others go on pointing into it.
    m_table->setTableHeaderView(std::move(header));
}

// Load

void OtherUserController::requestInfo()
{
    Dict parameters{{"page", m_notes.page()}};
    if (!m_ownSpace)
        parameters["ta_user_id"] = m_aboutId;
    NetWorkTools::postRequest("user/data", parameters,
                              {&m_notes, [this](const Value &reply) { showInfo(reply); }},
                              {&m_notes, [this](const RequestFailure &) {
                                   m_notes.fail();
                                   hud::show("获取数据失败", this);
                               }});
}

// Every answer, of later pages too, refills the header and the counts.
void OtherUserController::showInfo(const Value &reply)
{
    // Replaces the whole record, so the three counts, which stand beside "user_data" in the reply,
    // have to be copied in afterwards.
    m_user = UserModel::from(reply["user_data"]);
    m_user.plan_count = reply["plan_count"].text();
    m_user.note_count = reply["note_count"].text();
    m_user.booklist_count = reply["book_list_count"].text();
    m_hasUser = true;
    m_tabs->fillNoteCount(m_user.note_count, m_user.booklist_count, m_user.plan_count);
    if (!m_ownSpace) {
        // Made on the first answer, when the follow state is known; later answers just update its
        // selected state. It stays hidden when readers open their own profile by id.
        if (!m_follow) {
            m_follow = add<ui::Button>({ui::screenWidth - 76, followTop, 76, 45}, "加关注", ui::font(17),
                                       theme::white);
            m_follow->setTitle("已关注", ui::Button::Selected);
            m_follow->onTap({this, [this](QPointF) { followHandle(); }});
            m_follow->setHidden(SaveInfo::getLoginID() == m_aboutId);
            // The table may already be scrolled when the answer comes. At an offset of 30 this
            // moves the new button from 19 to -11, in line with the content.
            scrolled();
        }
        m_follow->setSelected(reply["is_follow"].flag());
    }
    fillViewWithData();
    m_notes.accept(m_noteView->notes(), record::sharedList<QuestionModel>(reply["data"]));
}

void OtherUserController::fillViewWithData()
{
    const double W = ui::screenWidth;
    // The callback ignores its flag, so the dots go away whatever result it reports.
    m_cover->setImageUrl(m_user.user_img, QString("topImg_%1.jpg").arg(int(W)),
                         {this, [this](bool) { stopLoadingDots(); }});
    setCustomNavigationBarTitle(m_user.name());
    m_avatar->setImgUrl(m_user.avatar);
    m_avatar->setImageUrl(m_user.avatar, "common_morentouxiang");

    m_name->setText(m_user.name());
    // The cap keeps room for the sex icon beside a long name. At a width of 375 the name gets at
    // most 323.5 and ends at 349.25, and the icon ends at 365.75.
    const double nameWidth = std::min(m_name->sizeThatFits().width(), W - 51.5);
    m_name->setFrame({(W - nameWidth) / 2, m_avatar->bottom() + 2, nameWidth, 47});
    m_intro->setText(setAttributedTextLineSpacing(m_user.intro(), 6));
    // Measured at the label's own width. A height above 25 counts as more than one line, and the
    // text then starts at 209 instead of 214.
    const bool wraps = m_intro->sizeThatFits(W - 28).height() > 25;
    m_intro->setTop(wraps ? m_name->bottom() - 5 : m_name->bottom());

    // An empty image name hides the icon. Since each answer runs through here, the icon must also
    // be shown again when a name is present.
    const QString sex = m_user.sexImgName();
    m_sex->setHidden(sex.isEmpty());
    if (!sex.isEmpty())
        m_sex->setImage(sex);
    m_sex->setFrame({m_name->right() + 5, m_name->top() + (47 - 11.5) / 2, 11.5, 11.5});
    m_level->setImage(m_user.levelImgName());

    // Without medal data the tabs get a null image.
    const QByteArray medal = m_user.medalData(ConfigModel::shareInstance().medals());
    m_tabs->fillViewWithFollowCount(m_user.follow_count, m_user.fans_count,
                                    medal.isEmpty() ? QImage() : QImage::fromData(medal));
}

// The book lists and the plans load the first time their page shows, once for the page's life.
void OtherUserController::pageSettled(int index)
{
    // std::exchange reads and clears the flag in one step, before the request goes out, so
    // settling on the page again while it runs sends no second one. The index is tested first, so
    // the flag of a page not yet shown stays set.
    if (index == 1 && std::exchange(m_canFreshShuDan, false))
        fetchShuDan();
    else if (index == 2 && std::exchange(m_canFreshPlan, false))
        fetchPlan();
}

void OtherUserController::fetchShuDan()
{
    Dict parameters;
    if (!m_ownSpace)
        parameters["ta_user_id"] = m_aboutId;
    NetWorkTools::postRequest("booklist/user", parameters,
                              {this, [this](const Value &reply) {
                                   // Hands over two lists by position, the created ones first and
                                   // the favourites second.
                                   const Value data = reply["data"];
                                   m_shuDanView->setShuDanArray(
                                       {record::list<ShuDanModel>(data["created_book_list"]),
                                        record::list<ShuDanModel>(data["fav_book_list"])});
                               }});
}

void OtherUserController::fetchPlan()
{
    Dict parameters;
    if (!m_ownSpace)
        parameters["ta_user_id"] = m_aboutId;
    NetWorkTools::postRequest("plan/myplan", parameters,
                              {this,
                               [this](const Value &reply) {
                                   // The number of sections varies: a key that the reply lacks
                                   // adds none. With just "create" present, the created plans
                                   // become section 0.
                                   QList<List> sections;
                                   for (const char *key : {"join", "create"})
                                       if (reply.has(key))
                                           sections.append(reply[key].list());
                                   m_planView->setPlanArray(sections);
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   hud::hideBusy(this);
                                   // Tells of a failure just in the own space and just when the
                                   // transport failed; other failures leave the page without a
                                   // message.
                                   if (m_ownSpace && failure.isTransport())
                                       hud::show("系统繁忙，请稍后再试");
                               }});
}

// Show: the bar fades in as the content goes up, and the cover stretches as it is pulled down.

void OtherUserController::scrolled()
{
    // m_back is set after the cover, the mask and the table, so testing it alone covers them all
    // when the table reports a scroll during the build.
    if (!m_back) // Still being built.
        return;
    const double y = m_table->contentOffset().y();
    m_back->setImage(y > 0 ? "common_back" : "common_back_white");
    const double alpha = barAlpha(y);
    setCustomNavigationBarColor(ui::rgb(0xFAFAFA, alpha), alpha);
    const double W = ui::screenWidth;
    // Pulled down by 50, the cover stays at the top and grows to 180; scrolled up by 50, it keeps
    // its 130 and moves to -50.
    if (y < 0)
        m_cover->setFrame({0, 0, W, coverHeight - y});
    else
        m_cover->setFrame({0, -y, W, coverHeight});
    // The mask does not follow the cover's size by itself; without this a stretched cover would be
    // dark in its upper part alone.
    m_mask->setFrame(m_cover->bounds());
    if (m_dots)
        m_dots->setTop((coverHeight - 9) / 2);
    // Rides up with the content but stays put on a pull. At an offset of 64 its top is -45, so it
    // has just left the screen when the bar turns opaque.
    if (m_follow)
        m_follow->setTop(y < 0 ? followTop : followTop - y);
}

// Act

// The server toggles: the same request follows and unfollows. The counts that it changes are stored
// by the app, even when the page has gone before the answer.
void OtherUserController::followHandle()
{
    // Before the first answer there is no id to send.
    if (!m_hasUser || m_user.user_id.isEmpty())
        return;
    hud::showBusy("请稍等", this);
    // Because the request toggles, a second tap before the answer would undo the first.
    m_follow->setEnabled(false);
    // Remembers the wanted state now. The reply's content is not read, so this value decides what
    // is stored and shown.
    const bool follows = !m_follow->isSelected();
    // The success handler is tied to the app and can run after the page is destroyed; the QPointer
    // is then null. The handler works on its own copy of the user, from which the page takes the
    // fans count back.
    const QPointer<OtherUserController> page = this;
    NetWorkTools::postRequest("user/follow", {{"fuser_id", m_user.user_id}},
                              {app(),
                               [page, follows, user = m_user, event = m_userEvent](const Value &) mutable {
                                   if (follows)
                                       SaveInfo::focusOnSuccess(user);
                                   else
                                       SaveInfo::removeFocusOnSuccess(user);
                                   // Counts follows alone, and those just when the route brought
                                   // an event name; unfollowing sends neither event.
                                   if (follows && !event.isEmpty()) {
                                       Analytics::event(event);
                                       Analytics::event("AddFollow");
                                   }
                                   // The steps above need no page and run in either case; the ones
                                   // below touch its views.
                                   if (!page)
                                       return;
                                   hud::hideBusy(page);
                                   page->m_follow->setEnabled(true);
                                   page->m_follow->setSelected(follows);
                                   page->m_user.fans_count = user.fans_count;
                                   page->m_tabs->changeFansCount(user.fans_count);
                               }},
                              {this, [this](const RequestFailure &) {
                                   // The selected state was not changed in advance, so a failure
                                   // has nothing to restore but the button's taps.
                                   hud::hideBusy(this);
                                   m_follow->setEnabled(true);
                               }});
}

void OtherUserController::tapHandle()
{
    // Each choice holds a copy of this lambda, so it does not depend on a local of this method
    // when it is tapped later.
    const auto pick = [this](PictureSource source) {
        pickSquarePicture(source, {this, &OtherUserController::useCover});
    };
    ui::showActionSheet({}, {{"拍照", {this, [pick] { pick(PictureSource::Camera); }}},
                             {"从手机相册选择", {this, [pick] { pick(PictureSource::Album); }}},
                             ui::cancelAction()});
}

// The chosen cover shows at once and stays, whether or not the upload succeeds.
void OtherUserController::useCover(const QImage &picture)
{
    // A picture set directly has no load callback to end the dots, so they are stopped here.
    stopLoadingDots();
    m_cover->setImage(picture);
    hud::showBusy("保存中", this);
    profile::save({},
                  {this,
                   [this](profile::Saved saved) {
                       hud::hideBusy(this);
                       // A result that is neither Stored nor Failed takes the busy sign away
                       // without a message.
                       if (saved == profile::Saved::Stored)
                           hud::show("保存成功", this);
                       else if (saved == profile::Saved::Failed)
                           hud::show("保存失败", this);
                   }},
                  picture, "user_img");
}
