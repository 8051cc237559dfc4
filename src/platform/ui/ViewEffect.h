// Draws a view and its subviews for alpha, scale, rotation, clipping corners and shadow: as one picture
// where they need it, in place where they do not.
#pragma once

#include <QGraphicsEffect>

namespace ui {

class View;

// A view has one only while it needs one.
class ViewEffect : public QGraphicsEffect
{
public:
    explicit ViewEffect(View *view);

    static bool isNeededBy(const View &view);
    // A plain view with no background, border or effect, which draws nothing of its own: what changes
    // inside it can matter to the views above it that cut their corners.
    static bool isBare(const View &view);
    // Takes up the view's present look.
    void refresh();

    QRectF boundingRectFor(const QRectF &source) const override;

protected:
    void draw(QPainter *painter) override;

private:
    static bool cutsSubviews(const View &view);
    static bool holdsEffects(const QWidget &view);
    static bool drawsIntoCorners(const View &view, QPoint offset, QSize size, int radius);
    QTransform transform() const;
    void drawShadow(QPainter &painter) const;

    View *m_view;
    QMarginsF m_reach; // How far beyond the view it draws.
};

} // namespace ui
