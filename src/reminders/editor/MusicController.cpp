/*
 * Shows the reminder sounds as rows of which the chosen one carries a check mark. The choice
 * starts as the name in the route, changes with each tap through select(), and goes back through
 * the route's onSelect when the right bar item is pressed. The list of names, the rows and the
 * table's row numbers share one order.
 */
#include "reminders/editor/MusicController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double rowHeight = 50;

} // namespace

MusicController::MusicController(const route::Music &route) : m_route(route), m_selected(route.musicStr) {}

const QStringList &MusicController::names()
{
    static const QStringList sounds{"默认", "human after all"};
    return sounds;
}

void MusicController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initRightNavigationBarWithTitle("确定");
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSeparator(theme::line, 14);
    for (const QString &name : names()) {
        auto *row = m_table->content()->add<ui::View>({0, 0, width(), rowHeight}, theme::white);
        row->add<ui::Label>({14, 0, 240, rowHeight}, name, ui::font(16), ui::rgb(0x323232),
                            Qt::AlignLeft | Qt::AlignVCenter);
        auto *check =
            row->add<ui::ImageView>({width() - 14 - 18, (rowHeight - 18) / 2, 18, 18}, "mine_remind_check");
        // select() finds the check mark by this name.
        check->setObjectName("musicCheck");
        m_rows.append(row);
    }
    m_table->setSource({.owner = this,
                        .rows = [](int) { return int(names().size()); },
                        .height = [](ui::IndexPath) { return rowHeight; },
                        .cell = [this](ui::IndexPath at) { return m_rows[at.row]; },
                        .headerHeight = [](int) { return 10.0; },
                        .header = [](int) { return nullptr; },
                        .select = [this](ui::IndexPath at) { select(at.row); }});
    // A name that is not in the list gives -1: select() then keeps it as the choice but shows no
    // check mark, and confirming hands it back unchanged.
    select(int(names().indexOf(m_selected)));
}

void MusicController::select(int row)
{
    if (row >= 0 && row < names().size())
        m_selected = names()[row];
    // Goes through all rows, so the old mark disappears as the new one appears. For "human after
    // all" the second row alone is marked.
    for (int each = 0; each < m_rows.size(); ++each)
        m_rows[each]->findChild<ui::View *>("musicCheck")->setHidden(names()[each] != m_selected);
}

// This screen plays nothing, so there is no sound to stop.
void MusicController::rightItemAction()
{
    m_route.onSelect(m_selected);
    pop();
}
