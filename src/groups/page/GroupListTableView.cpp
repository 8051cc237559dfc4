/*
 * Shows one table of three sections: the class grid, the group grid and five slots of recommended
 * cards. The constructor makes the cells, slots and headers once, and the table's source hands
 * them out while reading counts and heights from the current records. setClasss and setGroups
 * store records and lay the grids out again; setDatas passes each batch through
 * RecommendedBatches, whose step decides whether nothing happens, the cards are drawn or the
 * tracks slide. Taps and swipes leave through the callbacks, and new batches come back in through
 * setDatas.
 */
#include "groups/page/GroupListTableView.h"

#include "groups/finding/SelectGroupCell.h"
#include "groups/page/GroupGridView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double gridTop = 10;

} // namespace

// For batches A, B and C: A returns Kept; B returns Drawn, with A shown and B waiting; C returns
// Changed, with B shown and C waiting. Only whether a batch has come is tested, not its size, so
// an empty batch takes its turn too.
RecommendedBatches::Step RecommendedBatches::take(const QList<GroupModel> &batch)
{
    if (!shown) {
        shown = batch;
        return Step::Kept;
    }
    if (!reserve) {
        reserve = batch;
        return Step::Drawn;
    }
    // The waiting batch has to move up before the new one takes its place, or it would be lost
    // unseen.
    shown = reserve;
    reserve = batch;
    return Step::Changed;
}

GroupListTableView::GroupListTableView()
{
    setBackgroundColor(theme::background);
    // A grouped table: its section heads scroll with their sections.
    setPinsHeaders(false);
    m_classCell = content()->add<ui::View>({}, theme::background);
    m_groupCell = content()->add<ui::View>({}, theme::background);
    m_classGrid = m_classCell->add<GroupGridView>({}, GroupGridView::Mode::Classes);
    m_groupGrid = m_groupCell->add<GroupGridView>({}, GroupGridView::Mode::Groups);
    m_classGrid->onSelectGroup = {this, [this](const QString &id) { onSelectClass(id); }};
    m_groupGrid->onSelectGroup = {this, [this](const QString &id) { onSelectGroup(id); }};
    m_groupGrid->onJoin = {this, [this] { onJoin(); }};
    m_groupGrid->onCreate = {this, [this] { onCreate(); }};
    m_headers = {makeHeader("我的班级"), makeHeader("我的群组"), makeRecommendedHeader()};
    for (int i = 0; i < slotCount; ++i) {
        auto *slot = content()->add<ui::View>({}, theme::white);
        slot->setCornerRadius(0, true);
        slot->setObjectName(QString("rec_slot_%1").arg(i));
        m_slots << slot;
        m_tracks << slot->add<ui::View>({}, theme::white);
        slot->onPan(ui::Axis::Horizontal,
                    {this, [this](const ui::Pan &pan) {
                         // A drag counts once, at its end, and only when it went more than 30 to
                         // the left: -31 asks for a change, -30 does not.
                         if (pan.phase == ui::Pan::Phase::Ended && pan.translation.x() < -30)
                             onUpdateGroup();
                     }});
    }
    setSource({.owner = this,
               .sections = [] { return 3; },
               .rows =
                   [this](int section) {
                       // Without classes the first section has no row. The groups' row stays even
                       // with no groups, because its grid also holds the buttons for joining and
                       // creating.
                       return section == 0 ? (m_classes.isEmpty() ? 0 : 1) : section == 1 ? 1 : slotCount;
                   },
               .height =
                   [this](ui::IndexPath at) {
                       if (at.section == 2)
                           return cardHeight;
                       const bool classes = at.section == 0;
                       // This has to agree with the frame set in layoutGrids. Three groups give
                       // two rows of names and one of buttons, 147, and gridTop makes the row 157;
                       // no groups give 49 + 10 = 59.
                       return GroupGridView::heightFor(classes ? GroupGridView::Mode::Classes
                                                               : GroupGridView::Mode::Groups,
                                                       int((classes ? m_classes : m_groups).size())) +
                              gridTop;
                   },
               .cell = [this](ui::IndexPath at) -> ui::View * {
                   return at.section == 0 ? m_classCell : at.section == 1 ? m_groupCell : m_slots[at.row];
               },
               .headerHeight =
                   [this](int section) {
                       if (section == 2)
                           return 60.0;
                       return (section == 0 ? m_classes : m_groups).isEmpty() ? 0.01 : 30.0;
                   },
               .header = [this](int section) { return m_headers[section]; },
               .footerHeight = [](int) { return 0.01; }});
}

ui::View *GroupListTableView::makeHeader(const QString &title)
{
    // 375 is only a starting width: layoutSubviews sets each header to the width of the table.
    auto *header = content()->add<ui::View>({0, 0, 375, 30}, theme::background);
    header->add<ui::Label>({14, 15, 80, 15}, title, ui::font(13), theme::greyText);
    return header;
}

