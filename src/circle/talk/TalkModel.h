// One line of the talk between two readers, with its text drawn and measured once.
#pragma once

#include "foundation/records/Derived.h"
#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

struct TalkModel {
    static constexpr double textWidth = 375 - 135; // The avatar, the gaps and the bubble's insets.

    static TalkModel from(const Value &line);

    QString content; // With emoji tokens.
    QString user_id; // Who wrote it.

    // The content with its emoji as pictures, in the talk's type.
    const ui::StyledText &contentmuStr() const;
    double labelWid() const { return measured().width(); }
    double labelHei() const { return measured().height(); }
    double cellHeight() const { return labelHei() + 40; }

private:
    QSizeF measured() const;

    Derived<ui::StyledText> m_text;
    Derived<QSizeF> m_size;
};
