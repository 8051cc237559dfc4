/*
 * Shows one pack on a page: a top image, a comment table whose header carries the lesson, and bars
 * that come and go with the scroll. load takes a stored reply or asks the server, handle sorts the
 * reply by its code, and fill spreads a good one over the views built before. Later events arrive
 * by callback: body heights go to layoutHeader, scroll steps to scrolled, and player news to
 * audioRafresh. m_marks, m_topHidden and m_bottomHidden carry the state of the bars between scroll
 * steps.
 */
#include "packs/detail/HistoryController.h"

#include "circle/comments/CommentTableView.h"
#include "circle/composer/EmojiInputView.h"
#include "circle/detail/OperationBar.h"
#include "foundation/Notifications.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "media/bars/DetailAudioView.h"
#include "media/bars/LessonAudioControl.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/common/PackShareRow.h"
#include "packs/common/PictureSaving.h"
#include "packs/detail/LoadingDots.h"
#include "packs/detail/PackTopImage.h"
#include "packs/detail/ProgressLine.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "sharing/sheets/BookPackShareView.h"

namespace {

constexpr double barHeight = 49;
// The operation bar is first laid out 49 high; once a scroll has moved it, it and the table use
// 44.
constexpr double shownBarHeight = 44;
const QColor barColor(250, 250, 250);

AudioPlayer &player()
{
    return AudioPlayer::shareInstance();
}

} // namespace

HistoryController::HistoryController(const route::PackDetail &route)
    : m_chaiBookId(route.id), m_planId(route.planId), m_onCheckIn(route.onCheckIn)
{
    setNavigationBarHidden(true);
}

HistoryController::~HistoryController()
{
    // The player is shared and outlives the page, so it must not keep a pointer to it.
    m_turning.stop();
    player().removeDelegate(this);
}

// Build

void HistoryController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    buildFixedViews();
    buildBars();
    // Loading comes last, because a stored pack is filled in before load returns and needs the
    // header, the bars and the buttons.
    load();
}

void HistoryController::buildFixedViews()
{
    const double W = ui::screenWidth;
    const double H = height();
    // Added first, so the image lies under the table, whose background is clear to let it show
    // through.
    m_topImage = add(std::make_unique<PackTopImage>());

    m_table = add<CommentTableView>({0, 0, W, H - barHeight}, InputViewTypePack);
    m_table->setBackgroundColor(theme::clear);
    // The table stays invisible until fill has given it a header and a pack.
    m_table->setAlpha(0);
    m_comments = std::make_unique<DetailComments>(*this, *m_table, m_chaiBookId);
    // The table's request for the newest ends in DetailComments::retry, which also reloads the hot
    // comments; the normal paging of the newest runs through the pager.
    m_table->setDelegate({.loadMoreHot = {this, [this] { m_comments->loadHot(); }},
                          .loadNewest = {this, [this] { tableLoadCommntData(); }},
                          .didScroll = {this, [this] { scrolled(); }}});

    // The header joins the table once the pack has come.
    m_headerStore = std::make_unique<PackDetailHeader>();
    // The plain pointer stays in use after fill has moved the ownership to the table and left
    // m_headerStore empty.
    m_header = m_headerStore.get();
    // Each new height of the body lays out the whole header again, since the share row and the
    // check-in area lie below it.
    m_header->body()->didChangeHeight.add({this, [this](double) { layoutHeader(); }});
    m_header->shareRow()->onShare = {this, &HistoryController::shareToType};

    m_progress = add<ProgressLine>({0, 64, W, 1});
    m_progress->setHidden(true);

    m_bar = add<OperationBar>({0, H - barHeight, W, barHeight}, OperationBar::Mode::Pack,
                              Callback<int>{this, [this](int index) { buttonDidPressed(index); }});
    m_bar->setPackType(1);
}

