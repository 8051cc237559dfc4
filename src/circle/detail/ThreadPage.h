// The page of one thing with comments under it, a note or a pack comment: a head built from its
// record, the comments table, and the bar along the bottom.
#pragma once

#include "circle/comments/CommentList.h"
#include "circle/detail/OperationBar.h"
#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"

class CommentTableView;
class DetailContentView;
struct Notification;

class ThreadPage : public BaseController
{
public:
    struct Kind {
        QString title;
        QString recordPath;   // Asked with recordParameters().
        QString commentsPath; // Asked with commentParameters() and "page".
        QString commentsKey;  // Where the answer has the page's comments.
        QString tableType;    // "note" or "com".
        OperationBar::Mode barMode;
        QString loadMoreEvent; // Counted for each later page of comments, if set.
    };

    ThreadPage(Kind kind, QString id, bool scrollsToComments);

    const std::shared_ptr<QuestionModel> &record() const { return m_record; }
    const std::shared_ptr<CommentList> &commentList() const { return m_comments; }
    CommentTableView *table() const { return m_table; }
    OperationBar *bar() const { return m_bar; }
    int page() const { return m_pager.page(); }

    // Reloads the record and the first page of comments.
    void loadNewComment();
    void loadMoreComments() { m_pager.loadMore(); }
    // Brings the first comment to the bottom of the view, or the end of the head into it.
    void scrollToCommentIndex();

    // Told each time a record has come and the head is built from it.
    Callback<> onRecordShown;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

    const QString &id() const { return m_id; }
    // Whether a notice names this page's record by its "note_id".
    bool isAbout(const Notification &notice) const;
    virtual Dict recordParameters() const = 0;
    virtual Dict commentParameters() const = 0;
    virtual std::shared_ptr<QuestionModel> readRecord(const Value &reply) = 0;
    // The head above the comments, with its height as its frame's.
    virtual std::unique_ptr<ui::View> buildHead() = 0;
    virtual QString shareLink() const = 0;
    virtual void barPressed(int index) = 0;
    // After each record that has come, before the head is built.
    virtual void recordLoaded(const Value &) {}

    // Opens the record in the note editor with the pictures that the content shows, one for each of the
    // record's, in its order; while some have not loaded it says so and opens nothing.
    void editInWriter(const DetailContentView *content);
    // Where the page opens another screen from: itself in a stack, else the screen that shows.
    const ui::View *opener() const;

private:
    void loadRecord();
    void loadComments();
    void showRecord(const Value &reply);

    Kind m_kind;
    QString m_id;
    bool m_scrollsToComments;
    std::shared_ptr<QuestionModel> m_record;
    std::shared_ptr<CommentList> m_comments = std::make_shared<CommentList>();
    CommentTableView *m_table = nullptr;
    OperationBar *m_bar = nullptr;
    Pager m_pager;
    Owner m_recordRequest;
};
