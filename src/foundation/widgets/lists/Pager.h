// Loads a list page by page: keeps the page number, the last id and the end mark, and works the list's
// controls.
#pragma once

#include "platform/core/Callback.h"

#include <QList>
#include <QString>

#include <optional>

namespace ui {
class ScrollView;
}

struct PagerRules {
    enum class EndMark { None, Footer, WhiteFooter, NoMoreData };

    bool pullsToRefresh = false;
    // A page with fewer items than this is the last; at first only an empty one is.
    int fullPage = 1;
    // What the first page needs for a load-more footer, if that is not `fullPage`.
    std::optional<int> firstPageMinimum;
    // Once the first page has given the load-more footer, it stays: a later page, however short, is not
    // taken for the last.
    bool keepsLoadMore = false;
    EndMark endMark = EndMark::None;
    // For a list without items: a picture below a head of that height, or the "暂无内容" footer.
    QString emptyImage;
    double headHeight = 0;
    bool emptyHint = false;
    // A first page that fails while nothing has loaded leaves a tap-to-retry footer on an empty table.
    bool showsFailure = false;
};

// A member of the screen. It owns the callbacks of its requests, so a reply that a refresh has
// overtaken is never seen; and it advances only on accept(), so a failed page is asked for again.
//
//     m_pager.attach(m_table, {.pullsToRefresh = true, .fullPage = 10}, {this, &Notes::loadPage});
//     m_pager.refresh();
//
//     void Notes::loadPage()
//     {
//         post("note/list", {{"page", m_pager.page()}, {"last_id", m_pager.lastId()}},
//              {&m_pager, [this](const Value &reply) {
//                   m_pager.accept(m_notes, record::sharedList<QuestionModel>(reply["data"]),
//                                  &QuestionModel::forum_id);
//               }},
//              {&m_pager, &Pager::fail});
//     }
class Pager : public Owner
{
public:
    // The list must last as long as the pager is used.
    void attach(ui::ScrollView *list, const PagerRules &rules, Callback<> loadPage);

    // Asks for the first page, abandoning a request that is under way.
    void refresh();
    // Asks for the next page, unless a request is under way or there is none.
    void loadMore();

    // What the request under way asks for. The last id is empty for the first page.
    int page() const { return m_requestedPage; }
    bool isFirstPage() const { return m_requestedPage == 1; }
    QString lastId() const { return isFirstPage() ? QString() : m_lastId; }

    bool isLoading() const { return m_loading; }
    bool hasLoaded() const { return m_loadedPages > 0; }
    bool hasMore() const { return m_hasMore; }

    // The page has come: puts it in place of `items` if it is the first, else after them; then as below.
    template <class T>
    void accept(QList<T> &items, const QList<T> &page, const QString &lastId = {})
    {
        if (isFirstPage())
            items.clear();
        items += page;
        accept(page.size(), lastId);
    }
    template <class T, class Record>
    void accept(QList<T> &items, const QList<T> &page, QString Record::*id)
    {
        accept(items, page, page.isEmpty() ? QString() : std::invoke(id, page.last()));
    }
    // For a screen that has stored the page itself: reloads the list, or for a later page shows the rows
    // added at the end of a table, and brings its controls up to date.
    void accept(qsizetype count, const QString &lastId = {});
    // The request has failed; the list keeps what it shows.
    void fail();
    // No more pages are wanted until the next refresh.
    void stop();
    // More pages are wanted again after stop(): the load-more footer asks for the page after the last.
    void resume();

private:
    void request(int page);
    void reloadList(bool whole);
    void showLoadMore(bool isEmpty, bool isLastPage);
    void showEnd(bool isEmpty, bool isLastPage);

    ui::ScrollView *m_list = nullptr;
    PagerRules m_rules;
    Callback<> m_loadPage;
    Owner m_controls;
    int m_requestedPage = 1;
    int m_loadedPages = 0;
    QString m_lastId;
    bool m_loading = false;
    bool m_hasMore = false;
};
