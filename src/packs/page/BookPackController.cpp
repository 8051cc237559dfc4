#include "packs/page/BookPackController.h"

#include "circle/composer/EmojiInputView.h"
#include "circle/note/NoteActions.h"
#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/RecognizeSimultaneousTableView.h"
#include "navigation/AppState.h"
#include "packs/page/BookPackHeadView.h"
#include "packs/page/PackFontSlider.h"
#include "packs/page/TodayPackListView.h"
#include "packs/tabs/PackComTableView.h"
#include "packs/tabs/PackContentTableView.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "sharing/BookPackShareView.h"

namespace {

constexpr double barHeight = 49;
constexpr double tabHeight = 44;
const char *const tryReadRefusal = "您还未加入该共读计划";
const QColor tabGreen = ui::rgb(0x17C052);

// Appends a page's records. Pages are counted on the server, so after a comment came or went one may
// begin with a record that shows already: that one is not added twice.
template <class Record>
void appendPage(QList<std::shared_ptr<Record>> &list, const List &page, QString Record::*id)
{
    for (const Value &each : page) {
        auto record = std::make_shared<Record>(Record::from(each));
        const QString key = std::invoke(id, *record);
        const bool shown = !key.isEmpty() && std::any_of(list.begin(), list.end(), [&](const auto &other) {
            return std::invoke(id, *other) == key;
        });
        if (!shown)
            list.append(record);
    }
}

} // namespace

BookPackController::BookPackController(const route::BookPack &route)
    : m_bagId(route.id), m_planIdString(route.planId), m_isTryread(route.isTryRead),
      m_onCheckIn(route.onCheckIn)
{
    setTitle(route.title);
}

BookPackController::~BookPackController()
{
    m_rotation.stop();
    AudioPlayer::shareInstance().removeDelegate(this);
    NotificationCenter::post(notice::DestoryPlayerNotification);
    CustomLog::info("=======dealloc========");
    report();
}

// Build

