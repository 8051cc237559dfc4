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

// A text field of an alert; a secure one shows dots.
struct AlertField {
    QString placeholder;
    bool secure = false;
};

// An alert with fields under its message and one button, which closes it and hands on what the fields
// hold, in their order. The return key moves to the next field, and on the last one is the button. A
// field's return key does nothing while it is empty. Esc closes it without a word.
void showAlertWithFields(const QString &title, const QString &message, const QList<AlertField> &fields,
                         const QString &buttonTitle, Callback<const QStringList &> done);
void showActionSheet(const QString &title, const QList<AlertAction> &actions);

} // namespace ui
