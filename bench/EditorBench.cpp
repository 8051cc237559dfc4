// Typing in the note editor that holds nine pictures and 500 characters: from each character that the
// input method commits to the end of the paint pass that shows it.
#include "Bench.h"

#include "foundation/records/QuestionModel.h"
#include "navigation/Router.h"
#include "navigation/Routes.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "writing/editor/WriteNoteController.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

const QString typed = "今天读完了平凡的世界，孙少平在煤矿里读书的那一段让我想起自己刚工作时住的地下室。";

// A photo-sized picture, each one different.
QImage photo(int index)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 1200);
    gradient.setColorAt(0, QColor::fromHsv(index * 40 % 360, 160, 220));
    gradient.setColorAt(1, QColor::fromHsv((index * 40 + 120) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    painter.drawEllipse(QPoint(400 + index * 60, 500), 300, 200);
    return image;
}

// What the input method hands the field that is being edited.
void commit(ui::TextEditor *body, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(body, &event);
}

WriteNoteController *shownEditor()
{
    ui::ViewController *top = ui::keyWindow().topViewController();
    return dynamic_cast<WriteNoteController *>(top);
}

void EditorTyping(benchmark::State &state)
{
    bench::ensureLoggedIn();
    bench::pump(1);
    // A new note that names its book, as one written from a pack is, so that no book list covers it.
    route::WriteNote opened{.note = std::make_shared<QuestionModel>()};
    opened.note->book_id = "1";
    opened.note->book_title = "活着";
    for (int i = 0; i < 9; ++i)
        opened.images.append(photo(i));
    shared<Router>().open(opened);
    bench::pump(1);
    WriteNoteController *editor = shownEditor();
    if (!editor)
        qFatal("the note editor does not show");
    ui::TextEditor *body = editor->bodyEditor();
    body->beginEditing();
    QString text;
    while (text.size() < 500)
        text += typed;
    body->insertText(text.left(500));
    bench::pump(1);
    if (editor->pictures().size() != 9 || body->length() != 500 || !body->isEditing())
        qFatal("the editor holds %d pictures and %d characters", int(editor->pictures().size()),
               int(body->length()));

    std::vector<double> ms;
    int next = 0;
    for (auto _ : state) {
        const QString character = typed.mid(next++ % typed.size(), 1);
        const double seconds = bench::secondsToPaint([&] { commit(body, character); }, "WriteNoteController");
        if (seconds < 0) {
            state.SkipWithError(qPrintable(
                QString("the editor did not paint character %1, %2 shown").arg(next).arg(body->length())));
            break;
        }
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        bench::pump(0.02); // A fast typist's pace, so that no keypress waits for the one before.
    }
    bench::reportPercentiles(state, ms);
    state.counters["characters"] = body->length();
    // Leaves it without keeping a draft: the note is the bench's own.
    while (!editor->pictures().isEmpty())
        editor->removePicture(0);
    body->setText(QString());
    editor->cancel();
    bench::pump(1);
}

} // namespace

BENCHMARK(EditorTyping)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

[[maybe_unused]] static const bool typingP99 = bench::addLimit(
    {.measured = "EditorTyping/iterations:300/manual_time", .counter = "p99_ms", .atMost = 8});