void BookPackController::viewDidLoad()
{
    const double W = ui::screenWidth;
    const double pageHeight = height();
    setBackgroundColor(theme::background);
    m_audioButton = initRightNavigationBarWithImage("book_pack_bofang");
    m_audioButton->setObjectName("book_pack_bofang");
    // Its picture sits towards the bar's edge, off the button's middle: the disc turns about its own.
    const QMarginsF insets = m_audioButton->imageInsets();
    m_audioButton->setAnchorPoint({0.5 + (insets.left() - insets.right()) / 2 / m_audioButton->width(), 0.5});

    m_table = add<RecognizeSimultaneousTableView>({0, 0, W, pageHeight});
    m_table->setBackgroundColor(theme::background);
    m_table->setShowsScrollIndicator(false);
    m_head = m_table->setTableHeaderView(std::make_unique<BookPackHeadView>());
    m_tabBar = m_table->content()->add(buildTabBar());
    m_cell = m_table->content()->add<BookPackCell>({}, pageHeight - tabHeight);
    m_table->setSource({.owner = this,
                        .rows = [](int) { return 1; },
                        .height = [this](ui::IndexPath) { return height() - tabHeight; },
                        .cell = [this](ui::IndexPath) { return static_cast<ui::View *>(m_cell); },
                        .headerHeight = [](int) { return tabHeight; },
                        .header = [this](int) { return m_tabBar; }});
    m_table->didScroll.add({this, [this] { closeFontPanel(); }});
    m_cell->setHotComArr(m_hot);
    // The opener's own, so that it hears of a check-in whose answer comes after the page has gone.
    m_cell->contentTab()->setPackCheckBlock(m_onCheckIn);
    m_cell->loadMoreDataForType = {this, [this](BookPackCell::More type) {
                                       if (type == BookPackCell::More::Notes)
                                           loadNotes();
                                       else if (type == BookPackCell::More::HotComments)
                                           loadHotComments();
                                       else
                                           loadNewComments();
                                   }};
    m_cell->retryFirstLoad = {this, &BookPackController::retryFirstLoad};
    m_cell->contentDidScroll = {this, &BookPackController::pagerMoved};
    m_cell->contentDidEndScroll = {this, &BookPackController::pagerRested};
    buildBars();

    m_table->observe(notice::HandleToolView, {this, [this] { toggleBottomBar(); }});
    NotificationCenter::observe(notice::KAudioPauseNotifacation,
                                {this, [this](const Notification &) { checkAudioButton(); }});
    NotificationCenter::observe(notice::KAudioStartNotifacation,
                                {this, [this](const Notification &) { checkAudioButton(); }});
    NotificationCenter::observe(notice::RefreshNoteListNotification,
                                {this, [this](const Notification &) { reloadNotes(); }});
    // The comments tab has counted a comment that came or went by then.
    for (const char *name : {notice::CommentAddNotification, notice::ComDetailDelComNotification})
        NotificationCenter::observe(name, {this, [this](const Notification &) {
                                               if (const auto &commented = m_cell->commentsTab()->questMod())
                                                   m_badge->setText(commented->comment_count);
                                           }});
    // The notes tab has let a deleted note go; the next page must not bring it back.
    NotificationCenter::observe(notice::DeleteNoteNotification,
                                {this, [this](const Notification &event) {
                                     const QString id = circle::noteIdOf(event);
                                     m_notes.removeIf([&](const auto &note) { return note->forum_id == id; });
                                 }});
    NotificationCenter::observe(notice::RefreshAgain, {this, [this](const Notification &) {
                                                           const bool was = m_reading.isCounting();
                                                           m_reading.appEnteredForeground();
                                                           if (!was && m_reading.isCounting())
                                                               CustomLog::info("==============satrt========");
                                                       }});
    NotificationCenter::observe(notice::KPauseReadTimer,
                                {this, [this](const Notification &) {
                                     const bool playing = AudioPlayer::shareInstance().playStatu();
                                     if (m_reading.appEnteredBackground(playing)) {
                                         CustomLog::info("=========finish==========");
                                         report();
                                     }
                                 }});
    checkAudioButton();
    loadPack();
}

std::unique_ptr<ui::View> BookPackController::buildTabBar()
{
    const double W = ui::screenWidth;
    auto bar = std::make_unique<ui::View>(theme::white);
    bar->setFrame({0, 0, W, tabHeight});
    const QStringList titles{"领读", "讨论", "笔记"};
    for (int i = 0; i < 3; ++i) {
        auto *tab =
            bar->add<ui::Button>({i * W / 5, 0, W / 5, tabHeight}, titles[i], ui::font(14), theme::darkText);
        tab->setTitleColor(tabGreen, ui::Button::Selected);
        tab->onTap({this, [this, i](QPointF) { selectTab(i); }});
        m_tabs.append(tab);
    }
    auto *help = bar->add<ui::Button>({W - 60, 0, 60, tabHeight}, "帮助", ui::font(14), theme::darkText);
    help->onTap({this, [this](QPointF) { moreItemAction(); }});
    m_underline = bar->add<ui::View>({0, 43, W / 5, 2}, theme::green);
    bar->add<ui::View>({0, 43.5, W, 0.5}, theme::line);
    highlightTab(0);
    return bar;
}

