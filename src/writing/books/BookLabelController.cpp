/*
 * Asks the server for the books being read and fills a row of labels with them. The view is built
 * before the request, since the reply writes into it, and both outcomes take down the loading sign
 * first.
 */
#include "writing/books/BookLabelController.h"

#include "services/network/NetWorkTools.h"
#include "writing/books/BookLabelView.h"

BookLabelController::BookLabelController(const route::BookLabels &)
{
    setTitle("在读图书");
}

void BookLabelController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_labels = add<BookLabelView>({0, 0, width(), BookLabelView::height + 17});
    m_labels->insertBottomLine(0, theme::line);
    m_labels->TapBookLabelBlock = {this, [this](const QString &title, const QString &id) {
                                       push(route::BookSession{.id = id, .title = title});
                                   }};
    showActive();
    NetWorkTools::postRequest("plan/pblist", {{"type", "reading"}}, {this, &BookLabelController::showBooks},
                              {this, [this](const RequestFailure &) {
                                   hiddenActive();
                                   showNullViewWithText("图书没有加载出来，请稍后再试");
                               }});
}

void BookLabelController::showBooks(const Value &reply)
{
    hiddenActive();
    // The reply holds groups, each with its own "bookdate" list; they are joined in order into one
    // row.
    List books;
    for (const Value &group : reply["data"].list())
        books += group["bookdate"].list();
    // Set even when empty, so the row matches the reply before the notice appears.
    m_labels->setBooks(books);
    if (books.isEmpty())
        showNullViewWithText("还没有在读的图书");
}
