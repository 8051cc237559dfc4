// Shows a web page or a piece of HTML. The web engine is loaded when the first one is given something to
// show.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Listeners.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <QUrl>

namespace ui {

class WebEngineView;

// No page can read a file, open a window or start another program. Taps go to the page; a long press
// is the view's own gesture, see pictureAt().
class WebView : public View
{
public:
    enum class Mode {
        // Scrolls itself, follows its links and can send messages.
        Page,
        // Part of a scroll view's content, which keeps drags and the wheel. Give it contentHeight() as its
        // height, however large: only the part on screen is drawn. It sends no messages.
        Body,
    };

    explicit WebView(Mode mode = Mode::Page);
    ~WebView() override;

    static bool isEngineLoaded();
    static void clearCookies();
    // The file of the app's resources that an address inside loadHtml()'s document stands for; else empty.
    static QString resourcePath(const QUrl &url);

    // Fails for anything but http(s). The headers go to the address's own origin only, and only once.
    void load(const QUrl &url, const QMap<QByteArray, QByteArray> &headers = {});
    // HTML of any length. Relative addresses in it name the app's resources, as "images/logo.svg".
    void loadHtml(const QString &html);
    // Runs in each later document of the page as it begins, before the page's own scripts, as a bridge
    // that the page talks to.
    void addDocumentScript(const QString &source);

    QUrl url() const;
    bool canGoBack() const;
    void goBack();

    // The height of the laid-out document; 0 until it is known.
    double contentHeight() const { return m_contentHeight; }
    // Scales the text, but not the pictures, of this document and later ones.
    void setTextZoom(int percent);

    // Runs a script in the page and hands over its value, which is null when there is no page.
    void evaluate(const QString &script, Callback<const Value &> done = {});
    // Runs it only if the page is still from that origin by then.
    void evaluateAt(const QUrl &origin, const QString &script);
    // Hands over the address of the picture at a point of the view, if there is one.
    void pictureAt(QPointF point, Callback<const QString &> found);

    Listeners<> didStartLoad;
    // A body's load ends once every picture in it has come or failed, lazy ones too.
    Listeners<> didFinishLoad;
    Listeners<> didFailLoad;
    // Once for each document, by the end of its load, and at every change after that.
    Listeners<double> didChangeContentHeight;
    // A body's http(s) link was tapped; the body stays.
    Listeners<const QUrl &> didTapLink;
    // The page tried to go to an address of an unknown scheme, which was refused.
    Listeners<const QUrl &> didRefuseAddress;
    // A document has begun. This origin and that of a message cannot be forged by the page.
    Listeners<const QUrl &> didCreateDocument;
    // The page has dispatched a "tavro-message" event on its document, with JSON text as the detail.
    Listeners<const QUrl &, const Value &> didReceiveMessage;

    // For the driver

    struct Text {
        QString text;
        Rect frame; // In the view; outside it when scrolled away.
    };
    // The page's texts and the labels of its buttons, in document order, once the page has been drawn.
    void readTexts(Callback<const QList<Text> &> done);
    // Scrolls a Page by that many points.
    void scrollBy(QPointF distance);
    // A load or a script is under way.
    bool isBusy() const;

protected:
    void layoutSubviews() override;
    void draw(QPainter &painter) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WebEngineView *engine();
    void placeEngine();
    void followAncestors();
    void changeContentHeight(double height);
    void later(std::function<void()> work);

    const Mode m_mode;
    double m_contentHeight = 0;
    bool m_heightTold = false;
    int m_textZoom = 100;
    int m_running = 0;
    QStringList m_documentScripts;
    QList<QPointer<QWidget>> m_ancestors;
    std::unique_ptr<WebEngineView> m_engine;
};

} // namespace ui
