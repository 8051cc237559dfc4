// The circle tab: the community's notes in the feeds that the server configures, one page each.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"

class BadgeButton;
class NoteListTableView;
class TavroSegmentView;

namespace ui {
class PagedTabs;
class ScrollView;
} // namespace ui

// Each feed keeps its notes, page and end mark for the life of the tab; a reply always lands in the
// feed that asked for it, whichever shows by then.
class SessionController : public BaseController
{
public:
    SessionController();
    ~SessionController() override;

    struct Feed {
        QString type;
        QString title;
        NoteListTableView *table = nullptr;
        std::unique_ptr<Pager> pager;
    };

    int feedCount() const { return int(m_feeds.size()); }
    const Feed &feed(int index) const { return m_feeds[index]; }
    int currentFeed() const { return m_current; }
    TavroSegmentView *segmentView() const { return m_segment; }
    ui::ScrollView *contentScrollView() const;

    // Shows feed i, loading it when it holds nothing yet.
    void showFeed(int index);
    // The current feed from its first page.
    void loadNewData();
    void loadMoreData();
    void createBagdeView();
    // What the write button does.
    void changeTabbarEvent();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void layoutSubviews() override;

private:
    void buildBar();
    void buildFeeds();
    void loadPage(int index);
    void openMore();
    void openMessages();

    std::vector<Feed> m_feeds;
    int m_current = 0;
    TavroSegmentView *m_segment = nullptr;
    ui::View *m_more = nullptr;
    ui::PagedTabs *m_pages = nullptr;
    ui::View *m_write = nullptr;
    BadgeButton *m_messages = nullptr;
};
