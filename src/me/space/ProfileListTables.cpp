/*
 * Fills two sectioned tables, one of plans and one of book lists, and opens the tapped row on its
 * own screen. Each table's source reads m_sections whenever it is asked, so a change to the
 * sections has to be followed by reloadData to show up. Section headers are made on demand, kept
 * in m_headers by section index, and given a fresh count when requested. A book list deleted on
 * its own screen comes back through the onDelete callback, which edits m_sections in place.
 */
#include "me/space/ProfileListTables.h"

#include "booklists/mine/ShuDanCell.h"
#include "navigation/BaseController.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double headerHeight = 34;

// The header of a section, made once and kept by the table, with its text of now.
ui::View *sectionHeader(ui::TableView *table, QList<ui::Label *> &labels, int section, const QString &text,
                        const QColor &background)
{
    // Fills the list up to the wanted index, so that an index in labels equals a section number.
    // If section 1 is asked for first, the headers of sections 0 and 1 are both made.
    while (labels.size() <= section) {
        auto *header = table->content()->add<ui::View>({0, 0, table->width(), headerHeight}, background);
        labels.append(header->add<ui::Label>({10, 10, table->width() - 10, headerHeight - 10}, QString(),
                                             ui::font(13), ui::rgb(0x888888)));
    }
    labels[section]->setText(text);
    // Just the label is kept in the list; its parent is the header view that the table needs.
    return labels[section]->superview();
}

} // namespace

namespace profilelists {

// Section 0 holds the joined plans and section 1 the created ones, so planHeader(0, 3) gives
// "我参加的计划（3）". Other sections get an empty string.
QString planHeader(int section, qsizetype count)
{
    if (section == 0)
        return QString("我参加的计划（%1）").arg(count);
    if (section == 1)
        return QString("我创建的计划（%1）").arg(count);
    return {};
}

// The order differs from planHeader: here the created lists come first and the collected ones
// second.
QString shuDanHeader(int section, qsizetype count)
{
    if (section == 0)
        return QString("我创建的书单（%1）").arg(count);
    if (section == 1)
        return QString("我收藏的书单（%1）").arg(count);
    return {};
}

QString planAddress(const Value &plan)
{
    return plan["plan_info_url"].text() + "&os=ios";
}

} // namespace profilelists

// A plan row

PlanTableViewCell::PlanTableViewCell() : ui::View(theme::white)
{
    // The cover has a fixed frame and the text is placed from its edges; the views made with an
    // empty rectangle get their frames in layoutSubviews.
    m_cover = add<ui::ImageView>(ui::Rect{10, 10, 51, 51});
    m_cover->setBackgroundColor(ui::rgb(0xFAFAFA));
    m_cover->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_name = add<ui::Label>(ui::Rect(), QString(), ui::font(17), theme::darkText);
    m_desc = add<ui::Label>(ui::Rect(), QString(), ui::font(13), theme::lightText);
    m_arrow = add<ui::ImageView>(ui::Rect(), "shudanDetailRight");
    m_line = add<ui::View>(ui::Rect(), theme::line);
}

// Replaces the picture and both texts, so a reused cell keeps nothing of its former plan. It
// returns the cell itself, which lets the table's source fill and return it in one expression.
PlanTableViewCell *PlanTableViewCell::setInfo(const Value &info)
{
    m_info = info;
    m_cover->setImageUrl(info["user_data"]["avatar"].text(), "common_morentouxiang");
    m_name->setText(info["plan_name"].text());
    m_desc->setText(info["plan_desc"].text());
    setAccessibleName(info["plan_name"].text());
    return this;
}

void PlanTableViewCell::layoutSubviews()
{
    // m_line is the last view the constructor makes, so once it is set the others exist too. A
    // layout before that would use null pointers.
    if (!m_line)
        return;
    const double W = width();
    const double textLeft = m_cover->right() + 15;
    // The cover ends at 61, so text starts at 76; on a width of 375 it is 249 wide and ends at
    // 325, clear of the arrow at 352. The name spans 10 to 37 and the description 41 to 61, level
    // with the cover's bottom.
    m_name->setFrame({textLeft, m_cover->top(), W - 50 - textLeft, 27});
    m_desc->setFrame({textLeft, m_cover->bottom() - 20, W - 50 - textLeft, 20});
    m_arrow->setFrame({W - 15 - 8, (height() - 17) / 2, 8, 17});
    m_line->setFrame({10, height() - ui::hairline, W - 10, ui::hairline});
}

