// Lesson lengths and positions as the lists write them and the audio views show them.
#pragma once

#include <QString>

#include <optional>

// The seconds of an "m:ss" text, with minutes of any width; nothing without a colon.
std::optional<double> lessonSeconds(const QString &length);

// A position as "mm:ss", the minutes of two digits or more: 65 gives "01:05", 3725 "62:05".
QString elapsedText(double seconds);
