/*
 * Keeps two wheels and the chosen Location in step. take() records a province, its cities and the
 * resulting pick, and showWheels() fills and positions both wheels from that state. A turned wheel
 * comes in through moveTo() and a preset through sortListWithFirst(); both go through take(), so
 * m_locate is current whenever "确定" hands it over. Cancelling closes the sheet without telling the
 * receiver.
 */
#include "me/profile/AreaPickerView.h"

#include "platform/ui/Button.h"
#include "platform/ui/PickerView.h"
#include "services/storage/DBManager.h"

namespace {

constexpr double barHeight = 50;
constexpr double rowHeight = 36;
constexpr QColor cancelText = ui::rgb(0x323232);
constexpr QColor confirmText = ui::rgb(0x3DD571);

} // namespace

List AreaPickerView::areaList()
{
    List provinces = DBManager::selectAllAreas();
    // The entry has the same shape as a province, with a list of one city, so take() and the
    // second wheel need no special case for it.
    provinces << Dict{{"id", ""}, {"name", "海外"}, {"list", List{Dict{{"id", ""}, {"name", "海外"}}}}};
    return provinces;
}

AreaPickerView::AreaPickerView(Callback<const Location &> picked, List provinces)
    : Popup(Style::Sheet, ui::rgb(0x000000, 0.35)), m_picked(std::move(picked)),
      m_provinces(std::move(provinces)), m_locatePicker(card()->add<ui::PickerView>(ui::Rect{}))
{
    card()->setBackgroundColor(theme::white);
    card()->setHeight(wheelHeight);
    m_locatePicker->setBackgroundColor(theme::white);
    m_locatePicker->onSelect({this, [this](int component, int row) { moveTo(component, row); }});
    auto *bar = card()->add(ui::Rect{}, theme::white);
    // willShow() finds the bar and the confirm button by these names in order to place them;
    // renaming one here alone would leave it unplaced.
    bar->setObjectName("bar");
    auto *cancel = bar->add<ui::Button>({0, 0, 80, barHeight}, "取消", ui::font(15), cancelText);
    cancel->onTap({this, &AreaPickerView::cancelPicker});
    auto *confirm = bar->add<ui::Button>({0, 0, 80, barHeight}, "确定", ui::font(15), confirmText);
    confirm->setObjectName("confirm");
    confirm->onTap({this, [this] {
                        cancelPicker();
                        m_picked(m_locate);
                    }});
    take(0, 0);
}

// Sets m_left but not m_right. Callers keep m_right equal to the city passed, since showWheels()
// positions the second wheel by it.
void AreaPickerView::take(int province, int city)
{
    m_left = province;
    const Value chosen = m_provinces.value(province);
    m_cities = chosen["list"].list();
    const Value town = m_cities.value(city);
    m_locate = {chosen["name"].text(), chosen["id"].text(), town["name"].text(), town["id"].text()};
}

// Matches by name, the province first because the cities searched are its own. A name that is not
// found leaves its index as it was, which is 0 on a new picker.
void AreaPickerView::sortListWithFirst(const QString &province, const QString &city)
{
    for (int index = 0; index < m_provinces.size(); ++index)
        if (m_provinces[index]["name"].text() == province) {
            m_left = index;
            break;
        }
    const List cities = m_provinces.value(m_left)["list"].list();
    for (int index = 0; index < cities.size(); ++index)
        if (cities[index]["name"].text() == city) {
            m_right = index;
            break;
        }
    take(m_left, m_right);
    showWheels();
}

void AreaPickerView::showWheels()
{
    // Before the sheet has a width, each wheel gets 187.5, half of 375. willShow() calls this
    // again once the real width is known.
    const double half = width() > 0 ? width() / 2 : 375.0 / 2;
    const auto nameOf = [](const List &entries) {
        // The returned function holds its own copy of the list, so it does not depend on m_cities,
        // which take() replaces.
        return [entries](int row) { return entries.value(row)["name"].text(); };
    };
    m_locatePicker->setComponents(
        {{.rows = int(m_provinces.size()), .width = half, .text = nameOf(m_provinces)},
         {.rows = int(m_cities.size()), .width = half, .text = nameOf(m_cities)}},
        rowHeight);
    m_locatePicker->selectRow(0, m_left);
    m_locatePicker->selectRow(1, m_right);
}

void AreaPickerView::moveTo(int component, int row)
{
    if (component == 0) {
        // The old city row may not exist in the new province: row 7 of a long list has no match in
        // the single entry of "海外". The city wheel also has new contents, so both wheels are set
        // up again; a turn of the city wheel changes only the pick.
        m_right = 0;
        take(row, 0);
        showWheels();
    } else {
        m_right = row;
        take(m_left, row);
    }
}

void AreaPickerView::willShow()
{
    card()->setWidth(width());
    // The wheels fill the whole card from the top, and the bar takes the upper 50 of the same 216.
    m_locatePicker->setFrame({0, 0, width(), wheelHeight});
    for (ui::View *each : card()->subviews())
        if (each->objectName() == "bar") {
            each->setFrame({0, 0, width(), barHeight});
            each->insertBottomLine(0, theme::line);
            for (ui::View *button : each->subviews())
                if (button->objectName() == "confirm")
                    button->setLeft(width() - 80);
        }
    showWheels();
}

AreaPickerView *AreaPickerView::showInView(std::unique_ptr<AreaPickerView> picker, ui::View *view)
{
    // Must come before the move, after which this pointer is empty.
    picker->m_isShow = true;
    return ui::Popup::show(std::move(picker), view);
}

void AreaPickerView::cancelPicker()
{
    m_isShow = false;
    // Buttons and goBack() all end here, so a second call must not dismiss the sheet again.
    if (!isDismissed())
        dismiss();
}
