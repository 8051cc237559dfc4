/*
 * Paints one landscape per canvas, taking its random values from a generator seeded with the
 * canvas number. drawScene builds a short-lived Landscape, whose draw() paints the sky and then
 * one of four subjects over it. Subjects work from far to near, so nearer land covers what lies
 * behind it. Sizes are fractions of the picture or of its shorter side, which keeps a scene alike
 * at any size of the same proportions. The methods share one painter and one generator, so adding
 * or moving a random draw changes the random values that follow it.
 */
#include "sandbox/pictures/Canvas.h"

#include <QPainterPath>
#include <QRandomGenerator>

#include <numbers>

namespace sandbox {
namespace {

// Colours are written 0xRRGGBB. QColor ignores the alpha of a QRgb it is built from, so the
// missing alpha byte still gives an opaque colour. isNight adds stars, dims the sun's glow and the
// clouds, and leaves out the birds.
struct Light {
    QRgb zenith;
    QRgb horizon;
    QRgb sun;
    QRgb land;
    bool isNight = false;
};

constexpr Light lights[] = {
    {0x7FB8D6, 0xFDEBCB, 0xFFF8E0, 0x1F5550},       // morning
    {0x5B5F97, 0xFFC49B, 0xFFF0C8, 0x33254A},       // sunset
    {0xA9D3C8, 0xF3F6E8, 0xFFFFFF, 0x24584A},       // mist
    {0x0F1F45, 0x4F75A8, 0xFDF6DC, 0x0A1530, true}, // moonlight
    {0xE79A78, 0xFCE7B8, 0xFFFBEA, 0x6E3524},       // autumn
    {0x4C9FDB, 0xDDF1F7, 0xFFFFF2, 0x2C6B3F},       // noon
    {0xB9A6D6, 0xFFE0DC, 0xFFF7F0, 0x4A3F6B},       // dawn
};

class Landscape
{
public:
    // Number 1 takes the first light and number 0 the last, as (0 + 7 - 1) % 7 is 6. Adding the
    // size before taking 1 away keeps the sum from dropping below zero.
    explicit Landscape(const Canvas &canvas)
        : m_canvas(canvas), m_painter(canvas.painter), m_random(canvas.number * 7919 + 13),
          m_light(lights[(canvas.number + std::size(lights) - 1) % std::size(lights)])
    {}

    void draw()
    {
        using Subject = void (Landscape::*)();
        // The subject goes by the number modulo 4 and the light by 7, so a pairing comes back
        // after 28 numbers. Number 5 gives mountains in the autumn light.
        constexpr Subject subjects[] = {&Landscape::forest, &Landscape::mountains, &Landscape::lake,
                                        &Landscape::hills};
        // Must come first: it fills the whole canvas and sets m_sun, which lake() needs for its
        // ripples.
        sky();
        (this->*subjects[m_canvas.number % std::size(subjects)])();
    }

private:
    double between(double low, double high) { return low + m_random.bounded(high - low); }
    double unit() const { return m_canvas.shortSide(); }
    // The colour of land, from the far haze at 0 to the foreground at 1.
    QColor landAt(double nearness) const
    {
        return mixed(mixed(m_light.horizon, m_light.zenith, 0.45), m_light.land, nearness);
    }

    // Gradient and ellipse are both centred on the origin, so moving and scaling the painter
    // shifts and squashes them together. Flatness 1 is round, 0.1 a streak a tenth as high as it
    // is wide. The restore also gives the caller its brush back.
    void glow(const QPointF &centre, double radius, double flatness, const QColor &color)
    {
        QRadialGradient light({}, radius);
        light.setStops({{0, color}, {1, withAlpha(color, 0)}});
        m_painter.save();
        m_painter.translate(centre);
        m_painter.scale(1, flatness);
        m_painter.setBrush(light);
        m_painter.drawEllipse(QPointF(), radius, radius);
        m_painter.restore();
    }

    void sky()
    {
        m_painter.fillRect(QRectF({}, m_canvas.size),
                           gradient({}, m_light.zenith, m_canvas.at(0, 0.62), m_light.horizon));
        // With the night test in the loop condition, no star takes random values by day.
        for (int star = 0; m_light.isNight && star < 90; ++star)
            glow(m_canvas.at(between(0, 1), between(0, 0.5)), unit() * between(0.002, 0.006), 1, Qt::white);
        m_sun = m_canvas.at(between(0.6, 0.85), between(0.2, 0.3));
        glow(m_sun, unit() * 0.45, 1, withAlpha(m_light.sun, m_light.isNight ? 0.3 : 0.7));
        m_painter.setBrush(QColor(m_light.sun));
        m_painter.drawEllipse(m_sun, unit() * 0.06, unit() * 0.06);
        for (int cloud = 0; cloud < 7; ++cloud)
            glow(m_canvas.at(between(0, 1), between(0.08, 0.42)), unit() * between(0.2, 0.45), 0.1,
                 withAlpha(Qt::white, m_light.isNight ? 0.1 : 0.4));
        if (!m_light.isNight)
            birds();
    }

