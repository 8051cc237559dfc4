// Opening a second lesson, from the route to its body painted in the pack page, against a bare web view on
// the warm engine painting the same HTML. The first lesson warms the engine for both.
#include "Bench.h"

#include "navigation/Router.h"
#include "packs/common/LessonBodyView.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/HttpClient.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <vector>

namespace {

constexpr int rounds = 5;
constexpr double patience = 20;

// Tells whether a widget inside the watched one has painted since it last asked.
class PaintWatch : public QObject
{
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QPointer<QWidget> watched;

    bool takePainted() { return std::exchange(m_painted, false); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched && object->isWidgetType() &&
            (object == watched || watched->isAncestorOf(static_cast<QWidget *>(object))))
            m_painted = true;
        return false;
    }

private:
    bool m_painted = false;
};

// The lesson's text is dark grey on white: a body is painted once some of its pixels are dark.
bool showsText(QWidget *engine)
{
    const QImage image = engine->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 100)
                return true;
    }
    return false;
}

// The web engine's own widget inside the body, once it has one.
QWidget *engineOf(const ui::WebView *web)
{
    const auto children = web->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    return children.isEmpty() ? nullptr : children.first();
}

// Handles events until `body` gives a web view whose page shows text; the seconds from `clock`'s start,
// or -1. A frozen clock is moved on, so that transitions end.
double untilPainted(const QElapsedTimer &clock, const std::function<ui::WebView *()> &body)
{
    PaintWatch watch;
    while (clock.elapsed() < patience * 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (shared<Clock>().isFrozen())
            shared<Clock>().advance(0.016);
        const ui::WebView *web = body();
        QWidget *engine = web ? engineOf(web) : nullptr;
        if (!engine)
            continue;
        if (watch.watched != engine) {
            watch.watched = engine;
            watch.takePainted();
        }
        if (watch.takePainted() && showsText(engine))
            return double(clock.nsecsElapsed()) / 1e9;
    }
    return -1;
}

ui::WebView *shownLessonBody()
{
    ui::ViewController *top = ui::keyWindow().topViewController();
    if (!top || top->className() != "BookPackController")
        return nullptr;
    for (QWidget *widget : top->findChildren<QWidget *>())
        if (auto *body = dynamic_cast<LessonBodyView *>(widget); body && body->isVisible())
            return body->webView();
    return nullptr;
}

void settle()
{
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (shared<Clock>().isFrozen())
            shared<Clock>().advance(0.05);
    } while ((!shared<HttpClient>().isIdle() || waited.elapsed() < 300) && waited.elapsed() < 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList packIds()
{
    QStringList ids;
    for (const QJsonValue row : bench::backend().query("SELECT id FROM packs ORDER BY id LIMIT 7"))
        ids.append(row.toObject().value("id").toVariant().toString());
    if (ids.size() < rounds + 1)
        qFatal("the sandbox has too few packs");
    return ids;
}

// The HTML that the page of that pack shows, as the sandbox hands it out.
QString lessonHtml(const QString &id)
{
    const QJsonArray rows = bench::backend().query("SELECT content FROM packs WHERE id = " + id);
    QString html = rows.isEmpty() ? QString() : rows.first().toObject().value("content").toString();
    return html.replace("{host}", bench::backend().url());
}

// Once: the first lesson, which starts the web engine.
void openFirstLesson()
{
    static bool opened = false;
    if (std::exchange(opened, true))
        return;
    bench::ensureLoggedIn();
    bench::pump(3);
    QElapsedTimer clock;
    clock.start();
    shared<Router>().openClass("BookPackController", packIds().first());
    if (untilPainted(clock, shownLessonBody) < 0)
        qFatal("the first lesson's body was never painted");
    ui::keyWindow().goBack();
    settle();
}

void LessonPage(benchmark::State &state)
{
    openFirstLesson();
    const QStringList ids = packIds();
    int round = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        shared<Router>().openClass("BookPackController", ids[1 + round++ % rounds]);
        const double seconds = untilPainted(clock, shownLessonBody);
        if (seconds < 0) {
            state.SkipWithError("the lesson's body was never painted");
            return;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        state.PauseTiming();
        ui::keyWindow().goBack();
        settle();
        state.ResumeTiming();
    }
    bench::reportPercentiles(state, std::move(ms));
}

void LessonBareWebView(benchmark::State &state)
{
    openFirstLesson();
    const QStringList ids = packIds();
    int round = 0;
    std::vector<double> ms;
    for (auto _ : state) {
        const QString html = lessonHtml(ids[1 + round++ % rounds]);
        QElapsedTimer clock;
        clock.start();
        auto *web = ui::keyWindow().add<ui::WebView>(ui::keyWindow().bounds(), ui::WebView::Mode::Body);
        web->loadHtml(html);
        const QPointer<ui::WebView> shown = web;
        const double seconds = untilPainted(clock, [&] { return shown.data(); });
        web->removeFromSuperview();
        if (seconds < 0) {
            state.SkipWithError("the bare web view never painted");
            return;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    bench::reportPercentiles(state, std::move(ms));
}

} // namespace

BENCHMARK(LessonBareWebView)->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LessonPage)->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

// On the median of the lessons: one that waited on a picture the sandbox was slow to hand out would
// otherwise move the whole case.
[[maybe_unused]] static const bool lessonRatio =
    bench::addRatio({.measured = "LessonPage/iterations:5/manual_time",
                     .baseline = "LessonBareWebView/iterations:5/manual_time",
                     .target = 1.5,
                     .counter = "p50_ms"});
