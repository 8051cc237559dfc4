// The table of comments that note, comment and book pack pages embed: the hot comments, then the
// newest, with replying, deleting, and counts kept in step with what other pages post.
#pragma once

#include "circle/comments/CommentList.h"
#include "foundation/widgets/lists/BaseInternalTableView.h"

struct BookBagModel;

// The owner loads the comments and hands the lists over; the table shows them, changes them as the
// reader acts, and reloads itself after a change of its own. The owner reloads after handing a list.
class CommentTableView : public BaseInternalTableView
{
public:
    // What the table asks of its owner; each part may be left out.
    struct Delegate {
        Callback<> loadMoreHot; // "查看更多热门评论" once all hot comments show.
        Callback<> loadNewest;  // The newest comments failed to load, and the reader asks again.
        Callback<> didScroll;   // After every move; offsetY() says where it is.
        Callback<> didEndDragging;
        Callback<> loadMoreNote; // Nothing in the table asks for it yet.
    };

    // "note", "com" or "bp": a note's comments, the replies under a pack comment, a pack's comments.
    explicit CommentTableView(const QString &type);

    const QString &type() const { return m_type; }
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }
    // Section 0; none at first, and then it has neither header nor footer.
    void setComments(std::shared_ptr<CommentList> hot) { m_hot = std::move(hot); }
    // Section 1; without it the table has one section.
    void setOtherComments(std::shared_ptr<CommentList> newest) { m_newest = std::move(newest); }
    // What is commented on; its "comment_count" is kept in step.
    void setQuestMod(std::shared_ptr<QuestionModel> subject) { m_subject = std::move(subject); }
    // A pack read on trial opens no comment and takes no likes.
    void setBagModel(std::shared_ptr<BookBagModel> pack) { m_pack = std::move(pack); }
    // The heading "评论" above the hot comments, when there is a record; on at first.
    void setShowsHeading(bool shows) { m_showsHeading = shows; }
    // The newest comments failed to load: the footer offers to load them again.
    void setShowMore(bool showMore) { m_showMore = showMore; }

    const std::shared_ptr<CommentList> &comments() const { return m_hot; }
    const std::shared_ptr<CommentList> &otherComments() const { return m_newest; }
    const std::shared_ptr<QuestionModel> &questMod() const { return m_subject; }
    const std::shared_ptr<CommentModel> &selectMod() const { return m_selected; }
    double offsetY() const { return contentOffset().y(); }

    // The rules of the sections, apart from the views.
    enum class Footer { None, NoComments, MoreHot, LoadNewest };
    static Footer footerFor(const CommentList *hot, const CommentList *newest, bool showMore);
    static int hotRowsShown(qsizetype hot, bool showAll);
    // What a tap on a comment offers: "删除" for one's own, else "回复".
    static QString actionFor(const CommentModel &comment, const QString &loginId);

    // The actions of a row, as its tap leads to them.
    void replyTo(const std::shared_ptr<CommentModel> &comment);
    void deleteComment(const std::shared_ptr<CommentModel> &comment);

    // What no control of the table offers yet: the talk that grew out of the comment last tapped, asking
    // the owner for more notes, and reporting the comment last tapped.
    void showTalk();
    void updateNoteAction();
    void complainAbout(const std::shared_ptr<CommentModel> &comment);

private:
    std::shared_ptr<CommentModel> commentAt(ui::IndexPath at) const;
    // Each record of that comment: a comment may stand in both lists.
    QList<std::shared_ptr<CommentModel>> recordsOf(const QString &commentId) const;
    bool hasHeader() const;
    bool refusesTrial() const;
    ui::View *sectionHeader();
    ui::View *sectionFooter();
    void select(ui::IndexPath at);
    void sendDelete(const std::shared_ptr<CommentModel> &comment);
    void removeEverywhere(const QString &commentId);
    void changeCount(int delta);
    void observe();

    QString m_type;
    Delegate m_delegate;
    std::shared_ptr<CommentList> m_hot;
    std::shared_ptr<CommentList> m_newest;
    std::shared_ptr<QuestionModel> m_subject;
    std::shared_ptr<BookBagModel> m_pack;
    std::shared_ptr<CommentModel> m_selected;
    bool m_showAll = false;
    bool m_showMore = false;
    bool m_showsHeading = true;
};
