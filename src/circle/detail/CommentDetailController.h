// A reader's comment on a book pack with its replies: reply, like, share, and delete one's own or
// report another's.
#pragma once

#include "circle/detail/ThreadPage.h"
#include "navigation/Routes.h"

class DetailContentView;

class CommentDetailController : public ThreadPage
{
public:
    explicit CommentDetailController(const route::CommentDetail &route = {});

    // The record of the comment: "comm_info" with "user" as its author, under the id it was opened with.
    static std::shared_ptr<QuestionModel> commentRecord(const Value &reply, const QString &commentId);
    static double headHeight(const QuestionModel &comment, bool hasBookLine);

    void shareAction();
    void deleteAction();
    void reportAction();
    // What no control offers yet: the comment in the note editor, and the composer as the bar opens it.
    void editAction();
    void commentAction() { barPressed(0); }

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

    Dict recordParameters() const override;
    Dict commentParameters() const override;
    std::shared_ptr<QuestionModel> readRecord(const Value &reply) override;
    std::unique_ptr<ui::View> buildHead() override;
    QString shareLink() const override;
    void barPressed(int index) override;

private:
    QString bookTitle() const;

    std::shared_ptr<BookBagModel> m_pack;
    DetailContentView *m_content = nullptr;
};
