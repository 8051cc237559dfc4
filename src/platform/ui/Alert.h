// The standard alert and action sheet: a title, a message and buttons, over the window.
#pragma once

#include "platform/core/Callback.h"

#include <QList>
#include <QString>

namespace ui {

struct AlertAction {
    enum class Style { Default, Cancel, Destructive };

    QString title;
    Callback<> run;
    Style style = Style::Default;
};

// The usual "取消"; Esc chooses it too.
inline AlertAction cancelAction(const QString &title = "取消", Callback<> run = {})
{
    return {title, std::move(run), AlertAction::Style::Cancel};
}

void showAlert(const QString &title, const QString &message, const QList<AlertAction> &actions);
void showActionSheet(const QString &title, const QList<AlertAction> &actions);

} // namespace ui