void HistoryController::buildBars()
{
    const double W = ui::screenWidth;
    m_strip = add<ui::View>({0, 0, W, ui::statusBarHeight}, barColor);
    m_strip->setHidden(true);
    // The bar waits just above the screen, its 64 points ending at 0, until showTopBar slides it
    // in.
    m_slideBar = add<ui::View>({0, -64, W, 64}, barColor);
    m_slideTitle = m_slideBar->add<ui::Label>({(W - 100) / 2, 20, 100, 44}, QString(), ui::font(17),
                                              ui::rgb(0x333333), Qt::AlignCenter);
    // Of the pack bar's pair, "book_zanting" draws play and "book_bofang" pause.
    m_playButton = m_slideBar->add<ui::Button>({W - 51, 20, 51, 44}, "book_zanting");
    m_playButton->setImage("book_bofang", ui::Button::Selected);
    m_playButton->setObjectName("slide_play");
    m_playButton->onTap({this, [this](QPointF) { playOrPauseHandle(); }});

    // The back button starts as a child of the page; scrolled moves it into the sliding bar and
    // back.
    m_back = add<ui::Button>({14, 20, 44, 44}, "common_back");
    m_back->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_back->setObjectName("common_back");
    m_back->setAccessibleName("返回");
    m_back->onTap({this, [this](QPointF) {
                       Analytics::event("Book_readDetailBack");
                       pop();
                   }});
    m_playerButton = add<ui::Button>({W - 58, 20, 44, 44}, "book_pack_bofang");
    m_playerButton->setObjectName("book_pack_bofang");
    m_playerButton->onTap({this, [this](QPointF) { jumpToPlayAudioController(); }});
    m_turning.setButton(m_playerButton);
}

// Load

void HistoryController::load()
{
    // The plan id is sent only when the route brought one.
    Dict parameters{{"id", m_chaiBookId}};
    if (!m_planId.isEmpty())
        parameters["plan_id"] = m_planId;
    // A pack kept for offline reading opens at once, without asking.
    const Value stored = CacheManage::getselectedPackForBagid(m_chaiBookId);
    // A stored entry counts only when its data is a dictionary. It then takes the same way as a
    // server reply, so its code is checked too.
    if (stored["data"].isDict())
        return handle(stored);
    showActive();
    NetWorkTools::postRequestCode("pack/info", parameters,
                                  {this,
                                   [this](const Value &reply) {
                                       // The spinner goes before the reply is handled, because
                                       // fill starts it again for the body.
                                       hiddenActive();
                                       handle(reply);
                                   }},
                                  {this, [this](const RequestFailure &) {
                                       hiddenActive();
                                       hud::show("获取数据失败", this);
                                       loadFailed();
                                   }});
}

// The page says that it has nothing to show, rather than seeming to load for good.
void HistoryController::loadFailed(const QString &message)
{
    m_failed = true;
    m_topImage->showFailed();
    // Without a pack the bar has nothing to act on.
    m_bar->setHidden(true);
    // A reply may carry no message, and then the general text is shown.
    showNullViewWithText(message.isEmpty() ? QString("获取数据失败") : message);
}

// Code 1 fills the page and 302 leads to a web page; any other code, also a missing one that does
// not read as either, shows the reply's message and leaves the page in its failed state.
void HistoryController::handle(const Value &reply)
{
    const qint64 code = reply["code"].integer();
    if (code == 302)
        return showRedirect(reply["href"].text());
    if (code != 1) {
        hud::show(reply["msg"].text(), this);
        return loadFailed(reply["msg"].text());
    }
    fill(reply);
}

void HistoryController::showRedirect(const QString &href)
{
    auto page = shared<Router>().make(route::WebPage{.url = href});
    if (!page)
        return;
    // The web page is laid over this one as a child instead of being pushed, so it takes the full
    // bounds.
    page->setFrame(bounds());
    addChild(std::move(page));
}

