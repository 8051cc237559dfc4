// The pager under the pack page's tabs: the lesson, the comments and the notes, side by side. It holds
// what the page loads for each tab and tells the page how it moves.
#pragma once

#include "circle/comments/CommentList.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/records/QuestionModel.h"
#include "platform/ui/View.h"

namespace ui {
class Label;
class ScrollView;
} // namespace ui
class BaseInternalTableView;
class PackComTableView;
class PackContentTableView;
class PackNoteTableView;

using PackNotes = QList<std::shared_ptr<QuestionModel>>;

class BookPackCell : public ui::View
{
public:
    // What the page's load-more asks for.
    enum class More { Notes = 0, HotComments = 1, NewComments = 2 };

    explicit BookPackCell(double height);

    // Whether a list of this many newest comments, or notes, may have another page behind it.
    static bool newestMayHaveMore(qsizetype count) { return count % 10 == 0; }
    static bool notesMayHaveMore(qsizetype count) { return count > 9; }

    void setResponse(const Value &response) { m_response = response; }
    void setBagModel(const BookBagModel &pack);
    // `atEnd`: the last page asked for came back empty, so no footer asks for another.
    void setNoteArr(const PackNotes &notes, bool atEnd = false);
    // The page's own lists, which the comments tab changes too; the newest are null until they have come.
    void setHotComArr(std::shared_ptr<CommentList> comments);
    void setRecComArr(std::shared_ptr<CommentList> comments, bool atEnd = false);
    // A page of that list failed: its footer may be tapped again, and an empty tab says so and retries.
    void loadFailed(More type);
    // The pack itself did not come: the lesson's tab says so and asks again when tapped.
    void lessonFailed();

    void scrollToIndex(int index);

    ui::ScrollView *pager() const { return m_pager; }
    // Pages 0 lesson, 1 comments, 2 notes: each a list that follows the page's nested scrolling.
    BaseInternalTableView *page(int index) const { return m_pages[index]; }
    PackContentTableView *contentTab() const { return m_lesson; }
    PackComTableView *commentsTab() const;
    PackNoteTableView *notesTab() const;
    // The empty state over a page, shown while its lists are empty or the pack has failed; null until made.
    ui::View *emptyView(int index) const { return m_empty[index]; }
    const BookBagModel &bagModel() const { return m_pack; }
    const Value &response() const { return m_response; }
    const std::shared_ptr<CommentList> &hotComments() const { return m_hot; }
    const std::shared_ptr<CommentList> &newestComments() const { return m_newest; }
    const PackNotes &notes() const;

    Callback<More> loadMoreDataForType;
    // The first load of the pack (0), the comments (1) or the notes (2) failed, and the reader asks again.
    Callback<int> retryFirstLoad;
    Callback<double> contentDidScroll;
    Callback<double> contentDidEndScroll;

private:
    void addEmptyState(int index, const QString &text);
    void showEmptyStates();

    ui::ScrollView *m_pager;
    BaseInternalTableView *m_pages[3];
    QPointer<ui::View> m_empty[3];
    ui::Label *m_emptyLabel[3] = {};
    PackContentTableView *m_lesson = nullptr;
    BookBagModel m_pack;
    Value m_response;
    std::shared_ptr<CommentList> m_hot;
    std::shared_ptr<CommentList> m_newest;
    bool m_failed[3] = {false, false, false};
};