void BookPackController::buildBars()
{
    const double W = ui::screenWidth;
    const double H = height();
    m_fontView = add<ui::View>({0, H, W, barHeight}, theme::bar);
    m_slider =
        m_fontView->add<PackFontSlider>({53, 0, W - 106, barHeight}, 5, zoomStep(SaveInfo::getPackZoom()));
    m_slider->setObjectName("font_slider");
    m_slider->indexBlock = {this, [](int step) {
                                SaveInfo::savePackZoom(stepZoom(step));
                                NotificationCenter::post(notice::kRefreshH5Notification);
                                Analytics::event("Book_Packfont");
                            }};
    auto *small = m_fontView->add<ui::Label>({14, 0, 20, barHeight}, "A", ui::font(16), theme::darkText);
    small->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fontView->add<ui::Label>({W - 34, 0, 20, barHeight}, "A", ui::font(21), theme::darkText);
    m_fontView->add<ui::View>({0, 0, W, 0.5}, ui::rgb(0xB2B2B2));

    m_toolBar = add<ui::View>({0, H - barHeight, W, barHeight}, theme::white);
    m_toolBar->insertTopLine(0, theme::line);
    const double gap = (W - 4 * 60) / 3;
    const std::pair<const char *, void (BookPackController::*)()> items[] = {
        {"book_jinrimubiao", &BookPackController::todaySingleAction},
        {"book_font", &BookPackController::showFontViewAction},
        {"book_taolun", &BookPackController::taolunAction},
        {"book_fenxiang", &BookPackController::sharePackAction}};
    for (int i = 0; i < 4; ++i) {
        auto *item = m_toolBar->add<ui::Button>({i * (60 + gap), 0, 60, barHeight});
        item->setImage(items[i].first);
        item->setObjectName(items[i].first);
        const auto action = items[i].second;
        item->onTap({this, [this, action](QPointF) { (this->*action)(); }});
        if (i == 1)
            m_fontButton = item;
        if (i == 2) {
            m_badge = m_toolBar->add<ui::Label>({item->left() + 28, 0, 37, 12}, "0", ui::font(9), theme::red);
            m_badge->setTouches(ui::View::Touches::Ignores);
        }
    }

    const auto writeButton = [&](const QString &title, const QString &image) {
        auto *button = add<ui::Button>({0, H, W, barHeight}, title, ui::font(16), theme::white);
        button->setBackgroundColor(theme::green);
        button->setImage(image);
        button->setImagePlacement(Qt::LeftEdge, 10);
        button->setAlpha(0);
        return button;
    };
    m_writeCom = writeButton("参与讨论", "book_pinglun");
    m_writeCom->onTap({this, [this](QPointF) { writeComAction(); }});
    m_writeNote = writeButton("撰写随笔", "book_zhuanxie");
    m_writeNote->onTap({this, [this](QPointF) { writeNoteAction(); }});
}

// Load

void BookPackController::loadPack()
{
    m_loading.dropCallbacks();
    if (Reachability::isReachable()) {
        Dict parameters{{"id", m_bagId}};
        if (!m_planIdString.isEmpty())
            parameters["plan_id"] = m_planIdString;
        showActive();
        NetWorkTools::postRequestCode("pack/info", parameters,
                                      {&m_loading,
                                       [this](const Value &reply) {
                                           if (reply["code"].text() == "1")
                                               return fill(reply);
                                           hiddenActive();
                                           hud::show(reply["msg"].text(), this);
                                       }},
                                      {&m_loading, [this](const RequestFailure &) {
                                           hiddenActive();
                                           hud::show("获取数据失败", this);
                                       }});
        return;
    }
    const Value stored = CacheManage::getBookbagForBagid(m_bagId);
    if (!stored["data"].isNull())
        Clock::after(0.1, {&m_loading, [this, stored] { fill(stored); }});
}

void BookPackController::fill(const Value &response)
{
    hiddenActive();
    m_response = response;
    BookBagModel pack = BookBagModel::from(response["data"]);
    pack.tryRead = m_isTryread;
    m_pack = pack;
    m_head->setBagModel(pack);
    m_table->reloadData();
    m_badge->setText(pack.comment_count.isEmpty() ? "0" : pack.comment_count);
    setTitle(response["data"]["plan_name"].text());
    m_cell->setResponse(response);
    m_cell->setBagModel(pack);
    // A pack that names no length gets its file's, once the engine has read it.
    if (pack.media_time.isEmpty() && addresses::isHttp(QUrl(pack.media)))
        shared<MediaEngine>().readLength(pack.media, {this, [this, id = pack.bookBag_id](double seconds) {
                                                          takeMediaLength(id, seconds);
                                                      }});
}

