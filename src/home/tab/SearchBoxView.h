// The title of the home tab's bar: the logo, a search field that opens the search, and the scan button.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class SearchBoxView : public ui::View
{
public:
    explicit SearchBoxView(double width);

    // Each runs when set.
    Callback<> searchBoxDidSelected;
    Callback<> rightScanViewDidSelected;

    ui::View *searchField() const { return m_field; }

private:
    ui::View *m_field;
    ui::Button *m_scan;
};
