// A book pack on one long page: its top image, then a header with the audio card, title and body, the
// share row and check-in, then its comments, with a top bar and the operation bar that slide away while
// the reader reads on. The top image, the header and the comment lists are pieces of their own; the page
// loads the pack, fills them and moves the bars.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "packs/common/ButtonTurning.h"
#include "packs/detail/DetailComments.h"
#include "packs/detail/DetailRules.h"
#include "packs/detail/PackDetailHeader.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SocialManager.h"

class CommentTableView;
class LoadingDots;
class OperationBar;
class PackTopImage;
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
    PackDetailHeader *header() const { return m_header; }
    ui::Label *titleLabel() const { return m_header->titleLabel(); }
    PackTopImage *topImage() const { return m_topImage; }
    LoadingDots *loadingDots() const;
    DetailAudioView *audioView() const { return m_header->audioView(); }
    ui::View *slideInBar() const { return m_slideBar; }
    ui::Button *backButton() const { return m_back; }
    ui::Button *playButton() const { return m_playButton; }
    ui::Button *playerButton() const { return m_playerButton; }
    ProgressLine *progressLine() const { return m_progress; }
    LessonBodyView *body() const { return m_header->body(); }
    PackShareRow *shareRow() const { return m_header->shareRow(); }
    PackCheckInView *checkInArea() const { return m_header->checkInArea(); }
    bool isTopHidden() const { return m_topHidden; }
    bool isBottomHidden() const { return m_bottomHidden; }
    bool isTurning() const { return m_turning.isActive(); }
    bool hasLaidOut() const { return m_laidOut; }
    bool hasFailed() const { return m_failed; }
    int hotPage() const { return m_comments->hotPage(); }
    const Pager &newestPager() const { return m_comments->newestPager(); }
    const std::shared_ptr<CommentList> &hotComments() const { return m_comments->hotComments(); }
    const std::shared_ptr<CommentList> &newestComments() const { return m_comments->newestComments(); }
    const List &aboutNotes() const { return m_comments->aboutNotes(); }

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
    void loadFailed(const QString &message = {});

    // Show
    void layoutHeader();
    void shareToType(SocialPlatform platform);

    // Comments
    void scrollToCommentIndex();
    void scrollToOffset();
    void commentAdded(const Notification &notification);

    // Bars and audio
    void scrolled();
    void offsetChanged(double y);
    void showTopBar(bool show);
    void showOperationBar(bool show);
    void audioRafresh();
    void topImageLongPress(QPointF point);

    QString m_chaiBookId;
    QString m_planId;
    Callback<> m_onCheckIn;

    std::shared_ptr<BookBagModel> m_pack;
    std::shared_ptr<QuestionModel> m_note; // The pack as the comment table and the bar count it.
    Value m_reply;
    int m_checkType = 0;
    std::unique_ptr<DetailComments> m_comments;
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
    ButtonTurning m_turning;
    Owner m_visible; // What the page follows only while it shows.

    PackTopImage *m_topImage = nullptr;
    CommentTableView *m_table = nullptr;
    std::unique_ptr<PackDetailHeader> m_headerStore;
    PackDetailHeader *m_header = nullptr;
    ProgressLine *m_progress = nullptr;
    OperationBar *m_bar = nullptr;
    ui::View *m_strip = nullptr;
    ui::View *m_slideBar = nullptr;
    ui::Label *m_slideTitle = nullptr;
    ui::Button *m_back = nullptr;
    ui::Button *m_playerButton = nullptr;
    ui::Button *m_playButton = nullptr;
};
