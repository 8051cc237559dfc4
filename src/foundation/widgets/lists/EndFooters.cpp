#include "foundation/widgets/lists/EndFooters.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double middle = ui::screenWidth / 2;
constexpr char failureName[] = "list_failure";

std::unique_ptr<ui::View> plainFooter(const QColor &background)
{
    auto footer = std::make_unique<ui::View>(background);
    footer->setSize({ui::screenWidth, 64});
    return footer;
}

std::unique_ptr<ui::View> endFooterOn(const QColor &background)
{
    QFont script = ui::font(13);
    script.setFamilies(QStringList("Snell Roundhand") + script.families());
    script.setItalic(true);

    auto footer = plainFooter(background);
    footer->add({middle - 45, 32.5, 90, ui::hairline}, theme::line);
    footer->add<ui::Label>({middle - 25, 25, 50, 15}, "End", script, theme::lightText, Qt::AlignHCenter)
        ->setBackgroundColor(background);
    return footer;
}

} // namespace

std::unique_ptr<ui::View> endFooter()
{
    return endFooterOn(theme::background);
}

std::unique_ptr<ui::View> whiteEndfooter()
{
    return endFooterOn(theme::white);
}

std::unique_ptr<ui::View> firstNoteHintView()
{
    auto footer = plainFooter(theme::background);
    footer->add<ui::Label>({middle - 100, 22.5, 200, 20}, "暂无内容", ui::font(16), theme::lightText,
                           Qt::AlignHCenter);
    return footer;
}

void showFailureFooter(ui::TableView *table, Callback<> retry)
{
    if (!table)
        return;
    auto footer = plainFooter(theme::background);
    footer->setObjectName(failureName);
    footer
        ->add<ui::Label>({middle - 100, 22.5, 200, 20}, "加载失败，轻触重试", ui::font(16), theme::lightText,
                         Qt::AlignHCenter)
        ->setTouches(ui::View::Touches::Ignores);
    footer->onTap({footer.get(), [retry = std::move(retry)](QPointF) { retry(); }});
    table->setTableFooterView(std::move(footer));
}

void removeFailureFooter(ui::TableView *table)
{
    if (const ui::View *footer = table ? table->tableFooterView() : nullptr;
        footer && footer->objectName() == failureName)
        table->removeTableFooterView();
}
