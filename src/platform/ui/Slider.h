// A thumb that is dragged along a track to choose a value.
#pragma once

#include "platform/ui/View.h"

namespace ui {

// A drag may begin anywhere on it. The value runs from 0 to 1 at first.
class Slider : public View
{
public:
    Slider();

    double value() const { return m_value; }
    QString shownValue() const override { return QString::number(m_value); }
    // Tells no callback, and is ignored while the user holds the thumb.
    void setValue(double value);
    void setRange(double minimum, double maximum);
    // How much has loaded, from 0 to 1: a third colour ahead of the thumb.
    void setBuffered(double fraction, const QColor &color = theme::placeholderText);

    void setTrackColors(const QColor &filled, const QColor &empty);
    void setTrackImages(const QString &filledName, const QString &emptyName);
    void setThumbImage(const QString &name);
    QPointF thumbCenter() const;
    // Whether a tap moves the thumb there, as a short drag; it does at first.
    void setSeeksOnTap(bool seeks);

    // A drag tells the first once, the second on each move and the third at its end, however it ends.
    void onBegan(Callback<> callback) { m_began = std::move(callback); }
    void onChanged(Callback<double> callback) { m_changed = std::move(callback); }
    void onEnded(Callback<double> callback) { m_ended = std::move(callback); }

protected:
    void draw(QPainter &painter) override;

private:
    struct Track {
        QColor color;
        QString imageName;
    };

    QSizeF thumbSize() const;
    double valueAt(double x) const;
    void drawTrack(QPainter &painter, const Track &track, double upToX) const;
    void drawThumb(QPainter &painter) const;
    void follow(const Pan &pan);
    void beginTracking();
    void trackTo(double x);
    void endTracking();

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    double m_buffered = 0;
    Track m_filledTrack{theme::green};
    Track m_bufferedTrack;
    Track m_emptyTrack{theme::line};
    double m_trackHeight = 2;
    QColor m_thumbColor = theme::white;
    double m_thumbDiameter = 20;
    QString m_thumbImage;
    bool m_tracking = false;
    double m_grabOffset = 0; // From the pointer to the thumb's centre.
    Callback<> m_began;
    Callback<double> m_changed;
    Callback<double> m_ended;
};

} // namespace ui