void HistoryController::fill(const Value &reply)
{
    const Value data = reply["data"];
    m_reply = reply;
    m_pack = std::make_shared<BookBagModel>(BookBagModel::from(data));
    m_table->setBagModel(m_pack);
    // Read as the check-in area reads them, so that both agree on a "Y" or a "true".
    m_checkType = detail::checkType(isSetFlag(m_pack->show_check), isSetFlag(m_pack->is_qian));
    // Other spellings of a set flag become "1" here, the same value that PackCheckInView writes
    // after a check-in.
    if (m_checkType == 1)
        m_pack->is_qian = "1";
    m_header->setTitle(data["title"].text());
    m_slideTitle->setText(m_pack->prefixTitle());
    m_topImage->load(data["top_img"].text(),
                     {this, [this] {
                          // The picture is offered for keeping once it has come or failed.
                          m_header->onLongPress({this, [this](QPointF point) { topImageLongPress(point); }});
                      }});

    Dict note = data.dict();
    // The note is made from the same data as the pack, but without the lesson's body, which the
    // header shows from m_pack.
    note.remove("content");
    m_note = std::make_shared<QuestionModel>(QuestionModel::from(Value(note)));
    m_table->setQuestMod(m_note);
    m_bar->setQuestionModel(m_note);
    m_bar->setWeekTitle(m_pack->prefixTitle());
    m_bar->setShareUrl(packLink(SaveInfo::getHost(), m_pack->bookBag_id));
    m_bar->setTitle(m_pack->title);
    m_bar->setShareImage(data["top_img"].text());

    // An empty media address means a lesson without audio: no audio card, no play button, and a
    // header that starts at the image's lower edge.
    m_hasAudio = !m_pack->media.isEmpty();
    if (m_hasAudio)
        m_header->addAudio(m_pack, reply);
    m_playButton->setHidden(!m_hasAudio);
    // Time types up to 2 have a check-in area. layoutHeader and scrollToCommentIndex test for the
    // same range, and the three must agree or the header's height would not match its parts.
    if (m_pack->time_type.toInt() <= 2) {
        // This page shows the note on the times whenever the pack offers no check-in.
        BookBagModel shown = *m_pack;
        // Only the copy is changed, since m_pack is shared with the table and the audio card. A
        // value that came with the pack is kept; the empty text fills in for a missing one.
        if (m_checkType == 2)
            shown.is_show_checkmsg = shown.is_show_checkmsg.value_or(QString());
        m_header->addCheckIn(shown, m_planId, m_onCheckIn);
    }
    m_playButton->setSelected(player().playStatu());

    // The header shows at once; the body's height lays it out again as it comes. The spinner stands in
    // for the body until then.
    m_header->body()->load(m_pack->content, 100);
    showActive();
    // This must follow showActive: if the body is already loaded, the call takes the spinner away
    // again and asks for the first pages.
    layoutHeader();
    // The store is empty after the first time, so the header is handed over once.
    if (m_headerStore)
        m_table->setTableHeaderView(std::move(m_headerStore));
    m_table->reloadData();
    if (m_hasAudio)
        ui::animate({1.5, ui::Timing::Curve::EaseOut}, [this] { m_table->setAlpha(1); });
    else
        m_table->setAlpha(1);
    // The play button, the turning button and the audio card now take up what the player is doing,
    // as the lesson may be playing already.
    audioRafresh();
}

// Show

void HistoryController::layoutHeader()
{
    m_header->layout(m_hasAudio, m_pack && m_pack->time_type.toInt() <= 2);
    m_laidOut = true;
    // Until the body has loaded, the header is laid out but the spinner stays and no comments are
    // asked for. A later change of height leads here again.
    if (m_header->body()->isLoading())
        return;
    hiddenActive();
    // The comments and the book's notes follow the first layout after the body has loaded, once.
    if (m_pack && !std::exchange(m_askedFirstPages, true)) {
        // The pack is tested before the flag, so a layout without a pack does not use up the one
        // chance to ask.
        m_comments->loadAboutNotes(*m_pack);
        m_comments->loadHot();
    }
}

void HistoryController::shareToType(SocialPlatform platform)
{
    // Both are set by fill, so a tap before the pack has come does nothing.
    if (!m_pack || !m_note)
        return;
    const QString book = m_note->book_title;
    // With a book the title is the pack's prefix followed by the book in title marks, such as
    // P《B》; without one it is the note's own title.
    PageShare page{.url = packLink(SaveInfo::getHost(), m_pack->bookBag_id),
                   .title =
                       book.isEmpty() ? m_note->title : formatText("%@《%@》", m_pack->prefixTitle(), book),
                   .content = m_note->title,
                   .imageUrl = m_pack->top_img,
                   .placeholderImage = ui::image("logo").toImage(),
                   .type = SharedItem::BookPack};
    Analytics::event("BBShare");
    UMManage::shareToSocialPlatform(platform, page);
}

// Comments

void HistoryController::tableLoadCommntData()
{
    m_comments->retry();
}

void HistoryController::buttonDidPressed(int index)
{
    // The same button goes both ways: to the comments, and back to where the reader was while
    // m_isBottom is set.
    if (index == 1)
        return m_isBottom ? scrollToOffset() : scrollToCommentIndex();
    if (index != 0 || !m_pack)
        return;
    if (EmojiInputView *composer = EmojiInputView::forForum(InputViewTypePack, m_chaiBookId)) {
        composer->setModel(nullptr);
        // The route's plan id comes before the pack's own, as in the check-in area.
        composer->setPlan_id(m_planId.isEmpty() ? m_pack->plan_id : m_planId);
        composer->setPb_id(m_pack->pb_id);
        composer->showInView(&ui::keyWindow());
    }
    Analytics::event("Book_readDetailComment");
}

void HistoryController::scrollToCommentIndex()
{
    // Kept before the jump, so that scrollToOffset can bring the reader back.
    m_offsetY = m_table->offsetY();
    const bool hasCheckIn = m_pack && m_pack->time_type.toInt() < 3;
    const double target =
        std::min(detail::commentsOffset(m_header->height(), hasCheckIn), m_table->maxContentOffset().y());
    // Set at once, whereas the way back clears it only when its animation has ended; a tap during
    // the return therefore heads for the kept offset again.
    m_isBottom = true;
    ui::animate({0.25, ui::Timing::Curve::EaseOut}, [this, target] {
        m_table->setContentOffset({0, target});
    });
}

