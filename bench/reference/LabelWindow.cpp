// The floor of start-up: an empty window with one Chinese label, as little as a Qt Widgets program can
// show. Says "painted" on standard error once the label has been painted, then stays until it is ended,
// so that its memory can be read.
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class PaintedTeller : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_told) {
            m_told = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    std::fprintf(stderr, "painted %s\n", "QLabel");
                    std::fflush(stderr);
                },
                Qt::QueuedConnection);
        }
        (void)watched;
        return false;
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    auto *label = new QLabel("你好，世界");
    label->setFont(QFont(QStringList{"Noto Sans CJK SC", "Noto Color Emoji"}, 17));
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    PaintedTeller teller;
    label->installEventFilter(&teller);
    window.show();
    return QApplication::exec();
}
