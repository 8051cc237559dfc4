// One line of an image table: a size and the layers that are painted on it.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>

#include <optional>

namespace ui {

// The format is explained at the top of resources/images/common.txt.
struct ImageRecipe {
    struct Layer {
        enum class Kind { Icon, Circle, Rect, Text, Drawing };

        Kind kind = Kind::Rect;
        QString subject; // The file of an icon or a drawing, or the words of a text.
        QColor color;
        QColor gradientEnd;
        QColor border;
        QSizeF size;
        QPointF shift;
        double radius = 0;
        double lineWidth = 1;
        double turn = 0;
        bool bold = false;
        bool across = false;
    };

    // From the words that follow the name; nothing if one of them makes no sense or a file is missing.
    static std::optional<ImageRecipe> parse(QStringList words);

    QSizeF size;
    QList<Layer> layers;
};

} // namespace ui
