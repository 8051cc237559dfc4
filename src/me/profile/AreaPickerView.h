// The sheet in which the reader picks a province and one of its cities, on two wheels under a bar with
// "取消" and "确定"; "海外" always comes last.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Popup.h"

namespace ui {
class PickerView;
}

struct Location {
    QString state;
    QString stateID;
    QString city;
    QString cityID;

    bool operator==(const Location &) const = default;
};

class AreaPickerView : public ui::Popup
{
public:
    static constexpr double wheelHeight = 216;

    // The provinces of the bundle's area list, and "海外" after them.
    static List areaList();

    // `picked` is told after "确定"; the pick is the first city of the first province until one is made.
    explicit AreaPickerView(Callback<const Location &> picked, List provinces = areaList());

    void sortListWithFirst(const QString &province, const QString &city);
    // Slides the sheet up over the view.
    static AreaPickerView *showInView(std::unique_ptr<AreaPickerView> picker, ui::View *view);
    void cancelPicker();
    void goBack() override { cancelPicker(); }
    bool isShow() const { return m_isShow; }
    const Location &locate() const { return m_locate; }
    ui::PickerView *locatePicker() const { return m_locatePicker; }
    // As the wheel does when it has been turned to the row.
    void moveTo(int component, int row);

protected:
    void willShow() override;

private:
    void showWheels();
    void take(int province, int city);

    Callback<const Location &> m_picked;
    List m_provinces;
    List m_cities;
    Location m_locate;
    int m_left = 0;
    int m_right = 0;
    bool m_isShow = false;
    ui::PickerView *m_locatePicker;
};
