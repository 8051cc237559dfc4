// A reader's profile page, and with the reader's own id the own space ("我的空间"): a cover that
// stretches when pulled, the avatar, name and signature, a pinned header with the counts and three tabs
// over the notes, the book lists and the plans. Another reader's page follows and unfollows; the own
// space changes its cover instead.
#pragma once

#include "foundation/records/UserModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Clock.h"

class HeaderImageView;
class NoteListTableView;
class OtherUserHeaderFooterView;
class PlanTableView;
class RecognizeSimultaneousTableView;
class ShuDanTableView;

namespace ui {
class Button;
class ImageView;
class Label;
class PagedTabs;
} // namespace ui

class OtherUserController : public BaseController
{
public:
    explicit OtherUserController(const route::OtherUser &route);
    explicit OtherUserController(const route::MyNotes &route);

    // The own space keeps the name of its route, for the tab's entry and the page counts.
    QString className() const override;
    // Neither page leads from a note's author to a profile; only another reader's notes name their author.
    bool isUserPage() const override { return true; }
    bool opensNotesWithAuthor() const override { return !m_ownSpace; }

    // The bar's opacity at a vertical offset of the content: clear at the top, opaque from 64 on.
    static double barAlpha(double offset);

    bool isOwnSpace() const { return m_ownSpace; }
    const UserModel &userModel() const { return m_user; }
    RecognizeSimultaneousTableView *tableView() const { return m_table; }
    OtherUserHeaderFooterView *sectionHeaderView() const { return m_tabs; }
    ui::PagedTabs *pages() const { return m_pages; }
    NoteListTableView *noteView() const { return m_noteView; }
    ShuDanTableView *shuDanView() const { return m_shuDanView; }
    PlanTableView *planView() const { return m_planView; }
    ui::ImageView *topImageView() const { return m_cover; }
    ui::View *maskView() const { return m_mask; }
    ui::Button *followButton() const { return m_follow; }
    ui::Button *backButton() const { return m_back; }
    ui::Label *nameLabel() const { return m_name; }
    ui::Label *introLabel() const { return m_intro; }
    const Pager &notePager() const { return m_notes; }

    void followHandle();
    // The own space: "拍照" or "从手机相册选择", then the square crop, then the upload.
    void tapHandle();
    void useCover(const QImage &picture);

protected:
    void viewDidLoad() override;

private:
    void createMaskPicture();
    void setupViews();
    void buildHeader();
    void stopLoadingDots();

    void requestInfo();
    void showInfo(const Value &reply);
    void fillViewWithData();
    void fetchShuDan();
    void fetchPlan();
    void pageSettled(int index);

    void scrolled();

    QString m_aboutId; // Empty for the own space, whose requests name nobody.
    bool m_ownSpace = false;
    QString m_userEvent;
    UserModel m_user;
    bool m_hasUser = false;
    Pager m_notes;
    bool m_canFreshShuDan = true;
    bool m_canFreshPlan = true;
    Timer m_dotsTimer;
    int m_dotsCount = 0;

    ui::ImageView *m_cover = nullptr;
    ui::View *m_mask = nullptr;
    ui::View *m_dots = nullptr;
    HeaderImageView *m_avatar = nullptr;
    ui::ImageView *m_level = nullptr;
    ui::ImageView *m_sex = nullptr;
    ui::Label *m_name = nullptr;
    ui::Label *m_intro = nullptr;
    ui::Button *m_back = nullptr;
    ui::Button *m_follow = nullptr;
    RecognizeSimultaneousTableView *m_table = nullptr;
    OtherUserHeaderFooterView *m_tabs = nullptr;
    ui::PagedTabs *m_pages = nullptr;
    NoteListTableView *m_noteView = nullptr;
    ShuDanTableView *m_shuDanView = nullptr;
    PlanTableView *m_planView = nullptr;
};