    void birds()
    {
        const QPointF flock = m_canvas.at(between(0.4, 0.55), between(0.12, 0.22));
        for (int bird = 0; bird < 4; ++bird) {
            const QPointF body = flock + QPointF(bird * 0.05, between(-0.04, 0.04)) * unit();
            const double wing = unit() * between(0.01, 0.018);
            QPainterPath path(body + QPointF(-wing, -wing * 0.4));
            path.quadTo(body + QPointF(-wing * 0.4, -wing * 0.6), body);
            path.quadTo(body + QPointF(wing * 0.4, -wing * 0.7), body + QPointF(wing, -wing * 0.5));
            m_painter.strokePath(path, QPen(withAlpha(m_light.land, 0.6), unit() * 0.003));
        }
    }

    // A skyline around the height `level`, summed from waves; more of them make it rougher.
    QPolygonF skyline(double level, double swing, int waves)
    {
        // 240 steps make 241 points, index 0 at the left edge and 240 at the right. forest() and
        // hills() choose the roots of their trees by these indices.
        constexpr int steps = 240;
        QPolygonF line;
        for (int step = 0; step <= steps; ++step)
            line << m_canvas.at(double(step) / steps, level);
        // Radians per pixel. Over one shorter side this comes to between 0.56 and 0.8 of a full
        // wave.
        double frequency = between(3.5, 5) / unit();
        // Each wave is half as high as the last and about twice as dense, so the sum stays under
        // twice the swing. Six waves with swing 0.075 move a point by at most 0.075 * 1.96875,
        // about 0.148 of the shorter side.
        for (double height = swing * unit(); waves > 0;
             --waves, height *= 0.5, frequency *= between(1.8, 2.3)) {
            const double phase = between(0, 2 * std::numbers::pi);
            for (QPointF &point : line)
                point.ry() += height * std::sin(point.x() * frequency + phase);
        }
        return line;
    }

    // The land below a skyline, paler towards its foot as in haze.
    void land(QPolygonF line, double nearness, double foot = 1)
    {
        // The smallest y is the highest peak, where the fade begins. At nearness 0.2 the foot is
        // mixed 0.56 of the way to the horizon colour, at 1 not at all.
        const double top = line.boundingRect().top();
        m_painter.setBrush(gradient({0, top}, landAt(nearness), {0, top + unit() * 0.42},
                                    mixed(landAt(nearness), m_light.horizon, 0.7 * (1 - nearness))));
        // The skyline runs left to right, so the right foot has to come before the left or the
        // outline would cross itself. `line` is a copy, and the caller can use its skyline again.
        m_painter.drawPolygon(line << m_canvas.at(1, foot) << m_canvas.at(0, foot));
    }

    // Overlapping triangles in the caller's brush, from the top down. The lowest tip is 0.35 of
    // the height above the root and its boughs drop 0.39, so the tree ends slightly below the
    // root, where land drawn afterwards hides it.
    void pine(const QPointF &root, double height)
    {
        constexpr int tiers = 6;
        for (int tier = 0; tier < tiers; ++tier) {
            const QPointF tip = root - QPointF(0, height * (1 - 0.13 * tier));
            const QPointF bough(height * (0.07 + 0.03 * tier), height * (0.24 + 0.03 * tier));
            m_painter.drawPolygon(QPolygonF({tip, tip + bough, tip + QPointF(-bough.x(), bough.y())}));
        }
    }

    void tree(const QPointF &root, double height)
    {
        m_painter.drawRect(
            QRectF(root.x() - height * 0.025, root.y() - height * 0.5, height * 0.05, height * 0.55));
        for (int bunch = 0; bunch < 16; ++bunch) {
            const double radius = height * between(0.1, 0.17);
            m_painter.drawEllipse(root + QPointF(between(-0.24, 0.24), between(-0.8, -0.45)) * height, radius,
                                  radius);
        }
    }

