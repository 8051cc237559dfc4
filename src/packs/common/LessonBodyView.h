// A lesson's HTML body in the web engine, as tall as its document, inside a list that scrolls it. Only
// the part in view is drawn, so a long lesson costs what a short one does. Its links open the in-app web
// page, and a long press on a picture offers to save it.
#pragma once

#include "platform/core/Listeners.h"
#include "platform/ui/View.h"

namespace ui {
class Spinner;
class WebView;
} // namespace ui

class LessonBodyView : public ui::View
{
public:
    // As wide as the screen, and `placeholderHeight` high until the document's height is known.
    explicit LessonBodyView(double placeholderHeight = 200);
    ~LessonBodyView() override;

    // The server's HTML as it stands, at the text size given. The engine starts only after the screen
    // has been drawn, so that nothing waits for it.
    void load(const QString &html, int textZoom);
    // Scales the text, but not the pictures, and measures again.
    void setTextZoom(int percent);

    // The document's height, once known; the view takes it.
    double contentHeight() const;
    bool isLoading() const { return m_loading; }
    ui::WebView *webView() const { return m_web; }

    // At the end of each load, and at each change of height after that: the host lays out again.
    Listeners<double> didChangeHeight;

    // The long press at a point of the view.
    void pressed(QPointF point);

private:
    void startLoad();
    void heightChanged(double height);
    void loadEnded();
    void offerPicture(const QString &address);
    void openLink(const QUrl &url);

    ui::WebView *m_web;
    ui::Spinner *m_spinner;
    QString m_html;
    int m_zoom = 100;
    bool m_loading = false;
    bool m_sheetShown = false;
    Owner m_pending;
};
