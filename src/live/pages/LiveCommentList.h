// The live room's comments: the history and what the channel brings, the whole list and the hosts' and
// sharers' alone, the filter between the two, and the table that shows one of them. Each list keeps only
// its newest comments, so a room held open through a busy evening holds no more than a room at its bound.
#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"
#include "platform/ui/Geometry.h"

#include <QList>

#include <deque>
#include <memory>
#include <vector>

namespace ui {
class TableView;
class View;
} // namespace ui

class MovieModel;

class LiveCommentList : public Owner
{
public:
    // A list that would hold more drops its oldest, so many at once, so that most comments that come
    // only add their own row to the table.
    static constexpr int keptComments = 5000;
    static constexpr int droppedAtOnce = 500;
    // The newest records keep the layouts that measured their rows, for the rows to draw; older ones let
    // go of theirs, which a row that shows one makes anew.
    static constexpr int keptLayouts = 64;

    // The table goes on `screen` at `frame`.
    LiveCommentList(ui::View &screen, const ui::Rect &frame);

    // The history of the room, in front of what the channel has brought meanwhile.
    void getLatest(const QString &liveID);
    // Whether a comment of the channel with this role goes into the lists: while the filter is on, only
    // the hosts' and the sharers'.
    bool takes(qint64 role) const { return role == 1 || role == 2 || !m_isFilter; }
    // A comment at the end of the lists; the caller reloads the table.
    void append(const Value &item);
    // After comments were appended: the table shows them and scrolls to the newest.
    void showAppended();
    // The filter on or off, the newest row at the bottom.
    void setFilter(bool on);
    // Room at the table's top for what lies over it.
    void setTopInset(double inset);

    const QList<std::shared_ptr<MovieModel>> &msgArray() const { return m_msgArray; }
    const QList<std::shared_ptr<MovieModel>> &hostMsgArray() const { return m_hostMsgArray; }
    const QList<std::shared_ptr<MovieModel>> &shown() const { return *m_onlistMsgArray; }
    bool isFilter() const { return m_isFilter; }
    ui::TableView *table() const { return m_table; }

private:
    // The rows dropped from the list shown, and their height.
    struct Dropped {
        qsizetype rows = 0;
        double height = 0;
    };
    // Drops the oldest of each list beyond the bound.
    Dropped dropOldest();
    void scrollToNewest(bool animated);
    void keepIfWaiting(const std::shared_ptr<MovieModel> &model);
    void holdLayout(const std::shared_ptr<MovieModel> &model);
    void releaseOlderLayouts();

    ui::TableView *m_table = nullptr;
    QList<std::shared_ptr<MovieModel>> m_msgArray;
    QList<std::shared_ptr<MovieModel>> m_hostMsgArray;
    const QList<std::shared_ptr<MovieModel>> *m_onlistMsgArray = &m_msgArray;
    // Picture messages whose rows will grow once their pictures come.
    std::vector<std::weak_ptr<MovieModel>> m_waitingPictures;
    // The records that still hold their rows' layouts, the oldest first.
    std::deque<std::weak_ptr<MovieModel>> m_heldLayouts;
    bool m_isFilter = false;
};
