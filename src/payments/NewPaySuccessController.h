// The card after a paid plan: when it begins, and a daily goal that the reader can set at once.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class Button;
}

class NewPaySuccessController : public BaseController
{
public:
    explicit NewPaySuccessController(const route::NewPaySuccess &route = {});

    // The goals offered, in minutes a day.
    static QStringList goals() { return {"15", "30", "60"}; }

protected:
    void viewDidLoad() override;

private:
    void choose(const QString &goal);
    void confirm();

    QString m_planId;
    Value m_info;
    QString m_goal;
    QList<ui::Button *> m_goalButtons;
    ui::Button *m_confirm = nullptr;
    bool m_sending = false;
};