void BookPackController::takeMediaLength(const QString &packId, double seconds)
{
    if (!m_pack || m_pack->bookBag_id != packId || !m_pack->media_time.isEmpty() || seconds < 1)
        return;
    const auto whole = qint64(seconds);
    m_pack->media_time = QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
    m_cell->contentTab()->setMediaTime(m_pack->media_time);
}

void BookPackController::resetLists()
{
    m_selectType = 0;
    m_currentPage = m_newPage = m_notePage = 1;
    m_lastNoteId.clear();
    for (Owner *requests : {&m_hotRequest, &m_newRequest, &m_notesRequest})
        requests->dropCallbacks();
    m_hotBusy = m_newBusy = m_notesBusy = false;
    m_hot = std::make_shared<CommentList>();
    m_newest.reset();
    m_notes.clear();
    m_comEnd = m_defEnd = false;
    m_showBottom = true;
    m_cell->setHotComArr(m_hot);
    m_cell->setRecComArr(m_newest);
    m_cell->setNoteArr(m_notes);
    highlightTab(0);
    m_cell->scrollToIndex(0);
}

void BookPackController::loadHotComments()
{
    if (std::exchange(m_hotBusy, true))
        return;
    showActive();
    const auto done = [this] {
        m_hotBusy = false;
        hiddenActive();
    };
    NetWorkTools::postRequest("pack/comment",
                              {{"id", m_bagId}, {"type", "hot"}, {"page", QString::number(m_currentPage)}},
                              {&m_hotRequest,
                               [this, done](const Value &reply) {
                                   done();
                                   appendPage(*m_hot, reply["data"].list(), &CommentModel::commentId);
                                   if (!reply["data"].isNull()) {
                                       ++m_currentPage;
                                       m_cell->setHotComArr(m_hot);
                                   } else if (m_currentPage > 1) {
                                       hud::show("暂无更多评论", this);
                                   }
                               }},
                              {&m_hotRequest, [this, done](const RequestFailure &failure) {
                                   done();
                                   if (failure.isTransport())
                                       hud::show("获取数据失败", this);
                                   m_cell->loadFailed(BookPackCell::More::HotComments);
                               }});
}

void BookPackController::loadNewComments()
{
    if (std::exchange(m_newBusy, true))
        return;
    NetWorkTools::postRequest("pack/comment",
                              {{"id", m_bagId}, {"type", "new"}, {"page", QString::number(m_newPage)}},
                              {&m_newRequest,
                               [this](const Value &reply) {
                                   m_newBusy = false;
                                   if (!m_newest)
                                       m_newest = std::make_shared<CommentList>();
                                   const List data = reply["data"].list();
                                   appendPage(*m_newest, data, &CommentModel::commentId);
                                   if (data.isEmpty())
                                       m_comEnd = true;
                                   else
                                       ++m_newPage;
                                   m_cell->setRecComArr(m_newest, data.isEmpty());
                               }},
                              {&m_newRequest, [this](const RequestFailure &failure) {
                                   m_newBusy = false;
                                   if (failure.isTransport())
                                       hud::show("获取数据失败", this);
                                   m_cell->loadFailed(BookPackCell::More::NewComments);
                               }});
}

void BookPackController::reloadNotes()
{
    m_notesRequest.dropCallbacks();
    m_notesBusy = false;
    m_notePage = 1;
    m_lastNoteId.clear();
    loadNotes();
}

