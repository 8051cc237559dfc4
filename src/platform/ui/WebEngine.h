// What the kit's web view asks of the web engine, which lives in a plugin so that the app loads it only
// when the first page is shown.
#pragma once

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

namespace ui {

// One page in a widget of its own. Addresses and points are in the page's CSS pixels, which are points.
class WebEngineView
{
public:
    // What the page tells; each is set before anything is loaded.
    struct Events {
        std::function<void()> loadStarted;
        std::function<void(bool ok)> loadFinished;
        // The origins come from the engine's side of the page, out of the page's reach.
        std::function<void(const QUrl &origin)> documentCreated;
        std::function<void(const QUrl &origin, const QString &json)> message;
        std::function<void(double height)> contentHeight;
        std::function<void(const QUrl &url)> linkTapped;
        std::function<void(const QUrl &url)> refused;
    };

    // A text of the page with its rectangle in the page's visible area.
    struct Text {
        QString text;
        QRectF frame;
    };

    virtual ~WebEngineView() = default;

    virtual QWidget *widget() = 0;

    // The headers go with the first request, when it is for the address's own origin.
    virtual void load(const QUrl &url, const QMap<QByteArray, QByteArray> &headers) = 0;
    virtual void loadHtml(const QString &html) = 0;
    virtual QUrl url() const = 0;
    virtual bool canGoBack() const = 0;
    virtual void goBack() = 0;
    virtual bool isLoading() const = 0;

    virtual void setTextZoom(int percent) = 0;
    // Runs in the page's own world when each later document begins, in the top frame only.
    virtual void addDocumentScript(const QString &source) = 0;

    // Runs in the page's own world.
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // These run apart from the page's scripts, which cannot change what they see.
    virtual void pictureAt(QPointF point, std::function<void(const QString &)> found) = 0;
    virtual void readTexts(std::function<void(const QList<Text> &)> done) = 0;
    virtual void scrollTo(QPointF offset) = 0;
    virtual void scrollBy(QPointF distance) = 0;
};

class WebEngine
{
public:
    virtual ~WebEngine() = default;

    // A body lays out for its given width, shows no scroll bars, keeps no wheel and follows no link.
    // `resources` gives the file behind an address of the app's resources, or an empty text.
    virtual std::unique_ptr<WebEngineView> makeView(bool body, WebEngineView::Events events,
                                                    std::function<QString(const QUrl &)> resources) = 0;
    virtual void clearCookies() = 0;
};

} // namespace ui

#define TAVRO_WEB_ENGINE_IID "app.tavro.WebEngine/1"
Q_DECLARE_INTERFACE(ui::WebEngine, TAVRO_WEB_ENGINE_IID)
