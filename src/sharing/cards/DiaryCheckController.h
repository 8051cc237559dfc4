// The day's card ("日签"): a picture, the date and a line about reading.
#pragma once

#include "sharing/cards/ShareCardController.h"

#include <QDate>

class DiaryCheckController : public ShareCardController
{
public:
    DiaryCheckController();

protected:
    void request(ReplyCallback done, FailureCallback failed) override;
    void fillCard(ui::View &card, const Value &data) override;
    QString shareTitle() const override { return "Tavro共读 · 日签"; }
};

// "2024年5月 · 星期五"; empty for an invalid date.
QString dayCardDateLine(QDate date);
