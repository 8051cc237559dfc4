#include "foundation/widgets/controls/SwitchControl.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"

SwitchControl::SwitchControl(const QString &leftTitle, const QString &rightTitle)
    : m_underline(add({0, 0, 49, 2}, theme::deepGreen))
{
    addTitle(leftTitle);
    addTitle(rightTitle);
    styleTitles();
}

void SwitchControl::setSelectedIndex(int index)
{
    if (index == m_selected || !m_titles.value(index))
        return;
    m_selected = index;
    styleTitles();
    ui::animate(0.25, [this] { placeUnderline(); });
}

void SwitchControl::layoutSubviews()
{
    for (int index = 0; index < m_titles.size(); ++index)
        m_titles[index]->setFrame({index * width() / 2, 0, width() / 2, height()});
    placeUnderline();
}

void SwitchControl::addTitle(const QString &title)
{
    const int index = int(m_titles.size());
    auto *label = add<ui::Label>({}, title);
    label->setAlignment(Qt::AlignHCenter);
    label->onTap({this, [this, index] {
                      if (index == m_selected)
                          return;
                      setSelectedIndex(index);
                      m_changed(index);
                  }});
    m_titles.append(label);
}

void SwitchControl::styleTitles()
{
    for (ui::Label *label : std::as_const(m_titles)) {
        const bool selected = label == m_titles[m_selected];
        label->setFont(selected ? ui::boldFont(18) : ui::font(17));
        label->setTextColor(selected ? theme::deepGreen : ui::rgb(0x888BA3));
    }
}

void SwitchControl::placeUnderline()
{
    m_underline->setCenter({m_titles[m_selected]->centerX(), height() - m_underline->height() / 2});
}
