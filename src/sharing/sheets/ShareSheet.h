// The bottom sheet under every share choice: a row of targets, an optional row of actions, and "取消".
#pragma once

#include "platform/ui/Popup.h"

namespace ui {
class Button;
}

// A target or an action: what it shows, and the number that a tap on it hands back.
struct ShareTarget {
    QString title;
    QString image;
    int number = 0;
};

// The four share targets with the share service's platform numbers, and the two WeChat ones alone.
QList<ShareTarget> allShareTargets();
QList<ShareTarget> wechatShareTargets();

// A tap on an item closes the sheet and hands its number on, once; "取消" and the backdrop close it
// without a word. The sheet never shares by itself.
class ShareSheet : public ui::Popup
{
public:
    struct Row {
        QList<ShareTarget> items;
        Callback<int> onTap;
    };

    ShareSheet(const QString &title, QList<Row> rows);

    // The item that hands back this number, in any row; null if there is none.
    ui::Button *item(int number, int row = 0) const;

    void goBack() override { dismiss(); }

private:
    void choose(const Callback<int> &callback, int number);

    QList<QList<std::pair<int, ui::Button *>>> m_items;
};
