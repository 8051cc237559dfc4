// Shows a text as a picture of itself in a grey frame, as a note's text would be drawn for sharing.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

namespace ui {
class ImageView;
class ScrollView;
} // namespace ui

class DrawContextController : public BaseController
{
public:
    explicit DrawContextController(const route::DrawContext &route = {});

    // The picture of the text at the screen's pixel ratio: as wide as the screen less 60, and 30 points
    // taller than the text measured at 13 points in the screen's width less 80.
    static QImage drawText(const QString &text, double screenWidth, double pixelRatio);

    const QString &text() const { return m_text; }
    ui::ScrollView *scrollView() const { return m_scroll; }
    ui::ImageView *imageView() const { return m_imageView; }

protected:
    void viewDidLoad() override;

private:
    QString m_text;
    ui::ScrollView *m_scroll = nullptr;
    ui::ImageView *m_imageView = nullptr;
};
