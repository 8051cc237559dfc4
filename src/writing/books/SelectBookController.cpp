/*
 * Shows groups of books in a table, one section with a single row for each group, under a reading
 * tab and a history tab. The replies are kept per tab in m_readings and m_historys, while
 * m_showBooks holds the groups on show. The table's callbacks read m_showBooks, so reloadData()
 * has to follow a change to it. Long histories are shown in steps by filterShowings() and
 * loadMoreData(). A tapped book goes through chooseBook(), which tells the opener and closes the
 * sheet.
 */
#include "writing/books/SelectBookController.h"

#include "foundation/dates/DateTexts.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double stripHeight = 64;
constexpr double headerHeight = 153;
constexpr int readingTag = 900;
constexpr int historyTag = 901;

class SelectBookItemCell : public ui::View
{
public:
    explicit SelectBookItemCell(BookCoverSize size) { m_books = add<SelectBookCellView>({}, size); }

    // Stores and rebuilds in one call, because the grid does not change on setDataSource() alone.
    // It returns the cell so that the table's cell callback can fill it and hand it over in one
    // expression.
    SelectBookItemCell *setBooks(const List &books)
    {
        m_books->setDataSource(books);
        m_books->reloadAllData();
        return this;
    }

    SelectBookCellView *books() const { return m_books; }

protected:
    void layoutSubviews() override { m_books->setFrame(bounds()); }

private:
    SelectBookCellView *m_books;
};

class MonthHeader : public ui::View
{
public:
    MonthHeader() : ui::View(theme::background)
    {
        m_label = add<ui::Label>({14, 5, 300, 23}, QString(), ui::font(13), theme::lightText);
    }

    MonthHeader *show(const QString &text)
    {
        m_label->setText(text);
        return this;
    }

private:
    ui::Label *m_label;
};

} // namespace

SelectBookController::SelectBookController(const route::SelectBook &route)
    : m_bookInfoBlock(route.onPick), m_screenShotImage(route.screenShot), m_isPresented(route.isPresented)
{
    setNavigationBarHidden(true);
}

// It carries the keys that the covers and chooseBook() read, so they need no special case for it.
Value SelectBookController::otherBook()
{
    return Dict{
        {"id", "0"}, {"book_cover", ""}, {"book_title", "其它"}, {"book_id", "0"}, {"start_time", ""}};
}

// This must agree with the grid of SelectBookCellView: 52 is the top gap of 10 and the 42 below a
// cover, and a second row adds one more cover and 42. For covers 92 high, four books give 144 and
// five give 278.
double SelectBookController::rowHeight(int books, double coverHeight)
{
    return books < 5 ? coverHeight + 52 : 2 * coverHeight + 94;
}

void SelectBookController::viewDidLoad()
{
    // The size comes before createUI(), whose table callbacks use it for the row heights and for
    // new cells.
    m_size = BookCoverSize::forScreen(width());
    setBackgroundColor(theme::background);
    createUI();
    fetchBooksData(m_selectType);
}

