// A book's share card: its cover, title, author and a line from it.
#pragma once

#include "sharing/cards/ShareCardController.h"

class BookShareController : public ShareCardController
{
public:
    explicit BookShareController(const route::BookShare &route = {});

    // An empty id or title is ignored. The title shows as "《title》".
    void setBook_id(const QString &id);
    void setBook_title(const QString &title);

protected:
    bool canLoad() const override { return !m_bookId.isEmpty(); }
    void request(ReplyCallback done, FailureCallback failed) override;
    void fillCard(ui::View &card, const Value &data) override;
    QString shareTitle() const override;

private:
    QString m_bookId;
    QString m_bookTitle;
};
