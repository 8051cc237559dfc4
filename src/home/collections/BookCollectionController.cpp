/*
 * Lists the packs of one book and plays or downloads them together. load() takes the collection
 * from the cache or from "book/pack", and both ways end in fill(), which sets the head, the rows
 * and the buttons. m_response keeps the whole collection for play-all and download-all, while
 * m_dataSource holds the rows, which can be a shorter list when the page shows saved or queued
 * packs. Playback goes through the shared AudioPlayer, whose playlist and current ids are set
 * here. The download run reports back through its two signals, connected before the first load.
 */
#include "home/collections/BookCollectionController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "home/collections/CollectionHeaderView.h"
#include "home/plans/ReadCell.h"
#include "media/downloads/AVRequestTask.h"
#include "navigation/MobileData.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"
#include "services/storage/MediaFiles.h"

namespace {

// Both the length of one turn and the period of the timer, so that a new turn begins as the last
// one ends.
constexpr double turnSeconds = 3;

AudioPlayer &player()
{
    return AudioPlayer::shareInstance();
}

} // namespace

const BookBagModel *firstAudioPack(const QList<std::shared_ptr<BookBagModel>> &packs)
{
    // The pointer returned belongs to the list's pack and lasts no longer than that pack does;
    // playAudioAction() copies the pack for this reason.
    const auto found = std::ranges::find_if(packs, [](const auto &pack) { return !pack->media.isEmpty(); });
    return found == packs.end() ? nullptr : found->get();
}

QString playedFileName(const QString &media)
{
    return media.section('/', -1);
}

QList<std::shared_ptr<BookBagModel>> playlistOf(const Value &collection, const QString &pbId)
{
    QList<std::shared_ptr<BookBagModel>> packs;
    for (const Value &each : collection["data"].list()) {
        auto pack = std::make_shared<BookBagModel>(BookBagModel::from(each));
        pack->pb_id = pbId;
        // Packs without audio are left out, so a position in the playlist need not match a row of
        // the table.
        if (!pack->media.isEmpty())
            packs << pack;
    }
    return packs;
}

// The download run is held by a shared pointer because it calls shared_from_this() to stay alive
// while it waits for a reply.
BookCollectionController::BookCollectionController(const route::BookCollection &route)
    : m_pbId(route.id), m_planIdString(route.planId), m_isTryRead(route.isTryRead),
      m_isOffline(route.isOffline), m_isDown(route.isDown), m_isReadPush(route.isReadPush),
      m_pushAnimationBlock(route.pushAnimationBlock),
      m_download(std::make_shared<DownloadAll>(route.id, route.planId))
{
    setTitle("领读合辑");
}

BookCollectionController::~BookCollectionController()
{
    // The player is shared and does not belong to the page, so it must forget this delegate before
    // the page goes.
    removeAnimation();
    player().removeDelegate(this);
}

// Build

void BookCollectionController::viewDidLoad()
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>({0, 0, W, height()});
    m_table->setBackgroundColor(theme::background);
    m_header = m_table->setTableHeaderView(std::make_unique<CollectionHeaderView>(hasButtons()));
    // The buttons stay disabled until fill() finds that the collection has packs.
    m_header->setButtonsEnabled(false);
    auto footer = std::make_unique<ui::View>();
    footer->setFrame({0, 0, W, 10});
    m_table->setTableFooterView(std::move(footer));
    m_table->setPinsHeaders(false);
    // The callbacks read m_dataSource when they are called, so a change to the list has to be
    // followed by a reload of the table or of the row.
    m_table->setSource({.owner = this,
                        .rows = [this](int) { return int(m_dataSource.size()); },
                        .height = [](ui::IndexPath) { return ReadCell::rowHeight; },
                        .cell =
                            [this](ui::IndexPath at) {
                                return static_cast<ui::View *>(
                                    m_table->dequeue<ReadCell>()->setBagModel(m_dataSource.value(at.row)));
                            },
                        .headerHeight = [](int) { return 10.0; },
                        .footerHeight = [](int) { return 0.0; },
                        .select = [this](ui::IndexPath at) { openPack(at.row); }});

    if (ui::Button *play = m_header->playButton())
        play->onTap({this, [this](QPointF) { playAudioAction(); }});
    if (ui::Button *down = m_header->downloadButton())
        down->onTap({this, [this](QPointF) { downAudioAction(); }});
    m_download->changed.add({this, &BookCollectionController::showDownloadState});
    m_download->packFinished.add({this, &BookCollectionController::packSaved});

    m_playerButton = initRightNavigationBarWithImage("book_pack_bofang");
    m_playerButton->setObjectName("book_pack_bofang");
    m_playerButton->setAnchorPoint({0.75, 0.5});
    NotificationCenter::observe(notice::KAudioPauseNotifacation,
                                {this, [this](const Notification &) { removeAnimation(); }});
    // Comes last: a cached collection is filled in at once, and fill() needs the table and the
    // head to exist.
    load();
}