void SelectBookController::createUI()
{
    // Behind everything, the opening screen under a dark layer, only as high as the layer.
    m_strip = add<ui::View>({0, 0, width(), stripHeight});
    m_strip->setCornerRadius(0, true);
    m_topImageView = m_strip->add<ui::ImageView>({0, 0, width(), height() - stripHeight});
    m_topImageView->setContentMode(ui::ImageView::ContentMode::Fill);
    // The dark layer is added after the picture, so that it lies over it.
    m_strip->add<ui::View>({0, 0, width(), height()}, theme::backdrop);

    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::clear);
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return int(m_showBooks.size()); },
         .rows = [](int) { return 1; },
         .height =
             [this](ui::IndexPath at) {
                 return rowHeight(int(m_showBooks.value(at.section)["bookdate"].list().size()),
                                  m_size.height);
             },
         .cell =
             [this](ui::IndexPath at) {
                 auto *cell = m_table->dequeue<SelectBookItemCell>(m_size);
                 // Set at each dequeue, so that a new cell and a reused one both report to this
                 // controller.
                 cell->books()->didSelectedBookBlock = {this, &SelectBookController::chooseBook};
                 return cell->setBooks(m_showBooks.value(at.section)["bookdate"].list());
             },
         .headerHeight = [this](int) { return m_isLeft ? 10.0 : 33.0; },
         .header =
             [this](int section) {
                 const QString month = m_showBooks.value(section)["date"].text();
                 return m_table->dequeue<MonthHeader>()->show(m_isLeft ? QString()
                                                                       : convertTimeToYYMM(month) + "图书");
             }});
    m_table->setPinsHeaders(false);
    m_table->didScroll.add({this, &SelectBookController::scrollViewDidScroll});

    // The header leaves the top 64 points free where the strip lies, then has a title band of 49
    // and a toolbar of 40, which together make headerHeight, 153.
    auto header = std::make_unique<ui::View>();
    header->setFrame({0, 0, width(), headerHeight});
    ui::View *band = header->add<ui::View>({0, stripHeight, width(), 49}, theme::white);
    band->add<ui::Label>({0, 0, width(), 49}, "请选择图书", ui::font(15), theme::darkText, Qt::AlignCenter);
    ui::View *toolbar = header->add<ui::View>({0, stripHeight + 49, width(), 40}, theme::white);
    toolbar->insertBottomLine(0, theme::line);
    // Tabs are 85 wide, so index 1 starts at 85. The tag tells barItemAction() which of the two
    // was tapped.
    const auto makeTab = [&](const QString &title, int index, int tag) {
        auto *tab =
            toolbar->add<ui::Button>({index * 85.0, 0, 85, 40}, title, ui::font(14), theme::lightText);
        tab->setTitleColor(theme::green, ui::Button::Selected);
        tab->onTap({this, [this, tag] { barItemAction(tag); }});
        return tab;
    };
    m_readingTab = makeTab("在读图书", 0, readingTag);
    m_historyTab = makeTab("历史图书", 1, historyTag);
    m_readingTab->setSelected(true);
    m_readingTab->setFont(ui::boldFont(14));
    // The line is 25 wide and stands under the middle of the tab: 42.5 - 12.5 = 30 from the left.
    m_selectLine = toolbar->add<ui::View>({m_readingTab->centerX() - 12.5, 38, 25, 2}, theme::green);
    m_table->setTableHeaderView(std::move(header));

    auto *close = add<ui::Button>({14, 10, 32, 32}, "selectBook_qian");
    close->setObjectName("selectBook_qian");
    close->onTap({this, &SelectBookController::closeHandle});
}

// Each reply fills the list that it asked for, and shows only while its own tab is selected.
void SelectBookController::fetchBooksData(const QString &type)
{
    // The handlers keep a copy of the type, because the reader may have changed tabs before the
    // answer comes and requests for both lists can be under way at once.
    NetWorkTools::postRequest("plan/pblist", {{"type", type}},
                              {this,
                               [this, type](const Value &reply) {
                                   hiddenNullText();
                                   if (type == "history")
                                       showHistorys(reply["data"].list());
                                   else
                                       showReadings(reply["data"].list());
                                   showStrip();
                                   m_table->reloadData();
                               }},
                              // The tab asks again when it is chosen again.
                              {this, [this, type](const RequestFailure &) {
                                   // The message needs both conditions: a late failure of the
                                   // other tab must not speak for this one, nor may a failure
                                   // cover books that are already on show.
                                   if (m_selectType == type && m_showBooks.isEmpty())
                                       showNullViewWithText("图书没有加载出来，请稍后再试");
                               }});
}

// Puts the pseudo book first. With no usable first group it gets a group of its own in front;
// otherwise it goes to the front of the first group, so a group of three books becomes one of four
// and still fits one row. The result is kept even when the history tab is selected, so that coming
// back needs no new request.
void SelectBookController::showReadings(const List &data)
{
    List groups = data;
    if (groups.isEmpty() || !groups.first().isDict()) {
        groups.prepend(Dict{{"bookdate", List{otherBook()}}});
    } else {
        Dict first = groups.first().dict();
        List books = first.value("bookdate").list();
        books.prepend(otherBook());
        first.insert("bookdate", books);
        groups.first() = first;
    }
    m_readings = groups;
    if (m_isLeft)
        m_showBooks = groups;
}

// An empty list is stored as well: m_historys having a value means that the service has answered,
// and barItemAction() then does not ask again.
void SelectBookController::showHistorys(const List &data)
{
    m_historys = data;
    if (m_isLeft)
        return;
    if (data.isEmpty()) {
        m_showBooks.clear();
        removeFooterRefreshView(m_table);
        return;
    }
    filterShowings();
}