void BookPackController::loadNotes()
{
    if (!m_pack || m_pack->book_id == "0" || m_pack->book_id.isEmpty() || std::exchange(m_notesBusy, true))
        return;
    showActive();
    NetWorkTools::postRequest("note/list",
                              {{"page", QString::number(m_notePage)},
                               {"type", "book"},
                               {"book_id", m_pack->book_id},
                               {"last_id", m_lastNoteId},
                               {"order", "new"},
                               {"pb_id", m_pack->pb_id}},
                              {&m_notesRequest,
                               [this](const Value &reply) {
                                   m_notesBusy = false;
                                   hiddenActive();
                                   if (m_notePage == 1)
                                       m_notes.clear();
                                   const List data = reply["data"].list();
                                   appendPage(m_notes, data, &QuestionModel::forum_id);
                                   if (data.isEmpty()) {
                                       m_defEnd = true;
                                   } else {
                                       m_lastNoteId = m_notes.last()->forum_id;
                                       ++m_notePage;
                                   }
                                   m_cell->setNoteArr(m_notes, data.isEmpty());
                               }},
                              {&m_notesRequest, [this](const RequestFailure &) {
                                   m_notesBusy = false;
                                   hiddenActive();
                                   m_cell->loadFailed(BookPackCell::More::Notes);
                               }});
}

// Show: tabs, pager and bars

void BookPackController::highlightTab(int index)
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        m_tabs[i]->setSelected(i == index);
        m_tabs[i]->setFont(i == index ? ui::boldFont(14) : ui::font(14));
    }
    if (m_underline)
        m_underline->setLeft(index * ui::screenWidth / 5);
}

void BookPackController::firstLoads(int index)
{
    if (index == 1 && (!m_newest || m_newest->isEmpty()) && !m_comEnd)
        retryFirstLoad(1);
    else if (index == 2 && m_notes.isEmpty() && !m_defEnd)
        reloadNotes();
}

// What has not come yet is asked for: a tab's first pages, after a failure too.
void BookPackController::retryFirstLoad(int index)
{
    if (index == 2) {
        reloadNotes();
        return;
    }
    if (m_currentPage == 1)
        loadHotComments();
    if (!m_newest || m_newest->isEmpty())
        loadNewComments();
}

void BookPackController::selectTab(int index)
{
    if (index == m_selectType || index < 0 || index > 2)
        return;
    highlightTab(index);
    m_cell->scrollToIndex(index);
    m_selectType = index;
    firstLoads(index);
    static const char *const events[] = {"Home_per_packbag", "Home_per_packcom", "Home_per_packnote"};
    Analytics::event(events[index], m_planIdString);
}

std::array<double, 3> BookPackController::barAlphas(double p)
{
    return {std::max(1 - p, 0.0), std::max(1 - std::abs(1 - p), 0.0), std::max(p - 1, 0.0)};
}

void BookPackController::pagerMoved(double x)
{
    const double W = ui::screenWidth;
    const double H = height();
    m_underline->setLeft(x / 5);
    const auto alphas = barAlphas(x / W);
    ui::View *bars[] = {m_toolBar, m_writeCom, m_writeNote};
    for (int i = 0; i < 3; ++i) {
        bars[i]->setAlpha(alphas[i]);
        if (m_showBottom)
            bars[i]->setTop(H - alphas[i] * barHeight);
    }
    closeFontPanel();
}

void BookPackController::pagerRested(double x)
{
    const int index = std::clamp(int(x / ui::screenWidth), 0, 2);
    highlightTab(index);
    m_selectType = index;
    firstLoads(index);
    m_table->announceToolBar(m_showBottom);
}

void BookPackController::toggleBottomBar()
{
    m_showBottom = !m_showBottom;
    const double H = height();
    const double top = m_showBottom ? H - barHeight : H;
    ui::animate(0.25, [this, top, H] {
        if (m_selectType == 0) {
            m_toolBar->setTop(top);
            m_fontView->setTop(H);
        } else {
            (m_selectType == 1 ? m_writeCom : m_writeNote)->setTop(top);
        }
    });
}

void BookPackController::closeFontPanel(double seconds)
{
    if (!m_fontView || m_fontView->top() >= height())
        return;
    const double H = height();
    ui::animate(seconds, [this, H] { m_fontView->setTop(H); });
}

