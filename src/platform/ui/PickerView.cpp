/*
 * Each wheel is a scroll view with just enough labels to fill it: every change of offset moves
 * those labels onto the rows now in view and darkens the one nearest the middle. Insets above and
 * below let the first and last rows reach the middle, so offset and row convert into each other by
 * one formula. A drag or a tap marks the wheel as turned by the user, and the callback is told
 * only when a marked wheel rests on a row. The picker lays the wheels out side by side and keeps
 * two thin lines above them.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace ui {

// One wheel: a list whose content is as long as all its rows, with a few labels moved along it.
class PickerWheel : public ScrollView
{
public:
    PickerWheel(PickerView *picker, int component, PickerView::Component rows, double rowHeight)
        : m_picker(picker), m_component(component), m_rows(std::move(rows)), m_rowHeight(rowHeight)
    {
        setShowsScrollIndicator(false);
        setAlwaysBounceVertical(true);
        didScroll.add({this, [this] { placeRows(); }});
        willBeginDragging.add({this, [this] { m_turnedByUser = true; }});
        didEndScrolling.add({this, [this] { cameToRest(); }});
        onTap({this, [this](QPointF at) { tapRow(at); }});
    }

    int selectedRow() const { return m_selected; }

    void selectRow(int row, bool animated)
    {
        // A row out of range becomes the nearest one; a wheel without rows selects 0.
        m_selected = std::clamp(row, 0, std::max(0, m_rows.rows - 1));
        setContentOffset({0, offsetOf(m_selected)}, animated);
        // An offset that stays the same sends no didScroll, so the labels are placed here as well.
        placeRows();
    }

protected:
    void layoutSubviews() override
    {
        ScrollView::layoutSubviews();
        // A height of 200 with rows of 40 gives 80, so row 0 rests in the middle at offset -80.
        // The inset must be set before offsetOf() is used below, as that reads it.
        const double margin = std::max(0.0, (height() - m_rowHeight) / 2);
        setContentInset({0, margin, 0, margin});
        setContentSize({width(), m_rows.rows * m_rowHeight});
        const int shown = int(std::ceil(height() / m_rowHeight)) + 2;
        while (m_labels.size() < shown) {
            auto *label =
                content()->add<Label>({}, QString(), ui::font(20), theme::darkText, Qt::AlignCenter);
            m_labels.append(label);
        }
        setContentOffset({0, offsetOf(m_selected)});
        placeRows();
    }

private:
    double offsetOf(int row) const { return row * m_rowHeight - contentInset().top(); }

    int rowAtOffset() const
    {
        // With the inset of 80 and rows of 40, offset 55 gives 135 / 40 = 3.4, which is row 3. The
        // clamp holds the result while the wheel is pulled past an end.
        const int row = int(std::lround((contentOffset().y() + contentInset().top()) / m_rowHeight));
        return std::clamp(row, 0, std::max(0, m_rows.rows - 1));
    }

    void placeRows()
    {
        const double top = contentOffset().y();
        const int first = std::max(0, int(std::floor(top / m_rowHeight)));
        const int centre = rowAtOffset();
        for (int index = 0; index < m_labels.size(); ++index) {
            Label *label = m_labels[index];
            const int row = first + index;
            label->setHidden(row >= m_rows.rows);
            if (row >= m_rows.rows)
                continue;
            label->setFrame({0, row * m_rowHeight, width(), m_rowHeight});
            // This runs for the labels in use at each change of offset, so `text` has to be quick.
            label->setText(m_rows.text ? m_rows.text(row) : QString());
            label->setTextColor(row == centre ? theme::darkText : theme::lightText);
        }
    }

    // At rest between two rows it turns on to the nearer one; at rest on a row after a turn it tells.
    void cameToRest()
    {
        const int row = rowAtOffset();
        // The animated move ends in didEndScrolling too, which leads back here with the user's
        // mark still set; only then is the row told.
        if (std::abs(contentOffset().y() - offsetOf(row)) > 0.5) {
            setContentOffset({0, offsetOf(row)}, true);
            return;
        }
        m_selected = row;
        // The mark is cleared before the call, so a selectRow() made by the callback is not
        // reported as the user's.
        if (std::exchange(m_turnedByUser, false))
            m_picker->m_selected(m_component, row);
    }

    void tapRow(QPointF at)
    {
        const int row = int(std::floor((contentOffset().y() + at.y()) / m_rowHeight));
        if (row < 0 || row >= m_rows.rows)
            return;
        m_turnedByUser = true;
        // Moving to the offset already held would send no didEndScrolling, so a tap on the resting
        // row reports it directly.
        if (row == m_selected && std::abs(contentOffset().y() - offsetOf(row)) <= 0.5) {
            cameToRest();
            return;
        }
        m_selected = row;
        setContentOffset({0, offsetOf(row)}, true);
    }

    PickerView *m_picker;
    int m_component;
    PickerView::Component m_rows;
    double m_rowHeight;
    int m_selected = 0;
    bool m_turnedByUser = false;
    QList<Label *> m_labels;
};

PickerView::PickerView() : View(theme::white)
{
    for (View *&line : m_band) {
        line = add({}, theme::line);
        line->setTouches(Touches::Ignores);
    }
}

PickerView::~PickerView() = default;

void PickerView::setComponents(const QList<Component> &components, double rowHeight)
{
    for (PickerWheel *wheel : std::as_const(m_wheels))
        wheel->removeFromSuperview();
    m_wheels.clear();
    m_widths.clear();
    m_rowHeight = rowHeight;
    // The two lists are filled in step, since layoutSubviews() reads both with one index.
    for (int index = 0; index < components.size(); ++index) {
        auto *wheel = add(std::make_unique<PickerWheel>(this, index, components[index], rowHeight));
        m_wheels.append(wheel);
        m_widths.append(components[index].width);
    }
    // The new wheels were added above the lines and would cover them.
    for (View *line : m_band)
        line->raise();
    layoutSubviews();
}

int PickerView::selectedRow(int component) const
{
    return component >= 0 && component < m_wheels.size() ? m_wheels[component]->selectedRow() : -1;
}

void PickerView::selectRow(int component, int row, bool animated)
{
    if (component >= 0 && component < m_wheels.size())
        m_wheels[component]->selectRow(row, animated);
}

ScrollView *PickerView::wheel(int component) const
{
    return component >= 0 && component < m_wheels.size() ? m_wheels[component] : nullptr;
}

void PickerView::layoutSubviews()
{
    double total = 0;
    for (double each : std::as_const(m_widths))
        total += each;
    // Wheels 100 and 60 wide in a view of 320 start at 80 and 180.
    double left = (width() - total) / 2;
    for (int index = 0; index < m_wheels.size(); ++index) {
        m_wheels[index]->setFrame({left, 0, m_widths[index], height()});
        left += m_widths[index];
    }
    // This is the same middle as the wheels' inset, so a resting row lies between the lines.
    const double top = (height() - m_rowHeight) / 2;
    m_band[0]->setFrame({0, top, width(), 0.5});
    m_band[1]->setFrame({0, top + m_rowHeight - 0.5, width(), 0.5});
}

} // namespace ui
