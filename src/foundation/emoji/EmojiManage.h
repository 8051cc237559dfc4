// Converts between emoji tokens such as "[微笑脸]", which travel in texts, and the pictures that show them.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"

namespace ui {
class TextEditor;
}

// The way back from pictures to tokens is StyledText::sourceText().
class EmojiManage
{
public:
    EmojiManage();

    // The names of all pictures, in the keyboard's order.
    static QStringList imageNames();
    // Both are empty for what the lists do not hold.
    static QString tokenFor(const QString &imageName);
    static QString imageNameFor(const QString &token);

    // The side of a picture that stands in a text of that font size.
    static double pictureSide(double fontSize) { return fontSize * 1.2; }

    // The text with each known token as its picture. Pictures are sized for `emojiFontSize`, or
    // without one for `fontSize`.
    static ui::StyledText emojisWithString(const QString &text, double fontSize, const QColor &textColor,
                                           double lineSpace, std::optional<double> emojiFontSize = {});
    // Puts the picture at the editor's cursor as its token, sized for the 14-point font. Whether the lists
    // hold it.
    static bool insertInto(ui::TextEditor &editor, const QString &imageName);
    // The text with one more picture at `location`, all in the 14-point font.
    static ui::StyledText insertEmoji(const ui::StyledText &text, const QString &imageName, int location);

private:
    Value m_imageNames;
    Value m_tokenByImage;
    Value m_imageByToken;
};
