// The pager under the pack page's tabs: the lesson, the comments and the notes, side by side. It holds
// what the page loads for each tab and tells the page how it moves.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "foundation/records/CommentModel.h"
#include "foundation/records/QuestionModel.h"
#include "platform/ui/View.h"

namespace ui {
class ScrollView;
}
class BaseInternalTableView;
class PackContentTableView;

using PackComments = QList<std::shared_ptr<CommentModel>>;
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
    void setNoteArr(const PackNotes &notes);
    void setHotComArr(const PackComments &comments);
    void setRecComArr(const PackComments &comments);

    void scrollToIndex(int index);

    ui::ScrollView *pager() const { return m_pager; }
    // Pages 0 lesson, 1 comments, 2 notes: each a list that follows the page's nested scrolling.
    BaseInternalTableView *page(int index) const { return m_pages[index]; }
    PackContentTableView *contentTab() const { return m_lesson; }
    // The empty state over the comments or the notes, or null once it has gone.
    ui::View *emptyView(int index) const { return m_empty[index]; }
    const BookBagModel &bagModel() const { return m_pack; }
    const Value &response() const { return m_response; }
    const PackComments &hotComments() const { return m_hot; }
    const PackComments &newestComments() const { return m_newest; }
    const PackNotes &notes() const { return m_notes; }

    Callback<More> loadMoreDataForType;
    Callback<double> contentDidScroll;
    Callback<double> contentDidEndScroll;

private:
    void addEmptyState(int index, const QString &text);

    ui::ScrollView *m_pager;
    BaseInternalTableView *m_pages[3];
    QPointer<ui::View> m_empty[3];
    PackContentTableView *m_lesson = nullptr;
    BookBagModel m_pack;
    Value m_response;
    PackComments m_hot;
    PackComments m_newest;
    PackNotes m_notes;
};