ui::View *GroupListTableView::makeRecommendedHeader()
{
    auto *header = content()->add<ui::View>({0, 0, 375, 60}, theme::background);
    auto *band = header->add<ui::View>({0, 15, 375, 45}, theme::white);
    band->add<ui::Label>({0, 0, 200, 45}, "    推荐群组", ui::font(13), theme::greyText,
                         Qt::AlignLeft | Qt::AlignVCenter);
    auto *change = band->add<ui::Button>({375 - 80, 0, 80, 45}, "换一换", ui::font(13), theme::greyText);
    change->setImage("discover_update_qian");
    change->setImagePlacement(Qt::LeftEdge, 5);
    change->setObjectName("rec_change");
    change->onTap({this, [this](QPointF) { onUpdateGroup(); }});
    band->add<ui::View>({14, 44.5, 375 - 14, 0.5}, theme::line);
    return header;
}

void GroupListTableView::layoutSubviews()
{
    ui::TableView::layoutSubviews();
    const double w = width();
    for (ui::View *header : m_headers)
        header->setWidth(w);
    // Each track keeps its own left, so a layout during a slide does not set it back to the first
    // page.
    for (int i = 0; i < slotCount; ++i)
        m_tracks[i]->setFrame({m_tracks[i]->left(), 0, 2 * w, cardHeight});
    layoutGrids();
}

void GroupListTableView::layoutGrids()
{
    const double w = width();
    const auto place = [&](GroupGridView *grid, const List &records) {
        const double height = GroupGridView::heightFor(grid == m_classGrid ? GroupGridView::Mode::Classes
                                                                           : GroupGridView::Mode::Groups,
                                                       int(records.size()));
        // Layout may run often, so a grid is rebuilt only when its frame or records differ or it
        // has never been built. A change of m_createsGroups alone does not count here, so
        // setCreatesGroups belongs before the records are set.
        if (grid->frame() != ui::Rect{14, gridTop, w - 28, height} || grid->datas() != records ||
            grid->subviews().isEmpty()) {
            // The frame goes first, because setDatas builds the labels and lines from the grid's
            // width and height.
            grid->setFrame({14, gridTop, w - 28, height});
            grid->setDatas(records, m_createsGroups);
        }
    };
    place(m_classGrid, m_classes);
    place(m_groupGrid, m_groups);
}

void GroupListTableView::setClasss(const List &classes)
{
    m_classes = classes;
    layoutGrids();
}

void GroupListTableView::setGroups(const List &groups)
{
    m_groups = groups;
    layoutGrids();
}

void GroupListTableView::setDatas(const QList<GroupModel> &batch)
{
    switch (m_batches.take(batch)) {
    case RecommendedBatches::Step::Kept:
        break;
    case RecommendedBatches::Step::Drawn:
        displayScrollView();
        break;
    case RecommendedBatches::Step::Changed:
        swipeAction();
        break;
    }
}

SelectGroupCell *GroupListTableView::shownCard(int slot) const
{
    if (slot < 0 || slot >= slotCount)
        return nullptr;
    // Cards lie at 0 or at one table width within their track, so a left below 1 picks out the
    // first page. A slot has none before the second batch has come, or when the batch on show is
    // too short to reach it.
    for (ui::View *child : m_tracks[slot]->subviews())
        if (auto *card = dynamic_cast<SelectGroupCell *>(child); card && card->left() < 1)
            return card;
    return nullptr;
}

// Each slot shows its card of the batch on show, and holds the reserve's card on its second page.
void GroupListTableView::displayScrollView()
{
    // Until the table has a width, the cards are measured for 375.
    const double w = width() > 0 ? width() : 375;
    for (int i = 0; i < slotCount; ++i) {
        ui::View *track = m_tracks[i];
        track->removeAllSubviews();
        // After a slide the tracks stand at -w. The batch that slid in is already the shown one,
        // so going back to 0 with new cards leaves the same groups in view.
        track->setFrame({0, 0, 2 * w, cardHeight});
        const auto card = [&](const std::optional<QList<GroupModel>> &batch, double x) {
            // A batch may hold fewer than five groups: with three, slots 3 and 4 get no card on
            // that page.
            if (!batch || i >= batch->size())
                return;
            auto *made = track->add<SelectGroupCell>({x, 0, w, cardHeight});
            made->setModel((*batch)[i]);
            // The tap keeps its own copy of the group, so it reports the card that was drawn even
            // after the batches have moved on.
            const GroupModel group = (*batch)[i];
            made->onTap({this, [this, group](QPointF) { onSelectCard(group); }});
        };
        card(m_batches.shown, 0);
        card(m_batches.reserve, w);
    }
}

// The waiting cards slide in one after another; then the new reserve takes the second pages.
void GroupListTableView::swipeAction()
{
    const double w = width() > 0 ? width() : 375;
    m_changing = true;
    for (int i = 0; i < slotCount; ++i) {
        ui::View *track = m_tracks[i];
        const bool last = i == slotCount - 1;
        // Each track starts 0.1 after the one before it. The fifth starts at 0.4 and ends at 0.75,
        // when the fourth has been done since 0.65, so only the last one's end may redraw: an
        // earlier redraw would remove cards that are still moving.
        ui::animate(
            ui::Timing(0.35, ui::Timing::Curve::EaseOut).delayed(i * 0.1), [track, w] { track->setLeft(-w); },
            last ? Callback<>{this,
                              [this] {
                                  m_changing = false;
                                  displayScrollView();
                              }}
                 : Callback<>{});
    }
}
