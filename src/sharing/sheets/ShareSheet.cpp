/*
 * Lays out a title, one band of buttons per row and a cancel button, and sizes the sheet to fit
 * them. Each button carries its row's callback and its own number to choose(), which closes the
 * sheet before it reports. m_items keeps the buttons by row so that item() can find one later and
 * a subclass can change its look.
 */
#include "sharing/sheets/ShareSheet.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

constexpr double titleHeight = 50;
constexpr double rowHeight = 96;
constexpr double cancelHeight = 50;
constexpr double columns = 4;

} // namespace

QList<ShareTarget> allShareTargets()
{
    return {{"微信好友", "share_friends", 1},
            {"朋友圈", "share_moments", 2},
            {"新浪微博", "share_weibo", 0},
            {"QQ空间", "share_qzone", 5}};
}

QList<ShareTarget> wechatShareTargets()
{
    // Relies on the two WeChat targets standing first in the full list.
    return allShareTargets().mid(0, 2);
}

ShareSheet::ShareSheet(const QString &title, QList<Row> rows) : Popup(Style::Sheet)
{
    ui::View *sheet = card();
    // One row gives 50 + 96 + 50 = 196 points, two rows give 292.
    sheet->setHeight(titleHeight + rowHeight * double(rows.size()) + cancelHeight);
    sheet->add<ui::Label>({0, 0, ui::screenWidth, titleHeight}, title, ui::font(15), theme::greyText,
                          Qt::AlignHCenter);

    const double columnWidth = ui::screenWidth / columns;
    double top = titleHeight;
    for (const Row &row : rows) {
        QList<std::pair<int, ui::Button *>> buttons;
        // Fewer items than columns stand together in the middle.
        double left = (ui::screenWidth - columnWidth * double(row.items.size())) / 2;
        for (const ShareTarget &target : row.items) {
            auto *button = sheet->add<ui::Button>({left, top, columnWidth, rowHeight - 10}, target.title,
                                                  ui::font(12), theme::greyText);
            button->setImage(target.image);
            button->setImagePlacement(Qt::TopEdge, 8);
            button->onTap(
                {this, [this, callback = row.onTap, number = target.number] { choose(callback, number); }});
            buttons.append({target.number, button});
            left += columnWidth;
        }
        // Appended even for an empty row, so an index in m_items is the index of the row.
        m_items << buttons;
        top += rowHeight;
        // Compares addresses, not contents, so just the last row goes without a line below it.
        if (&row != &rows.constLast())
            sheet->add({15, top - 0.5, ui::screenWidth - 30, 0.5}, theme::line);
    }

    sheet->add({0, top, ui::screenWidth, 6}, theme::background);
    auto *cancel = sheet->add<ui::Button>({0, top + 6, ui::screenWidth, cancelHeight - 6}, "取消",
                                          ui::font(16), theme::darkText);
    cancel->onTap({this, [this] { dismiss(); }});
}

ui::Button *ShareSheet::item(int number, int row) const
{
    // value() gives an empty list for a row that doesn't exist, so the result is null there too.
    for (const auto &[each, button] : m_items.value(row))
        if (each == number)
            return button;
    return nullptr;
}

void ShareSheet::choose(const Callback<int> &callback, int number)
{
    // A second tap while the sheet is closing ends here, which keeps the callback to one call.
    if (isDismissed())
        return;
    dismiss();
    callback(number);
}
