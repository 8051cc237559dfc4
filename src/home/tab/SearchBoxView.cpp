/*
 * Lays the bar out from left to right in its constructor: the logo, the field, then the scan
 * button against the right edge. Taps on the field and the button run the two public callbacks,
 * which the owner may set after construction because they are looked up at the tap.
 */
#include "home/tab/SearchBoxView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double boxHeight = 30;
constexpr double fieldLeft = 95;
constexpr double scanWidth = 42;
constexpr double searchIconWidth = 43;

} // namespace

SearchBoxView::SearchBoxView(double width) : ui::View(theme::background)
{
    setFrame({0, 0, width, boxHeight});
    auto *logo = add<ui::ImageView>({0, (boxHeight - 22) / 2, 80, 22}, "logoPic");
    logo->setTouches(Touches::Ignores);

    // The field only looks like one: a tap anywhere on it opens the search.
    m_field = add<ui::View>({fieldLeft, 0, width - scanWidth - fieldLeft, boxHeight}, ui::rgb(0xE8E8E8));
    m_field->setCornerRadius(3);
    m_field->setObjectName("搜索一下试试");
    auto *icon = m_field->add<ui::ImageView>({searchIconWidth - 10 - 14, (boxHeight - 14) / 2, 14, 14},
                                             "session_search_gray");
    // The icon and the placeholder ignore touches so that a tap over them still counts as one on
    // the field.
    icon->setTouches(Touches::Ignores);
    auto *placeholder = m_field->add<ui::Label>({searchIconWidth + 4, 0, m_field->width() - searchIconWidth - 4, boxHeight},
                                                "搜索一下试试", ui::font(13), ui::rgb(0x989898));
    placeholder->setTouches(Touches::Ignores);
    m_field->onTap({this, [this](QPointF) { searchBoxDidSelected(); }});

    m_scan = add<ui::Button>({width - scanWidth, 0, scanWidth, boxHeight}, "cameraPic");
    m_scan->setObjectName("cameraPic");
    m_scan->onTap({this, [this](QPointF) { rightScanViewDidSelected(); }});
}
