/*
 * Shows the reader's record: a header with counters, the books being read and the groups of books
 * already read. viewDidLoad builds the table, header and own bar before asking for the record,
 * because showRecord writes straight into their labels and tiles. The whole group list stays in
 * m_readArr, while m_showing holds the part that the table displays and loadMoreData extends.
 * Scrolling drives the bar and the strip behind the table, and sharing uses the counters and
 * picture kept from the record.
 */
#include "growth/record/ExperienceController.h"

#include "foundation/widgets/lists/Refresh.h"
#include "growth/GrowthRules.h"
#include "growth/OwnBar.h"
#include "growth/record/YueLiReadCell.h"
#include "growth/record/YueLiReadingCell.h"
#include "growth/record/YueLiView.h"
#include "platform/system/Addresses.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

// Holds two rows of tiles below the top picture: 265 + 2 * 117 = 499.
constexpr double headerHeight = 500;
constexpr double tilesTop = 265;
constexpr double tileHeight = 117;
// Ten groups show as 3 at first, 9 after one pull and 10 after the next.
constexpr int firstGroups = 3;
constexpr int groupsPerPull = 6;

} // namespace

ExperienceController::ExperienceController(const route::Experience &)
{
    setTitle("我的阅历");
    // The page has its own bar in m_bar, so the navigation's would be a second one.
    setNavigationBarHidden(true);
}

// Defined here, where OwnBar is a complete type, since the unique_ptr member must be able to
// delete it; the header has just a forward declaration.
ExperienceController::~ExperienceController() = default;

QSizeF ExperienceController::coverSize(double screenWidth)
{
    // Four covers share the width left by 90 of margins and gaps: 375 gives 71.25 wide and about
    // 94 high.
    const double width = (screenWidth - 90) / 4;
    return {width, width / 0.7567567567567568};
}

void ExperienceController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // Added before the table, and so behind it; the table's clear background lets it show when the
    // list is pulled down.
    m_transition = add<ui::View>({0, 0, ui::screenWidth, 0}, ui::rgb(0x0F466A));
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::clear);
    m_table->setPinsHeaders(false);
    buildHeader();
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return m_showing.isEmpty() ? 1 : 2; },
         .rows = [this](int section) { return int(section == 0 ? m_nowReading.size() : m_showing.size()); },
         .height = [](ui::IndexPath at) { return coverSize().height() + (at.section == 0 ? 30 : 84); },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             // A row here is one book, opened by `select` below. A row of the other section is a
             // group of several, so its cell reports which book was tapped.
             if (at.section == 0)
                 return m_table->dequeue<YueLiReadCell>()->setBookDic(m_nowReading.value(at.row),
                                                                      coverSize());
             auto *cell = m_table->dequeue<YueLiReadingCell>();
             cell->TapBookBlock = {this, &ExperienceController::openBook};
             // The last argument marks the last group now shown. A pull moves that mark, so the
             // row that had it must be drawn again too.
             return cell->setBooks(m_showing.value(at.row)["book"].list(), coverSize(),
                                   at.row == m_showing.size() - 1);
         },
         .headerHeight = [](int section) { return section == 0 ? 27.0 : 48.0; },
         .header = [this](int section) { return sectionHeader(section); },
         .select =
             [this](ui::IndexPath at) {
                 if (at.section == 0)
                     openBook(m_nowReading.value(at.row));
             }});
    m_table->didScroll.add({this, &ExperienceController::scrolled});
    // scrolled() uses the bar without a check, so it has to exist before the table scrolls.
    m_bar = std::make_unique<OwnBar>(*this, "我的阅历", Callback<>{this, &ExperienceController::pop},
                                     Callback<>{this, &ExperienceController::rightItemAction});
    fetchExperienceData();
}

void ExperienceController::buildHeader()
{
    const double S = ui::screenWidth;
    auto header = std::make_unique<ui::View>(theme::white);
    header->setFrame({0, 0, S, headerHeight});
    header->add<ui::ImageView>({0, 0, S, 265}, "mine_yueliTopImage")
        ->setContentMode(ui::ImageView::ContentMode::Fill);
    auto *avatar = header->add<ui::ImageView>({(S - 84) / 2, 65, 84, 84});
    avatar->setBackgroundColor(ui::rgb(0xEEEEEE));
    avatar->setCornerRadius(42, true);
    avatar->setBorder(2, theme::white);
    avatar->setImageUrl(SaveInfo::getLoginInfo()["avatar"].text());
    m_progress = header->add<ui::Label>({15, avatar->bottom(), S - 30, 42}, QString(), ui::font(12),
                                        ui::rgb(0xFFFFFF, 0.5), Qt::AlignCenter);
    const double tileWidth = (S - 36 - 36) / 2;
    for (int index = 0; index < 4; ++index) {
        // Even indexes go left and odd ones right, two to a row. On 375 a tile is 151.5 wide and
        // the columns start at 18 and 205.5. showRecord relies on this order for its four
        // counters.
        const double left = index % 2 ? S - 18 - tileWidth : 18;
        const int row = index / 2;
        m_tiles[index] = header->add<YueLiView>({left, tilesTop + row * tileHeight, tileWidth, tileHeight});
    }
    const double centre = S / 2;
    auto *upper = header->add<ui::View>({centre, tilesTop + 35, 0.5, 51}, theme::line);
    header->add<ui::View>({centre, upper->bottom() + 65, 0.5, 50}, theme::line);
    // The two horizontal lines match the tile columns and leave the middle open.
    header->add<ui::View>({18, upper->bottom() + 32, centre - 36, 0.5}, theme::line);
    header->add<ui::View>({centre + 18, upper->bottom() + 32, centre - 36, 0.5}, theme::line);
    // The table takes over the header; m_progress and m_tiles keep plain pointers into it and must
    // not outlive it.
    m_table->setTableHeaderView(std::move(header));
}