// Load

void BookCollectionController::load()
{
    // The plain and the try-read page ask the server first. The other two modes start from the
    // cache and ask the server when the collection is not there.
    if (!m_isDown && !m_isOffline)
        return request();
    const Value cached = CacheManage::getBookDataForPbid(m_pbId);
    if (cached.isNull())
        return request();
    m_response = cached;
    // The rows come from the narrower list of queued or saved packs, while m_response stays the
    // whole collection. With both flags set, the list of queued packs is used.
    fill(m_isDown ? CacheManage::getDownBookListForPbid(m_pbId)
                  : CacheManage::getOfflineBookListForPbid(m_pbId));
}

// Without a network a collection that was saved shows from the cache, so that it can be played offline.
void BookCollectionController::request()
{
    Dict parameters{{"pb_id", m_pbId}};
    if (m_isTryRead)
        parameters["type"] = "shidu";
    if (!m_planIdString.isEmpty())
        parameters["plan_id"] = m_planIdString;
    hud::showBusy({}, this);
    NetWorkTools::postRequest("book/pack", parameters,
                              {this,
                               [this](const Value &reply) {
                                   hud::hideBusy(this);
                                   // Set before fill(), which looks at m_response and not at its
                                   // argument when it enables the buttons and checks for saved
                                   // files.
                                   m_response = reply;
                                   fill(reply);
                               }},
                              {this, [this](const RequestFailure &failure) {
                                   hud::hideBusy(this);
                                   // A failure of another kind yields a null value here and so
                                   // ends in showFailure(), even if a cached copy exists.
                                   const Value cached = failure.isTransport()
                                                            ? CacheManage::getBookDataForPbid(m_pbId)
                                                            : Value();
                                   if (cached.isNull())
                                       return showFailure(failure);
                                   m_response = cached;
                                   fill(cached);
                               }});
}

// Without its record the page shows no empty cover card, only what went wrong.
void BookCollectionController::showFailure(const RequestFailure &failure)
{
    if (failure.isTransport())
        hud::show("获取数据失败", this);
    // fill() is what shows the table again.
    m_table->setHidden(true);
    showLoadFailure(failure);
}

void BookCollectionController::fill(const Value &collection)
{
    hiddenNullText();
    m_table->setHidden(false);
    const Value book = collection["book_data"];
    m_header->setBook(book);
    // This id comes from the book's record and goes into the analytics events; m_planIdString
    // comes from the route and goes into the requests.
    m_planId = book["plan_id"].text();

    // "check" lists the ids of the packs already checked in. With 3 and 7 in it, pack 7 gets
    // is_qian "1" and pack 8 gets "0".
    QStringList checked;
    for (const Value &id : collection["check"].list())
        checked << id.text();
    m_dataSource.clear();
    for (const Value &each : collection["data"].list()) {
        auto pack = std::make_shared<BookBagModel>(BookBagModel::from(each));
        pack->is_qian = checked.contains(pack->bookBag_id) ? "1" : "0";
        m_dataSource << pack;
    }
    m_table->reloadData();
    // Both buttons wait for a collection with packs.
    m_header->setButtonsEnabled(!m_response["data"].list().isEmpty());
    if (hasButtons() && isSavedWhole(m_response, m_pbId))
        m_header->showDownload(DownloadAll::State::Done);

    // Gives the shared player a playlist when it has none; one that is already there stays, so
    // opening this page does not disturb what is playing. The playlist shares its pack objects
    // with the rows.
    if (player().packs.isEmpty() && !m_dataSource.isEmpty()) {
        for (const auto &pack : std::as_const(m_dataSource))
            if (!pack->media.isEmpty())
                player().packs << pack;
        player().bagID = m_dataSource.first()->bookBag_id;
        player().pbID = m_dataSource.first()->pb_id;
    }
}

