// The circle's feed as it scrolls at pixel ratio 2 while pictures arrive from a local sandbox: a frame of a
// long feed must cost about what one of a short feed does, and adding a page must stay cheap.
#include "Bench.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/lists/Pager.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

const QString texts[] = {
    "今天地铁上读完了最后一章，[好喜欢]合上书的时候窗外正好下雨，突然想给很久没联系的老朋友打个电话。#"
    "每日共读#",
    "打卡。",
    "作者写草原上的驯鹿和篝火，写一代人的离开，语气那么平静，读的人却一直想哭。孙少平在煤矿里读书的那一段，"
    "想起自己刚工作时住的地下室，一盏台灯，一本借来的书。梭罗说他到林中去，是想从容地生活。[擦擦汗]",
    "萧红写祖父的园子，黄瓜愿意开一朵花就开一朵花。#读书笔记#",
};

sandbox::Server &server()
{
    return bench::backend();
}

NotePointer makeNote(int index)
{
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = QString::number(index + 1);
    note->title = index % 3 == 0 ? "读到凌晨两点" : QString();
    note->content = texts[index % 4];
    note->digg_count = QString::number(index % 17);
    note->comment_count = QString::number(index % 5);
    note->book_title = "平凡的世界";
    note->user_data.rawName = "读者" + QString::number(index % 12 + 1);
    note->user_data.avatar = server().url(QString("/pictures/avatar/%1.png").arg(index % 24 + 1));
    const int pictures = (index * 7) % 10;
    for (int p = 0; p < pictures; ++p) {
        // Each address differs, so that pictures keep arriving as the feed scrolls.
        const QString small =
            QString("/pictures/scene/%1.jpg?w=120&h=120&text=%2").arg(p % 24 + 1).arg(index);
        note->img.append(Dict{{"small", server().url(small)}, {"large", server().url(small)}});
    }
    return note;
}

struct Frames {
    std::vector<double> ms;

    void report(benchmark::State &state)
    {
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
};

NoteListTableView *makeFeed(int notes)
{
    auto *feed = ui::keyWindow().add<NoteListTableView>(ui::screenBounds());
    for (int i = 0; i < notes; ++i)
        feed->notes().append(makeNote(i));
    feed->reloadData();
    return feed;
}

void FeedFrame(benchmark::State &state)
{
    bench::ensureApp();
    const int notes = int(state.range(0));
    NoteListTableView *feed = makeFeed(notes);
    constexpr double ratio = 2;
    QImage frame((feed->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    // 60 notes' worth down and back at 9 points a frame, the long feed in its middle.
    const int first = notes > 100 ? notes / 2 : 0;
    const double base = feed->rectForRow({0, first}).top();
    const double span = feed->rectForRow({0, first + 59}).bottom() - base - feed->height();
    double offset = 0;
    double step = 9;
    Frames frames;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        feed->setContentOffset({0, base + offset});
        QCoreApplication::processEvents(); // Pictures that have come in are set.
        QPainter painter(&frame);
        feed->render(&painter);
        frames.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    frames.report(state);
    feed->removeFromSuperview();
}

// One more page of ten notes at the end of a long feed, handed to the feed's pager as a reply is, and
// shown at once.
void FeedAddPage(benchmark::State &state)
{
    bench::ensureApp();
    NoteListTableView *feed = makeFeed(int(state.range(0)));
    Owner owner;
    Pager pager;
    pager.attach(feed, {.fullPage = 10}, {&owner, [] {}});
    pager.refresh();
    pager.accept(feed->notes().size());
    feed->setContentOffset({0, feed->rectForRow({0, int(state.range(0)) - 3}).top()});
    QImage frame((feed->size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(2);
    int next = int(state.range(0));
    Frames frames;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        pager.loadMore();
        for (int i = 0; i < 10; ++i)
            feed->notes().append(makeNote(next++));
        pager.accept(10);
        QPainter painter(&frame);
        feed->render(&painter);
        frames.ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    frames.report(state);
    feed->removeFromSuperview();
}

} // namespace

BENCHMARK(FeedFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FeedAddPage)->Arg(10'000)->Iterations(50)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool frameRatio =
    bench::addRatio({.measured = "FeedFrame/10000", .baseline = "FeedFrame/100", .target = 1.2});
[[maybe_unused]] static const bool pageRatio = bench::addRatio(
    {.measured = "FeedAddPage/10000/iterations:50", .baseline = "FeedFrame/10000", .target = 2});
[[maybe_unused]] static const bool frameP99 =
    bench::addLimit({.measured = "FeedFrame/10000", .counter = "p99_ms", .atMost = 8});
