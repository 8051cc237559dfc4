/*
 * Draws one option in either of two looks, the title to choose by or the result with its bar, and
 * keeps the choice single within a group. setOptionTitle and changeToOtherStyle fill the labels
 * and then call layoutSubviews, which derives the button's height from the look in m_showsResult.
 */
#include "packs/activities/PKRadioButton.h"

#include "packs/activities/ActivityRecords.h"
#include "platform/ui/Label.h"

namespace {

constexpr double textLeft = 30;
constexpr double percentWidth = 40;
const QColor optionGrey = ui::rgb(0x666666);

} // namespace

PKRadioButton::PKRadioButton(double width)
{
    setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_opinionLab = add<ui::Label>({}, QString(), ui::font(12), optionGrey);
    m_opinionLab->setNumberOfLines(0);
    m_opinionLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_percentLab = add<ui::Label>({}, QString(), ui::font(12), optionGrey, Qt::AlignRight | Qt::AlignVCenter);
    m_track = add<ui::View>({}, theme::clear);
    m_track->setTouches(Touches::Ignores);
    // A child of the track, so its frame counts from the track's left edge.
    m_bar = m_track->add<ui::View>({}, theme::clear);
    m_titleLab = add<ui::Label>({}, QString(), ui::font(12), optionGrey);
    m_titleLab->setNumberOfLines(0);
    m_titleLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_titleLab->setHidden(true);
    // The labels let touches through, so that a tap on the text reaches the button.
    for (ui::View *part : {static_cast<ui::View *>(m_opinionLab), static_cast<ui::View *>(m_percentLab),
                           static_cast<ui::View *>(m_titleLab)})
        part->setTouches(Touches::Ignores);
    onTap({this, [this](QPointF) { tapped(); }});
    // The height of 0 is only a start; the layout that follows sets the real one.
    setFrame({0, 0, width, 0});
    layoutSubviews();
}

void PKRadioButton::setGroupButtons(const QList<PKRadioButton *> &buttons)
{
    // One list shared by the whole group. Its pointers are weak, so a button that has been
    // destroyed reads as null and choose() passes over it.
    auto group = std::make_shared<QList<QPointer<PKRadioButton>>>();
    for (PKRadioButton *button : buttons)
        group->append(button);
    for (PKRadioButton *button : buttons)
        button->m_group = group;
}

void PKRadioButton::choose()
{
    // A button without a group simply selects itself.
    if (m_group)
        for (const QPointer<PKRadioButton> &other : *m_group)
            if (other && other != this)
                other->setSelected(false);
    setSelected(true);
}

void PKRadioButton::tapped()
{
    if (!m_reacts)
        return;
    // Before the action, which can therefore rely on the new selection. A tap on the button
    // already selected runs the action again.
    choose();
    if (m_action)
        m_action();
}

void PKRadioButton::setOptionTitle(const QString &title)
{
    if (title.isEmpty())
        return;
    m_titleLab->setText(title);
    m_titleLab->setHidden(false);
    layoutSubviews();
}

double PKRadioButton::progressFor(const QString &percent)
{
    // "45.5" gives 0.455 and "130" gives 1. A text that is no plain number, such as "45%",
    // converts to 0 and leaves the bar empty.
    return std::clamp(percent.toDouble() / 100, 0.0, 1.0);
}

void PKRadioButton::changeToOtherStyle(const OpinionModel &option)
{
    // Set before the layout below, which picks its branch by it.
    m_showsResult = true;
    m_titleLab->setHidden(true);
    m_barColor = colorWithHexString(option.color);
    m_bar->setBackgroundColor(m_barColor);
    m_percentLab->setText(option.label);
    m_progress = progressFor(option.percent);
    m_opinionLab->setText(option.showInfoStr());
    layoutSubviews();
}

// The height follows from what shows: the result's label, bar and margins, or else the title's.
void PKRadioButton::layoutSubviews()
{
    const double w = width();
    // At a width of 300 the text gets 300 - 30 - 10 - 40 - 12 = 208, which keeps it clear of the
    // percent label.
    const double textWidth = std::max(0.0, w - textLeft - 10 - percentWidth - 12);
    double h;
    if (m_showsResult) {
        const double opinion = ui::textSize(m_opinionLab->text(), ui::font(12), textWidth).height();
        // Top margin, text, gap, bar, bottom margin. A text 15 high gives 52, and the track set at
        // h - 15 = 37 starts just 10 below the text.
        h = 12 + opinion + 10 + 5 + 10;
        m_opinionLab->setFrame({textLeft, 12, textWidth, opinion});
    } else {
        const double titleWidth = std::max(0.0, w - textLeft - 14);
        const double title = ui::textSize(m_titleLab->text(), ui::font(12), titleWidth).height();
        h = 17 + title + 15;
        m_titleLab->setFrame({textLeft, 17, titleWidth, title});
    }
    // Only a changed height is set, so a further layout pass with the same content settles.
    if (height() != h)
        setHeight(h);
    m_percentLab->setFrame({w - 12 - percentWidth, 0, percentWidth, h});
    m_track->setFrame({textLeft, h - 15, textWidth, 5});
    m_bar->setFrame({0, 0, textWidth * m_progress, 5});
}
