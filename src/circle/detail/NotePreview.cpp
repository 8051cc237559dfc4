/*
 * Holds a live note page in a popup card with a group of action buttons under it, and can move
 * that same page onto the list's navigation stack. The constructor builds the window and the page;
 * layoutActions makes the buttons when the popup is about to show and again each time the page
 * reports its record. Opening the page, choosing an action and tapping beside the card all end in
 * dismissal.
 */
#include "circle/detail/NotePreview.h"

#include "circle/detail/NoteDetailController.h"
#include "navigation/Router.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double margin = 12;
constexpr double cardTop = 30;
constexpr double rowHeight = 50;
constexpr double pageHeight = ui::screenHeight - 64; // As it stands under a navigation bar.

} // namespace

NotePreview *NotePreview::show(const route::NoteDetail &route, const ui::View *list, Callback<> opened)
{
    return Popup::show(std::make_unique<NotePreview>(route, list, std::move(opened)));
}

NotePreview::NotePreview(const route::NoteDetail &route, const ui::View *list, Callback<> opened)
    : Popup(Style::Fade), m_route(route), m_list(list), m_opened(std::move(opened))
{
    setObjectName("note_preview");
    card()->setBackgroundColor(theme::clear);
    card()->setFrame({0, cardTop, ui::screenWidth, ui::screenHeight - cardTop - margin});

    // The page lays itself out for the whole width, and shows whole, with its own margins; the actions
    // below stand in from the edges as an action sheet does.
    m_window = card()->add<ui::View>({0, 0, card()->width(), 0}, theme::white);
    m_window->setCornerRadius(12, true);
    m_window->onTap({this, [this] { commit(); }});
    auto page = std::make_unique<NoteDetailController>(route);
    page->setFrame({0, 0, ui::screenWidth, pageHeight});
    page->setTouches(Touches::Ignores); // Held up, it is looked at, not used.
    m_page = m_window->add(std::move(page));
    // Set before the view loads, because loading starts the request whose answer makes this call.
    m_page->onRecordShown = {this, [this] { layoutActions(); }};
    m_page->loadViewIfNeeded();

    m_group = card()->add<ui::View>({margin, 0, card()->width() - 2 * margin, 0}, theme::white);
    m_group->setCornerRadius(12, true);
    onTap({this, [this] { dismiss(); }});
}

void NotePreview::willShow()
{
    layoutActions();
}

void NotePreview::layoutActions()
{
    m_group->removeAllSubviews();
    m_actions.clear();
    // If the page is gone, the list is empty and the group is hidden.
    const QList<NoteDetailController::PreviewAction> items =
        m_page ? m_page->previewActionItems() : QList<NoteDetailController::PreviewAction>{};
    for (int i = 0; i < items.size(); ++i) {
        const NoteDetailController::PreviewAction &item = items[i];
        auto *button =
            m_group->add<ui::Button>({0, rowHeight * i, m_group->width(), rowHeight}, item.title,
                                     ui::font(17), item.destructive ? theme::red : theme::darkText);
        if (i > 0)
            button->insertTopLine(0, theme::line);
        // The action runs while the page is still there; what it starts does not need the page.
        button->onTap({this, [this, run = item.run] {
                           // Once the preview is dismissed, further taps are dropped, so a quick
                           // second tap does not run the action again.
                           if (isDismissed())
                               return;
                           dismiss();
                           run();
                       }});
        m_actions.append(button);
    }
    const double groupHeight = rowHeight * double(items.size());
    m_group->setFrame({margin, card()->height() - groupHeight, card()->width() - 2 * margin, groupHeight});
    m_group->setHidden(items.isEmpty());
    // The page gives up the height the buttons need. On a screen 667 high the card is 625: four
    // actions take 200, which leaves 625 - 200 - 12 = 413 for the window, while with no actions it
    // gets the full 603.
    const double windowHeight =
        std::min(pageHeight, card()->height() - groupHeight - (items.isEmpty() ? 0 : 12));
    m_window->setHeight(windowHeight);
}

void NotePreview::commit()
{
    if (isDismissed() || !m_page)
        return;
    // The stack stays null when the list is gone or stands outside a navigation controller; the
    // note is then opened afresh by its route.
    ui::NavigationController *stack = nullptr;
    if (m_list)
        if (const ui::ViewController *screen = m_list->viewController())
            stack = screen->navigationController();
    m_opened();
    if (stack) {
        NoteDetailController *page = m_page;
        // The pushed page can load its record again later, and that must no longer lay out this
        // preview's buttons.
        page->onRecordShown = {};
        page->setTouches(Touches::Takes);
        stack->pushViewController(std::unique_ptr<ui::ViewController>(page));
    } else {
        openRoute(m_route);
    }
    dismiss();
}

void NotePreview::goBack()
{
    dismiss();
}
