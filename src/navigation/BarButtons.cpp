/*
 * Builds bar buttons whose content leans towards one edge, by alignment for titles and by image
 * insets for pictures.
 */
#include "navigation/BarButtons.h"

namespace {

constexpr QSizeF itemSize(44, 44);

QMarginsF shiftTowards(Qt::Edge edge, double points)
{
    // Opposite insets shift the picture without resizing it: 11 points to the left give -11 left
    // and 11 right.
    const double shift = edge == Qt::LeftEdge ? -points : points;
    return {shift, 0, -shift, 0};
}

} // namespace

std::unique_ptr<ui::Button> makeBarTitleButton(const QString &title, Qt::Edge edge)
{
    auto button = std::make_unique<ui::Button>(title, ui::font(15), theme::greyText);
    // A long title widens the button beyond 44 points; the height stays 44.
    button->setSize(itemSize.expandedTo({button->sizeThatFits().width(), 0}));
    button->setContentAlignment(edge == Qt::LeftEdge ? Qt::AlignLeft : Qt::AlignRight);
    return button;
}

std::unique_ptr<ui::Button> makeBarImageButton(const QString &imageName, Qt::Edge edge)
{
    auto button = std::make_unique<ui::Button>(imageName);
    button->setSize(itemSize);
    // Towards the bar's edge, as far as a picture of the usual 22 points stays whole in the button.
    button->setImageInsets(shiftTowards(edge, 11));
    return button;
}

std::unique_ptr<ui::Button> makeBackButton()
{
    auto button = makeBarImageButton("common_back", Qt::LeftEdge);
    // Replaces the 11 points that makeBarImageButton() has just set.
    button->setImageInsets(shiftTowards(Qt::LeftEdge, 16));
    button->setAccessibleName("返回");
    return button;
}