// The navigation button turns while the player plays; the first turn begins one tick after.
void BookPackController::checkAudioButton()
{
    if (!AudioPlayer::shareInstance().playStatu()) {
        m_rotation.stop();
        m_audioButton->setRotation(0);
        return;
    }
    if (m_rotation.isActive())
        return;
    m_rotation.startRepeating(3, {this, [this] {
                                      m_audioButton->setRotation(0);
                                      ui::animate(ui::Timing(3, ui::Timing::Curve::Linear),
                                                  [this] { m_audioButton->setRotation(360); });
                                  }});
}

void BookPackController::audioPlayFinishForURL(const QString &url)
{
    if (url != AudioPlayer::shareInstance().urlStr())
        return;
    AudioPlayer::shareInstance().removeDelegate(this);
    m_rotation.stop();
    m_audioButton->setRotation(0);
}

// Appearing and leaving, and the reading time

void BookPackController::viewWillAppear()
{
    AudioPlayer::shareInstance().addDelegate(this);
    checkAudioButton();
}

void BookPackController::viewDidAppear()
{
    m_reading.pageAppeared();
    CustomLog::info("=====start==============");
}

void BookPackController::viewWillDisappear()
{
    m_reading.pageDisappearing();
    CustomLog::info("_readLength==========" + QString::number(m_reading.total()));
    AudioPlayer::shareInstance().removeDelegate(this);
    NotificationCenter::post(notice::PausePlayerNotification);
}

void BookPackController::report()
{
    PackReadTime::saveReadLength(PackReadTime::reportParameters(m_bagId, m_reading.total()));
}

// Act

bool BookPackController::refusesTryRead()
{
    if (m_isTryread)
        hud::show(tryReadRefusal, this);
    return m_isTryread;
}

void BookPackController::todaySingleAction()
{
    if (!m_pack)
        return;
    const auto open = [this](const QString &title) {
        if (!m_listView) {
            m_listView = add(std::make_unique<TodayPackListView>(height() - barHeight, *m_todayPacks, title));
            m_listView->setVisible(false);
            m_listView->selectBlock = {this, &BookPackController::pickTodayPack};
        }
        if (m_listView->isShown()) {
            m_listView->dismissView();
            return;
        }
        m_listView->showView();
        m_toolBar->raise();
        m_fontView->setTop(height());
    };
    if (m_todayPacks)
        return open(QString());
    const BookBagModel pack = *m_pack;
    const QString formatted = pack.pubTime.left(10);
    NetWorkTools::postRequest("pack/day_pack_arr",
                              {{"plan_id", pack.plan_id},
                               {"pb_id", pack.pb_id},
                               {"pub_time", pack.pubTime},
                               {"course", pack.course},
                               {"pack_id", m_bagId}},
                              {this,
                               [this, open, pack, formatted](const Value &reply) {
                                   QList<BookBagModel> packs;
                                   for (const Value &each : reply["data"].list())
                                       packs.append(BookBagModel::from(each));
                                   if (packs.isEmpty())
                                       packs.append(pack);
                                   m_todayPacks = packs;
                                   const QString day = reply["pub_time"].text();
                                   open(day.isEmpty() ? formatted : day);
                               }},
                              {this, [this, open, pack, formatted](const RequestFailure &) {
                                   m_todayPacks = QList<BookBagModel>{pack};
                                   open(formatted);
                               }});
}

void BookPackController::pickTodayPack(int row)
{
    Analytics::event("Book_TodaySingle");
    if (refusesTryRead() || !m_todayPacks || row < 0 || row >= m_todayPacks->size())
        return;
    const QString id = m_todayPacks->at(row).bookBag_id;
    if (id == m_bagId)
        return;
    // The time so far belongs to the pack it was spent on.
    m_reading.pageDisappearing();
    report();
    m_bagId = id;
    resetLists();
    loadPack();
    if (isAppeared())
        m_reading.pageAppeared();
}

void BookPackController::showFontViewAction()
{
    m_fontButton->setTouches(ui::View::Touches::Ignores);
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    const double H = height();
    const bool hidden = m_fontView->top() >= H;
    ui::animate(0.25, [this, hidden, H] { m_fontView->setTop(hidden ? H - 2 * barHeight : H); },
                {this, [this] { m_fontButton->setTouches(ui::View::Touches::Takes); }});
}