// The plans

PlanTableView::PlanTableView()
{
    setBackgroundColor(theme::white);
    setSource({.owner = this,
               .sections = [this] { return int(m_sections.size()); },
               .rows = [this](int section) { return int(m_sections.value(section).size()); },
               .height = [](ui::IndexPath) { return 70.0; },
               .cell = [this](ui::IndexPath at) -> ui::View * {
                   return dequeue<PlanTableViewCell>()->setInfo(m_sections[at.section].value(at.row));
               },
               .headerHeight = [](int) { return headerHeight; },
               .header = [this](int section) -> ui::View * {
                   return sectionHeader(this, m_headers, section,
                                        profilelists::planHeader(section, m_sections[section].size()),
                                        theme::background);
               },
               .select = [this](ui::IndexPath at) { open(at); }});
}

void PlanTableView::setPlanArray(const QList<List> &sections)
{
    // The new sections must be stored before the reload, because the source reads them from
    // m_sections.
    m_sections = sections;
    reloadData();
}

void PlanTableView::open(ui::IndexPath at)
{
    // A position that no longer exists gives a default value here instead of an access out of
    // range.
    const Value plan = m_sections.value(at.section).value(at.row);
    openRoute(route::WebPage{.url = profilelists::planAddress(plan), .planID = plan["id"].text()}, this);
}

// The book lists

ShuDanTableView::ShuDanTableView()
{
    setBackgroundColor(theme::white);
    setSource({.owner = this,
               .sections = [this] { return int(m_sections.size()); },
               .rows = [this](int section) { return int(m_sections.value(section).size()); },
               .height = [](ui::IndexPath) { return 75.0; },
               .cell = [this](ui::IndexPath at) -> ui::View * {
                   // The cell is shared with other book lists, so the arrow is switched on here
                   // for this table.
                   auto *cell = dequeue<ShuDanCell>();
                   cell->showArrow();
                   return cell->setModel(m_sections[at.section].value(at.row));
               },
               .headerHeight = [](int) { return headerHeight; },
               .header = [this](int section) -> ui::View * {
                   return sectionHeader(this, m_headers, section,
                                        profilelists::shuDanHeader(section, m_sections[section].size()),
                                        ui::rgb(0xF0F0F0));
               },
               .select = [this](ui::IndexPath at) { open(at); }});
}

void ShuDanTableView::setShuDanArray(const QList<QList<ShuDanModel>> &sections)
{
    m_sections = sections;
    reloadData();
}

// A list that its owner deletes on its page leaves the section it was opened from.
void ShuDanTableView::open(ui::IndexPath at)
{
    const int section = at.section;
    const ShuDanModel list = m_sections.value(section).value(at.row);
    openRoute(route::ShuDanDetail{.id = list.shuDanID,
                                  .onDelete = {this,
                                               [this, section](const QString &id) {
                                                   // The detail screen can outlive the sections it was
                                                   // opened from, as setShuDanArray may replace them
                                                   // meanwhile. The section number is therefore checked
                                                   // again when the callback runs.
                                                   if (section >= m_sections.size())
                                                       return;
                                                   QList<ShuDanModel> &lists = m_sections[section];
                                                   // The list is found by its id, since its row may
                                                   // have changed by now. With the ids a, b, c and a
                                                   // deletion of b, index 1 is removed and the loop
                                                   // stops before it goes on over shifted items.
                                                   for (qsizetype i = 0; i < lists.size(); ++i)
                                                       if (lists[i].shuDanID == id) {
                                                           lists.removeAt(i);
                                                           break;
                                                       }
                                                   // Reloading also renews the header text, so the
                                                   // count drops along with the row.
                                                   reloadData();
                                               }}},
              this);
}