// The table

void BookCollectionController::openPack(int row)
{
    // value() gives a null pointer for a row outside the list, and the tap then does nothing.
    const std::shared_ptr<BookBagModel> pack = m_dataSource.value(row);
    if (!pack)
        return;
    push(route::BookPack{.id = pack->bookBag_id,
                         .title = pack->plan_name,
                         .planId = pack->plan_id,
                         .isTryRead = m_isTryRead,
                         .onCheckIn = {this, [this, pack] {
                                           // The callback holds the pack itself and looks its row
                                           // up again, since the list can change while the pack's
                                           // page is open. After a new fill() the list holds other
                                           // objects, so indexOf() gives -1 and no row is
                                           // reloaded.
                                           pack->is_qian = "1";
                                           if (const qsizetype row = m_dataSource.indexOf(pack); row >= 0)
                                               m_table->reloadRow({0, int(row)});
                                       }}});
}

// Play all

void BookCollectionController::playAudioAction()
{
    if (m_response["data"].list().isEmpty())
        return;
    const BookBagModel *first = firstAudioPack(m_dataSource);
    // A copy, because the callback below may run after the rows have been replaced.
    const std::optional<BookBagModel> pack = first ? std::optional(*first) : std::nullopt;
    // Tells the gate whether the audio about to play is complete on the device. The check covers
    // this first pack, not the rest of the playlist.
    const bool whole = pack && isCompleteDownload(playedFileName(pack->media), m_pbId, MediaCopy::Audio);
    withMediaGate(MobileUse::Play, whole,
                  {this, [this, pack] {
                       // Built from the whole collection, so the playlist may hold packs that the
                       // table does not show.
                       player().packs = playlistOf(m_response, m_pbId);
                       // The full-screen player opens at the pack that is about to play, not at the one
                       // that an earlier playlist left behind.
                       if (pack) {
                           player().bagID = pack->bookBag_id;
                           player().pbID = m_pbId;
                       }
                       // The player's page opens before the pack's record is looked up, so the
                       // playlist and the ids have to be set by now. It opens even when no row has
                       // audio; then nothing is started.
                       rightItemAction();
                       if (!pack)
                           return;
                       Analytics::event("Book_readListDetailPlay", m_planId);
                       // A cached record of the pack is played without a request. In both cases
                       // the address and the length come from the pack's own record, not from the
                       // row.
                       if (const Value cached = CacheManage::getBookbagForBagid(pack->bookBag_id);
                           !cached["data"].isNull())
                           return play(BookBagModel::from(cached["data"]));
                       Dict parameters{{"id", pack->bookBag_id}};
                       if (!m_planIdString.isEmpty())
                           parameters["plan_id"] = m_planIdString;
                       NetWorkTools::postRequestCode("pack/info", parameters,
                                                     {this, [this](const Value &reply) {
                                                          if (isSuccess(reply))
                                                              play(BookBagModel::from(reply["data"]));
                                                      }});
                   }});
}

void BookCollectionController::play(const BookBagModel &pack)
{
    player().bagID = pack.bookBag_id;
    player().pbID = pack.pb_id;
    player().playAudioWithURLString(pack.media, pack.media_time);
    // The page stays a delegate until its destructor takes it off.
    player().addDelegate(this);
    player().startPlay();
    NotificationCenter::post(notice::KAudioStartNotifacation);
    UserDefaults::set("playingTitle", pack.prefixTitle() + "：" + pack.title);
    UserDefaults::synchronize();
    // The player's page has already been pushed at this point; viewWillAppear() looks at the
    // player again when this page comes back.
    scheduledTimerHandle();
}

