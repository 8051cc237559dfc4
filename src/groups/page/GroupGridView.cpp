/*
 * Lays names out two to a row, in the order of the records, and puts the row of buttons under them
 * in Groups mode. setDatas keeps the records and rebuilds all subviews from them; a tapped name
 * goes out with its record's id. build measures from the view's own width and height, so the frame
 * has to be set before setDatas, with the height that heightFor gives.
 */
#include "groups/page/GroupGridView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <cmath>

GroupGridView::GroupGridView(Mode mode) : ui::View(theme::white), m_mode(mode)
{
    setCornerRadius(2);
    setBorder(0.5, theme::line);
}

double GroupGridView::heightFor(Mode mode, int count)
{
    // Three names take 2 rows, 98 high; the buttons of Groups mode make it 147.
    const double names = std::ceil(count / 2.0) * rowHeight;
    return mode == Mode::Groups ? names + rowHeight : names;
}

void GroupGridView::setDatas(const List &records, bool createsGroups)
{
    m_records = records;
    build(createsGroups);
}

void GroupGridView::build(bool createsGroups)
{
    removeAllSubviews();
    const double half = width() / 2;
    for (int i = 0; i < m_records.size(); ++i) {
        const int row = i / 2;
        const double y = row * rowHeight;
        auto *label =
            add<ui::Label>({(i % 2) * half + 10, y, half - 20, rowHeight}, m_records[i]["group_name"].text(),
                           ui::font(14), theme::darkText, Qt::AlignCenter);
        label->setObjectName(QString("group_name_%1").arg(i));
        const QString id = m_records[i]["id"].text();
        label->onTap({this, [this, id](QPointF) { onSelectGroup(id); }});
        // Drawn with the left name, so a last row with one name still gets its line.
        if (i % 2 == 0)
            add<ui::View>({0, y + rowHeight - 0.5, width(), 0.5}, theme::line);
    }
    if (m_mode == Mode::Groups) {
        const double y = std::ceil(m_records.size() / 2.0) * rowHeight;
        const auto button = [&](const QString &title, const QString &image, double x) {
            auto *made = add<ui::Button>({x, y, half, rowHeight}, title, ui::font(14), theme::darkText);
            made->setImage(image);
            made->setImagePlacement(Qt::LeftEdge, 10);
            return made;
        };
        button("加入群组", "session_group_add", 0)->onTap({this, [this](QPointF) { onJoin(); }});
        if (createsGroups)
            button("创建群组", "session_group_create", half)->onTap({this, [this](QPointF) { onCreate(); }});
    }
    add<ui::View>({half - 0.25, 0, 0.5, height()}, theme::line);
}
