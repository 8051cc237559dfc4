// A book pack on one long page: its top image, audio card, title and body, the share row and check-in,
// then its comments, with a top bar and the operation bar that slide away while the reader reads on.
#pragma once

#include "circle/comments/CommentList.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "packs/detail/DetailRules.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SocialManager.h"

class CommentTableView;
class DetailAudioView;
class LessonBodyView;
class LoadingDots;
class PackCheckInView;
class PackShareRow;
class OperationBar;
class ProgressLine;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class HistoryController : public BaseController, public AudioPlayerDelegate
{
public:
    explicit HistoryController(const route::PackDetail &route = {});
    ~HistoryController() override;

    const std::shared_ptr<BookBagModel> &bagModel() const { return m_pack; }
    int checkType() const { return m_checkType; }
    CommentTableView *table() const { return m_table; }
    OperationBar *operationBar() const { return m_bar; }
    ui::View *header() const { return m_header; }
    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::ImageView *topImage() const { return m_topImage; }
    LoadingDots *loadingDots() const { return m_dots; }
    DetailAudioView *audioView() const { return m_audioView; }
    ui::View *slideInBar() const { return m_slideBar; }
    ui::View *statusStrip() const { return m_strip; }
    ui::Button *backButton() const { return m_back; }
    ui::Button *playButton() const { return m_playButton; }
    ui::Button *playerButton() const { return m_playerButton; }
    ProgressLine *progressLine() const { return m_progress; }
    LessonBodyView *body() const { return m_body; }
    PackShareRow *shareRow() const { return m_shareRow; }
    PackCheckInView *checkInArea() const { return m_checkInArea; }
    bool isTopHidden() const { return m_topHidden; }
    bool isBottomHidden() const { return m_bottomHidden; }
    bool isTurning() const { return m_turning.isActive(); }
    bool hasLaidOut() const { return m_laidOut; }
    bool hasFailed() const { return m_failed; }
    int hotPage() const { return m_currentPage; }
    const Pager &newestPager() const { return m_newestPager; }
    const std::shared_ptr<CommentList> &hotComments() const { return m_hot; }
    const std::shared_ptr<CommentList> &newestComments() const { return m_newest; }
    const List &aboutNotes() const { return m_aboutNotes; }

    // What the bars and the comment button do.
    void buttonDidPressed(int index);
    void playOrPauseHandle();
    void jumpToPlayAudioController();
    // Asks again for the comments after the newest failed to come.
    void tableLoadCommntData();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

    void audioPlayerCurrentTime(double seconds) override;
    void audioPlayFinishForURL(const QString &url) override;

private:
    // Build
    void buildFixedViews();
    void buildBars();

    // Load
    void load();
    void handle(const Value &reply);
    void fill(const Value &reply);
    void showRedirect(const QString &href);
    void showTopImage(const QString &url);
    void loadFailed(const QString &message = {});

    // Show
    void layoutHeader();
    void shareToType(SocialPlatform platform);

    // Comments
    void commentList();
    void newCommentList();
    void loadAboutNote();
    void scrollToCommentIndex();
    void scrollToOffset();
    void commentAdded(const Notification &notification);

    // Bars and audio
    void scrolled();
    void offsetChanged(double y);
    void showTopBar(bool show);
    void showOperationBar(bool show);
    void audioRafresh();
    void startTurning();
    void stopTurning();
    void turnOnce();
    void topImageLongPress(QPointF point);

    QString m_chaiBookId;
    QString m_planId;
    Callback<> m_onCheckIn;

    std::shared_ptr<BookBagModel> m_pack;
    std::shared_ptr<QuestionModel> m_note; // The pack as the comment table and the bar count it.
    Value m_reply;
    int m_checkType = 0;
    int m_currentPage = 1;
    std::shared_ptr<CommentList> m_hot = std::make_shared<CommentList>();
    std::shared_ptr<CommentList> m_newest = std::make_shared<CommentList>();
    Pager m_newestPager;
    List m_aboutNotes;
    bool m_askedNewest = false;
    bool m_askedFirstPages = false;
    bool m_hasAudio = true;
    bool m_laidOut = false;
    bool m_failed = false;
    bool m_isBottom = false;
    double m_offsetY = 1;
    bool m_sheetShown = false;
    detail::BarMarks m_marks;
    bool m_topHidden = true;
    bool m_bottomHidden = false;
    double m_lastOffset = 0;
    Timer m_turning;
    Owner m_visible; // What the page follows only while it shows.

    ui::ImageView *m_topImage = nullptr;
    ui::View *m_cover = nullptr;
    LoadingDots *m_dots = nullptr;
    CommentTableView *m_table = nullptr;
    std::unique_ptr<ui::View> m_headerStore;
    ui::View *m_header = nullptr;
    ui::View *m_bottomStrip = nullptr;
    ui::Label *m_titleLabel = nullptr;
    LessonBodyView *m_body = nullptr;
    PackShareRow *m_shareRow = nullptr;
    ui::View *m_separator = nullptr;
    PackCheckInView *m_checkInArea = nullptr;
    DetailAudioView *m_audioView = nullptr;
    ProgressLine *m_progress = nullptr;
    OperationBar *m_bar = nullptr;
    ui::View *m_strip = nullptr;
    ui::View *m_slideBar = nullptr;
    ui::Label *m_slideTitle = nullptr;
    ui::Button *m_back = nullptr;
    ui::Button *m_playerButton = nullptr;
    ui::Button *m_playButton = nullptr;
};
