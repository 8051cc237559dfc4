/*
 * Shows two rows, public and private, ticks the current one and reports a tap through the callback
 * the route brought. The choice lives in m_isopen, which is true for private in spite of its name;
 * the table reads it when it builds a row, so a change shows after reloadData.
 */
#include "writing/publish/IsOpenController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

class VisibilityCell : public ui::View
{
public:
    VisibilityCell() : ui::View(theme::white)
    {
        m_title = add<ui::Label>({15, 12, 200, 22}, QString(), ui::font(16), theme::darkText);
        m_detail = add<ui::Label>({15, 36, 200, 18}, QString(), ui::font(13), theme::lightText);
        m_check = add<ui::ImageView>({0, 22, 21, 21}, "session_gouydou");
        m_check->setObjectName("session_gouydou");
        insertBottomLine(15, theme::line);
    }

    VisibilityCell *show(const QString &title, const QString &detail, bool checked)
    {
        m_title->setText(title);
        m_detail->setText(detail);
        // Set for both outcomes, because a dequeued cell may still carry the tick of the row it
        // showed before.
        m_check->setHidden(!checked);
        return this;
    }

protected:
    void layoutSubviews() override { m_check->setLeft(width() - 15 - m_check->width()); }

private:
    ui::Label *m_title;
    ui::Label *m_detail;
    ui::ImageView *m_check;
};

} // namespace

IsOpenController::IsOpenController(const route::IsOpen &route)
    : m_isopen(route.isOpen), m_isOpenBlock(route.onChoose)
{
    setTitle("谁可以看");
}

void IsOpenController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSource({.owner = this,
                        .rows = [](int) { return 2; },
                        .height = [](ui::IndexPath) { return 65.0; },
                        .cell =
                            [this](ui::IndexPath at) {
                                // Row 1 is private, so the tick falls where isPrivate equals
                                // m_isopen: with m_isopen false, row 0 matches and row 1 doesn't.
                                const bool isPrivate = at.row == 1;
                                return m_table->dequeue<VisibilityCell>()->show(
                                    isPrivate ? "私密" : "公开", isPrivate ? "仅自己可见" : "所有书友可见",
                                    isPrivate == m_isopen);
                            },
                        .headerHeight = [](int) { return 10.0; },
                        .header = [](int) { return nullptr; },
                        .select = [this](ui::IndexPath at) { selectRow(at.row); }});
}

// The state changes first, so the reload moves the tick and the callback gets the new value; the
// callback runs before the page is dismissed. Tapping the row already ticked reports it again.
void IsOpenController::selectRow(int row)
{
    m_isopen = row == 1;
    m_table->reloadData();
    m_isOpenBlock(m_isopen);
    dismiss();
}
