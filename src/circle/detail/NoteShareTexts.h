// What a share of a note says on each platform.
#pragma once

#include "services/bridges/UMManage.h"

struct QuestionModel;

// `link` is the note's share page.
PageShare noteShare(int platform, const QuestionModel &note, const QString &link);
// The card that a forward of the note carries: its own card when it is a forward itself.
Value forwardCard(const QuestionModel &note);