    // The outline is one unit long with its origin at the keel; the transform scales and places
    // it. Filling closes the sail, whose path is left open.
    void boat(const QPointF &keel, double length)
    {
        QPainterPath path({-0.5, -0.1});
        path.quadTo({0, -0.02}, {0.5, -0.12});
        path.cubicTo({0.3, 0.08}, {-0.3, 0.08}, {-0.5, -0.1});
        path.moveTo({0.04, -0.09});
        path.lineTo({0.04, -0.85});
        path.quadTo({-0.3, -0.55}, {-0.32, -0.14});
        m_painter.fillPath(QTransform(length, 0, 0, length, keel.x(), keel.y()).map(path), landAt(1));
    }

    void mountains()
    {
        // Levels go from 0.48 to 0.92 of the height and nearness from 0.2 to 1, while the swing
        // shrinks, so the nearest range is the darkest and flattest.
        for (int range = 0; range < 5; ++range)
            land(skyline(0.48 + 0.11 * range, 0.075 - 0.007 * range, 6), 0.2 + 0.2 * range);
    }

    void forest()
    {
        land(skyline(0.5, 0.07, 6), 0.2);
        for (int row = 0; row < 3; ++row) {
            const double nearness = 0.44 + 0.28 * row;
            const QPolygonF line = skyline(0.68 + 0.14 * row, 0.035, 2);
            // Set again for each row, because land() leaves its own gradient in the brush. The
            // pines go before their land so that it covers their feet.
            m_painter.setBrush(landAt(nearness));
            // Counts grow with the picture's proportions: one twice as wide as high gets 80, 52
            // and 24 pines. Nearer rows have fewer but larger ones, up to 2.4 times the size.
            for (int count = int(m_canvas.width() / unit() * (40 - 14 * row)); count > 0; --count)
                pine(line[m_random.bounded(int(line.size()))],
                     unit() * between(0.07, 0.13) * (1 + 0.7 * row));
            land(line, nearness);
        }
    }

    void hills()
    {
        for (int row = 0; row < 4; ++row) {
            const double nearness = 0.25 + 0.23 * row;
            const QPolygonF line = skyline(0.56 + 0.11 * row, 0.04, 2);
            m_painter.setBrush(landAt(nearness));
            // The rows get 4, 3, 2 and 1 trees, with heights from 0.05 to 0.266 of the shorter
            // side. Indices 20 to 220 keep the roots about a twelfth of the width away from either
            // edge.
            for (int count = 4 - row; count > 0; --count)
                tree(line[m_random.bounded(20, int(line.size()) - 20)], unit() * (0.05 + 0.024 * row * row));
            land(line, nearness);
        }
    }

    void lake()
    {
        constexpr double shore = 0.64;
        const QPolygonF far = skyline(0.48, 0.06, 5);
        const QPolygonF near = skyline(0.59, 0.035, 5);
        // Both skylines are made once and land() draws nothing random, so the second call repeats
        // the same shore for the reflection.
        const auto drawShore = [&] {
            land(far, 0.3, shore);
            land(near, 0.62, shore);
        };
        drawShore();

        const QRectF water(m_canvas.at(0, shore), m_canvas.at(1, 1));
        m_painter.fillRect(water, gradient(water.topLeft(), m_light.horizon, water.bottomLeft(),
                                           mixed(m_light.zenith, m_light.land, 0.3)));
        m_painter.save();
        // Set before the mirroring, so it is the water itself that is clipped. The near skyline
        // can dip below the shoreline, and its mirror image would then rise above the water.
        m_painter.setClipRect(water);
        m_painter.setOpacity(0.35);
        // Maps y to 2 * top - y: the shoreline stays in place, and a peak 50 pixels above it lands
        // 50 below.
        m_painter.setTransform(QTransform(1, 0, 0, -1, 0, 2 * water.top()), true);
        drawShore();
        // Ripples and boat need the normal transform, full opacity and no clip, so this has to
        // come before them.
        m_painter.restore();
        for (int ripple = 0; ripple < 40; ++ripple)
            glow({m_sun.x() + unit() * between(-0.1, 0.1), between(water.top(), water.bottom())},
                 unit() * between(0.04, 0.16), 0.03, withAlpha(m_light.sun, 0.55));
        boat(m_canvas.at(between(0.42, 0.56), 0.82), unit() * 0.15);
    }

    // Held by reference, so the canvas must outlive the Landscape. The temporary in drawScene is
    // gone before that call returns.
    const Canvas &m_canvas;
    QPainter &m_painter;
    QRandomGenerator m_random;
    const Light m_light;
    QPointF m_sun;
};

} // namespace

void drawScene(const Canvas &canvas)
{
    Landscape(canvas).draw();
}

} // namespace sandbox