// Needs m_historys to hold a value, which both callers make sure of, since value() throws on an
// empty optional. Up to three groups show at once without a footer; with more, the first three
// show and the footer brings the rest.
void SelectBookController::filterShowings()
{
    const List &groups = m_historys.value();
    if (groups.size() <= firstGroups) {
        removeFooterRefreshView(m_table);
        m_showBooks = groups;
        return;
    }
    addLoadMoreFooter(m_table, {this, &SelectBookController::loadMoreData});
    m_showBooks = groups.mid(0, firstGroups);
}

// The footer stays while groups remain, however many pulls that takes.
void SelectBookController::loadMoreData()
{
    // History groups must not be added to the reading list, so a pull does nothing while that tab
    // is selected.
    if (m_isLeft || !m_historys)
        return;
    const List &groups = *m_historys;
    // The number of groups on show is also the position of the next one, so none is repeated or
    // left out. With 10 groups the table shows 3, then 9, then 10; the last pull takes the one
    // that remains.
    m_showBooks += groups.mid(m_showBooks.size(), groupsPerPull);
    if (m_showBooks.size() >= groups.size())
        removeFooterRefreshView(m_table);
    else
        footerEndRefresh(m_table);
    m_table->reloadData();
}

// The previous tab is taken to be the other one, so tapping the selected tab again also ends in
// the right state.
void SelectBookController::barItemAction(int tag)
{
    const bool left = tag == readingTag;
    ui::Button *tapped = tab(left);
    ui::Button *previous = tab(!left);
    previous->setSelected(false);
    previous->setFont(ui::font(14));
    tapped->setSelected(true);
    tapped->setFont(ui::boldFont(14));
    m_selectLine->setCenterX(tapped->centerX());
    // The footer belongs to a long history. It goes on each change of tab, and filterShowings()
    // adds it again where groups remain.
    removeFooterRefreshView(m_table);

    // Both fields are set before a request starts, because the reply handlers compare them to
    // decide whether their result belongs on the screen.
    m_isLeft = left;
    m_selectType = left ? "reading" : "history";
    if (left && m_readings) {
        m_showBooks = *m_readings;
        m_table->reloadData();
    } else if (!left && m_historys) {
        if (m_historys->isEmpty())
            m_showBooks.clear();
        else
            filterShowings();
        m_table->reloadData();
    } else {
        // What has not come yet is asked for again; meanwhile the other tab's books do not show here.
        hiddenNullText();
        m_showBooks.clear();
        m_table->reloadData();
        fetchBooksData(m_selectType);
    }
}

// The opener is told before the sheet closes. An empty "id" is passed on as "0", and without a
// callback the tap just closes the sheet.
void SelectBookController::chooseBook(const Value &book)
{
    const QString packList = book["id"].text();
    if (m_bookInfoBlock)
        m_bookInfoBlock(book["book_id"].text(), book["book_title"].text(),
                        packList.isEmpty() ? "0" : packList);
    closeHandle();
}

void SelectBookController::closeHandle()
{
    if (m_isPresented) {
        dismiss();
        return;
    }
    // A sheet that was not presented is a child of its opener, so it slides its table down 500
    // points and leaves its parent when the slide has ended; removing it sooner would cut the
    // movement off.
    ui::animate(0.25, [this] { m_table->setTop(m_table->top() + 500); },
                {this, [this] { removeFromParent(); }});
}

// Runs with a successful reply. A null picture leaves the strip with its dark layer alone.
void SelectBookController::showStrip()
{
    if (!m_screenShotImage.isNull())
        m_topImageView->setImage(m_screenShotImage);
}

// The strip is exactly where the dark layer is: it grows as the sheet is pulled down, and the picture
// leaves with the sheet once the header has gone by.
void SelectBookController::scrollViewDidScroll()
{
    // Pulled down by 30, y is -30 and the strip becomes 64 + 30 = 94 high. Scrolled up to 100, the
    // strip is 64 high and the picture's top is at -100. From 0 to 64 the picture is left where it
    // is.
    const double y = m_table->contentOffset().y();
    double maskHeight = stripHeight;
    if (y < 0) {
        m_topImageView->setTop(0);
        maskHeight = stripHeight - y;
    } else if (y > stripHeight) {
        m_topImageView->setTop(-y);
    }
    m_strip->setHeight(maskHeight);
}
