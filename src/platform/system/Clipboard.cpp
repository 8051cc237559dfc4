/*
 * Passes plain text to and from Qt's clipboard, which needs a running QGuiApplication.
 */
#include "platform/system/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace clipboard {

QString text()
{
    return QGuiApplication::clipboard()->text();
}

void setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace clipboard
