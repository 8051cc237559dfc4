// Wheels of texts side by side, each coming to rest with one row in the band across its middle.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class PickerWheel;
class ScrollView;

// A wheel may have many thousands of rows: only those in view are made. A wheel turns by drag, fling,
// the mouse wheel or a tap on a row.
class PickerView : public View
{
public:
    struct Component {
        int rows = 0;
        double width = 0;
        std::function<QString(int row)> text;
    };

    PickerView();
    ~PickerView() override;

    // The wheels from the left, centred together.
    void setComponents(const QList<Component> &components, double rowHeight);
    int numberOfComponents() const { return int(m_wheels.size()); }
    int selectedRow(int component) const;
    // Tells no callback.
    void selectRow(int component, int row, bool animated = false);
    // A wheel that the user turned has come to rest on a row.
    void onSelect(Callback<int, int> callback) { m_selected = std::move(callback); }

    // The list that turns as the wheel; null past the last.
    ScrollView *wheel(int component) const;

protected:
    void layoutSubviews() override;

private:
    friend class PickerWheel;

    QList<PickerWheel *> m_wheels;
    QList<double> m_widths;
    View *m_band[2];
    double m_rowHeight = 35;
    Callback<int, int> m_selected;
};

} // namespace ui
