/*
 * Decides from plain numbers which check refuses a note and what the counter shows.
 */
#include "writing/editor/NoteRules.h"

#include "foundation/text/Format.h"

QString noteRefusal(int titleLength, int bodyLength, int titleLimit, int noteLimit)
{
    // As unsigned, a limit of -1 becomes the largest number and refuses no title.
    if (unsigned(titleLength) > unsigned(titleLimit))
        return formatText("标题最多%@个字符", titleLimit);
    if (titleLength == 0)
        return "请填写标题";
    if (unsigned(bodyLength) > unsigned(noteLimit))
        return formatText("笔记最多%@个字符", noteLimit);
    if (bodyLength == 0)
        return "请填写内容";
    return {};
}

CounterText noteCounter(int limit, int length, bool changed)
{
    // With a limit of 100, length 100 gives "0" and is not over; 103 gives "-3" and is.
    if (!changed && length == 0)
        return {formatText("最多%@字", limit), false};
    return {QString::number(limit - length), limit - length < 0};
}