ui::View *ExperienceController::sectionHeader(int section)
{
    // m_headers has two slots. Each header is built on first use and kept, as its text and colour
    // depend on the section alone.
    if (section > 1)
        return nullptr;
    if (!m_headers[section]) {
        const double S = ui::screenWidth;
        auto *header = m_table->content()->add<ui::View>({0, 0, S, section == 0 ? 27.0 : 48.0}, theme::white);
        auto *ring = header->add<ui::View>({15, 6, 15, 15}, theme::white);
        ring->setCornerRadius(7.5);
        ring->setBorder(2, section == 0 ? ui::rgb(0xFF3657) : theme::green);
        header->add<ui::Label>({ring->right() + 14, 0, S - 15 - ring->right() - 14, 27},
                               section == 0 ? "在读" : "读过", ui::font(15), ui::rgb(0x333333));
        // Runs down from the ring at about its centre, filling the taller header from 27 to its
        // foot at 48.
        header->add<ui::View>({22, ring->bottom() + 6, 0.5, 21}, theme::line);
        m_headers[section] = header;
    }
    return m_headers[section];
}

void ExperienceController::fetchExperienceData()
{
    NetWorkTools::postRequestCode("user/read", {}, {this, &ExperienceController::showRecord});
}

void ExperienceController::showRecord(const Value &reply)
{
    if (isSuccess(reply)) {
        m_nowReading = reply["nowReading"].list();
        m_achieve = reply["achieve"];
        m_progress->setText(QString("参加Tavro共读%1天").arg(m_achieve["sum_date"].text()));
        m_tiles[0]->fillQuantity(m_achieve["book_sum"].text() + "/本", "读过");
        m_tiles[1]->fillQuantity(m_achieve["qd_sum"].text() + "/次", "签到");
        m_tiles[2]->fillQuantity(reply["TotalDigg"].text() + "/个", "获赞");
        m_tiles[3]->fillQuantity(m_achieve["note_sum"].text() + "/条", "随笔");
        // A counter that the reply leaves out is not overwritten with nothing on the home and me tabs.
        if (m_achieve.has("book_sum"))
            SaveInfo::synchronizeBooksWithString(m_achieve["book_sum"].text());
        if (m_achieve.has("qd_sum"))
            SaveInfo::synchronizeCheckInWithString(m_achieve["qd_sum"].text());
        m_avatar = reply["avatar"].text();
        m_readArr = reply["BookData"].list();
        // Up to three groups are shown at once with no footer; from four on, the rest waits for a
        // pull.
        if (m_readArr.size() < firstGroups + 1) {
            m_showing = m_readArr;
        } else {
            m_showing = m_readArr.mid(0, firstGroups);
            addLoadMoreFooter(m_table, {this, &ExperienceController::loadMoreData});
        }
    }
    // Runs for a refused reply too, which leaves the lists as they were.
    m_table->reloadData();
}

void ExperienceController::loadMoreData()
{
    // Continues after the groups already shown; mid() stops at the end of the list, so the last
    // pull may add fewer than six.
    m_showing += m_readArr.mid(m_showing.size(), groupsPerPull);
    if (m_showing.size() >= m_readArr.size())
        removeFooterRefreshView(m_table);
    else
        footerEndRefresh(m_table);
    m_table->reloadData();
}

void ExperienceController::scrolled()
{
    const double y = m_table->contentOffset().y();
    m_bar->follow(y);
    // Pulled down, the offset is negative and the strip fills the opened gap: -60 gives a height
    // of 60. Otherwise it has no height.
    m_transition->setHeight(y > 0 ? 0 : -y);
}

void ExperienceController::openBook(const Value &book)
{
    const QString id = book["id"].text();
    // A record without an id opens nothing.
    if (!id.isEmpty())
        push(route::BookCollection{.id = id});
}

void ExperienceController::rightItemAction()
{
    // The sheet goes over the navigation controller when the page is in one, otherwise over the
    // page. The cast gives both branches the common type that the conditional needs.
    WeChatShareView::showInView(navigationController() ? static_cast<ui::View *>(navigationController())
                                                       : this,
                                {this, &ExperienceController::share});
}

void ExperienceController::share(int platform)
{
    const Value login = SaveInfo::getLoginInfo();
    // Both counters come from the last accepted record, not from a new request.
    const QString text = QString("参与Tavro共读【%1】天，读过【%2】本书。")
                             .arg(m_achieve["sum_date"].text(), m_achieve["book_sum"].text());
    // Passing both values to one arg() call fills the markers in a single pass, so a percent sign
    // inside a value is not taken for a marker.
    PageShare page{.url = QString("%1/share/yueli?user_id=%2")
                              .arg(SaveInfo::getHost(), addresses::urlPart(SaveInfo::getLoginID())),
                   .title = QString("%1的「Tavro共读」阅历").arg(login["name"].text()),
                   .content = growth::readingShareText(platform, text),
                   .imageUrl = m_avatar,
                   .placeholderImage = ui::image("logo").toImage(),
                   .type = SharedItem::Other};
    UMManage::shareToSocialPlatform(SocialPlatform(platform), page);
}
