// Every pack of one book of a plan, under a head with the book and its play-all and download-all buttons.
// Its modes: online, try-read (no buttons; packs open as trials), offline (the packs saved) and downloading
// (the packs still in the download queue; no buttons).
#pragma once

#include "foundation/records/BookBagModel.h"
#include "home/collections/DownloadAll.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class CollectionHeaderView;
namespace ui {
class Button;
class TableView;
} // namespace ui

// The first pack of the list that has audio, and the name of its file: the text after the address's last
// "/", or the whole text when it has none.
const BookBagModel *firstAudioPack(const QList<std::shared_ptr<BookBagModel>> &packs);
QString playedFileName(const QString &media);
// The collection's packs with audio, each told the book's id, for the player's list.
QList<std::shared_ptr<BookBagModel>> playlistOf(const Value &collection, const QString &pbId);

class BookCollectionController : public BaseController, public AudioPlayerDelegate
{
public:
    explicit BookCollectionController(const route::BookCollection &route = {});
    ~BookCollectionController() override;

    bool hasButtons() const { return !m_isTryRead && !m_isDown; }
    const Value &response() const { return m_response; }
    const QList<std::shared_ptr<BookBagModel>> &dataSource() const { return m_dataSource; }
    const QString &planId() const { return m_planId; }
    CollectionHeaderView *headerView() const { return m_header; }
    ui::TableView *table() const { return m_table; }
    ui::Button *playerButton() const { return m_playerButton; }
    bool isSpinning() const { return m_spin.isActive(); }
    const DownloadAll &download() const { return *m_download; }

    // The header's buttons and the bar's player button.
    void playAudioAction();
    void downAudioAction();
    void openPack(int row);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void rightItemAction() override;

private:
    void load();
    void request();
    void showFailure(const RequestFailure &failure);
    void fill(const Value &collection);
    void showDownloadState();
    void packSaved(const QString &bagId);
    void play(const BookBagModel &pack);
    void scheduledTimerHandle();
    void removeAnimation();
    void turnOnce();

    QString m_pbId;
    QString m_planIdString;
    bool m_isTryRead = false;
    bool m_isOffline = false;
    bool m_isDown = false;
    bool m_isReadPush = false;
    Callback<> m_pushAnimationBlock;

    Value m_response;
    QList<std::shared_ptr<BookBagModel>> m_dataSource;
    QString m_planId;
    std::shared_ptr<DownloadAll> m_download;
    Timer m_spin;

    CollectionHeaderView *m_header = nullptr;
    ui::TableView *m_table = nullptr;
    ui::Button *m_playerButton = nullptr;
};
