// The day's lesson of a co-reading plan: its head, three tabs over a pager, the bars at the bottom, the
// day's other packs, the text size, sharing, keeping, and the count of time spent reading it.
#pragma once

#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/PackReadTime.h"
#include "services/bridges/UMManage.h"

#include <array>

class BookPackHeadView;
class BookPackShareView;
class PackFontSlider;
class RecognizeSimultaneousTableView;
class TodayPackListView;

namespace ui {
class Button;
class Label;
} // namespace ui

class BookPackController : public BaseController, public AudioPlayerDelegate
{
public:
    explicit BookPackController(const route::BookPack &route = {});
    ~BookPackController() override;

    // The texts of a pack's share: the plan "1" has a fixed link, the others invite.
    static PageShare packShare(const BookBagModel &pack, const QString &userName, const QString &host);
    // The alphas of the tool bar and the two write buttons at pager position p, 0 to 2.
    static std::array<double, 3> barAlphas(double p);
    // The slider's step for a stored zoom, and the zoom for a step.
    static int zoomStep(int zoom) { return std::clamp((zoom - 100) / 20, 0, 4); }
    static int stepZoom(int step) { return 100 + 20 * step; }

    const QString &bagId() const { return m_bagId; }
    const std::optional<BookBagModel> &bagModel() const { return m_pack; }
    int selectType() const { return m_selectType; }
    const ReadingClock &readingClock() const { return m_reading; }
    BookPackHeadView *headView() const { return m_head; }
    BookPackCell *pagerCell() const { return m_cell; }
    RecognizeSimultaneousTableView *table() const { return m_table; }
    ui::View *toolBar() const { return m_toolBar; }
    ui::Label *commentBadge() const { return m_badge; }
    ui::Button *writeCommentButton() const { return m_writeCom; }
    ui::Button *writeNoteButton() const { return m_writeNote; }
    ui::View *fontPanel() const { return m_fontView; }
    PackFontSlider *fontSlider() const { return m_slider; }
    TodayPackListView *todayList() const { return m_listView; }
    bool isRotating() const { return m_rotation.isActive(); }

    // The actions of the bars.
    void selectTab(int index);
    void todaySingleAction();
    void showFontViewAction();
    void taolunAction();
    void sharePackAction();
    void writeComAction();
    void writeNoteAction();
    void moreItemAction();
    void jumpToPlayAudioController();
    void pickTodayPack(int row);
    void favourite();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void rightItemAction() override { jumpToPlayAudioController(); }
    void audioPlayFinishForURL(const QString &url) override;

private:
    std::unique_ptr<ui::View> buildTabBar();
    void buildBars();
    void loadPack();
    void fill(const Value &response);
    void resetLists();
    void loadHotComments();
    void loadNewComments();
    void reloadNotes();
    void loadNotes();
    void firstLoads(int index);
    void retryFirstLoad(int index);
    void highlightTab(int index);
    void pagerMoved(double x);
    void pagerRested(double x);
    void toggleBottomBar();
    void closeFontPanel(double seconds = 0.2);
    void checkAudioButton();
    void report();
    bool refusesTryRead();

    QString m_bagId;
    QString m_planIdString;
    bool m_isTryread = false;
    Callback<> m_onCheckIn;

    std::optional<BookBagModel> m_pack;
    Value m_response;
    int m_selectType = 0;
    // Shared with the comments tab, which adds and removes what the reader does; the newest are null until
    // their first page has come.
    std::shared_ptr<CommentList> m_hot = std::make_shared<CommentList>();
    std::shared_ptr<CommentList> m_newest;
    PackNotes m_notes;
    int m_currentPage = 1;
    int m_newPage = 1;
    int m_notePage = 1;
    QString m_lastNoteId;
    bool m_comEnd = false;
    bool m_defEnd = false;
    bool m_showBottom = true;
    std::optional<QList<BookBagModel>> m_todayPacks;
    ReadingClock m_reading;
    Timer m_rotation;
    Owner m_loading; // Replies for the pack shown; a same-day switch drops the former pack's.
    // One page of each list at a time; a refresh of the notes drops the page under way.
    Owner m_hotRequest;
    Owner m_newRequest;
    Owner m_notesRequest;
    bool m_hotBusy = false;
    bool m_newBusy = false;
    bool m_notesBusy = false;

    RecognizeSimultaneousTableView *m_table = nullptr;
    BookPackHeadView *m_head = nullptr;
    BookPackCell *m_cell = nullptr;
    ui::View *m_tabBar = nullptr;
    QList<ui::Button *> m_tabs;
    ui::View *m_underline = nullptr;
    ui::View *m_toolBar = nullptr;
    ui::Label *m_badge = nullptr;
    ui::Button *m_writeCom = nullptr;
    ui::Button *m_writeNote = nullptr;
    ui::View *m_fontView = nullptr;
    PackFontSlider *m_slider = nullptr;
    ui::Button *m_fontButton = nullptr;
    ui::Button *m_audioButton = nullptr;
    TodayPackListView *m_listView = nullptr;
    QPointer<BookPackShareView> m_shareView;
};
