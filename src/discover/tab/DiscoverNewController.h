// The discover tab: one page for each type that the configuration names, each shown from the cache
// first and then fresh, with its banners, icons, recommended plan and the server's channel blocks.
#pragma once

#include "discover/intro/ReadView.h"
#include "foundation/records/ChannelModel.h"
#include "navigation/BaseController.h"

class DiscoverNewHeaderView;

namespace ui {
class PagedTabs;
class TabButtons;
class TableView;
} // namespace ui

class DiscoverNewController : public BaseController
{
public:
    DiscoverNewController();
    ~DiscoverNewController() override;

    // One page type: what the server calls it, its caption, and what it shows.
    struct Page {
        QString type;
        QString title;
        Value info; // The configuration's entry.
        ui::TableView *table = nullptr;
        DiscoverNewHeaderView *header = nullptr;
        Value recPlan = Dict{};
        QList<ChannelModel> blocks;
        bool handled = false; // A response, cached or fresh, has filled it.
    };

    // The event of selecting a page of that type, if any.
    static QString pageEvent(const QString &type);

    int pageCount() const { return int(m_pages.size()); }
    const Page &page(int index) const { return m_pages[index]; }
    int selectIndex() const { return m_selectIndex; }
    ui::TabButtons *toolbar() const { return m_toolbar; }
    ui::PagedTabs *pagedTabs() const { return m_pagedTabs; }
    ReadView *readView() const { return m_readView; }

    // The page's response, from the cache or the server.
    void handleData(const Value &data, const QString &type);
    void loadData();
    void joinTavroRead();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void initNavigationBar();
    bool readTypes();
    void buildPages();
    void delayloadFindData();
    void loadCacheData();
    void barItemAction(int index);
    void searchAction();
    void scanAction();
    void iconTapped(const Value &icon);
    void showReadView();
    void closeReadView();
    void readPlanIntroHandler();

    std::vector<Page> m_pages;
    int m_selectIndex = 0;
    ui::TabButtons *m_toolbar = nullptr;
    ui::PagedTabs *m_pagedTabs = nullptr;
    QPointer<ReadView> m_readView;
};
