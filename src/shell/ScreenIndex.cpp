// The first screen for now: the app's name and every screen of the route table, a page at a time.
#include "navigation/Router.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/AppStart.h"

namespace {

constexpr int columns = 2;
constexpr int rowsPerPage = 9;
// 2 × 9 = 18 buttons on a full page.
constexpr int perPage = columns * rowsPerPage;
constexpr double margin = 16;
constexpr double gap = 10;
constexpr double rowHeight = 40;
constexpr double listTop = 156;

// Lists the router's class names as buttons, a page at a time. The names are read once, when the
// screen is made, so the route table has to be filled by then. viewDidLoad() builds the fixed
// parts, and showPage() refills m_list and brings the pager up to date at each step.
class ScreenIndexController : public ui::ViewController
{
public:
    ScreenIndexController() : m_classes(Router::classNames()) { setNavigationBarHidden(true); }

protected:
    void viewDidLoad() override
    {
        setBackgroundColor(theme::background);
        ui::View *header = add({0, 0, width(), 132}, theme::green);
        header->add<ui::Label>({margin, 44, width() - 2 * margin, 44}, "Tavro", ui::boldFont(34),
                               theme::white);
        header->add<ui::Label>({margin, 90, width() - 2 * margin, 22},
                               QString("每天一个书包，一起共读 · %1 个页面").arg(m_classes.size()),
                               ui::font(14), theme::white);

        // Holds nothing but the page's buttons, so that showPage() can empty it without touching
        // the header or the pager. Its height is 9 × 50 = 450 points.
        m_list = add({0, listTop, width(), rowsPerPage * (rowHeight + gap)});
        const double pagerTop = height() - 64;
        m_previous = addPagerButton({margin, pagerTop, 96, 40}, "上一页", -1);
        m_next = addPagerButton({width() - margin - 96, pagerTop, 96, 40}, "下一页", 1);
        m_pageNumber = add<ui::Label>({margin + 96, pagerTop, width() - 2 * (margin + 96), 40}, QString(),
                                      ui::font(14), theme::greyText, Qt::AlignCenter);
        // Comes last, because it writes to the list, both pager buttons and the page number made
        // above.
        showPage(0);
    }

private:
    // Rounds up so that a part-filled page counts: 36 names make 2 pages and 37 make 3.
    int pageCount() const { return int((m_classes.size() + perPage - 1) / perPage); }

    ui::Button *addPagerButton(const ui::Rect &frame, const QString &title, int step)
    {
        auto *button = add<ui::Button>(frame, title, ui::font(15), theme::deepGreen);
        button->setTitleColor(theme::placeholderText, ui::Button::Disabled);
        button->setBackgroundColor(theme::white);
        button->setCornerRadius(20);
        // m_page is read at the tap, not when the button is made, so the step starts from the page
        // then showing.
        button->onTap({this, [this, step] { showPage(m_page + step); }});
        return button;
    }

    void showPage(int page)
    {
        // The upper bound is kept at 0 or more, since std::clamp is undefined when it lies below
        // the lower one, as it would with no names.
        m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
        m_list->removeAllSubviews();
        const double cellWidth = (width() - 2 * margin - (columns - 1) * gap) / columns;
        const qsizetype first = qsizetype(m_page) * perPage;
        // Stops at the end of the names on a short last page: with 40 names, page index 2 shows 36
        // to 39.
        for (qsizetype index = first; index < std::min(first + perPage, m_classes.size()); ++index) {
            const qsizetype slot = index - first;
            // Fills row by row: slot 5 lands in column 1 of row 2, so its top is 2 × 50 = 100
            // points.
            const ui::Rect frame{margin + double(slot % columns) * (cellWidth + gap),
                                 double(int(slot / columns)) * (rowHeight + gap), cellWidth, rowHeight};
            addScreenButton(frame, m_classes[index]);
        }
        m_pageNumber->setText(QString("%1 / %2").arg(m_page + 1).arg(pageCount()));
        m_previous->setEnabled(m_page > 0);
        m_next->setEnabled(m_page + 1 < pageCount());
    }

    void addScreenButton(const ui::Rect &frame, const QString &className)
    {
        QString shown = className;
        // A class called just "Controller" keeps its name, or its button would have no text.
        if (shown.endsWith("Controller") && shown != "Controller")
            shown.chop(int(qstrlen("Controller")));
        auto *button = m_list->add<ui::Button>(frame, shown, ui::font(14), theme::darkText);
        button->setBackgroundColor(theme::white);
        button->setCornerRadius(8);
        button->setBorder(ui::hairline, theme::line);
        // The full class name stays on the button, as the text shown may have lost its ending.
        button->setObjectName(className);
        // The name is captured by copy, as `className` is a reference that doesn't outlive this
        // call for certain.
        button->onTap({this, [className] { shared<Router>().openClass(className); }});
    }

    QStringList m_classes;
    int m_page = 0;
    ui::View *m_list = nullptr;
    ui::Button *m_previous = nullptr;
    ui::Button *m_next = nullptr;
    ui::Label *m_pageNumber = nullptr;
};

} // namespace

std::unique_ptr<ui::ViewController> makeRootScreen()
{
    return std::make_unique<ScreenIndexController>();
}
