// A reading group's or a class's home page: its header, its newest and recommended notes, the book
// filter, joining, the write button and the way to the details or the attendance.
#pragma once

#include "foundation/records/GroupModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

#include <array>

struct Notification;
class GroupHomeHead;
class NoteListTableView;

namespace ui {
class Button;
}

// What the page shows for a record: 0 a reading group, 1 a class.
struct GroupHomeState {
    int sessionType = 0;
    QString title;
    bool showsJoinBar = false;
    bool joinPending = false; // "审核中...", which takes no taps.
    bool showsWriteButton = false;
    bool manages = false; // The notes carry the manage button.
};
GroupHomeState groupHomeState(const GroupModel &group, const QString &loginId);

class GroupSessionController : public BaseController
{
public:
    enum ListKind { New = 0, Rec = 1 };

    explicit GroupSessionController(const route::GroupSession &route);

    const std::shared_ptr<GroupModel> &groupModel() const { return m_group; }
    NoteListTableView *list(ListKind kind) const { return m_lists[kind]; }
    GroupHomeHead *head(ListKind kind) const { return m_heads[kind]; }
    GroupHomeHead *pinnedBar() const { return m_pinnedBar; }
    bool showsRecommended() const { return m_showsRec; }
    bool loadRec() const { return m_loadRec; }
    // A page of the list has been asked for and its answer is not handled yet.
    bool isLoading(ListKind kind) const { return m_pagers[kind].isLoading(); }
    ui::Button *joinButton() const { return m_joinButton; }
    ui::Button *writeButton() const { return m_writeButton; }

    void selectTab(bool recommended);
    void joinBtnAction();
    void joinGroupWithMessage(const QString &message);
    void writeNoteAction();
    void loadNewData();
    bool hasOwnBackItem() const override { return m_route.popTop; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void layoutSubviews() override;
    void rightItemAction() override;
    void leftItemAction() override;

private:
    void loadGroupInfo();
    void groupInfoHandle();
    void loadList(ListKind kind);
    void initFooterViewJoinType(const QString &isJoin);
    void createWriteButton();
    void groupTopNotification(const Notification &notification);
    void selectButtonAction();
    void updatePinnedBar();

    route::GroupSession m_route;
    std::shared_ptr<GroupModel> m_group;
    QString m_groupId;
    int m_sessionType = 0;
    std::array<NoteListTableView *, 2> m_lists{};
    std::array<GroupHomeHead *, 2> m_heads{};
    GroupHomeHead *m_pinnedBar = nullptr;
    std::array<Pager, 2> m_pagers;
    bool m_showsRec = false;
    bool m_loadRec = false;
    bool m_joining = false;
    ui::Button *m_joinButton = nullptr;
    ui::Button *m_writeButton = nullptr;
};
