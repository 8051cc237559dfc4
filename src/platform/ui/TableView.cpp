#include "platform/ui/TableView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"

#include <QEvent>

#include <cmath>

namespace ui {

namespace {

constexpr double deleteWidth = 74;
constexpr double editingIndent = 38;
constexpr QColor deleteColor = rgb(0xFF3B30);
// Marks a cell whose tap or pan the table set, so that it can tell them from the source's own.
constexpr char tableTap[] = "tavroTableTap";
constexpr char tableSwipe[] = "tavroTableSwipe";

double sane(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0;
}

} // namespace

TableView::TableView()
{
    setAlwaysBounceVertical(true);
    didScroll.add({this, [this] {
                       closeSwipe();
                       layoutRows();
                   }});
}

TableView::~TableView()
{
    if (m_headerView)
        m_headerView->removeEventFilter(this);
    if (m_footerView)
        m_footerView->removeEventFilter(this);
}

void TableView::setSource(TableSource source)
{
    m_source = std::move(source);
    reloadData();
}

// Counts and heights

double TableView::askHeight(const std::function<double(int)> &height, int section) const
{
    return height && asks() ? sane(height(section)) : 0;
}

double TableView::askRowHeight(IndexPath at) const
{
    return m_source.height && asks() ? sane(m_source.height(at)) : 0;
}

void TableView::reloadData()
{
    closeSwipe();
    recycleAll();
    m_sections.clear();
    m_heights.clear();
    m_tops.assign(1, 0);
    if (asks() && m_source.rows) {
        const int count = m_source.sections ? std::max(0, m_source.sections()) : 1;
        m_sections.reserve(count);
        double before = 0;
        for (int section = 0; section < count && asks(); ++section) {
            Section each{.firstRow = int(m_heights.size()),
                         .rows = std::max(0, m_source.rows(section)),
                         .header = askHeight(m_source.headerHeight, section),
                         .footer = askHeight(m_source.footerHeight, section),
                         .before = before};
            before += each.header + each.footer;
            for (int row = 0; row < each.rows; ++row) {
                m_heights.push_back(askRowHeight({section, row}));
                m_tops.push_back(m_tops.back() + m_heights.back());
            }
            m_sections.push_back(each);
        }
    }
    relayout();
}

void TableView::appendRows()
{
    if (m_sections.empty() || !asks() || !m_source.rows) {
        reloadData();
        return;
    }
    const int count = m_source.sections ? m_source.sections() : 1;
    if (count != int(m_sections.size())) {
        reloadData();
        return;
    }
    Section &last = m_sections.back();
    const int section = int(m_sections.size()) - 1;
    const int rows = std::max(0, m_source.rows(section));
    if (rows < last.rows) {
        reloadData();
        return;
    }
    for (int row = last.rows; row < rows; ++row) {
        m_heights.push_back(askRowHeight({section, row}));
        m_tops.push_back(m_tops.back() + m_heights.back());
    }
    last.rows = rows;
    relayout();
}

void TableView::reloadRow(IndexPath at)
{
    if (!contains(at))
        return;
    if (at == m_swipedAt)
        closeSwipe();
    setRowHeight(m_sections[at.section].firstRow + at.row, askRowHeight(at));
    recycle({Kind::Cell, at});
    relayout();
}

void TableView::setRowHeight(int row, double height)
{
    if (m_heights[row] == height)
        return;
    m_heights[row] = height;
    for (size_t each = row; each < m_heights.size(); ++each)
        m_tops[each + 1] = m_tops[each] + m_heights[each];
}

// Geometry

double TableView::headerViewHeight() const
{
    return m_headerView ? sane(m_headerView->height()) : 0;
}

double TableView::sectionTop(int section) const
{
    if (section >= int(m_sections.size()))
        return totalHeight() - (m_footerView ? sane(m_footerView->height()) : 0);
    const Section &each = m_sections[section];
    return headerViewHeight() + each.before + m_tops[each.firstRow];
}

double TableView::rowTop(const Section &section, int row) const
{
    return headerViewHeight() + section.before + section.header + m_tops[section.firstRow + row];
}

double TableView::totalHeight() const
{
    double sections = 0;
    if (!m_sections.empty())
        sections = m_sections.back().before + m_sections.back().header + m_sections.back().footer;
    return headerViewHeight() + sections + m_tops.back() + (m_footerView ? sane(m_footerView->height()) : 0);
}

bool TableView::contains(IndexPath at) const
{
    return at.section >= 0 && at.section < int(m_sections.size()) && at.row >= 0 &&
           at.row < m_sections[at.section].rows;
}

// The first section that ends below `y`, or the count if none does.
int TableView::sectionAt(double y) const
{
    int low = 0;
    int high = int(m_sections.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (sectionTop(middle + 1) > y)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The first row of the section that ends below `y`, or its count if none does.
int TableView::rowAt(const Section &section, double y) const
{
    const auto begin = m_tops.begin() + section.firstRow + 1;
    const double base = rowTop(section, 0) - m_tops[section.firstRow];
    const auto found = std::upper_bound(begin, begin + section.rows, y - base);
    return int(found - begin);
}

Rect TableView::rectForRow(IndexPath at) const
{
    if (!contains(at))
        return {};
    const Section &section = m_sections[at.section];
    return {0, rowTop(section, at.row), width(), m_heights[section.firstRow + at.row]};
}

Rect TableView::rectForSection(int section) const
{
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const double top = sectionTop(section);
    return {0, top, width(), sectionTop(section + 1) - top};
}

void TableView::scrollToRow(IndexPath at, Qt::Alignment position, bool animated)
{
    if (!contains(at))
        return;
    const Rect row = rectForRow(at);
    double y = row.top();
    if (position & Qt::AlignVCenter)
        y = row.center().y() - height() / 2;
    else if (position & Qt::AlignBottom)
        y = row.bottom() - height();
    else if (m_pinsHeaders)
        y -= m_sections[at.section].header; // Not under its own pinned header.
    const QMarginsF inset = contentInset();
    const double highest = -inset.top();
    y = std::clamp(y - (position & (Qt::AlignVCenter | Qt::AlignBottom) ? 0 : inset.top()), highest,
                   std::max(highest, maxContentOffset().y()));
    setContentOffset({contentOffset().x(), y}, animated);
}

// Table header and footer

View *TableView::tableHeaderView() const
{
    return m_headerView;
}

View *TableView::tableFooterView() const
{
    return m_footerView;
}

View *TableView::replaceHeaderView(std::unique_ptr<View> view)
{
    return replaceEnd(m_headerView, std::move(view));
}

View *TableView::replaceFooterView(std::unique_ptr<View> view)
{
    return replaceEnd(m_footerView, std::move(view));
}

// Layout

void TableView::setPinsHeaders(bool pins)
{
    m_pinsHeaders = pins;
    layoutRows();
}

void TableView::setSeparator(const QColor &color, double leftInset, double rightInset)
{
    m_separatorColor = color;
    m_separatorInset = leftInset;
    m_separatorRightInset = rightInset;
    for (View *line : std::as_const(m_separators))
        line->setBackgroundColor(color);
    layoutRows();
}

void TableView::layoutSubviews()
{
    RecyclingView::layoutSubviews();
    relayout();
}

void TableView::relayout()
{
    const QSizeF size(width(), totalHeight());
    if (contentSize() != size)
        setContentSize(size);
    layoutRows();
}

void TableView::layoutRows()
{
    // Placing a cell may resize a table header, which comes back here.
    if (m_layingOut)
        return;
    m_layingOut = true;
    const double w = width();
    if (m_headerView && (m_headerView->origin() != QPointF() || m_headerView->width() != w))
        m_headerView->setFrame({0, 0, w, m_headerView->height()});
    if (m_footerView) {
        const Rect place{0, totalHeight() - m_footerView->height(), w, m_footerView->height()};
        if (m_footerView->frame() != place)
            m_footerView->setFrame(place);
    }

    const double top = contentOffset().y();
    const double bottom = top + height();
    const double pinTop = top + contentInset().top();
    std::vector<std::pair<Slot, Rect>> places;
    QList<Rect> rows;
    QList<std::pair<IndexPath, Rect>> editable;
    for (int index = sectionAt(top); index < int(m_sections.size()); ++index) {
        const Section &section = m_sections[index];
        const double start = sectionTop(index);
        if (start >= bottom)
            break;
        const double rowsEnd = rowTop(section, section.rows);
        for (int row = rowAt(section, top); row < section.rows; ++row) {
            const IndexPath at{index, row};
            const double y = rowTop(section, row);
            if (y >= bottom)
                break;
            Rect frame{0, y, w, m_heights[section.firstRow + row]};
            if (frame.height() <= 0)
                continue;
            rows.append(frame);
            if (m_editing && m_source.remove && m_source.canRemove && asks() && m_source.canRemove(at)) {
                editable.append({at, frame});
                frame = {editingIndent, y, w - editingIndent, frame.height()};
            } else if (at == m_swipedAt && m_swiped && !m_editing) {
                frame.moveLeft(m_swiped->left());
            }
            places.emplace_back(Slot{Kind::Cell, at}, frame);
        }
        if (section.header > 0) {
            double y = start;
            if (m_pinsHeaders)
                y = std::max(start, std::min(pinTop, rowsEnd - section.header));
            if (y < bottom && y + section.header > top)
                places.emplace_back(Slot{Kind::Header, {index, 0}}, Rect{0, y, w, section.header});
        }
        if (section.footer > 0 && rowsEnd < bottom && rowsEnd + section.footer > top)
            places.emplace_back(Slot{Kind::Footer, {index, 0}}, Rect{0, rowsEnd, w, section.footer});
    }

    std::vector<Slot> kept;
    kept.reserve(places.size());
    for (const auto &[slot, frame] : places)
        kept.push_back(slot);
    std::sort(kept.begin(), kept.end());
    keepOnly(kept);

    QList<View *> headers;
    bool stackChanged = false;
    for (const auto &[slot, frame] : places) {
        if (!asks())
            break;
        const IndexPath at = slot.at;
        switch (slot.kind) {
        case Kind::Cell:
            show(
                slot, frame, [&] { return m_source.cell ? m_source.cell(at) : nullptr; },
                [&](View *cell) { prepareCell(cell, at); });
            break;
        case Kind::Header:
            if (View *header = show(
                    slot, frame, [&] { return m_source.header ? m_source.header(at.section) : nullptr; },
                    [&](View *) { stackChanged = true; }))
                headers.append(header);
            break;
        case Kind::Footer:
            show(slot, frame, [&] { return m_source.footer ? m_source.footer(at.section) : nullptr; });
            break;
        }
    }
    if (takeStackChanged())
        stackChanged = true;
    placeSeparators(rows, stackChanged);
    placeDeleteControls(editable);
    // Headers lie over the cells and their lines.
    if (stackChanged)
        for (View *header : std::as_const(headers))
            header->raise();
    m_layingOut = false;
}

void TableView::placeSeparators(const QList<Rect> &rows, bool raise)
{
    const bool shows = m_separatorColor.alpha() > 0;
    const qsizetype needed = shows ? rows.size() : 0;
    while (m_separators.size() < needed) {
        View *line = content()->add({0, 0, 0, hairline}, m_separatorColor);
        line->setTouches(Touches::Ignores);
        m_separators.append(line);
        line->raise();
    }
    for (qsizetype each = 0; each < m_separators.size(); ++each) {
        View *line = m_separators[each];
        if (each >= needed) {
            line->hide();
            continue;
        }
        const Rect &row = rows[each];
        const Rect place{m_separatorInset, row.bottom() - hairline,
                         std::max(0.0, row.width() - m_separatorInset - m_separatorRightInset), hairline};
        if (line->frame() != place)
            line->setFrame(place);
        line->show();
        if (raise)
            line->raise();
    }
}

// Editing

void TableView::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    closeSwipe();
    m_editing = editing;
    // Cells that move keep their place in the recycling, but are laid out at their new width.
    recycleAll();
    relayout();
}

View *TableView::deleteControlAt(IndexPath at) const
{
    const qsizetype index = m_controlRows.indexOf(at);
    return index >= 0 && m_deleteControls[index]->isVisible() ? m_deleteControls[index] : nullptr;
}

void TableView::placeDeleteControls(const QList<std::pair<IndexPath, Rect>> &rows)
{
    while (m_deleteControls.size() < rows.size()) {
        auto *control = content()->add<Button>(Rect(), "table_delete_control");
        control->setObjectName("table_delete_control");
        const qsizetype index = m_deleteControls.size();
        control->onTap({this, [this, index] {
                            if (index < m_controlRows.size())
                                uncoverDelete(m_controlRows[index]);
                        }});
        m_deleteControls.append(control);
    }
    m_controlRows.clear();
    for (qsizetype each = 0; each < m_deleteControls.size(); ++each) {
        View *control = m_deleteControls[each];
        if (each >= rows.size()) {
            control->hide();
            continue;
        }
        const auto &[at, row] = rows[each];
        m_controlRows.append(at);
        const Rect place{0, row.top(), editingIndent, row.height()};
        if (control->frame() != place)
            control->setFrame(place);
        control->show();
        control->raise();
    }
    if (m_deleteButton && m_deleteButton->isVisible() && m_editing)
        m_deleteButton->raise();
}

// The row stays where it is, and "删除" lies over its right end.
void TableView::uncoverDelete(IndexPath at)
{
    View *cell = cellAt(at);
    if (!cell || !m_editing)
        return;
    const bool same = m_swipedAt == at && m_deleteButton && m_deleteButton->isVisible();
    closeSwipe();
    if (same)
        return;
    showDeleteButton(cell, at);
    m_deleteButton->raise();
}

void TableView::prepareCell(View *cell, IndexPath at)
{
    if (m_source.select &&
        (!cell->gestures() || !cell->gestures()->tap || cell->property(tableTap).toBool())) {
        cell->setProperty(tableTap, true);
        cell->onTap({this, [this, cell] {
                         closeSwipe();
                         if (const auto at = indexPathOf(cell); at && asks() && m_source.select)
                             m_source.select(*at);
                     }});
    }
    const bool ours = cell->property(tableSwipe).toBool();
    const bool removable = m_source.remove && m_source.canRemove && m_source.canRemove(at);
    if (removable && (ours || !cell->gestures() || !cell->gestures()->pan)) {
        cell->setProperty(tableSwipe, true);
        cell->onPan(Axis::Horizontal, {this, [this, cell](const Pan &pan) { swipe(cell, pan); }});
    } else if (!removable && ours) {
        cell->setProperty(tableSwipe, false);
        cell->onPan(Axis::Horizontal, {});
    }
    if (m_source.willDisplay && asks())
        m_source.willDisplay(cell, at);
}

// Swipe to delete

void TableView::swipe(View *cell, const Pan &pan)
{
    const auto at = indexPathOf(cell);
    if (!at || m_editing)
        return;
    switch (pan.phase) {
    case Pan::Phase::Began:
        if (m_swiped != cell)
            closeSwipe();
        showDeleteButton(cell, *at);
        m_swipeStart = cell->left();
        break;
    case Pan::Phase::Moved:
        if (m_swiped == cell)
            cell->setLeft(std::clamp(m_swipeStart + pan.translation.x(), -1.5 * deleteWidth, 0.0));
        break;
    case Pan::Phase::Ended:
        if (m_swiped == cell)
            settleSwipe(cell->left() < -deleteWidth / 2 || pan.velocity.x() < -500);
        break;
    case Pan::Phase::Cancelled:
        closeSwipe();
        break;
    }
}

void TableView::showDeleteButton(View *cell, IndexPath at)
{
    m_swiped = cell;
    m_swipedAt = at;
    if (!m_deleteButton) {
        m_deleteButton = content()->add<Button>(Rect(), "删除", ui::font(16), theme::white);
        m_deleteButton->setBackgroundColor(deleteColor);
        m_deleteButton->onTap({this, &TableView::removeSwiped});
    }
    m_deleteButton->setFrame({width() - deleteWidth, cell->top(), deleteWidth, cell->height()});
    m_deleteButton->stackUnder(cell);
    m_deleteButton->show();
}

// Slides the swiped cell to show the whole button, or back over it.
void TableView::settleSwipe(bool open)
{
    View *cell = m_swiped;
    if (open) {
        animate(0.25, [&] { cell->setLeft(-deleteWidth); });
        return;
    }
    animate(0.25, [&] { cell->setLeft(0); }, {this, [this, cell] {
                                                  if (m_swiped == cell && cell->left() == 0)
                                                      closeSwipe();
                                              }});
}

void TableView::closeSwipe()
{
    if (m_deleteButton)
        m_deleteButton->hide();
    if (m_swiped && !m_editing)
        m_swiped->setLeft(0);
    m_swiped = nullptr;
    m_swipedAt = {-1, -1};
}

void TableView::removeSwiped()
{
    const IndexPath at = m_swipedAt;
    closeSwipe();
    if (contains(at) && asks() && m_source.remove)
        m_source.remove(at);
}

} // namespace ui
