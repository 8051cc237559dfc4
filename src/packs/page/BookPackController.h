// The day's lesson of a co-reading plan: its head, three tabs over a pager, the bars at the bottom, the
// day's other packs, sharing and keeping. The tab bar, the bars, the lists behind the tabs and the count
// of reading time are pieces of their own; the page wires them together and acts on their buttons.
#pragma once

#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "packs/common/ButtonTurning.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/PackReadTime.h"
#include "services/bridges/UMManage.h"

#include <array>

class BookPackHeadView;
class BookPackShareView;
class PackFontPanel;
class PackFontSlider;
class PackLists;
class PackTabBar;
class PackToolBar;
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

    // The alphas of the tool bar and the two write buttons at pager position p, 0 to 2.
    static std::array<double, 3> barAlphas(double p);

    const QString &bagId() const { return m_bagId; }
    const std::optional<BookBagModel> &bagModel() const { return m_pack; }
    int selectType() const { return m_selectType; }
    const ReadingClock &readingClock() const { return m_reading.clock(); }
    BookPackHeadView *headView() const { return m_head; }
    BookPackCell *pagerCell() const { return m_cell; }
    RecognizeSimultaneousTableView *table() const { return m_table; }
    PackToolBar *toolBar() const { return m_toolBar; }
    ui::Label *commentBadge() const;
    ui::Button *writeCommentButton() const { return m_writeCom; }
    PackFontPanel *fontPanel() const { return m_fontView; }
    PackFontSlider *fontSlider() const;
    TodayPackListView *todayList() const { return m_listView; }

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
    void buildBars();
    void observe();
    void loadPack();
    void fill(const Value &response);
    void failedToLoad();
    void takeMediaLength(const QString &packId, double seconds);
    void resetLists();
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
    std::unique_ptr<PackLists> m_lists;
    bool m_showBottom = true;
    std::optional<QList<BookBagModel>> m_todayPacks;
    PackReadingTime m_reading;
    ButtonTurning m_rotation;
    Owner m_loading; // Replies for the pack shown; a same-day switch drops the former pack's.

    RecognizeSimultaneousTableView *m_table = nullptr;
    BookPackHeadView *m_head = nullptr;
    BookPackCell *m_cell = nullptr;
    PackTabBar *m_tabBar = nullptr;
    PackToolBar *m_toolBar = nullptr;
    ui::Button *m_writeCom = nullptr;
    ui::Button *m_writeNote = nullptr;
    PackFontPanel *m_fontView = nullptr;
    ui::Button *m_audioButton = nullptr;
    TodayPackListView *m_listView = nullptr;
    QPointer<BookPackShareView> m_shareView;
};