// Download all

void BookCollectionController::downAudioAction()
{
    if (m_response["data"].list().isEmpty())
        return;
    // One button both starts and stops: a tap during a run cancels it.
    switch (m_download->state()) {
    case DownloadAll::State::Gathering:
    case DownloadAll::State::Downloading:
        return m_download->cancel();
    case DownloadAll::State::Idle:
        // The button can look finished while the run is still idle, because fill() marks a
        // collection that was already saved. Its selected look is then the sign that nothing is
        // left to fetch.
        if (m_header->downloadButton() && m_header->downloadButton()->isSelected())
            return;
        // Counted before the gate, so a tap that the gate turns down is in the figures too; the
        // play event is sent behind the gate.
        Analytics::event("Book_readListDetailDownload", m_planId);
        // The gate is told that nothing is saved yet; the run itself skips the files that are
        // complete.
        return withMediaGate(MobileUse::Download, false, {this, [this] { m_download->start(m_response); }});
    case DownloadAll::State::Done:
        return;
    }
}

void BookCollectionController::showDownloadState()
{
    const DownloadAll &run = *m_download;
    // The downloads are not counted until the records are gathered, so the ring first appears
    // without an angle.
    std::optional<double> degrees;
    if (run.state() == DownloadAll::State::Downloading)
        degrees = run.count().degrees();
    m_header->showDownload(run.state(), degrees);
}

// Offline, a pack joins the list as soon as it is saved.
void BookCollectionController::packSaved(const QString &bagId)
{
    if (!m_isOffline)
        return;
    // A pack that is already a row must not be added twice.
    if (std::ranges::any_of(m_dataSource, [&](const auto &pack) { return pack->bookBag_id == bagId; }))
        return;
    const Value record = CacheManage::getBookbagForBagid(bagId)["data"];
    if (record.isNull())
        return;
    // Goes to the end, so new rows stand in the order in which their downloads finish, not in that
    // of the collection.
    m_dataSource << std::make_shared<BookBagModel>(BookBagModel::from(record));
    m_table->reloadData();
}

// The player button, which turns while the player plays

void BookCollectionController::rightItemAction()
{
    // Play-all comes through here as well, so this event is sent for it too.
    push(route::PlayingAudio{.isPush = true});
    Analytics::event("Book_readlistDetailJoinPlay", m_planId);
}

void BookCollectionController::turnOnce()
{
    // A finished turn rests at 360. Without the step back to 0 the next animation would run from
    // 360 to 360 and show no movement.
    m_playerButton->setRotation(0);
    ui::animate(ui::Timing(turnSeconds, ui::Timing::Curve::Linear),
                [this] { m_playerButton->setRotation(360); });
}

void BookCollectionController::scheduledTimerHandle()
{
    // Ends a turning that is already under way, so repeated calls leave one timer. The first turn
    // is then started directly and the timer brings the later ones.
    removeAnimation();
    turnOnce();
    m_spin.startRepeating(turnSeconds, {this, &BookCollectionController::turnOnce});
}

void BookCollectionController::removeAnimation()
{
    m_spin.stop();
    // The button is null until viewDidLoad() has run, and the destructor calls this even for a
    // page that was never shown.
    if (m_playerButton)
        m_playerButton->setRotation(0);
}

// Appearing and leaving

void BookCollectionController::viewWillAppear()
{
    // Playback may have started or stopped while another page was in front, so the button is
    // matched to the player again.
    if (player().playStatu())
        scheduledTimerHandle();
    else
        removeAnimation();
}

void BookCollectionController::viewWillDisappear()
{
    // The route's flag, not the presence of a block, decides whether the block is called.
    if (m_isReadPush)
        m_pushAnimationBlock();
}
