// The texts and rules of the player screen that need no widget: times, countdowns and what a share says.
#pragma once

#include "foundation/records/BookBagModel.h"

// The seconds of a pack's "m:ss" length, minutes of any width; 0 for an empty text or one with hours.
double packSeconds(const QString &mediaTime);
// The sleep timer's "倒计时9:59".
QString countdownText(qint64 seconds);

// Whether the pack's audio lies complete on the device, in either folder.
bool hasCompleteCopy(const BookBagModel &pack);
// Whether the complete copy is the user's own download.
bool isUserDownload(const BookBagModel &pack);