void BookPackController::taolunAction()
{
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    closeFontPanel();
    selectTab(1);
    Clock::after(0.35, {this, [this] { writeComAction(); }});
}

void BookPackController::writeComAction()
{
    if (!m_pack || refusesTryRead())
        return;
    if (EmojiInputView *composer = EmojiInputView::forForum(InputViewTypePack, m_bagId, this)) {
        composer->setPlan_id(m_pack->plan_id);
        composer->setPb_id(m_pack->pb_id);
        composer->setModel(nullptr);
        composer->showInView(&ui::keyWindow());
    }
    Analytics::event("Book_readDetailComment");
}

void BookPackController::writeNoteAction()
{
    if (!m_pack || refusesTryRead())
        return;
    auto note = std::make_shared<QuestionModel>();
    note->book_title = m_pack->book_title;
    note->book_id = m_pack->book_id;
    present(route::WriteNote{.note = note, .pbId = m_pack->pb_id, .isFromPack = true});
    Analytics::event("Home_per_write");
}

void BookPackController::moreItemAction()
{
    if (!m_pack || refusesTryRead())
        return;
    push(route::WebPage{.url = m_pack->plan_info_url, .planID = m_pack->plan_id});
    Analytics::event("Home_per_h5", m_pack->plan_id);
}

void BookPackController::jumpToPlayAudioController()
{
    if (refusesTryRead())
        return;
    push(route::PlayingAudio{});
    Analytics::event("Book_readDetailAudiobuttonPlay", m_pack ? m_pack->plan_id : QString());
}

PageShare BookPackController::packShare(const BookBagModel &pack, const QString &userName,
                                        const QString &host)
{
    if (pack.plan_id == "1")
        return {.url = formatText("%@/share/pack/%@", host, pack.bookBag_id),
                .title = formatText("%@《%@》", pack.prefixTitle(), pack.book_title),
                .content = pack.title,
                .imageUrl = pack.top_img,
                .type = SharedItem::BookPack};
    return {.url = pack.share_url,
            .title = formatText("%@邀请你一起加入%@", userName, pack.plan_name),
            .content = formatText("我订阅的《%@》，邀请5人免费试读，速速来抢", pack.plan_name),
            .type = SharedItem::BookPack};
}

void BookPackController::sharePackAction()
{
    if (m_listView && m_listView->isShown())
        m_listView->dismissView();
    closeFontPanel();
    if (!m_pack)
        return;
    auto sheet = std::make_unique<BookPackShareView>(
        m_pack->plan_id,
        Callback<int>{this,
                      [this](int choice) {
                          if (refusesTryRead() || !m_pack)
                              return;
                          if (choice == BookPackShareView::favourite)
                              return favourite();
                          UMManage::shareToSocialPlatform(
                              SocialPlatform(choice),
                              packShare(*m_pack, SaveInfo::getLoginModel().name(), SaveInfo::getHost()));
                      }},
        true);
    sheet->setCollButtonStatu(m_pack->is_fav == "1");
    // Over the navigation bar too, which it dims.
    ui::View *host = navigationController() ? static_cast<ui::View *>(navigationController()) : this;
    m_shareView = BookPackShareView::showInView(host, std::move(sheet));
}

void BookPackController::favourite()
{
    NetWorkTools::postRequest("pack/fav", {{"pack_id", m_bagId}},
                              {this,
                               [this](const Value &) {
                                   hud::show("收藏成功");
                                   if (m_pack)
                                       m_pack->is_fav = "1";
                                   if (m_shareView)
                                       m_shareView->setCollButtonStatu(true);
                                   Analytics::event("Book_readDetailShouCang");
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   // A lost connection changes nothing; a refusal means it is not kept.
                                   if (failure.isTransport())
                                       return;
                                   if (m_pack)
                                       m_pack->is_fav = "0";
                                   if (m_shareView)
                                       m_shareView->setCollButtonStatu(false);
                               }});
}
