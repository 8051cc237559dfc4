// The card that congratulates the reader on a new level, with their totals and a share button.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/StyledText.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class CongratulationsController : public BaseController
{
public:
    explicit CongratulationsController(const route::Congratulations &route);

    // Null until the card has loaded, or when the experience gives no level.
    std::optional<QString> currentLevel() const { return m_level; }

    // The top of the card on a screen of this width.
    static double cardTop(double screenWidth);
    // The number large and the last two characters, the unit, small.
    static ui::StyledText valueText(const QString &text);

protected:
    void viewDidLoad() override;
    // Back closes the card, as its close mark does.
    void goBack() override { close(); }

private:
    void addRow(double top, const QString &caption, double captionWidth, const QString &value);
    void share();
    void close();

    Value m_achievements;
    std::optional<QString> m_level;
    QPointF m_card; // The card's origin, to which everything on it is placed.
};
