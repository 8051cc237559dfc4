/*
 * Slides a table and its heading up from below the view's bottom edge while a backdrop fades in,
 * and back down on closing. m_shown changes before each animation starts, so it tells which way
 * the sheet is headed, and the end of a closing consults it. The navigation bar is covered by a
 * separate shade that hangs in another view's tree, so this class has to remove it itself.
 */
#include "packs/page/TodayPackListView.h"

#include "navigation/BaseController.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double tableHeight = 300;
constexpr double headHeight = 44;

} // namespace

TodayPackCell::TodayPackCell() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    m_icon = add<ui::View>({20, 22, 35, 31});
    m_icon->setTouches(Touches::Ignores);
    m_week = add<ui::Label>({75, 20, W - 90, 15}, QString(), ui::font(15), theme::darkText);
    m_title = add<ui::Label>({75, 40, W - 90, 15}, QString(), ui::font(12), theme::lightText);
}

QString TodayPackCell::iconName(const BookBagModel &pack)
{
    // Only "1" counts as checked and only "2" as the moon, so missing values fall back to
    // "book_sun_0".
    const QString checked = pack.is_qian == "1" ? "1" : "0";
    return (pack.time_type == "2" ? "book_moon_" : "book_sun_") + checked;
}

TodayPackCell *TodayPackCell::show(const BookBagModel &pack)
{
    // Rows are reused by the table, so the image of the pack shown before has to go first.
    m_icon->removeAllSubviews();
    m_icon->add<ui::ImageView>(m_icon->bounds(), iconName(pack));
    m_week->setText(pack.prefixTitle());
    m_title->setText(pack.title);
    return this;
}

TodayPackListView::TodayPackListView(double height, QList<BookBagModel> packs, const QString &title)
    : m_height(height), m_packs(std::move(packs))
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, height});
    // Covers what the open sheet leaves free, and a tap there closes it: with a height of 600 that
    // is the top 600 - 300 - 44 = 256.
    auto *outside = add<ui::View>({0, 0, W, height - tableHeight - headHeight});
    outside->onTap({this, [this](QPointF) { dismissView(); }});

    m_table = add<ui::TableView>({0, height, W, tableHeight});
    m_table->setBackgroundColor(theme::white);
    m_table->setSeparator(theme::line, 0);
    m_table->setSource(
        {.owner = this,
         .rows = [this](int) { return int(m_packs.size()); },
         .height = [](ui::IndexPath) { return 75.0; },
         .cell =
             [this](ui::IndexPath at) { return m_table->dequeue<TodayPackCell>()->show(m_packs[at.row]); },
         .select =
             [this](ui::IndexPath at) {
                 // With no block set a tap does nothing, and the sheet stays up.
                 if (!selectBlock)
                     return;
                 selectBlock(at.row);
                 dismissView();
             }});
    m_head = add<ui::Label>({0, height, W, headHeight}, title, ui::font(14), theme::greyText);
    m_head->setBackgroundColor(theme::white);
    m_head->setAlignment(Qt::AlignCenter);
    m_head->insertBottomLine(0, theme::line);
}

TodayPackListView::~TodayPackListView()
{
    // The shade is a child of the navigation controller and would outlast the sheet. The QPointer
    // is null if the shade has already been destroyed.
    if (m_shade)
        std::exchange(m_shade, nullptr)->removeFromSuperview();
}

void TodayPackListView::showView()
{
    m_shown = true;
    setVisible(true);
    raise();
    // The navigation bar above the page is shaded too, and holds still while the sheet is up.
    const BaseController *screen = screenOf(this);
    // A sheet shown again before its closing has ended still has its shade, which is used again
    // rather than doubled.
    if (!m_shade && screen && screen->navigationController()) {
        auto *bar = static_cast<ui::View *>(screen->navigationController());
        m_shade = bar->add<ui::View>({0, 0, ui::screenWidth, ui::navigationBarHeight}, theme::clear);
    }
    if (m_shade)
        m_shade->raise();
    ui::animate(0.3, [this] {
        // With a height of 600 the table comes to rest at 300 and the heading right above it at
        // 256.
        m_table->setTop(m_height - tableHeight);
        m_head->setTop(m_height - tableHeight - headHeight);
        setBackgroundColor(theme::backdrop);
        if (m_shade)
            m_shade->setBackgroundColor(theme::backdrop);
    });
}

void TodayPackListView::dismissView()
{
    // A second call, such as another tap outside while the sheet slides down, starts no new
    // animation.
    if (!m_shown)
        return;
    m_shown = false;
    ui::animate(0.3,
                [this] {
                    m_table->setTop(m_height);
                    m_head->setTop(m_height);
                    setBackgroundColor(theme::clear);
                    if (m_shade)
                        m_shade->setBackgroundColor(theme::clear);
                },
                {this, [this] {
                     // showView may have been called during the 0.3 seconds; hiding the view now
                     // would take away a sheet that is open again.
                     if (m_shown)
                         return;
                     setVisible(false);
                     if (m_shade)
                         std::exchange(m_shade, nullptr)->removeFromSuperview();
                 }});
}
