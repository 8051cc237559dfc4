// Shows one of the app's pictures, a given one, or one from the network over a placeholder.
#pragma once

#include "platform/ui/View.h"

#include <QImage>

#include <optional>

namespace ui {

class ImageView : public View
{
public:
    enum class ContentMode { Fill, AspectFit, AspectFill, Center };

    // The app's own pictures are fitted at first, those from the network fill the view.
    explicit ImageView(const QString &name = {});

    // Each of these abandons a download that is under way, so a reused view never shows a former picture.
    void setImage(const QString &name);
    void setImage(const QImage &image);
    // Loads when the view is first drawn, or at once if somebody waits for `done`.
    void setImageUrl(const QString &url, const QString &placeholderName = {}, Callback<bool> done = {});
    // Fetches the picture now, or once the view has a size, for a view that slides into sight whole, as a
    // carousel's page does. Call it after setImageUrl().
    void fetchNow();

    QImage image() const; // What shows now, a placeholder too.
    void setContentMode(ContentMode mode);
    // Draws one of the app's pictures at the view's size by stretching only its column at `left` and its
    // row at `top` points, so that the corners and what lies beside them keep their size.
    void setStretchCaps(double left, double top);

    QString shownImageName() const override;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter) override;

private:
    void reset(const QString &name);
    // `Now` when the paint that is under way shows a picture that is ready.
    enum class Shown { Later, Now };
    void load(Shown shown = Shown::Later);
    void finishLoading(const QImage &picture);
    void setPicture(const QImage &picture);
    QSize devicePixels() const;
    QSizeF contentSize(QSizeF area) const;
    // The mode set, or the one a picture from the network or the app's own takes without one.
    ContentMode shownMode() const;
    void drawContent(QPainter &painter);
    bool hidesBackground() const override;
    // Where the picture is drawn, whole device pixels of it.
    QRectF drawnArea(const QRectF &target) const;

public:
    // What a rounded copy was cut from.
    struct Rounding {
        qint64 picture = 0;
        QString name;
        int mode = 0;
        QSizeF area;
        QSize pixels;
        double ratio = 0;
        double radius = 0;
        bool operator==(const Rounding &) const = default;
    };

private:
    QString m_name;
    QImage m_picture;              // Shows in place of the named one.
    QImage m_scaled;               // The same at the size last drawn.
    std::optional<QPoint> m_place; // Where on its device it was last drawn.
    QSize m_lastPixels;            // How large on its device it was last drawn.
    std::optional<ContentMode> m_mode;
    std::optional<QPointF> m_caps;
    bool m_isRemote = false;
    QString m_url;
    std::optional<QSize> m_requestedSize;
    bool m_fetchesNow = false;
    Callback<bool> m_loaded;
    Owner m_download;
    QImage m_rounded;
    Rounding m_rounding;
};

} // namespace ui
