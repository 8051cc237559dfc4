// The app's own alert: a card with a title, a message or a short text box, and two buttons.
#pragma once

#include "platform/ui/Popup.h"

class BaseTextView;

class CustomAlertView : public ui::Popup
{
public:
    enum class Kind { Message, Input };
    // 0 for "取消" and 1 for the other button, and what the box holds.
    using Answer = Callback<int, const QString &>;

    // "取消" and "确定"; `confirmed` runs for the second.
    static void confirm(const QString &title, const QString &message, Callback<> confirmed);
    // "取消" and "发送" under a box for 30 characters; `send` runs for the second.
    static void ask(const QString &title, const QString &placeholder, Callback<const QString &> send);

    // The message of an input alert is its box's placeholder.
    CustomAlertView(const QString &title, const QString &message, Kind kind, Answer answer);

    void goBack() override;

protected:
    void willShow() override;

private:
    // Each returns the top of what follows.
    double addTitle(const QString &title, const QFont &font);
    double addMessage(const QString &message, double top);
    double addInput(const QString &placeholder, double top);
    double addButtons(const QString &rightTitle, double top);
    void choose(int index);

    Answer m_answer;
    BaseTextView *m_input = nullptr;
};