void HistoryController::scrollToOffset()
{
    const double target = detail::returnOffset(m_offsetY);
    ui::animate({0.25, ui::Timing::Curve::EaseOut},
                [this, target] {
                    m_table->setContentOffset({0, target});
                },
                {this, [this] { m_isBottom = false; }});
}

// Brings the new comment, at the top of the newest, into view.
void HistoryController::commentAdded(const Notification &notification)
{
    // The notification may concern a comment on another pack.
    if (notification.userInfo["note_id"].text() != m_chaiBookId)
        return;
    auto comment = notification.get<std::shared_ptr<CommentModel>>();
    const double cellHeight = comment ? comment->cellHeight() : 0;
    const double H = ui::screenHeight;
    // The screen's lower edge comes to lie 88 below the header and the new cell together. A header
    // of 1000 and a cell of 120 on a screen of 800 give 1000 + 120 + 88 - 800 = 408. The next line
    // caps this at the table's end.
    const double y = std::max(0.0, cellHeight + m_header->height() + 44 - H + 44);
    m_table->setContentOffset({0, std::min(y, m_table->maxContentOffset().y())});
}

// Bars and audio

void HistoryController::scrolled()
{
    const double y = m_table->offsetY();
    const double W = ui::screenWidth;
    const double H = ui::screenHeight;
    // Steps that leave the offset unchanged do not touch the progress line.
    if (y != m_lastOffset) {
        m_lastOffset = y;
        offsetChanged(y);
    }
    // The image must follow before the return below, since pulling down is what stretches it; the
    // bars stay as they are meanwhile.
    m_topImage->follow(y);
    if (y < 0)
        return;

    const double contentHeight = m_table->contentSize().height();
    const detail::ScrollStep step =
        detail::scrollStep(m_marks, m_topHidden, m_bottomHidden, y, m_header->height(), contentHeight, H);
    using Zone = detail::ScrollStep::Zone;
    if (step.zone == Zone::Comments)
        m_comments->askNewestOnce();
    // The bar that slides in over the comments takes the back button, and the round button gives way.
    if (step.zone == Zone::Reading || step.zone == Zone::Comments) {
        m_strip->setHidden(false);
        // This runs at every step, so the button changes its parent only when it is not there yet.
        if (m_back->superview() != m_slideBar)
            m_slideBar->adopt(m_back);
        m_playerButton->setHidden(true);
    } else if (step.zone == Zone::Image) {
        m_strip->setHidden(true);
        // At -1 the line, 1 high, is just off the screen.
        m_progress->setFrame({0, -1, W, 1});
        if (m_back->superview() != this)
            adopt(m_back);
        m_playerButton->setHidden(false);
    }
    if (step.progressUnderStrip)
        m_progress->setFrame({0, ui::statusBarHeight, W, 1});
    if (step.showTop)
        showTopBar(*step.showTop);
    if (step.showBottom)
        showOperationBar(*step.showBottom);
}

void HistoryController::offsetChanged(double y)
{
    // Near the top the line is hidden. Further down it shows only while the player plays this very
    // lesson; the test for empty media keeps a pack without audio from matching an empty player
    // address.
    if (y < 10) {
        m_progress->setHidden(true);
        return;
    }
    if (m_pack && !m_pack->media.isEmpty() && m_pack->media == player().urlStr() && player().playStatu()) {
        m_progress->setHidden(false);
        // The end of a lesson removes the page as a delegate, so a replay needs this to bring the
        // times back to the line.
        player().addDelegate(this);
    }
}

void HistoryController::showTopBar(bool show)
{
    const double W = ui::screenWidth;
    // For a title 50 high this is 50 + 208 + 20 + 105 = 383. Up to that mark the line is parked
    // off the screen; beyond it, it sits under the bar at 64, or under the status bar when the bar
    // hides.
    const double below = m_header->titleLabel()->height() + detail::imageHeight + 20 + detail::audioHeight;
    const double line = m_marks.top > below ? (show ? 64 : ui::statusBarHeight) : -1;
    ui::animate({0.25, ui::Timing::Curve::EaseIn},
                [this, show, W, line] {
                    m_slideBar->setFrame({0, show ? 0.0 : -64.0, W, 64});
                    // The hidden flag follows in the completion, so until then scrollStep still
                    // works with the former state of the bar.
                    m_progress->setFrame({0, line, W, 1});
                },
                {this, [this, show] { m_topHidden = !show; }});
}

