#include "foundation/widgets/lists/FoldTableViewController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

#include <QPainter>

namespace {

class FoldHeader : public ui::View
{
public:
    FoldHeader()
        : m_title(add<ui::Label>(ui::Rect())), m_toggle(add(ui::Rect())),
          m_icon(m_toggle->add<ui::ImageView>(ui::Rect()))
    {
        m_toggle->setObjectName("foldToggle");
        insertTopLine(0, theme::line);
        insertBottomLine(0, theme::line);
    }

    FoldHeader *present(const FoldSection &section, const QString &iconName, Callback<QPointF> toggle)
    {
        setBackgroundColor(section.backgroundColor);
        m_title->setText(section.title);
        m_title->setFont(section.titleFont);
        m_title->setTextColor(section.titleColor);
        m_title->setFrame({10, 10, m_title->sizeThatFits().width() + 2, height() - 10});

        const double left = m_title->right() + 5;
        m_toggle->setFrame({left, 0, width() - left, height()});
        m_toggle->onTouchDown(std::move(toggle));
        m_icon->setImage(iconName);
        m_icon->setFrame({{0, 0}, ui::imageSize(iconName)});
        m_icon->setCenterY(m_title->centerY());
        return this;
    }

private:
    ui::Label *m_title;
    ui::View *m_toggle;
    ui::ImageView *m_icon;
};

// Covers a cell with a picture of it that turns about its horizontal axis to face the user, and then goes.
class FlipCover : public ui::View
{
public:
    FlipCover(QImage picture, const QColor &background) : View(background), m_picture(std::move(picture))
    {
        setTouches(Touches::Ignores);
    }

    void flip(Callback<> done)
    {
        ui::tween(0.4,
                  {this,
                   [this](double progress) {
                       m_degrees = 90 * (1 - progress);
                       update();
                   }},
                  {this, [this, done] {
                       removeFromSuperview();
                       done();
                   }});
    }

protected:
    void draw(QPainter &painter) override
    {
        const QPointF middle = bounds().center();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(QTransform().translate(middle.x(), middle.y()).rotate(m_degrees, Qt::XAxis),
                             true);
        painter.drawImage(bounds().translated(-middle), m_picture);
    }

private:
    QImage m_picture;
    double m_degrees = 90;
};

} // namespace

FoldTableViewController::FoldTableViewController(ui::TableView *table, ui::TableSource rows, Options options)
    : m_table(table), m_options(std::move(options))
{
    ui::TableSource source = std::move(rows);
    source.sections = [this] { return int(m_sections.size()); };
    source.rows = [this, count = source.rows](int section) { return isOpened(section) ? count(section) : 0; };
    source.headerHeight = [this](int) { return m_options.headerHeight; };
    if (!source.header)
        source.header = [this](int section) { return header(section); };
    source.willDisplay = [this](ui::View *cell, ui::IndexPath at) { slideIn(cell, at); };
    source.owner = this;
    table->setSource(std::move(source));
}

void FoldTableViewController::addAccordionSection(const FoldSection &section, bool initiallyOpened)
{
    m_opened.append(initiallyOpened || m_sections.size() == m_options.defaultOpenedSection);
    m_sections.append(section);
}

void FoldTableViewController::setSectionTitle(int section, const QString &title)
{
    if (section >= 0 && section < m_sections.size())
        m_sections[section].title = title;
}

void FoldTableViewController::toggleSection(int section)
{
    if (section < 0 || section >= m_sections.size())
        return;
    m_opened[section] = !m_opened[section];
    m_toggledSection = section;
    m_table->reloadData();
    if (m_opened[section]) {
        m_flipping.dropCallbacks();
        flipInNextCell();
    }
    latestSectionOpened.notify();
}

ui::View *FoldTableViewController::header(int section)
{
    const QString &icon = isOpened(section) ? m_options.openedSectionIcon : m_options.closedSectionIcon;
    return m_table->dequeue<FoldHeader>()->present(m_sections[section], icon,
                                                   {this, [this, section] { toggleSection(section); }});
}

void FoldTableViewController::flipInNextCell()
{
    ui::View *cell = m_table->visibleCells().value(m_flippedCells);
    if (!cell)
        return;
    ++m_flippedCells;
    cell->add<FlipCover>(cell->bounds(), cell->snapshot(), theme::background)->flip({&m_flipping, [this] {
                                                                                         flipInNextCell();
                                                                                     }});
}

void FoldTableViewController::slideIn(ui::View *cell, ui::IndexPath at) const
{
    if (!m_options.slidesIn || at.section != m_toggledSection)
        return;
    const QPointF place = cell->origin();
    cell->setOrigin(place + QPointF(cell->width() / 2, 20));
    cell->setAlpha(0.5);
    ui::animate(ui::Timing::spring(0.5, 0.2, 0.2), [&] {
        cell->setOrigin(place);
        cell->setAlpha(1);
    });
}
