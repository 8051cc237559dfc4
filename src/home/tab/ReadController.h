// The home tab: the reader's counters, the mini player of the shared audio, one card for each joined
// plan and the server's first channel block. It shows the cached "home" reply at once and asks again,
// runs the launch prompts (LaunchPrompts) each time it shows, and answers the lock screen's and
// headset's controls.
#pragma once

#include "foundation/records/ChannelModel.h"
#include "foundation/records/PlanModel.h"
#include "home/tab/LaunchPrompts.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"

#include <optional>

class AudioToolBar;
class ChannelView;
class HomeCountersView;
class SearchBoxView;

namespace ui {
class Label;
class TableView;
} // namespace ui

class ReadController : public BaseController, public AudioPlayerDelegate
{
public:
    ReadController();
    ~ReadController() override;

    QString className() const override { return "ReadController"; }

    ui::TableView *table() const { return m_table; }
    HomeCountersView *countersView() const { return m_counters; }
    AudioToolBar *audioToolBar() const { return m_audioBar; }
    ui::View *headerView() const { return m_headerView; }
    ChannelView *channelView() const { return m_tuiJianView; }
    ui::ViewController *noNetworkScreen() const { return m_netCtrl; }
    const QList<std::shared_ptr<PlanModel>> &joinedPlans() const { return m_joinedPlanArr; }
    const std::shared_ptr<BookBagModel> &currentModel() const { return m_currentModel; }

    // Asks for the home data when somebody is logged in.
    void historyData();
    void refetchData() { historyData(); }

    // What the cards, the counters and the bar lead to.
    void todayTargetHandler(const std::shared_ptr<PlanModel> &plan);
    void renewBlockHandler(const QString &url, const PlanModel &plan);
    void headerViewTapHandler();
    void booklistHandler();
    void planlistHandler();
    void searchBoxDidSelected();
    void rightScanViewDidSelected();
    // Opens the first pack of the plan like the co-reading shortcut does, without asking for it.
    void bookTodayHandler(const PlanModel &plan);

    // The launch prompts: the new version, the server's alert, the rating prompt; one at most.
    void showAlertNotification();

    // The shared player, as the bar and the remote controls drive it.
    void play();
    void playHandle();
    void stopHandle();
    void nextHandle();
    void previousHandle();
    void jumpToPlayAudioController();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void addObservers();
    void show(const Value &response);
    void setupTableViewFooterView(const Value &blocks);
    void fillChannelsWhenNear();
    void layoutHeader();
    void firstChaiShuBao(const std::shared_ptr<BookBagModel> &pack);
    void openPack(const std::shared_ptr<BookBagModel> &pack, const QString &title, const QString &planId);
    void refreshAudioPacks(const std::shared_ptr<BookBagModel> &pack, int attempt = 0);
    void showAudioBar();
    AudioToolBar *audioBar();
    void closeAudioBar();
    void stepPlaylist(bool forward);
    void netweakNotificationAction();

    ui::TableView *m_table = nullptr;
    ui::View *m_headerView = nullptr;
    HomeCountersView *m_counters = nullptr;
    SearchBoxView *m_titleView = nullptr;
    AudioToolBar *m_audioBar = nullptr;
    ui::View *m_footer = nullptr;
    ChannelView *m_tuiJianView = nullptr;         // The channel block, once a reply has had one.
    std::optional<ChannelModel> m_channelsToFill; // Until the block first comes near the screen.
    ui::View *m_bottomView = nullptr;
    QPointer<ui::ViewController> m_netCtrl;
    LaunchPrompts m_prompts{*this};
    QList<std::shared_ptr<PlanModel>> m_joinedPlanArr;
    std::shared_ptr<BookBagModel> m_currentModel;
    bool m_playlistLoaded = false;
    bool m_reloadOnAppear = false;
    Owner m_playlistRequest;
};