void HistoryController::showOperationBar(bool show)
{
    const double W = ui::screenWidth;
    const double H = height();
    ui::animate({0.25, ui::Timing::Curve::EaseIn},
                [this, show, W, H] {
                    // The table takes over the bar's 44 points when the bar slides out below the
                    // page, and gives them back when it returns.
                    m_table->setFrame({0, 0, W, show ? H - shownBarHeight : H});
                    m_bar->setFrame({0, show ? H - shownBarHeight : H, W, shownBarHeight});
                },
                {this, [this, show] { m_bottomHidden = !show; }});
}

void HistoryController::audioPlayerCurrentTime(double seconds)
{
    if (!m_pack)
        return;
    // The player's length is of use only when it holds this lesson; for another one the fallback
    // is 0. When progressFraction yields no value, the line stays where it was.
    const double fallback = m_pack->media == player().urlStr() ? player().totalLength() : 0;
    if (const auto fraction = progressFraction(seconds, m_pack->media_time, fallback))
        m_progress->setProgress(*fraction);
}

// The lesson has ended without a pause: the bars come to rest too.
void HistoryController::audioPlayFinishForURL(const QString &url)
{
    // The end of another lesson does not concern this page.
    if (url != player().urlStr())
        return;
    player().removeDelegate(this);
    audioRafresh();
}

void HistoryController::audioRafresh()
{
    const bool playing = player().playStatu();
    m_playButton->setSelected(playing);
    if (playing)
        m_turning.start(ButtonTurning::FirstTurn::Now);
    else
        m_turning.stop();
    // The two buttons above follow whatever is playing, but the audio card shows playing only for
    // its own lesson.
    if (audioView() && m_pack && m_pack->media == player().urlStr())
        audioView()->showPlaying(playing);
}

void HistoryController::playOrPauseHandle()
{
    if (!audioView() || !m_pack)
        return;
    // The button flips before the player answers, and its new state decides below whether the
    // title is stored: on play, but not on pause. audioRafresh later sets it to the player's real
    // state.
    m_playButton->setSelected(!m_playButton->isSelected());
    audioView()->historyAction();
    if (m_playButton->isSelected())
        UserDefaults::set("playingTitle", QString(m_pack->prefixTitle() + "：" + m_pack->title));
}

void HistoryController::jumpToPlayAudioController()
{
    push(route::PlayingAudio{});
    Analytics::event("Book_readDetailAudiobuttonPlay");
}

void HistoryController::topImageLongPress(QPointF point)
{
    // The press is measured in the header, which lies over the image. With audio the card starts
    // at 168, so a press at 180 is ignored; without audio it counts, up to 208.
    const double limit = m_hasAudio ? detail::audioTop : detail::imageHeight;
    if (point.y() < 0 || point.y() >= limit || m_sheetShown)
        return;
    // Keeps a second press from opening another sheet; both actions of the sheet clear it.
    m_sheetShown = true;
    ui::showActionSheet({}, {{"收藏美图",
                              {this,
                               [this] {
                                   m_sheetShown = false;
                                   if (m_pack)
                                       savePictureFrom(QUrl(m_pack->top_img));
                               }}},
                             ui::cancelAction("取消", {this, [this] { m_sheetShown = false; }})});
}

// Appearing and leaving

void HistoryController::viewWillAppear()
{
    player().addDelegate(this);
    // The audio may have changed while another page was in front, so the card and the buttons are
    // brought up to date.
    if (audioView())
        audioView()->setAudioInfo();
    audioRafresh();
    // On the first appearance the note may not have come yet; fill then sets it.
    if (m_bar && m_note)
        m_bar->setQuestionModel(m_note);
    // The three observers belong to m_visible, so leaving the page drops them together and a
    // hidden page does not scroll to new comments.
    NotificationCenter::observe(notice::CommentAddNotification,
                                {&m_visible, [this](const Notification &n) { commentAdded(n); }});
    NotificationCenter::observe(notice::KAudioPauseNotifacation,
                                {&m_visible, [this](const Notification &) { audioRafresh(); }});
    NotificationCenter::observe(notice::KAudioStartNotifacation,
                                {&m_visible, [this](const Notification &) { audioRafresh(); }});
}

void HistoryController::viewWillDisappear()
{
    // Undoes viewWillAppear, which registers the page and its observers anew on each return;
    // without this they would pile up.
    player().removeDelegate(this);
    m_visible.dropCallbacks();
}

LoadingDots *HistoryController::loadingDots() const
{
    return m_topImage->dots();
}
