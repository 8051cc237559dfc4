// What a share of a note says on each platform.
#pragma once

#include "services/bridges/UMManage.h"

struct QuestionModel;

// `link` is the note's share page.
PageShare noteShare(int platform, const QuestionModel &note, const QString &link);
